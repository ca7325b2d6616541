// Update regions, painting, window device contexts and window shapes.
#include <algorithm>
#include <map>
#include <vector>

#include "platform/base/core/Error.h"
#include "platform/base/process/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/drawing/Region.h"
#include "platform/gdi/drawing/SurfaceDC.h"
#include "platform/user/window/CaretPainter.h"
#include "platform/user/window/ChildFrameStore.h"
#include "platform/user/window/LayeredOps.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/PaintOps.h"
#include "platform/user/window/Styles.h"
#include "platform/user/window/TopLevelImage.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;
namespace backend = platform::backend;

namespace platform::user {
namespace {

// Where a window's client area lies in its top-level window's picture.
POINT ClientOriginInRoot(const WindowObject* w) {
  // At each level, adds the window's offset inside its parent plus that parent's client offset,
  // stopping at the top-level window. Example: client.left 2, child rect.left 10 and top-level
  // parent client.left 4 give x = 2 + 10 + 4 = 16.
  POINT p{w->client.left, w->client.top};
  for (; w && w->IsChild() && w->parent && !IsDesktop(w->parent); w = w->parent) {
    p.x += w->rect.left + w->parent->client.left;
    p.y += w->rect.top + w->parent->client.top;
  }
  return p;
}

// Negative sizes are clamped to zero, so a reversed rectangle cuts nothing.
void SubtractRect(pixman_region32_t* region, int x, int y, int w, int h) {
  pixman_region32_t cut;
  pixman_region32_init_rect(&cut, x, y, unsigned(std::max(w, 0)), unsigned(std::max(h, 0)));
  pixman_region32_subtract(region, region, &cut);
  pixman_region32_fini(&cut);
}

// Negative sizes are clamped to zero, and intersecting with the resulting empty box empties the
// region.
void IntersectRect(pixman_region32_t* region, int x, int y, int w, int h) {
  pixman_region32_t keep;
  pixman_region32_init_rect(&keep, x, y, unsigned(std::max(w, 0)), unsigned(std::max(h, 0)));
  pixman_region32_intersect(region, region, &keep);
  pixman_region32_fini(&keep);
}

// One entry per open window DC; NewWindowDC adds it and ReleaseWindowDC removes it.
struct DcRecord {
  HWND hwnd;
  std::shared_ptr<TopLevelImage> image;  // keeps the picture alive as long as the DC
  std::vector<pixman_box32_t> reach;     // where the DC may draw, in the picture's coordinates
};

// Allocated and never deleted, so the map outlives static destruction.
std::map<HDC, DcRecord>& DcRecords() {
  static auto* records = new std::map<HDC, DcRecord>;
  return *records;
}

void AddBoxes(pixman_region32_t* region, const std::vector<pixman_box32_t>& boxes) {
  pixman_region32_t add;
  pixman_region32_init_rects(&add, boxes.data(), int(boxes.size()));
  pixman_region32_union(region, region, &add);
  pixman_region32_fini(&add);
}

// Rectangles with negative width or height are clamped to zero size.
void AddRects(pixman_region32_t* region, const std::vector<RECT>& rects) {
  for (const RECT& r : rects) {
    pixman_region32_union_rect(region, region, r.left, r.top, unsigned(std::max(0, int(r.right - r.left))),
                               unsigned(std::max(0, int(r.bottom - r.top))));
  }
}

// Where `root`'s picture may differ from its last present: what was drawn since, and
// where the device contexts still open on it drew meanwhile (they present when released,
// but another present may come first).
void TakePainted(WindowObject* root, pixman_region32_t* painted) {
  root->image->TakePainted(painted);
  for (const auto& [hdc, record] : DcRecords()) {
    if (record.image == root->image && platform::gdi::SurfaceDCTouched(hdc)) AddBoxes(painted, record.reach);
  }
}

// Cuts the siblings lying above `w` (in the coordinates `origin` gives for w's parent's client area).
void CutSiblingsAbove(const WindowObject* w, pixman_region32_t* region, POINT parentOrigin) {
  // Entries before w in the parent's child list are treated as above it, which is why the loop
  // stops on reaching w. Hidden siblings cut nothing.
  for (const WindowObject* s : w->parent->children) {
    if (s == w) break;
    if (!s->Visible()) continue;
    SubtractRect(region, parentOrigin.x + s->rect.left, parentOrigin.y + s->rect.top, s->Width(), s->Height());
  }
}

}  // namespace

// The part of `w`'s client area that shows, in its client coordinates.
void VisibleRegion(const WindowObject* w, bool clipChildren, pixman_region32_t* out) {
  // The region is built in the picture's coordinates, so ancestors and siblings at every level
  // share one origin. It is shifted back to w's client coordinates at the end. This initialises
  // `out`, and the caller must fini it.
  const POINT origin = ClientOriginInRoot(w);
  pixman_region32_init_rect(out, origin.x, origin.y, unsigned(w->ClientWidth()), unsigned(w->ClientHeight()));
  for (const WindowObject* c = w; c->IsChild() && c->parent && !IsDesktop(c->parent); c = c->parent) {
    const WindowObject* p = c->parent;
    const POINT po = ClientOriginInRoot(p);
    IntersectRect(out, po.x, po.y, p->ClientWidth(), p->ClientHeight());
    // Siblings are cut only at levels whose window has WS_CLIPSIBLINGS.
    if (c->style & WS_CLIPSIBLINGS) CutSiblingsAbove(c, out, po);
  }
  // Children are cut only when the caller asks for it and w has WS_CLIPCHILDREN; NewWindowDC
  // always asks.
  if (clipChildren && (w->style & WS_CLIPCHILDREN)) {
    for (const WindowObject* child : w->children) {
      if (!child->Visible()) continue;
      SubtractRect(out, origin.x + child->rect.left, origin.y + child->rect.top, child->Width(), child->Height());
    }
  }
  pixman_region32_translate(out, -origin.x, -origin.y);
}

// Replaces the update region with the whole client area rather than adding to it. Every visible
// descendant is marked the same way whatever WS_CLIPCHILDREN says, and each window's queue is
// woken so its thread notices the paint.
void InvalidateWindowTree(WindowObject* w, bool erase) {
  pixman_region32_fini(&w->update);
  pixman_region32_init_rect(&w->update, 0, 0, unsigned(w->ClientWidth()), unsigned(w->ClientHeight()));
  if (erase) w->erasePending = true;
  for (WindowObject* child : w->children) {
    if (child->Visible()) InvalidateWindowTree(child, erase);
  }
  if (w->queue) w->queue->Wake();
}

namespace {

void InvalidateRegion(WindowObject* w, pixman_region32_t* area, bool erase) {
  // Clips the caller's region in place to w's client area, in w's client coordinates. An area that
  // misses the client area entirely stops here and touches no children.
  IntersectRect(area, 0, 0, w->ClientWidth(), w->ClientHeight());
  if (!pixman_region32_not_empty(area)) return;
  pixman_region32_union(&w->update, &w->update, area);
  if (erase) w->erasePending = true;
  if (w->queue) w->queue->Wake();
  if (w->style & WS_CLIPCHILDREN) return;
  // Children are drawn over by their parent, so they must paint again too.
  for (WindowObject* child : w->children) {
    if (!child->Visible()) continue;
    pixman_region32_t part;
    pixman_region32_init(&part);
    pixman_region32_copy(&part, area);
    // Moves the area into the child's client coordinates: with child rect.left 50 and client.left
    // 2, a parent point at x 60 becomes 8.
    pixman_region32_translate(&part, -(child->rect.left + child->client.left), -(child->rect.top + child->client.top));
    InvalidateRegion(child, &part, erase);
    pixman_region32_fini(&part);
  }
}

}  // namespace

// `area` is in the parent's client coordinates. The desktop keeps no update region, and the area
// is always marked for erasing.
void InvalidateParentArea(WindowObject* parent, const RECT& area) {
  if (IsDesktop(parent)) return;
  pixman_region32_t region;
  pixman_region32_init_rect(&region, area.left, area.top, unsigned(std::max(0, int(area.right - area.left))),
                            unsigned(std::max(0, int(area.bottom - area.top))));
  InvalidateRegion(parent, &region, true);
  pixman_region32_fini(&region);
}

// Desktop children listed after w are treated as lying below it. Only those receive the
// screen-coordinate area, converted to each one's client coordinates.
void InvalidateUncovered(WindowObject* w, const RECT& area) {
  bool below = false;
  for (WindowObject* top : Desktop()->children) {
    if (top == w) {
      below = true;
      continue;
    }
    if (!below || !top->Visible()) continue;
    const POINT origin = ClientOriginOnScreen(top);
    pixman_region32_t region;
    pixman_region32_init_rect(&region, area.left - origin.x, area.top - origin.y,
                              unsigned(std::max(0, int(area.right - area.left))),
                              unsigned(std::max(0, int(area.bottom - area.top))));
    InvalidateRegion(top, &region, true);
    pixman_region32_fini(&region);
  }
}

// Creates the picture at the window's full size on the first call, and otherwise resizes the
// existing one.
void ResizeTopLevelImage(WindowObject* root) {
  if (!root || IsDesktop(root)) return;
  if (!root->image) {
    root->image = std::make_shared<TopLevelImage>(root->Width(), root->Height());
    return;
  }
  root->image->Resize(root->Width(), root->Height());
}

void ForgetWindowImage(WindowObject* w) {
  w->image.reset();
  ChildFrameStore::Instance().Remove(w->handle);
}

// A layered window with its own image presents that image whole. Otherwise the changed area is
// gathered before the picture's mutex is taken. Carets are then drawn onto the picture, the
// picture is presented, and Invert is applied over the same caret rectangles afterwards.
void PresentTopLevel(WindowObject* root) {
  backend::Backend* b = ActiveBackend();
  if (!b || !root->surface) return;
  const bool layered = (root->exStyle & WS_EX_LAYERED) != 0;
  if (layered && root->layeredImage) {
    ChildFrameStore::Instance().Present(b, root, root->layeredImage, true, nullptr);
    return;
  }
  if (!root->image) return;
  pixman_region32_t painted;
  pixman_region32_init(&painted);
  TakePainted(root, &painted);
  std::lock_guard<std::mutex> lock(root->image->Mutex());
  const std::vector<RECT> carets = CaretPainter::Overlay(root, root->image->Surface());
  // Where the carets lay, wiped, and where they lie now.
  AddRects(&painted, root->image->PresentedCarets());
  AddRects(&painted, carets);
  // Remembered so that the next present also redraws where these carets were.
  root->image->PresentedCarets() = carets;
  const bool whole = ChildFrameStore::Instance().Present(b, root, root->image->Surface(), false, &painted);
  CaretPainter::Invert(root->image->Surface(), carets);
  if (whole) root->image->AddPaintedAll();
  pixman_region32_fini(&painted);
}

void ExStyleChanged(WindowObject* w, DWORD oldExStyle) {
  // XOR keeps only the bits that differ between the old and new extended styles.
  const DWORD changed = w->exStyle ^ oldExStyle;
  backend::Backend* b = ActiveBackend();
  if ((changed & WS_EX_TRANSPARENT) && b && w->surface) {
    b->SetClickThrough(w->surface, (w->exStyle & WS_EX_TRANSPARENT) != 0);
  }
  // Only the switch from layered to not layered is handled: the layered image is freed, alpha,
  // flags and backend opacity return to fully opaque, and then the whole tree is repainted.
  if ((changed & WS_EX_LAYERED) && !(w->exStyle & WS_EX_LAYERED)) {
    if (w->layeredImage) cairo_surface_destroy(w->layeredImage);
    w->layeredImage = nullptr;
    w->layeredAlpha = 255;
    w->layeredFlags = 0;
    if (b && w->surface) b->SetOpacity(w->surface, 255);
    InvalidateWindowTree(w, true);
  }
}

}  // namespace platform::user

namespace {

// Lock held. A DC on the window's part of its top-level picture.
HDC NewWindowDC(WindowObject* w, const pixman_region32_t* limit) {
  // Creates the picture if needed and clips the DC to w's visible client area, narrowed further by
  // `limit` (BeginPaint passes the update area). The DC's origin is w's client origin in the
  // picture.
  WindowObject* root = RootOf(w);
  if (!root->image) ResizeTopLevelImage(root);
  pixman_region32_t visible;
  VisibleRegion(w, true, &visible);
  if (limit) pixman_region32_intersect(&visible, &visible, const_cast<pixman_region32_t*>(limit));
  HRGN clip = platform::gdi::RegionFromPixman(&visible);
  const POINT origin = ClientOriginInRoot(w);
  HDC hdc = platform::gdi::CreateSurfaceDC(root->image->Surface(), origin, clip);
  DeleteObject(clip);
  if (hdc) {
    // The reach is stored in picture coordinates, so TakePainted and ReleaseWindowDC can add it to
    // the painted area directly. It is recorded only when the DC was created.
    pixman_region32_translate(&visible, origin.x, origin.y);
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&visible, &count);
    DcRecords()[hdc] = DcRecord{w->handle, root->image, std::vector<pixman_box32_t>(boxes, boxes + count)};
  }
  pixman_region32_fini(&visible);
  return hdc;
}

// The desktop and windows of another thread fail with ERROR_ACCESS_DENIED; unknown handles fail
// with ERROR_INVALID_WINDOW_HANDLE.
WindowObject* OwnWindow(HWND hwnd) {
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || IsDesktop(w) || w->threadId != GetCurrentThreadId()) {
    SetLastError(w ? ERROR_ACCESS_DENIED : ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w;
}

// The record leaves the map under the lock, the DC is deleted outside it, and the lock is taken
// again to record the painted area and present. The record's shared pointer keeps the picture
// alive if the window is gone by then, in which case nothing is presented. An hdc with no record
// is left untouched.
void ReleaseWindowDC(HDC hdc) {
  DcRecord record;
  {
    Guard guard = UserLock::Acquire();
    auto it = DcRecords().find(hdc);
    if (it == DcRecords().end()) return;
    record = std::move(it->second);
    DcRecords().erase(it);
  }
  const bool touched = platform::gdi::SurfaceDCTouched(hdc);
  platform::gdi::DeleteSurfaceDC(hdc);
  Guard guard = UserLock::Acquire();
  if (touched) {
    pixman_region32_t reach;
    pixman_region32_init(&reach);
    AddBoxes(&reach, record.reach);
    record.image->AddPainted(reach);
    pixman_region32_fini(&reach);
  }
  if (WindowObject* w = FindWindowObject(record.hwnd)) PresentTopLevel(RootOf(w));
}

HDC ScreenDC() {
  // One static 16x16 surface is shared by every screen DC; each call makes a new DC on it.
  static cairo_surface_t* screen = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 16, 16);
  return platform::gdi::CreateSurfaceDC(screen, POINT{0, 0}, nullptr);
}

}  // namespace

BOOL InvalidateRect(HWND hWnd, const RECT* lpRect, BOOL bErase) {
  if (!hWnd) return FALSE;
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || IsDesktop(w)) return FALSE;
  pixman_region32_t area;
  // lpRect is in client coordinates; a null lpRect invalidates the whole client area.
  if (lpRect) {
    pixman_region32_init_rect(&area, lpRect->left, lpRect->top, unsigned(std::max(0, int(lpRect->right - lpRect->left))),
                              unsigned(std::max(0, int(lpRect->bottom - lpRect->top))));
  } else {
    pixman_region32_init_rect(&area, 0, 0, unsigned(w->ClientWidth()), unsigned(w->ClientHeight()));
  }
  InvalidateRegion(w, &area, bErase != FALSE);
  pixman_region32_fini(&area);
  return TRUE;
}

BOOL InvalidateRgn(HWND hWnd, HRGN hRgn, BOOL bErase) {
  // A null region invalidates the whole client area.
  if (!hRgn) return InvalidateRect(hWnd, nullptr, bErase);
  const pixman_region32_t* source = platform::gdi::RegionPixman(hRgn);
  if (!hWnd || !source) return FALSE;
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || IsDesktop(w)) return FALSE;
  pixman_region32_t area;
  pixman_region32_init(&area);
  pixman_region32_copy(&area, const_cast<pixman_region32_t*>(source));
  InvalidateRegion(w, &area, bErase != FALSE);
  pixman_region32_fini(&area);
  return TRUE;
}

BOOL ValidateRect(HWND hWnd, const RECT* lpRect) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || IsDesktop(w)) return FALSE;
  // With no rectangle, the whole update is cleared and a pending internal paint is dropped as
  // well; a rectangle only subtracts from the update.
  if (!lpRect) {
    pixman_region32_clear(&w->update);
    w->internalPaint = false;
    return TRUE;
  }
  SubtractRect(&w->update, lpRect->left, lpRect->top, lpRect->right - lpRect->left, lpRect->bottom - lpRect->top);
  return TRUE;
}

BOOL ValidateRgn(HWND hWnd, HRGN hRgn) {
  if (!hRgn) return ValidateRect(hWnd, nullptr);
  const pixman_region32_t* source = platform::gdi::RegionPixman(hRgn);
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || !source) return FALSE;
  // The region is taken in client coordinates and subtracted from the update region.
  pixman_region32_subtract(&w->update, &w->update, const_cast<pixman_region32_t*>(source));
  return TRUE;
}

BOOL GetUpdateRect(HWND hWnd, LPRECT lpRect, BOOL) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w) return FALSE;
  // The rectangle is the bounding box of the update: boxes {0,0,10,10} and {20,20,30,30} give
  // {0,0,30,30}. The erase flag is ignored.
  const bool any = pixman_region32_not_empty(&w->update);
  if (lpRect) {
    const pixman_box32_t* box = pixman_region32_extents(&w->update);
    *lpRect = any ? RECT{box->x1, box->y1, box->x2, box->y2} : RECT{0, 0, 0, 0};
  }
  return any ? TRUE : FALSE;
}

int GetUpdateRgn(HWND hWnd, HRGN hRgn, BOOL) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  if (!w || !platform::gdi::RegionAssign(hRgn, &w->update)) return ERROR;
  // No boxes is NULLREGION, one box is SIMPLEREGION, and more than one is COMPLEXREGION.
  const int n = pixman_region32_n_rects(&w->update);
  return n == 0 ? NULLREGION : (n == 1 ? SIMPLEREGION : COMPLEXREGION);
}

BOOL UpdateWindow(HWND hWnd) {
  bool needed;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hWnd);
    if (!w) return FALSE;
    // WM_PAINT is sent only to a window that is shown on screen, has a non-empty update and
    // belongs to the calling thread. Otherwise the call still returns TRUE without painting. The
    // lock is released before sending.
    needed = IsShownOnScreen(w) && pixman_region32_not_empty(&w->update) && w->threadId == GetCurrentThreadId();
  }
  if (needed) SendMessageInternal(hWnd, WM_PAINT, 0, 0);
  return TRUE;
}

BOOL RedrawWindow(HWND hWnd, const RECT* lprcUpdate, HRGN hrgnUpdate, UINT flags) {
  // The steps run in order: invalidate, validate, internal paint, immediate update. RDW_VALIDATE
  // uses only lprcUpdate, never hrgnUpdate, so a null lprcUpdate clears the whole update.
  if (flags & RDW_INVALIDATE) {
    if (hrgnUpdate) {
      InvalidateRgn(hWnd, hrgnUpdate, (flags & RDW_ERASE) != 0);
    } else {
      InvalidateRect(hWnd, lprcUpdate, (flags & RDW_ERASE) != 0);
    }
  }
  if (flags & RDW_VALIDATE) ValidateRect(hWnd, lprcUpdate);
  if (flags & RDW_INTERNALPAINT) {
    Guard guard = UserLock::Acquire();
    if (WindowObject* w = FindWindowObject(hWnd)) {
      w->internalPaint = true;
      w->queue->Wake();
    }
  }
  if (flags & RDW_UPDATENOW) UpdateWindow(hWnd);
  return TRUE;
}

HDC BeginPaint(HWND hWnd, LPPAINTSTRUCT lpPaint) {
  if (!lpPaint) return nullptr;
  HDC hdc;
  bool erase;
  {
    Guard guard = UserLock::Acquire();
    // Only the thread that owns the window can paint it.
    WindowObject* w = OwnWindow(hWnd);
    if (!w) return nullptr;
    pixman_region32_t area;
    pixman_region32_init(&area);
    // The paint area is the update clipped to the client area. rcPaint is its bounding box, while
    // the DC is clipped to the exact area.
    pixman_region32_copy(&area, &w->update);
    IntersectRect(&area, 0, 0, w->ClientWidth(), w->ClientHeight());
    const pixman_box32_t* box = pixman_region32_extents(&area);
    const bool any = pixman_region32_not_empty(&area);
    *lpPaint = PAINTSTRUCT{};
    lpPaint->rcPaint = any ? RECT{box->x1, box->y1, box->x2, box->y2} : RECT{0, 0, 0, 0};
    erase = w->erasePending;
    // The update, pending erase and internal paint are cleared before drawing, so invalidations
    // that arrive while painting start a new update.
    pixman_region32_clear(&w->update);
    w->erasePending = false;
    w->internalPaint = false;
    w->painting = true;
    hdc = NewWindowDC(w, &area);
    pixman_region32_fini(&area);
  }
  lpPaint->hdc = hdc;
  // Sent after the lock is released. fErase is TRUE when the window procedure returned zero,
  // meaning it did not erase.
  if (erase && hdc) lpPaint->fErase = SendMessageInternal(hWnd, WM_ERASEBKGND, WPARAM(hdc), 0) ? FALSE : TRUE;
  return hdc;
}

BOOL EndPaint(HWND hWnd, const PAINTSTRUCT* lpPaint) {
  {
    Guard guard = UserLock::Acquire();
    // The painting flag is cleared even when lpPaint is null.
    if (WindowObject* w = FindWindowObject(hWnd)) w->painting = false;
  }
  if (lpPaint && lpPaint->hdc) ReleaseWindowDC(lpPaint->hdc);
  return TRUE;
}

HDC GetDC(HWND hWnd) {
  {
    Guard guard = UserLock::Acquire();
    // A null handle or the desktop gets a screen DC; any other window must belong to the calling
    // thread.
    if (hWnd && !IsDesktop(FindWindowObject(hWnd))) {
      WindowObject* w = OwnWindow(hWnd);
      return w ? NewWindowDC(w, nullptr) : nullptr;
    }
  }
  // The desktop's DC is the screen's, as with no window at all.
  return ScreenDC();
}

// Gives the same client-area DC as GetDC, so the non-client area cannot be drawn through it.
HDC GetWindowDC(HWND hWnd) { return GetDC(hWnd); }

// hWnd is ignored and the DC alone decides. Recorded window DCs are presented on release, and
// other DCs, such as screen DCs, are only deleted. Any non-null DC returns 1.
int ReleaseDC(HWND, HDC hDC) {
  if (!hDC) return 0;
  bool known;
  {
    Guard guard = UserLock::Acquire();
    known = DcRecords().count(hDC) != 0;
  }
  if (known) {
    ReleaseWindowDC(hDC);
  } else {
    platform::gdi::DeleteSurfaceDC(hDC);
  }
  return 1;
}

int SetWindowRgn(HWND hWnd, HRGN hRgn, BOOL bRedraw) {
  const pixman_region32_t* source = hRgn ? platform::gdi::RegionPixman(hRgn) : nullptr;
  {
    Guard guard = UserLock::Acquire();
    WindowObject* w = FindWindowObject(hWnd);
    // On failure the caller keeps the region; it is deleted only after success.
    if (!w || IsDesktop(w) || (hRgn && !source)) return 0;
    // A null hRgn removes the shape and passes a null shape to the backend.
    w->hasShape = source != nullptr;
    if (source) {
      pixman_region32_copy(&w->shape, const_cast<pixman_region32_t*>(source));
    } else {
      pixman_region32_clear(&w->shape);
    }
    if (w->surface) {
      if (backend::Backend* b = ActiveBackend()) b->SetShape(w->surface, source ? &w->shape : nullptr);
    }
    if (bRedraw) InvalidateWindowTree(w, true);
  }
  if (hRgn) DeleteObject(hRgn);  // the window owns the region now
  return 1;
}

int GetWindowRgn(HWND hWnd, HRGN hRgn) {
  Guard guard = UserLock::Acquire();
  WindowObject* w = FindWindowObject(hWnd);
  // A window without a shape reports ERROR and leaves hRgn untouched.
  if (!w || !w->hasShape || !platform::gdi::RegionAssign(hRgn, &w->shape)) return ERROR;
  const int n = pixman_region32_n_rects(&w->shape);
  return n == 0 ? NULLREGION : (n == 1 ? SIMPLEREGION : COMPLEXREGION);
}
