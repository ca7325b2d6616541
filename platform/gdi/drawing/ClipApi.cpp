// Clipping of device contexts. The application's clip is kept in logical coordinates
// beside the window layer's; drawing sees their intersection.
#include "platform/gdi/drawing/DeviceContext.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/objects/RegionObject.h"

using namespace platform::gdi;

namespace {

// The kind of the region that drawing sees, as RegionObject::KindOf classifies it. Every call that
// changes the clip returns this.
int ClipKind(DeviceContext& dc) { return RegionObject::KindOf(dc.Visible().Get()); }

// The application's clip, or the whole drawable when there is none: the operand the
// combining calls start from.
PixRegion CurrentClip(DeviceContext& dc) {
  // Returns a copy, so callers may change it without touching the stored clip.
  return dc.State().clip ? *dc.State().clip : dc.Bounds();
}

// The application's clip narrowed to `region`; with none yet, `region` itself, as
// Windows keeps it: what drawing may touch is narrowed by the drawable anyway.
PixRegion Narrowed(DeviceContext& dc, const pixman_region32_t* region) {
  // Example: IntersectClipRect on a DC with no clip stores the rectangle as given, even when it is
  // larger than the surface.
  PixRegion result(region);
  if (dc.State().clip) pixman_region32_intersect(result.Get(), dc.State().clip->Get(), result.Get());
  return result;
}

}  // namespace

int GetClipBox(HDC hdc, LPRECT lprect) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc || !lprect) return ERROR;
  PixRegion visible = dc->Visible();
  // An empty visible region gives a zero rectangle and NULLREGION.
  if (visible.Empty()) {
    *lprect = RECT{0, 0, 0, 0};
    return NULLREGION;
  }
  pixman_box32_t box = visible.Extents();
  *lprect = RECT{box.x1, box.y1, box.x2, box.y2};
  return RegionObject::KindOf(visible.Get());
}

int GetClipRgn(HDC hdc, HRGN hrgn) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  RegionObject* region = RegionObject::FromHandle(hrgn);
  if (!dc || !region) return -1;
  // 0 means no application clip, and hrgn is left unchanged. 1 means the clip was copied into it.
  if (!dc->State().clip) return 0;
  region->Assign(dc->State().clip->Get());
  return 1;
}

int SelectClipRgn(HDC hdc, HRGN hrgn) { return ExtSelectClipRgn(hdc, hrgn, RGN_COPY); }

int ExtSelectClipRgn(HDC hdc, HRGN hrgn, int mode) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return ERROR;
  RegionObject* region = RegionObject::FromHandle(hrgn);
  if (!region) {
    // A null handle is accepted only with RGN_COPY, where it clears the application clip. A
    // non-null handle that is not a region fails.
    if (hrgn || mode != RGN_COPY) return ERROR;
    dc->State().clip.reset();
    return ClipKind(*dc);
  }
  PixRegion result;
  PixRegion current = CurrentClip(*dc);
  switch (mode) {
    case RGN_COPY:
      result = PixRegion(region->Pixman());
      break;
    case RGN_AND:
      result = Narrowed(*dc, region->Pixman());
      break;
    case RGN_OR:
      pixman_region32_union(result.Get(), current.Get(), region->Pixman());
      break;
    case RGN_DIFF:
      pixman_region32_subtract(result.Get(), current.Get(), region->Pixman());
      break;
    // The union minus the overlap. Example: current [0,10) and region [5,15) give [0,5) and
    // [10,15).
    case RGN_XOR: {
      PixRegion both;
      pixman_region32_intersect(both.Get(), current.Get(), region->Pixman());
      pixman_region32_union(result.Get(), current.Get(), region->Pixman());
      pixman_region32_subtract(result.Get(), result.Get(), both.Get());
      break;
    }
    default:
      return ERROR;
  }
  // Stored even when empty.
  dc->State().clip = result;
  return ClipKind(*dc);
}

int IntersectClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return ERROR;
  PixRegion rect(left, top, right, bottom);
  dc->State().clip = Narrowed(*dc, rect.Get());
  return ClipKind(*dc);
}

int ExcludeClipRect(HDC hdc, int left, int top, int right, int bottom) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return ERROR;
  // With no application clip, the hole is cut from the whole drawable.
  PixRegion clip = CurrentClip(*dc);
  PixRegion hole(left, top, right, bottom);
  pixman_region32_subtract(clip.Get(), clip.Get(), hole.Get());
  dc->State().clip = clip;
  return ClipKind(*dc);
}

BOOL PtVisible(HDC hdc, int x, int y) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return FALSE;
  PixRegion visible = dc->Visible();
  // Tests the point against the same region that GetClipBox reports.
  return pixman_region32_contains_point(visible.Get(), x, y, nullptr) ? TRUE : FALSE;
}
