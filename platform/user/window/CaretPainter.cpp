/*
 * Keeps each thread queue's caret blinking and draws it by inverting its pixels in a top-level
 * window's picture. Changed restarts the blink with the caret on, and Blink flips it once
 * nextBlink has passed on the same clock; each of them has the affected top-level pictures
 * presented again. NextBlink gives a queue's wait its deadline. While a picture is presented,
 * Overlay collects the rectangles of every queue's caret that is in its on phase and lies in that
 * root, clipped to what shows of its window, and inverts them. Because the inversion is an XOR,
 * inverting the same rectangles again puts the picture back.
 */
#include "platform/user/window/CaretPainter.h"

#include <algorithm>

#include "platform/user/window/DesktopState.h"
#include "platform/user/window/LayeredOps.h"
#include "platform/user/window/PaintOps.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/Styles.h"
#include "platform/user/window/WindowHelpers.h"

namespace platform::user {
namespace {

bool Layered(const WindowObject* root) { return (root->exStyle & WS_EX_LAYERED) != 0; }

// The caret's rectangle in its top-level window's picture, cut to what shows of its window.
std::vector<RECT> CaretRects(const CaretState& caret, WindowObject* w) {
  const POINT client = ClientOriginOnScreen(w);
  const POINT root = WindowOriginOnScreen(RootOf(w));
  pixman_region32_t visible;
  VisibleRegion(w, true, &visible);
  pixman_region32_t shape;
  // A negative width or height is clamped to zero, which gives an empty region and so no
  // rectangles.
  pixman_region32_init_rect(&shape, caret.pos.x, caret.pos.y, unsigned(std::max(caret.width, 0)),
                            unsigned(std::max(caret.height, 0)));
  pixman_region32_intersect(&shape, &shape, &visible);
  std::vector<RECT> rects;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(&shape, &count);
  // This moves boxes from the client area into the root picture. A client at screen (110, 130)
  // inside a root at (100, 100) shifts each box by (10, 30).
  const int dx = client.x - root.x, dy = client.y - root.y;
  for (int i = 0; i < count; ++i) {
    rects.push_back(RECT{boxes[i].x1 + dx, boxes[i].y1 + dy, boxes[i].x2 + dx, boxes[i].y2 + dy});
  }
  pixman_region32_fini(&shape);
  pixman_region32_fini(&visible);
  return rects;
}

}  // namespace

WindowObject* CaretPainter::ShownIn(const CaretState& caret) {
  // A caret that has no window, or that has been hidden at least once more than it was shown,
  // shows nowhere.
  if (!caret.hwnd || caret.hideCount > 0) return nullptr;
  WindowObject* w = FindWindowObject(caret.hwnd);
  if (!w || !IsShownOnScreen(w) || Layered(RootOf(w))) return nullptr;
  return w;
}

void CaretPainter::Present(WindowObject* w) {
  // A null window or the desktop has no top-level picture here, so nothing is presented.
  if (w && !IsDesktop(w)) PresentTopLevel(RootOf(w));
}

void CaretPainter::Changed(ThreadQueue& queue, WindowObject* before) {
  CaretState& caret = queue.caret;
  caret.blinkOn = true;
  // The caret is shown at once after any change and stays on for a full blink time. With a blink
  // time of 530, the next flip is at now + 530.
  caret.nextBlink = Now() + DesktopState::Instance().caretBlinkTime;
  WindowObject* now = FindWindowObject(caret.hwnd);
  // If the caret moved to another top-level window, or its window is gone, the old root is
  // presented to wipe it. The same root is presented only once, through `now`.
  if (before && (!now || RootOf(before) != RootOf(now))) Present(before);
  Present(now);
  // Wakes the queue's thread, so a wait timed to the old deadline can pick up the new one.
  queue.Wake();
}

uint64_t CaretPainter::NextBlink(const ThreadQueue& queue) {
  // A blink time of zero turns blinking off, and the caret then stays in its current phase.
  if (!ShownIn(queue.caret) || DesktopState::Instance().caretBlinkTime == 0) return UINT64_MAX;
  return queue.caret.nextBlink;
}

bool CaretPainter::Blink(ThreadQueue& queue) {
  CaretState& caret = queue.caret;
  WindowObject* w = ShownIn(caret);
  const uint64_t now = Now();
  // Returns false without touching the caret when it is hidden, blinking is off, or the deadline
  // is still ahead.
  if (!w || DesktopState::Instance().caretBlinkTime == 0 || now < caret.nextBlink) return false;
  caret.blinkOn = !caret.blinkOn;
  // The next deadline counts from now, not from the old one, so a late pump does not cause a burst
  // of catch-up flips.
  caret.nextBlink = now + DesktopState::Instance().caretBlinkTime;
  Present(w);
  return true;
}

std::vector<RECT> CaretPainter::Overlay(WindowObject* root, cairo_surface_t* image) {
  std::vector<RECT> rects;
  if (Layered(root)) return rects;
  for (ThreadQueue* queue : QueueRegistry::Instance().Queues()) {
    // In the off phase the picture is handed over exactly as painted.
    if (!queue->caret.blinkOn) continue;
    WindowObject* w = ShownIn(queue->caret);
    if (!w || RootOf(w) != root) continue;
    for (const RECT& r : CaretRects(queue->caret, w)) rects.push_back(r);
  }
  Invert(image, rects);
  return rects;
}

void CaretPainter::Invert(cairo_surface_t* image, const std::vector<RECT>& rects) {
  if (rects.empty()) return;
  // The flush before touching raw pixels and mark_dirty afterwards keep cairo's view of the
  // surface in step with the direct writes.
  cairo_surface_flush(image);
  unsigned char* data = cairo_image_surface_get_data(image);
  const int stride = cairo_image_surface_get_stride(image);
  const int width = cairo_image_surface_get_width(image);
  const int height = cairo_image_surface_get_height(image);
  for (const RECT& r : rects) {
    // Rectangles are clamped to the image, so a caret lying partly outside the picture writes only
    // the rows and columns that exist.
    for (int y = std::max<int>(r.top, 0); y < std::min<int>(r.bottom, height); ++y) {
      // The stride is in bytes. Each pixel is read as one 32-bit word, which assumes a 4-byte
      // image format.
      auto* row = reinterpret_cast<uint32_t*>(data + y * stride);
      // The colour channels flip and alpha stays: the caret shows on any background.
      for (int x = std::max<int>(r.left, 0); x < std::min<int>(r.right, width); ++x) row[x] ^= 0x00FFFFFFu;
    }
  }
  cairo_surface_mark_dirty(image);
}

}  // namespace platform::user
