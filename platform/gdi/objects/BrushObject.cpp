/*
 * Holds a brush's style and colour and answers whether it paints, which is true only for BS_SOLID;
 * a handle to any other kind of object finds no brush.
 */
#include "platform/gdi/objects/BrushObject.h"

#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/objects/ObjectTable.h"

namespace platform::gdi {

BrushObject::BrushObject(UINT style, COLORREF color) : GdiObject(OBJ_BRUSH), style_(style), color_(color) {}

BrushObject* BrushObject::FromHandle(HGDIOBJ handle) {
  return ObjectTable::FindAs<BrushObject>(handle, OBJ_BRUSH);
}

bool BrushObject::Paints() const { return style_ == BS_SOLID; }

}  // namespace platform::gdi
