#pragma once
// One top-level window of the program on the X display. Everything here runs on the
// X thread. The layer's model decides where the window is and whether it shows; the
// surface carries that out and keeps the last presented picture, from which it
// answers exposures itself.
#include "platform/backend/x11/XHeaders.h"
#include <pixman.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/backend/BackendTypes.h"
#include "platform/backend/x11/Backdrop.h"
#include "platform/backend/x11/ImageUploader.h"
#include "platform/backend/x11/PixelImage.h"
#include "platform/backend/x11/PresentSlot.h"
#include "platform/backend/x11/SurfaceRole.h"
#include "platform/backend/x11/XConnection.h"

namespace platform::x11 {

// What the whole desktop says about how a surface must be shown.
struct DesktopFacts {
  bool composited = false;     // a compositing manager owns _NET_WM_CM_S0
  bool windowManager = false;  // a window manager answers _NET_SUPPORTING_WM_CHECK
};

class XSurface {
 public:
  XSurface(XConnection& connection, const backend::SurfaceDesc& desc, Role role, Window owner, bool clickThrough);
  ~XSurface();
  XSurface(const XSurface&) = delete;
  XSurface& operator=(const XSurface&) = delete;

  Window window() const { return window_; }
  HWND hwnd() const { return hwnd_; }
  Role role() const { return role_; }
  const RECT& rect() const { return rect_; }
  backend::ShowState showState() const { return state_; }
  bool viewable() const { return viewable_; }
  bool topmost() const { return topmost_; }
  // Whether the window should be on the screen now (what the last ApplyShowState asked).
  bool wantsMapped() const { return mapRequested_ || mapHeld_; }
  // Shown but not yet asked of the server (see SendHeldMap).
  bool mapHeld() const { return mapHeld_; }
  bool perPixelAlpha() const { return perPixelAlpha_; }
  // One opacity below opaque for the whole window (SetLayeredWindowAttributes).
  bool translucent() const { return opacity_ < 255; }

  void SetShowState(backend::ShowState state, const DesktopFacts& facts);
  // Maps or unmaps the window as its state and the desktop require now. A window that
  // comes onto the screen is only noted: its map is held until the X thread sends it
  // (SendHeldMap), so a window shown and hidden again in one go never reaches the server,
  // where a compositor, or a window manager taking the map late, could show it a moment.
  void ApplyShowState(const DesktopFacts& facts);
  // Asks the server for the held map, for the window the program activates now or for one
  // shown without the keyboard. True when it did.
  bool SendHeldMap(const DesktopFacts& facts, bool activating);
  // A window the program activates may take the keyboard from the window manager when it
  // maps again (see SendMap).
  void AllowFocusOnMap();
  void Move(const RECT& rect, const DesktopFacts& facts);
  // Sends what changed in the window's kept picture (`image.source`); returns where that
  // lies on the screen (empty for nothing).
  RECT Present(PixelImage image, const DesktopFacts& facts);
  // A window of ours under this one painted `area` (screen coordinates) anew: a window
  // that shows the screen under it through its opacity shows that too.
  void FollowBeneath(const RECT& area, const DesktopFacts& facts);
  // Whether the window shows the screen under it from a backdrop of its own.
  bool KeepsBackdrop(const DesktopFacts& facts) const { return viewable_ && SeesThroughItself(facts); }
  // Turns the picture into what the desktop can show (after the compositor came or went).
  void Refresh(const DesktopFacts& facts);
  // Puts the stored picture on part of the window (an exposure).
  void Repaint(int x, int y, int width, int height);
  void SetShape(const pixman_region32_t* shape, const DesktopFacts& facts);
  void SetClickThrough(bool clickThrough, const DesktopFacts& facts);
  void SetOpacity(BYTE alpha);
  void SetTitle(const std::wstring& title);
  void SetIcon(PixelImage icon, bool big);
  void SetTopmost(bool topmost, const DesktopFacts& facts);
  // Tells the window manager the window fills its monitor as a maximized one does.
  void SetMaximized(bool maximized, const DesktopFacts& facts);
  bool maximized() const { return maximized_; }
  void SetCursor(Cursor cursor);
  // Asks again for the states the window manager dropped from a window it holds.
  void ConfirmState(const DesktopFacts& facts);
  // The window manager changed WM_STATE (`serial`: the event's): what ConfirmState does for
  // a window it holds, and a map asked again for one it let go after the window's last map.
  void OnWindowManagerState(const DesktopFacts& facts, unsigned long serial);

  // What presents have sent to the window of `hwnd` so far (kept after it is gone).
  static ImageUploader::Counts Sent(HWND hwnd);

  void OnMapped();
  void OnUnmapped();

  // Draws the kept picture into `backdrop` where the window lies, within `clip` (screen
  // coordinates) when given.
  void DrawInto(Backdrop& backdrop, const RECT* clip = nullptr) const;
  // What lies under the window besides the screen: the program's other windows, which
  // the desktop draws into a backdrop as this window maps (all of it) and as they paint
  // (within the clip).
  typedef std::function<void(const XSurface& self, Backdrop& backdrop, const RECT* clip)> Beneath;
  void SetBeneath(Beneath beneath) { beneath_ = std::move(beneath); }

 private:
  void SetProtocolProperties(Window owner);
  void SetWindowType();
  // The _NET_WM_STATE atoms the window asks for.
  std::vector<Atom> WantedStates() const;
  void WriteStateProperty();
  void SendStateMessage(bool add, Atom state, Atom second = 0);
  void ApplyShape(const DesktopFacts& facts);
  // Brings `area` of the picture into the uploader (all of it when the uploader was
  // made anew, which `area` then becomes) and notes the shape per-pixel alpha asks for.
  void Upload(const PixelImage& picture, const DesktopFacts& facts, pixman_region32_t* area);
  // The region's extents, for what only a part needs working out.
  static RECT Extents(const pixman_region32_t& area);
  void PutArea(const pixman_region32_t& area);
  void Map(const DesktopFacts& facts);
  void SendMap(const DesktopFacts& facts, bool activating);
  void MapAgain();
  // WM_STATE as the window manager last wrote it; WithdrawnState when it holds none.
  long WindowManagerState() const;
  void AskForMissingStates();
  void Unmap();
  // Whether the window's constant opacity must be made of the screen under it.
  bool SeesThroughItself(const DesktopFacts& facts) const;
  bool Sized() const { return rect_.right > rect_.left && rect_.bottom > rect_.top; }

  XConnection& connection_;
  HWND hwnd_;
  Role role_;
  Window window_ = 0;
  GC gc_ = nullptr;
  RECT rect_{};
  backend::ShowState state_ = backend::ShowState::Hidden;
  bool mapRequested_ = false;  // the server was asked to map the window
  bool mapHeld_ = false;       // shown, its map not sent yet
  unsigned long mapSerial_ = 0;  // the request number of the window's last map
  int mapsAgain_ = 0;            // maps asked again since the program last showed the window
  bool iconic_ = false;
  bool viewable_ = false;
  bool topmost_ = false;
  bool maximized_ = false;
  bool skipTaskbar_ = false;
  bool clickThrough_ = false;
  BYTE opacity_ = 255;
  Backdrop backdrop_;  // the screen under the window when it mapped, without a compositor
  Beneath beneath_;
  bool hasShape_ = false;
  pixman_region32_t shape_;
  bool boundingSet_ = false;
  pixman_region32_t bounding_;  // the bounding shape last given to the server
  std::shared_ptr<PresentSlot> picture_;  // the kept picture, shared with owner threads
  bool perPixelAlpha_ = false;
  bool alphaShaped_ = false;    // per-pixel alpha shown without a compositor
  pixman_region32_t visible_;  // then: the pixels whose alpha is not zero
  ImageUploader uploader_;
  PixelImage bigIcon_;
  PixelImage smallIcon_;
};

}  // namespace platform::x11
