/*
 * Builds GDI+ fonts on top of GDI font handles. Some constructors take a LOGFONTW, either read
 * from a handle or a DC's current font or given by the caller, and pass it to Make. The others
 * build a font from a face name, em size, style and unit through MakeFromFace. Both paths create
 * an HFONT with CreateFontIndirectW that the Font holds in font_ and deletes in its destructor.
 * Metrics, line height and the LOGFONTW are read back from the FontObject behind that handle. A
 * refused constructor sets status_ to InvalidParameter and leaves font_ null.
 */
#include "platform/gdiplus/Font.h"

#include <cmath>
#include <cwchar>

#include "platform/gdi/drawing/DeviceContext.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdiplus/FontFamily.h"

namespace Gdiplus {
namespace {

// Converts at 96 pixels per inch: 12 points give 16 pixels and 1 inch gives 96. UnitPixel,
// UnitWorld and UnitDisplay come back unchanged.
REAL EmPixels(REAL size, Unit unit) {
  switch (unit) {
    case UnitPoint:
      return size * 96.0f / 72.0f;
    case UnitInch:
      return size * 96.0f;
    case UnitMillimeter:
      return size * 96.0f / 25.4f;
    case UnitDocument:
      return size * 96.0f / 300.0f;
    default:
      return size;
  }
}

}  // namespace

Font::Font(HDC hdc, HFONT hfont) {
  LOGFONTW logFont{};
  // GetObjectW returning 0 means the handle gave no LOGFONTW to read.
  if (!hfont || GetObjectW(hfont, sizeof(logFont), &logFont) == 0) {
    status_ = InvalidParameter;
    return;
  }
  Make(logFont);
}

Font::Font(HDC hdc, const LOGFONTW* logfont) {
  if (!logfont) {
    status_ = InvalidParameter;
    return;
  }
  Make(*logfont);
}

Font::Font(HDC hdc) {
  LOGFONTW logFont{};
  HGDIOBJ current = GetCurrentObject(hdc, OBJ_FONT);
  if (!current || GetObjectW(current, sizeof(logFont), &logFont) == 0) {
    status_ = InvalidParameter;
    return;
  }
  Make(logFont);
}

Font::Font(const FontFamily* family, REAL emSize, INT style, Unit unit) {
  if (!family || !family->IsAvailable()) {
    status_ = InvalidParameter;
    return;
  }
  MakeFromFace(family->Name().c_str(), emSize, style, unit);
}

Font::Font(const WCHAR* familyName, REAL emSize, INT style, Unit unit, const FontCollection*) {
  if (!familyName) {
    status_ = InvalidParameter;
    return;
  }
  MakeFromFace(familyName, emSize, style, unit);
}

Font::~Font() {
  if (font_) DeleteObject(font_);
}

void Font::MakeFromFace(const WCHAR* face, REAL emSize, INT style, Unit unit) {
  if (emSize <= 0) {
    status_ = InvalidParameter;
    return;
  }
  LOGFONTW logFont{};
  // A negative height asks for the em height rather than the cell height: 9 points becomes 12
  // pixels and so -12.
  logFont.lfHeight = -static_cast<LONG>(std::lround(EmPixels(emSize, unit)));
  logFont.lfWeight = (style & FontStyleBold) ? FW_BOLD : FW_NORMAL;
  logFont.lfItalic = (style & FontStyleItalic) ? 1 : 0;
  logFont.lfUnderline = (style & FontStyleUnderline) ? 1 : 0;
  logFont.lfStrikeOut = (style & FontStyleStrikeout) ? 1 : 0;
  logFont.lfCharSet = DEFAULT_CHARSET;
  std::wcsncpy(logFont.lfFaceName, face, LF_FACESIZE - 1);
  font_ = CreateFontIndirectW(&logFont);
  // The caller's size and unit are kept as given, not in pixels.
  size_ = emSize;
  style_ = style;
  unit_ = unit;
}

void Font::Make(const LOGFONTW& logFont) {
  font_ = CreateFontIndirectW(&logFont);
  platform::gdi::FontObject* object = Object();
  // A font made from a LOGFONTW reports its size in pixels, taken from the created object. The
  // size is 0 when the handle resolves to no object.
  size_ = object ? static_cast<REAL>(object->EmPixels()) : 0;
  unit_ = UnitPixel;
  // Only a weight of FW_BOLD or above counts as bold, so a weight of 600 does not.
  style_ = (logFont.lfWeight >= FW_BOLD ? FontStyleBold : 0) | (logFont.lfItalic ? FontStyleItalic : 0) |
           (logFont.lfUnderline ? FontStyleUnderline : 0) | (logFont.lfStrikeOut ? FontStyleStrikeout : 0);
}

platform::gdi::FontObject* Font::Object() const { return platform::gdi::FontObject::FromHandle(font_); }

// The Graphics is ignored, and the height is always taken at 96 DPI.
REAL Font::GetHeight(const Graphics*) const { return GetHeight(96.0f); }

REAL Font::GetHeight(REAL) const {
  platform::gdi::FontObject* object = Object();
  // The dpi argument is not used. Line spacing is cell height plus external leading, for example
  // 16 + 2 = 18.
  return object ? static_cast<REAL>(object->Metrics().tmHeight + object->Metrics().tmExternalLeading) : 0;
}

Status Font::GetLogFontW(const Graphics*, LOGFONTW* logfont) const {
  platform::gdi::FontObject* object = Object();
  if (!object || !logfont) return InvalidParameter;
  *logfont = object->LogFont();
  return Ok;
}

Font* Font::Clone() const {
  platform::gdi::FontObject* object = Object();
  // Without an object, the clone is built from a null family name and so reports InvalidParameter.
  if (!object) return new Font(static_cast<const WCHAR*>(nullptr), 0);
  // The copy creates its own HFONT from the same LOGFONTW. Size, style and unit are then
  // overwritten, so a font made in points stays in points.
  auto* copy = new Font(nullptr, &object->LogFont());
  copy->size_ = size_;
  copy->style_ = style_;
  copy->unit_ = unit_;
  return copy;
}

}  // namespace Gdiplus
