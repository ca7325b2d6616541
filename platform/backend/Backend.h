#pragma once
// The small interface the window layer talks to. The layer's own window model is
// authoritative: a backend mirrors top-level surfaces and reports input, and its
// calls never wait on a display server. Calls may arrive while the layer holds its
// lock, so a backend must not call back into the EventSink from inside them.
#include <cairo.h>
#include <pixman.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend/ChildFrame.h"
#include "platform/backend/EventSink.h"

namespace platform::backend {

class Backend {
 public:
  virtual ~Backend() = default;

  // Where input goes from now on; null stops delivery.
  virtual void SetEventSink(EventSink* sink) = 0;
  // True when time is the virtual clock that tests advance: nothing falls due on its own.
  virtual bool ClockIsVirtual() const = 0;
  virtual std::vector<MonitorDesc> Monitors() const = 0;

  virtual SurfaceId CreateSurface(const SurfaceDesc& desc) = 0;
  virtual void DestroySurface(SurfaceId id) = 0;
  virtual void SetShowState(SurfaceId id, ShowState state) = 0;
  virtual void MoveSurface(SurfaceId id, const RECT& screenRect) = 0;
  // Every surface of the program, topmost first.
  virtual void Restack(const std::vector<SurfaceId>& topToBottom) = 0;
  virtual void SetTopmost(SurfaceId id, bool topmost) = 0;
  // The program made the surface its active window: a desktop whose window manager
  // raises and focuses windows is asked to. `byUser` when a click or the user's own
  // request caused it.
  virtual void Activate(SurfaceId id, bool byUser) {}
  // `image` is the window's full picture, premultiplied ARGB32 of the window's size;
  // the backend copies it. `perPixelAlpha` is false for windows shown opaque. `painted`
  // (window coordinates) is where the picture may differ from the last one presented,
  // null for anywhere; the backend may keep the rest from that last picture, but a
  // new size or a change of `perPixelAlpha` takes the whole picture.
  virtual void Present(SurfaceId id, cairo_surface_t* image, bool perPixelAlpha, const pixman_region32_t* painted) = 0;
  // The calling thread has done all it had to and waits for messages. What it showed and
  // painted meanwhile is what its windows are to look like now: a window it showed and
  // hid again in the same go was never meant to be seen.
  virtual void ThreadWaits() {}
  // Window coordinates; null removes the shape.
  virtual void SetShape(SurfaceId id, const pixman_region32_t* shape) = 0;
  virtual void SetClickThrough(SurfaceId id, bool clickThrough) = 0;
  virtual void SetOpacity(SurfaceId id, BYTE alpha) = 0;
  virtual void SetTitle(SurfaceId id, const std::wstring& title) = 0;
  // A copy of `icon` (ARGB32) or null to drop it.
  virtual void SetIcon(SurfaceId id, cairo_surface_t* icon, bool big) = 0;

  // While a window holds the capture, the pointer stays with the program.
  virtual void GrabPointer(SurfaceId id) = 0;
  virtual void UngrabPointer() = 0;
  virtual void SetCursorShape(CursorShape shape) = 0;

  // The latest frame handed to a child window from another thread, null once cleared.
  // The layer composes frames itself; a backend may only keep them.
  virtual void ChildFrameChanged(HWND window, std::shared_ptr<const ChildFrame> frame) {}
  // The desktop's own handle of a top-level window, for a chooser the desktop shows
  // above it; 0 where there is none.
  virtual unsigned long NativeWindow(HWND hwnd) { return 0; }
};

}  // namespace platform::backend
