/*
 * Implements the display-less backend. The window layer's calls record surface state in a map of
 * HeadlessSurface objects keyed by SurfaceId, and tests read that state back as snapshots,
 * stacking order, image copies and frame records. One mutex guards all state. Each Inject method
 * copies the sink, and the pointer position where it needs one, under the lock and calls the sink
 * only after releasing it, so a sink that calls back into the backend cannot deadlock on the
 * non-recursive mutex. Construction installs the virtual clock and publishes the object for
 * Instance.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <algorithm>
#include <atomic>

#include "platform/backend/headless/VirtualClock.h"
#include "platform/gdi/objects/PngFile.h"

namespace platform::headless {
namespace {

// The backend Instance reports; the last one constructed wins.
std::atomic<HeadlessBackend*> g_instance{nullptr};

}  // namespace

HeadlessBackend::HeadlessBackend() : monitors_(DefaultMonitors()) {
  // ClockIsVirtual always answers true, so the virtual clock is installed as the backend is made.
  VirtualClock::Install();
  g_instance.store(this);
}

HeadlessBackend::~HeadlessBackend() {
  HeadlessBackend* self = this;
  // Clears the instance only while it still points here; a newer backend that has replaced it
  // stays published.
  g_instance.compare_exchange_strong(self, nullptr);
}

HeadlessBackend* HeadlessBackend::Instance() { return g_instance.load(); }

std::vector<backend::MonitorDesc> HeadlessBackend::DefaultMonitors() {
  backend::MonitorDesc primary;
  primary.bounds = RECT{0, 0, 1920, 1080};
  // The work area leaves a 40-pixel band at the bottom of the 1080-high screen.
  primary.work = RECT{0, 0, 1920, 1040};
  primary.primary = true;
  primary.name = L"HEADLESS-1";
  return {primary};
}

void HeadlessBackend::SetMonitors(std::vector<backend::MonitorDesc> monitors) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Replaces the list wholesale; surface rectangles are not adjusted to the new monitors.
  monitors_ = std::move(monitors);
}

void HeadlessBackend::InjectPointerMove(POINT screen) {
  backend::EventSink* sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Stored before delivery, because buttons and wheel turns carry no coordinates of their own
    // and land at this point.
    pointer_ = screen;
    sink = sink_;
  }
  // The sink is called with the lock released, so a SetEventSink(null) racing in after the copy
  // still lets this one event through.
  if (sink) sink->PointerMoved(screen);
}

void HeadlessBackend::InjectButton(backend::MouseButton button, bool down) {
  backend::EventSink* sink;
  POINT at;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Reported at the last injected pointer position, which is (0,0) before any move.
    at = pointer_;
    sink = sink_;
  }
  if (sink) sink->ButtonChanged(button, down, at);
}

void HeadlessBackend::InjectWheel(int delta) {
  backend::EventSink* sink;
  POINT at;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    at = pointer_;
    sink = sink_;
  }
  if (sink) sink->WheelTurned(delta, at);
}

void HeadlessBackend::InjectKey(UINT vk, bool down, const std::wstring& text) {
  backend::EventSink* sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->KeyChanged(vk, down, text);
}

void HeadlessBackend::InjectText(const std::wstring& text) {
  backend::EventSink* sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->TextCommitted(text);
}

void HeadlessBackend::InjectFocusLeftProgram() {
  backend::EventSink* sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->FocusLeftProgram();
}

void HeadlessBackend::InjectFocusReturned(HWND hwnd) {
  backend::EventSink* sink;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    sink = sink_;
  }
  if (sink) sink->FocusReturned(hwnd);
}

POINT HeadlessBackend::PointerPosition() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return pointer_;
}

std::optional<SurfaceSnapshot> HeadlessBackend::Surface(HWND hwnd) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A linear search by window handle; if two surfaces share an hwnd, the one with the lowest
  // SurfaceId wins.
  HeadlessSurface* surface = FindByWindow(hwnd);
  if (!surface) return std::nullopt;
  SurfaceSnapshot snap;
  snap.hwnd = hwnd;
  snap.rect = surface->desc.rect;
  snap.show = surface->show;
  snap.opacity = surface->opacity;
  snap.clickThrough = surface->clickThrough;
  snap.perPixelAlpha = surface->perPixelAlpha;
  snap.topmost = surface->desc.topmost;
  snap.hasShape = surface->hasShape;
  snap.title = surface->title;
  snap.presentCount = surface->presentCount;
  snap.bigIcon = surface->bigIcon;
  snap.smallIcon = surface->smallIcon;
  return snap;
}

std::vector<HWND> HeadlessBackend::StackingOrder() const {
  std::lock_guard<std::mutex> lock(mutex_);
  std::vector<HWND> order;
  for (backend::SurfaceId id : stacking_) {
    // Ids in the stacking list with no surface, which Restack can leave behind, are skipped rather
    // than reported.
    if (HeadlessSurface* surface = Find(id)) order.push_back(surface->desc.hwnd);
  }
  return order;
}

cairo_surface_t* HeadlessBackend::CopyImage(HWND hwnd) const {
  std::lock_guard<std::mutex> lock(mutex_);
  HeadlessSurface* surface = FindByWindow(hwnd);
  return surface ? surface->CopyImage() : nullptr;
}

bool HeadlessBackend::SaveImagePng(HWND hwnd, const std::string& path) const {
  // CopyImage takes its own lock, so PNG encoding runs outside the mutex; the copy is released
  // whether Save succeeds or not.
  cairo_surface_t* image = CopyImage(hwnd);
  if (!image) return false;
  const bool ok = gdi::PngFile::Save(image, path);
  cairo_surface_destroy(image);
  return ok;
}

backend::CursorShape HeadlessBackend::CursorShape() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return cursor_;
}

HWND HeadlessBackend::PointerGrab() const {
  std::lock_guard<std::mutex> lock(mutex_);
  HeadlessSurface* surface = Find(grab_);
  return surface ? surface->desc.hwnd : nullptr;
}

int HeadlessBackend::FrameCount(HWND window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  // A window never handed a frame reports 0 without a record being created.
  auto it = frames_.find(window);
  return it == frames_.end() ? 0 : it->second.count;
}

std::shared_ptr<const backend::ChildFrame> HeadlessBackend::LastFrame(HWND window) const {
  std::lock_guard<std::mutex> lock(mutex_);
  auto it = frames_.find(window);
  return it == frames_.end() ? nullptr : it->second.last;
}

void HeadlessBackend::ChildFrameChanged(HWND window, std::shared_ptr<const backend::ChildFrame> frame) {
  std::lock_guard<std::mutex> lock(mutex_);
  // operator[] creates the record on the first call, even a clearing one. A null frame clears last
  // but is not counted: frame, frame, null gives count 2 and last null.
  FrameRecord& record = frames_[window];
  if (frame) ++record.count;
  record.last = std::move(frame);
}

void HeadlessBackend::SetEventSink(backend::EventSink* sink) {
  std::lock_guard<std::mutex> lock(mutex_);
  sink_ = sink;
}

bool HeadlessBackend::ClockIsVirtual() const { return true; }

std::vector<backend::MonitorDesc> HeadlessBackend::Monitors() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return monitors_;
}

backend::SurfaceId HeadlessBackend::CreateSurface(const backend::SurfaceDesc& desc) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Ids start at 1 and only increase, so 0 never names a surface and a destroyed id is never
  // reused.
  const backend::SurfaceId id = nextId_++;
  surfaces_[id] = std::make_unique<HeadlessSurface>(desc);
  // A new surface goes to the top of the stacking order until the next Restack.
  stacking_.insert(stacking_.begin(), id);
  return id;
}

void HeadlessBackend::DestroySurface(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  surfaces_.erase(id);
  stacking_.erase(std::remove(stacking_.begin(), stacking_.end(), id), stacking_.end());
  // Drops a grab held by this surface.
  if (grab_ == id) grab_ = 0;
}

void HeadlessBackend::SetShowState(backend::SurfaceId id, backend::ShowState state) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Calls naming an unknown or destroyed id are ignored, here and in the setters below.
  if (HeadlessSurface* surface = Find(id)) surface->show = state;
}

void HeadlessBackend::MoveSurface(backend::SurfaceId id, const RECT& screenRect) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->desc.rect = screenRect;
}

void HeadlessBackend::Restack(const std::vector<backend::SurfaceId>& topToBottom) {
  std::lock_guard<std::mutex> lock(mutex_);
  // The layer's order replaces the list wholesale; its ids are not checked against surfaces_.
  stacking_ = topToBottom;
}

void HeadlessBackend::SetTopmost(backend::SurfaceId id, bool topmost) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->desc.topmost = topmost;
}

void HeadlessBackend::Present(backend::SurfaceId id, cairo_surface_t* image, bool perPixelAlpha,
                              const pixman_region32_t* painted) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->Present(image, perPixelAlpha, painted);
}

void HeadlessBackend::SetShape(backend::SurfaceId id, const pixman_region32_t* shape) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->SetShape(shape);
}

void HeadlessBackend::SetClickThrough(backend::SurfaceId id, bool clickThrough) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->clickThrough = clickThrough;
}

void HeadlessBackend::SetOpacity(backend::SurfaceId id, BYTE alpha) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->opacity = alpha;
}

void HeadlessBackend::SetTitle(backend::SurfaceId id, const std::wstring& title) {
  std::lock_guard<std::mutex> lock(mutex_);
  if (HeadlessSurface* surface = Find(id)) surface->title = title;
}

void HeadlessBackend::SetIcon(backend::SurfaceId id, cairo_surface_t* icon, bool big) {
  std::lock_guard<std::mutex> lock(mutex_);
  HeadlessSurface* surface = Find(id);
  if (!surface) return;
  // Only the icon's size is recorded, not its pixels; null records 0 x 0, which the snapshot reads
  // as no icon.
  SIZE size{};
  if (icon != nullptr) size = SIZE{cairo_image_surface_get_width(icon), cairo_image_surface_get_height(icon)};
  (big ? surface->bigIcon : surface->smallIcon) = size;
}

void HeadlessBackend::GrabPointer(backend::SurfaceId id) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Stored without checking the id; PointerGrab then reports null for an id with no surface.
  grab_ = id;
}

void HeadlessBackend::UngrabPointer() {
  std::lock_guard<std::mutex> lock(mutex_);
  grab_ = 0;
}

void HeadlessBackend::SetCursorShape(backend::CursorShape shape) {
  std::lock_guard<std::mutex> lock(mutex_);
  cursor_ = shape;
}

std::optional<CompositionSpot> HeadlessBackend::LastCompositionSpot() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return spot_;
}

void HeadlessBackend::SetCompositionSpot(HWND window, POINT screen) {
  std::lock_guard<std::mutex> lock(mutex_);
  // Only the latest spot is kept; each call replaces the last.
  spot_ = CompositionSpot{window, screen};
}

// Find and FindByWindow take no lock; every caller already holds mutex_.
HeadlessSurface* HeadlessBackend::Find(backend::SurfaceId id) const {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : it->second.get();
}

HeadlessSurface* HeadlessBackend::FindByWindow(HWND hwnd) const {
  for (const auto& entry : surfaces_) {
    if (entry.second->desc.hwnd == hwnd) return entry.second.get();
  }
  return nullptr;
}

}  // namespace platform::headless
