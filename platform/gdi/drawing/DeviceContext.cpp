/*
 * Implements the device context: creating it for a memory bitmap or a window layer's image
 * surface, finding it from a handle, selecting bitmaps, fonts, brushes and pens, and a stack of
 * saved states. The current state and every saved copy each hold one Retain on each non-null
 * object they name; Use takes these and Unuse gives them back, and Select, Save, Restore and the
 * destructor keep the count balanced. A non-stock bitmap in a memory DC records this DC as its
 * owner, and Select refuses to put an owned bitmap into another DC. Drawing code brackets pixel
 * access with BeginAccess and EndAccess.
 */
#include "platform/gdi/drawing/DeviceContext.h"

#include "platform/gdi/objects/BitmapObject.h"
#include "platform/gdi/objects/BrushObject.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/GdiConstants.h"
#include "platform/gdi/objects/ObjectTable.h"
#include "platform/gdi/objects/PenObject.h"
#include "platform/gdi/objects/StockObjects.h"

namespace platform::gdi {

// A null surface makes an OBJ_MEMDC; an image surface makes an OBJ_DC.
DeviceContext::DeviceContext(cairo_surface_t* surface, POINT origin)
    : GdiObject(surface ? OBJ_DC : OBJ_MEMDC), surface_(surface), origin_(origin) {
  // The DC keeps its own cairo reference and drops it in the destructor, so the caller may release
  // theirs.
  if (surface_) cairo_surface_reference(surface_);
  // Memory DCs start with the default bitmap; window DCs draw into surface_ and hold no bitmap.
  state_.bitmap = surface_ ? nullptr : StockObjects::DefaultBitmap();
  state_.font = FontObject::StockGuiFont();
  state_.brush = BrushObject::FromHandle(StockObjects::Get(WHITE_BRUSH));
  state_.pen = PenObject::FromHandle(StockObjects::Get(BLACK_PEN));
  // The defaults get the current state's single use, which the destructor's Unuse ends.
  Use(state_);
  if (state_.bitmap && !state_.bitmap->IsStock()) state_.bitmap->SetOwner(this);
}

DeviceContext* DeviceContext::CreateMemory() { return new DeviceContext(nullptr, POINT{0, 0}); }

DeviceContext* DeviceContext::CreateSurface(cairo_surface_t* surface, POINT origin,
                                            const pixman_region32_t* clip) {
  // Only image surfaces are accepted, because Width, Height and pixel access use the
  // cairo_image_surface calls; anything else gives null.
  if (!surface || cairo_surface_get_type(surface) != CAIRO_SURFACE_TYPE_IMAGE) return nullptr;
  auto* dc = new DeviceContext(surface, origin);
  // The clip is copied, and Bounds intersects it with the image bounds measured from the origin,
  // so it is read in logical coordinates.
  if (clip) dc->systemClip_.emplace(clip);
  return dc;
}

DeviceContext::~DeviceContext() {
  // Ownership is cleared first so the bitmap can be selected into another DC; then the saved
  // states' and the current state's uses end, and the surface reference goes last.
  if (state_.bitmap && state_.bitmap->Owner() == this) state_.bitmap->SetOwner(nullptr);
  for (DcState& saved : saved_) Unuse(saved);
  Unuse(state_);
  if (surface_) cairo_surface_destroy(surface_);
}

DeviceContext* DeviceContext::FromHandle(HDC hdc) {
  GdiObject* object = ObjectTable::Find(hdc);
  // Unknown handles and objects of any other type give null.
  if (!object || (object->Type() != OBJ_DC && object->Type() != OBJ_MEMDC)) return nullptr;
  return static_cast<DeviceContext*>(object);
}

void DeviceContext::Use(DcState& state) {
  // The clip is held by value in the state and needs no count.
  for (GdiObject* object : {static_cast<GdiObject*>(state.bitmap), static_cast<GdiObject*>(state.font),
                            static_cast<GdiObject*>(state.brush), static_cast<GdiObject*>(state.pen)}) {
    if (object) object->Retain();
  }
}

void DeviceContext::Unuse(DcState& state) {
  for (GdiObject* object : {static_cast<GdiObject*>(state.bitmap), static_cast<GdiObject*>(state.font),
                            static_cast<GdiObject*>(state.brush), static_cast<GdiObject*>(state.pen)}) {
    if (object) object->Release();
  }
}

// The object must be non-null; it is dereferenced at once.
GdiObject* DeviceContext::Select(GdiObject* object) {
  GdiObject* previous = nullptr;
  switch (object->Type()) {
    case OBJ_BITMAP: {
      auto* bitmap = static_cast<BitmapObject*>(object);
      if (surface_) return nullptr;  // only memory DCs hold bitmaps
      // A refused bitmap returns null and leaves the state unchanged.
      if (!bitmap->IsStock() && bitmap->Owner() && bitmap->Owner() != this) return nullptr;
      previous = state_.bitmap;
      // Reselecting the bitmap already selected clears its owner here and sets it again below.
      if (state_.bitmap && state_.bitmap->Owner() == this) state_.bitmap->SetOwner(nullptr);
      state_.bitmap = bitmap;
      if (!bitmap->IsStock()) bitmap->SetOwner(this);
      break;
    }
    case OBJ_FONT:
      previous = state_.font;
      state_.font = static_cast<FontObject*>(object);
      break;
    case OBJ_BRUSH:
      previous = state_.brush;
      state_.brush = static_cast<BrushObject*>(object);
      break;
    case OBJ_PEN:
      previous = state_.pen;
      state_.pen = static_cast<PenObject*>(object);
      break;
    default:
      return nullptr;
  }
  // Retaining before releasing the previous object means reselecting the same object never drops
  // its count to zero.
  object->Retain();
  // The caller gets the previous object back; its use by this DC ends here (a
  // deleted-while-selected object is freed now, after the handle was read).
  if (previous) previous->Release();
  return previous;
}

// The copy gets its own uses; the returned depth counts from 1, so the first Save returns 1.
int DeviceContext::Save() {
  saved_.push_back(state_);
  Use(saved_.back());
  return static_cast<int>(saved_.size());
}

bool DeviceContext::Restore(int level) {
  int count = static_cast<int>(saved_.size());
  // A negative level counts back from the top: with three saves, -1 means 3 and -3 means 1; a
  // positive level is absolute.
  int target = level < 0 ? count + level + 1 : level;
  // Zero or out of range returns false with nothing changed.
  if (target < 1 || target > count) return false;
  // Example: three saves, level 1 pops saves 3 and 2, ending their uses, then takes save 1,
  // leaving the stack empty.
  while (static_cast<int>(saved_.size()) > target) {
    Unuse(saved_.back());
    saved_.pop_back();
  }
  DcState restored = saved_.back();
  saved_.pop_back();
  // Ownership moves only when the bitmap actually changes.
  if (state_.bitmap != restored.bitmap) {
    if (state_.bitmap && state_.bitmap->Owner() == this) state_.bitmap->SetOwner(nullptr);
    if (restored.bitmap && !restored.bitmap->IsStock()) restored.bitmap->SetOwner(this);
  }
  // The saved state's uses pass to the current state; the current state's end.
  Unuse(state_);
  state_ = restored;
  return true;
}

int DeviceContext::Width() const {
  // A window DC measures its image; a memory DC measures its selected bitmap, or gives 0 without
  // one.
  if (surface_) return cairo_image_surface_get_width(surface_);
  return state_.bitmap ? state_.bitmap->Width() : 0;
}

int DeviceContext::Height() const {
  if (surface_) return cairo_image_surface_get_height(surface_);
  return state_.bitmap ? state_.bitmap->Height() : 0;
}

PixRegion DeviceContext::Bounds() const {
  // Example: origin (10, 20) on a 100×50 image gives the logical rectangle (-10, -20)–(90, 30).
  PixRegion bounds(-origin_.x, -origin_.y, Width() - origin_.x, Height() - origin_.y);
  if (systemClip_) bounds.Intersect(*systemClip_);
  return bounds;
}

PixRegion DeviceContext::Visible() const {
  PixRegion visible = Bounds();
  if (state_.clip) visible.Intersect(*state_.clip);
  return visible;
}

cairo_surface_t* DeviceContext::BeginAccess() {
  if (surface_) {
    // Flushing lets direct pixel access follow any drawing cairo still holds back; the flag
    // records that the window's image was touched.
    accessed_ = true;
    cairo_surface_flush(surface_);
    return surface_;
  }
  // Memory DCs hand access to the selected bitmap, or give null when none is selected.
  return state_.bitmap ? state_.bitmap->Acquire() : nullptr;
}

void DeviceContext::EndAccess(bool modified) {
  if (surface_) {
    // Marking dirty tells cairo that the pixels changed outside its own drawing.
    if (modified) cairo_surface_mark_dirty(surface_);
    return;
  }
  if (state_.bitmap) state_.bitmap->Release(modified);
}

}  // namespace platform::gdi
