#pragma once
// The X thread's side of the backend: the program's surfaces on the display, the
// window manager and compositor it finds there, and the events it turns into the
// layer's input. Every member runs on the X thread.
#include "platform/backend/x11/XHeaders.h"
#include <pixman.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/backend/EventSink.h"
#include "platform/backend/x11/PresentQueue.h"
#include "platform/backend/x11/XClipboard.h"
#include "platform/backend/x11/XConnection.h"
#include "platform/backend/x11/XInputMethod.h"
#include "platform/backend/x11/XSurface.h"

namespace platform::x11 {

class XDesktop {
 public:
  typedef std::function<void(std::vector<backend::MonitorDesc>)> MonitorsChanged;

  XDesktop(XConnection& connection, PresentQueue& presents, std::atomic<backend::EventSink*>& sink,
           MonitorsChanged monitorsChanged);
  ~XDesktop();
  XDesktop(const XDesktop&) = delete;
  XDesktop& operator=(const XDesktop&) = delete;

  // Reads and handles every event the server has sent. True when events came in
  // during its own requests and wait in Xlib's queue, where no poll sees them.
  bool Pump();
  // Sends the held maps that are due (see XSurface::ApplyShowState), or all of them, then
  // the window manager's restack that waited for them. A shown window is mapped with its
  // first paint, which comes once its thread is done with what it was doing: a hide in the
  // same turn takes the show back before anything reached the server.
  // `activating`, when given, is the window the program activates now: it alone may take
  // the keyboard as it maps.
  void SendHeldMaps(bool all = false, const XSurface* activating = nullptr);
  // How long the X thread may sleep before a held map falls due; -1 when none is held.
  int HeldMapsWaitMs() const;
  std::vector<backend::MonitorDesc> QueryMonitors();

  void Create(backend::SurfaceId id, const backend::SurfaceDesc& desc);
  void Destroy(backend::SurfaceId id);
  void SetShowState(backend::SurfaceId id, backend::ShowState state);
  void Move(backend::SurfaceId id, const RECT& rect);
  void Restack(const std::vector<backend::SurfaceId>& topToBottom);
  void SetTopmost(backend::SurfaceId id, bool topmost);
  void Activate(backend::SurfaceId id, bool byUser);
  // The windows' threads are through with these windows' first paints: their held
  // maps may go.
  void Painted(const std::vector<backend::SurfaceId>& ids);
  void Present(backend::SurfaceId id);
  // `shape` is owned by the caller's command; null removes the shape.
  void SetShape(backend::SurfaceId id, const pixman_region32_t* shape);
  void SetClickThrough(backend::SurfaceId id, bool clickThrough);
  void SetOpacity(backend::SurfaceId id, BYTE alpha);
  void SetTitle(backend::SurfaceId id, const std::wstring& title);
  void SetIcon(backend::SurfaceId id, PixelImage icon, bool big);
  void GrabPointer(backend::SurfaceId id);
  void UngrabPointer();
  void SetCursorShape(backend::CursorShape shape);
  void SetCompositionSpot(HWND window, POINT screen);
  // Where an input method's commit enters, from the input method or a test.
  void CommitText(const std::string& utf8);

  XClipboard& Clipboard() { return clipboard_; }

  HWND FindForeignWindow(const std::string& utf8Title);
  bool RestoreForeignWindow(Window window);
  Window WindowOf(HWND hwnd) const;
  DesktopFacts Facts() const { return facts_; }

 private:
  XSurface* Find(backend::SurfaceId id) const;
  XSurface* FindByWindow(Window window) const;
  backend::EventSink* Sink() const { return sink_.load(); }

  void DrawBeneath(const XSurface& self, Backdrop& backdrop, const RECT* clip);
  void Handle(XEvent& event);
  void HandleButton(const XButtonEvent& event);
  void HandleMotion(XEvent& event);
  void HandleCrossing(const XCrossingEvent& event);
  void HandleKey(XKeyEvent& event);
  void HandleFocusIn(const XFocusChangeEvent& event);
  void HandleFocusOut(const XFocusChangeEvent& event);
  void HandleClientMessage(const XClientMessageEvent& event);
  void HandleRootProperty(const XPropertyEvent& event);
  void SettleFocus();
  void HandleReparent(const XReparentEvent& event);
  // Tells the layer how the server stacks our shown windows, when that changed.
  void ReportStacking();
  // Asks the window manager to stack our managed windows as `lastStack_` says.
  void AskWindowManagerToStack();
  void NoteHeldMap(backend::SurfaceId id, const XSurface* surface);
  void PlacePopups(const std::vector<Window>& topToBottom);
  // The root's child that holds our `window`: its frame, or itself.
  Window TopLevelOf(Window window) const;
  void StackAbove(Window popup, Window below);
  bool KeepPopupsInPlace(const Window* rootChildren, unsigned count);

  bool CheckCompositor();
  void CheckWindowManager();
  void RefreshAll();
  void RefreshMonitors();
  // What the window manager is told of a window that fills a monitor (see the source).
  void TellFill(XSurface* surface);
  bool FocusIsOurs();
  // Who holds the keyboard: a window of ours, one of this process that is not the layer's
  // (GTK's chooser), another program's, or nobody the user types to.
  enum class Keyboard { Ours, Chooser, Elsewhere, Nobody };
  // `focus` gets the window holding the keyboard, `top` the top-level window it lies in
  // (the one naming its process) when that is not ours.
  Keyboard KeyboardHolder(Window* focus = nullptr, Window* top = nullptr);
  bool Viewable(Window window);
  // The keyboard goes back to the chooser the leaving window took it from, while that is
  // still on the screen; true when it did.
  bool HandKeysBack(Window leaving);
  // A window that is not ours went off the screen (the desktop's chooser, another
  // program's box): without a window manager the keyboard it held falls to the root,
  // and goes to the window the program has active instead.
  void ForeignUnmapped(Window window);
  // Without a window manager the layer's order is the screen's, with the desktop's
  // chooser just above the window of ours it is transient for: the windows the layer puts
  // above that one (the alarm) stay above the chooser, whichever mapped first.
  void StackWithChoosers();
  // A window of this process that is not ours, mapped transient for one of ours: noted
  // with that window (the desktop's chooser).
  void NoteChooserMapped(Window window);
  bool FocusIsThisProcess();
  // Gives the keyboard to the window the program activates, once the server has mapped
  // it; not from the desktop's chooser, nor, under a window manager, from another program.
  void TakeFocus(XSurface* surface);
  bool MayTakeFocus(const XSurface* surface, Window* focusNow = nullptr);
  Window FocusHolderWindow();
  void GiveFocus(XSurface* surface);
  // Gives the keyboard focus to a shown window of ours that can take it, `preferred` first.
  void FocusSomeWindow(XSurface* preferred, XSurface* leaving);
  Cursor CursorFor(backend::CursorShape shape);
  std::string ReadTitle(Window window);

  XConnection& connection_;
  Display* display_;
  PresentQueue& presents_;
  std::atomic<backend::EventSink*>& sink_;
  MonitorsChanged monitorsChanged_;
  XInputMethod inputMethod_;
  XClipboard clipboard_;
  std::map<backend::SurfaceId, std::unique_ptr<XSurface>> surfaces_;
  std::map<Window, backend::SurfaceId> byWindow_;
  std::vector<Window> lastStack_;
  std::vector<RECT> monitorBounds_;
  std::map<Window, Window> frames_;  // a window manager's frame -> our window inside it
  // Pop-ups kept just above a window of ours (top first): the pop-up, the window under it.
  std::vector<std::pair<Window, Window>> popupAnchors_;
  std::map<Window, int> ownActivations_;  // our activation requests the root has yet to echo
  // Shown windows whose maps are held (see XSurface::ApplyShowState), in the order shown,
  // and whether a restack waits for them: a window manager only stacks what it holds.
  struct HeldMap {
    backend::SurfaceId id;
    std::chrono::steady_clock::time_point since;
    bool painted;
  };
  std::vector<HeldMap> heldMaps_;
  bool restackHeld_ = false;
  bool stackingChanged_ = false;
  std::vector<HWND> reportedStack_;
  Time lastUserTime_ = CurrentTime;
  DesktopFacts facts_;
  Window compositorOwner_ = 0;
  Window focusWindow_ = 0;     // ours, while it holds the X focus
  // The desktop's chooser that last held the keyboard (its focus window and its top-level
  // window), and for each window of ours that took the keyboard from it, where it goes
  // back when that window leaves: the user was in the chooser before.
  Window chooserFocus_ = 0;
  Window chooserTop_ = 0;
  std::map<Window, std::pair<Window, Window>> keysCameFrom_;
  Window handedBackTo_ = 0;   // the chooser's top-level window, given the keyboard back
  std::map<Window, Window> choosers_;  // the desktop's choosers on the screen -> the window of ours they serve
  backend::SurfaceId lastActivated_ = 0;
  Window activating_ = 0;      // activated while not yet on the screen: takes the keys as it maps
  backend::SurfaceId pendingActivation_ = 0;  // activated while hidden: activated as it shows
  bool focusOutPending_ = false;
  bool programLostFocus_ = false;
  Window grabWindow_ = 0;
  std::map<int, Cursor> cursors_;
  Cursor cursor_ = 0;
};

}  // namespace platform::x11
