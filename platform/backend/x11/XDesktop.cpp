#include "platform/backend/x11/XDesktop.h"

#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/cursorfont.h>
#include <X11/extensions/Xrandr.h>
#include <unistd.h>

#include <algorithm>

#include "platform/backend/ForeignWindows.h"
#include "platform/backend/x11/ErrorTrap.h"
#include "platform/backend/x11/KeyMap.h"
#include "platform/backend/x11/MonitorLayout.h"
#include "platform/base/text/CodePage.h"

namespace platform::x11 {
namespace {

const int kWheelDelta = 120;
// A shown window is mapped with its first paint; one whose thread does not come to paint
// it (busy elsewhere, or a thread that paints nothing) is mapped after this much all the same.
const std::chrono::milliseconds kUnpaintedMapWait(500);

POINT RootPoint(int x, int y) { return POINT{x, y}; }

bool SameRect(const RECT& a, const RECT& b) {
  return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

int CursorFontShape(backend::CursorShape shape) {
  switch (shape) {
    case backend::CursorShape::Arrow: return XC_left_ptr;
    case backend::CursorShape::IBeam: return XC_xterm;
    case backend::CursorShape::Wait: return XC_watch;
    case backend::CursorShape::Cross: return XC_crosshair;
    case backend::CursorShape::UpArrow: return XC_sb_up_arrow;
    case backend::CursorShape::SizeNWSE: return XC_bottom_right_corner;
    case backend::CursorShape::SizeNESW: return XC_bottom_left_corner;
    case backend::CursorShape::SizeWE: return XC_sb_h_double_arrow;
    case backend::CursorShape::SizeNS: return XC_sb_v_double_arrow;
    case backend::CursorShape::SizeAll: return XC_fleur;
    case backend::CursorShape::No: return XC_X_cursor;
    case backend::CursorShape::Hand: return XC_hand2;
    case backend::CursorShape::AppStarting: return XC_watch;
    case backend::CursorShape::Help: return XC_question_arrow;
    case backend::CursorShape::Hidden: return -1;
  }
  return XC_left_ptr;
}

}  // namespace

XDesktop::XDesktop(XConnection& connection, PresentQueue& presents, std::atomic<backend::EventSink*>& sink,
                   MonitorsChanged monitorsChanged)
    : connection_(connection), display_(connection.display()), presents_(presents), sink_(sink),
      monitorsChanged_(std::move(monitorsChanged)), inputMethod_(connection), clipboard_(connection) {
  // The root tells of work-area changes, of screens changing size, and carries the
  // activation requests other programs send for our windows.
  XSelectInput(display_, connection_.root(), PropertyChangeMask | StructureNotifyMask | SubstructureNotifyMask);
  if (connection_.hasRandr()) XRRSelectInput(display_, connection_.root(), RRScreenChangeNotifyMask);
  CheckWindowManager();
  CheckCompositor();
}

XDesktop::~XDesktop() {
  surfaces_.clear();
  for (auto& entry : cursors_) XFreeCursor(display_, entry.second);
  XFlush(display_);
}

XSurface* XDesktop::Find(backend::SurfaceId id) const {
  auto it = surfaces_.find(id);
  return it == surfaces_.end() ? nullptr : it->second.get();
}

XSurface* XDesktop::FindByWindow(Window window) const {
  auto it = byWindow_.find(window);
  return it == byWindow_.end() ? nullptr : Find(it->second);
}

Window XDesktop::WindowOf(HWND hwnd) const {
  for (const auto& entry : surfaces_) {
    if (entry.second->hwnd() == hwnd) return entry.second->window();
  }
  return 0;
}

// ---- the window manager and the compositor ----

void XDesktop::CheckWindowManager() {
  const XAtoms& atoms = connection_.atoms();
  bool present = false;
  const std::vector<long> check = connection_.ReadLongs(connection_.root(), atoms._NET_SUPPORTING_WM_CHECK, XA_WINDOW);
  if (!check.empty() && check[0]) {
    ErrorTrap trap(display_);
    const std::vector<long> self = connection_.ReadLongs(Window(check[0]), atoms._NET_SUPPORTING_WM_CHECK, XA_WINDOW);
    present = trap.Clean() && !self.empty() && self[0] == check[0];
  }
  facts_.windowManager = present;
}

bool XDesktop::CheckCompositor() {
  const Window owner = XGetSelectionOwner(display_, connection_.atoms()._NET_WM_CM_S0);
  if (owner == compositorOwner_) return false;
  compositorOwner_ = owner;
  if (owner) {
    // Its window goes when the compositor quits: that is how we learn of it.
    ErrorTrap trap(display_);
    XSelectInput(display_, owner, StructureNotifyMask);
    if (!trap.Clean()) compositorOwner_ = 0;
  }
  const bool composited = compositorOwner_ != 0;
  if (composited == facts_.composited) return false;
  facts_.composited = composited;
  RefreshAll();
  return true;
}

void XDesktop::RefreshAll() {
  for (auto& entry : surfaces_) {
    entry.second->Refresh(facts_);
    NoteHeldMap(entry.first, entry.second.get());
  }
}

// ---- monitors ----

std::vector<backend::MonitorDesc> XDesktop::QueryMonitors() {
  std::vector<ScreenOutput> outputs;
  if (connection_.hasRandr()) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(display_, connection_.root(), True, &count);
    for (int i = 0; monitors && i < count; ++i) {
      ScreenOutput output;
      output.bounds = RECT{monitors[i].x, monitors[i].y, monitors[i].x + monitors[i].width,
                           monitors[i].y + monitors[i].height};
      output.primary = monitors[i].primary != 0;
      char* name = monitors[i].name ? XGetAtomName(display_, monitors[i].name) : nullptr;
      output.name = name ? platform::codepage::Utf8ToWide(name) : L"X11-" + std::to_wstring(i);
      if (name) XFree(name);
      outputs.push_back(output);
    }
    if (monitors) XRRFreeMonitors(monitors);
  }
  const XAtoms& atoms = connection_.atoms();
  const std::vector<long> desktop = connection_.ReadLongs(connection_.root(), atoms._NET_CURRENT_DESKTOP, XA_CARDINAL);
  const std::vector<long> areas = connection_.ReadLongs(connection_.root(), atoms._NET_WORKAREA, XA_CARDINAL);
  const size_t index = desktop.empty() ? 0 : size_t(std::max<long>(desktop[0], 0));
  RECT work{};
  const RECT* workArea = nullptr;
  if (areas.size() >= (index + 1) * 4) {
    const long* a = &areas[index * 4];
    work = RECT{LONG(a[0]), LONG(a[1]), LONG(a[0] + a[2]), LONG(a[1] + a[3])};
    workArea = &work;
  }
  XWindowAttributes root{};
  XGetWindowAttributes(display_, connection_.root(), &root);
  std::vector<backend::MonitorDesc> monitors = MonitorLayout::Build(outputs, workArea, root.width, root.height);
  monitorBounds_.clear();
  for (const backend::MonitorDesc& monitor : monitors) monitorBounds_.push_back(monitor.bounds);
  return monitors;
}

void XDesktop::RefreshMonitors() {
  std::vector<backend::MonitorDesc> monitors = QueryMonitors();
  for (auto& entry : surfaces_) TellFill(entry.second.get());
  if (monitorsChanged_) monitorsChanged_(std::move(monitors));
}

// Window managers take an undecorated window exactly the size of a monitor for a
// full-screen one of old and, while it has the focus, stack it above every window kept
// above: the main frame, sized to a work area that is the whole screen, would come over
// the alarm at the first click. Such a window is told maximized, which it is, and
// which they stack as any other.
void XDesktop::TellFill(XSurface* surface) {
  const bool fills = std::any_of(monitorBounds_.begin(), monitorBounds_.end(),
                                 [&](const RECT& bounds) { return SameRect(bounds, surface->rect()); });
  surface->SetMaximized(fills || surface->showState() == backend::ShowState::Maximized, facts_);
}

// ---- surfaces ----

void XDesktop::Create(backend::SurfaceId id, const backend::SurfaceDesc& desc) {
  const Role role = SurfaceRole::Classify(desc);
  XSurface* owner = Find(desc.owner);
  const bool clickThrough = (desc.exStyle & 0x00000020L) != 0;  // WS_EX_TRANSPARENT from the start
  auto surface = std::make_unique<XSurface>(connection_, desc, role, owner ? owner->window() : 0, clickThrough);
  if (cursor_) surface->SetCursor(cursor_);
  surface->SetBeneath(
      [this](const XSurface& self, Backdrop& backdrop, const RECT* clip) { DrawBeneath(self, backdrop, clip); });
  if (SurfaceRole::TakesFocus(role)) {
    if (const long events = inputMethod_.Attach(surface->window())) {
      XWindowAttributes attributes{};
      XGetWindowAttributes(display_, surface->window(), &attributes);
      XSelectInput(display_, surface->window(), attributes.your_event_mask | events);
    }
  }
  TellFill(surface.get());
  byWindow_[surface->window()] = id;
  surfaces_[id] = std::move(surface);
}

// The program's other windows on the screen, bottom up; the ones above `self` cover
// their part of it anyway, and the stack may not have `self` in its new place yet.
// Pop-ups (menus, drop-downs, tooltips) are left out: they close as a modal window
// opens, and the screen may hold them for a moment after.
void XDesktop::DrawBeneath(const XSurface& self, Backdrop& backdrop, const RECT* clip) {
  std::vector<const XSurface*> stack;
  for (Window window : lastStack_) stack.push_back(FindByWindow(window));
  // Under a window manager the order last asked for is let go once the server's is
  // reported: that one holds then.
  if (stack.empty()) {
    for (HWND hwnd : reportedStack_) {
      for (const auto& entry : surfaces_) {
        if (entry.second->hwnd() == hwnd) stack.push_back(entry.second.get());
      }
    }
  }
  // A window the report has yet to place lies under the others: what it paints matters
  // where nothing of ours covers it.
  for (const auto& entry : surfaces_) {
    if (std::find(stack.begin(), stack.end(), entry.second.get()) == stack.end()) stack.push_back(entry.second.get());
  }
  for (auto it = stack.rbegin(); it != stack.rend(); ++it) {
    const XSurface* surface = *it;
    // Asked for, if not yet on the screen: a window manager maps in its own time.
    if (!surface || surface == &self || !surface->wantsMapped()) continue;
    if (SurfaceRole::OverrideRedirect(surface->role())) continue;
    surface->DrawInto(backdrop, clip);
  }
}

void XDesktop::Destroy(backend::SurfaceId id) {
  presents_.Drop(id);
  XSurface* surface = Find(id);
  if (!surface) return;
  const Window window = surface->window();
  const bool handedBack = focusWindow_ == window && HandKeysBack(window);
  if (focusWindow_ == window && !handedBack && !facts_.windowManager) FocusSomeWindow(nullptr, surface);
  if (focusWindow_ == window) focusWindow_ = 0;
  keysCameFrom_.erase(window);
  if (lastActivated_ == id) lastActivated_ = 0;
  if (grabWindow_ == window) UngrabPointer();
  if (activating_ == window) activating_ = 0;
  if (pendingActivation_ == id) pendingActivation_ = 0;
  inputMethod_.Detach(window);
  byWindow_.erase(window);
  popupAnchors_.erase(std::remove_if(popupAnchors_.begin(), popupAnchors_.end(),
                                     [window](const std::pair<Window, Window>& anchor) {
                                       return anchor.first == window || anchor.second == window;
                                     }),
                      popupAnchors_.end());
  for (auto it = frames_.begin(); it != frames_.end();) it = it->second == window ? frames_.erase(it) : std::next(it);
  ownActivations_.erase(window);
  lastStack_.erase(std::remove(lastStack_.begin(), lastStack_.end(), window), lastStack_.end());
  surfaces_.erase(id);
}

void XDesktop::SetShowState(backend::SurfaceId id, backend::ShowState state) {
  XSurface* surface = Find(id);
  if (!surface) return;
  // Both show differently with a compositor and without: whether one runs now decides.
  if (surface->role() == Role::Shadow || surface->translucent()) CheckCompositor();
  const bool leaving = state == backend::ShowState::Hidden || state == backend::ShowState::Minimized;
  // Without a window manager nobody hands the focus on when its window goes.
  if (leaving && focusWindow_ == surface->window() && !HandKeysBack(surface->window()) && !facts_.windowManager) {
    FocusSomeWindow(nullptr, surface);
  }
  surface->SetShowState(state, facts_);
  NoteHeldMap(id, surface);
  TellFill(surface);
  if (id == pendingActivation_ && surface->wantsMapped()) Activate(id, false);
}

void XDesktop::NoteHeldMap(backend::SurfaceId id, const XSurface* surface) {
  if (!surface->mapHeld()) return;
  const bool noted = std::any_of(heldMaps_.begin(), heldMaps_.end(), [id](const HeldMap& held) { return held.id == id; });
  if (!noted) heldMaps_.push_back(HeldMap{id, std::chrono::steady_clock::now(), false});
}

void XDesktop::SendHeldMaps(bool all, const XSurface* activating) {
  const auto now = std::chrono::steady_clock::now();
  bool sent = false;
  std::vector<HeldMap> waiting;
  for (const HeldMap& held : heldMaps_) {
    XSurface* surface = Find(held.id);
    if (!surface || !surface->mapHeld()) continue;  // gone, or hidden again: nothing to send
    if (all || held.painted || now - held.since >= kUnpaintedMapWait) {
      // Without a window manager the map is carried out before the next request: the
      // keyboard follows in the same breath, before a key typed at the sight of the
      // window can reach the window it leaves. Whether it may is asked before the map
      // (several round trips); after it, one look tells whether the keyboard moved
      // meanwhile (the desktop's chooser taking it as it maps), which it then keeps.
      const bool focusFollows = !facts_.windowManager && surface->window() == activating_;
      Window focusBefore = 0;
      const bool mayFocus = focusFollows && MayTakeFocus(surface, &focusBefore);
      const bool mapped = surface->SendHeldMap(facts_, surface == activating);
      if (mapped && focusFollows) {
        activating_ = 0;
        if (mayFocus && FocusHolderWindow() == focusBefore) GiveFocus(surface);
      }
      sent = mapped || sent;
    } else {
      waiting.push_back(held);
    }
  }
  heldMaps_ = std::move(waiting);
  if (restackHeld_ && (sent || heldMaps_.empty())) {
    AskWindowManagerToStack();
    restackHeld_ = !heldMaps_.empty();
  }
}

int XDesktop::HeldMapsWaitMs() const {
  if (heldMaps_.empty()) return -1;
  const auto now = std::chrono::steady_clock::now();
  long long wait = kUnpaintedMapWait.count();
  for (const HeldMap& held : heldMaps_) {
    if (held.painted) return 0;
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(held.since + kUnpaintedMapWait - now);
    wait = std::min<long long>(wait, std::max<long long>(left.count(), 0));
  }
  return int(wait) + 1;
}

void XDesktop::Move(backend::SurfaceId id, const RECT& rect) {
  XSurface* surface = Find(id);
  if (!surface) return;
  // A window manager keeps a maximized window where it is: it hears that the window is
  // no longer maximized before the move, and that it is again only after it.
  if (!SameRect(surface->rect(), rect)) surface->SetMaximized(false, facts_);
  surface->Move(rect, facts_);
  NoteHeldMap(id, surface);
  TellFill(surface);
}

void XDesktop::Restack(const std::vector<backend::SurfaceId>& topToBottom) {
  std::vector<Window> all;
  for (backend::SurfaceId id : topToBottom) {
    if (XSurface* surface = Find(id)) all.push_back(surface->window());
  }
  if (all == lastStack_) return;
  lastStack_ = all;
  if (!facts_.windowManager) {
    StackWithChoosers();
    return;
  }
  // A window manager stacks a window once it holds it: the order waits for the maps.
  const bool waits = std::any_of(all.begin(), all.end(), [this](Window window) {
    const XSurface* surface = FindByWindow(window);
    return surface && surface->mapHeld();
  });
  if (waits || restackHeld_) {
    restackHeld_ = true;
    return;
  }
  AskWindowManagerToStack();
}

// Managed windows live in the window manager's frames: it is asked to order them, the
// first above everything, each next one just below the one before.
void XDesktop::AskWindowManagerToStack() {
  std::vector<Window> managed;
  for (Window window : lastStack_) {
    const XSurface* surface = FindByWindow(window);
    if (surface && !SurfaceRole::OverrideRedirect(surface->role())) managed.push_back(window);
  }
  for (size_t i = 0; i < managed.size(); ++i) {
    XWindowChanges changes{};
    unsigned mask = CWStackMode;
    changes.stack_mode = i == 0 ? Above : Below;
    if (i > 0) {
      changes.sibling = managed[i - 1];
      mask |= CWSibling;
    }
    XReconfigureWMWindow(display_, managed[i], connection_.screen(), mask, &changes);
  }
  PlacePopups(lastStack_);
}

// Pop-ups are ours to stack. One above every window of ours on the screen (a menu) is
// raised over everything; one the layer puts lower (a tip, just above the window it
// tells about) goes just above the window under it, and is kept there as the window
// manager moves that window (see KeepPopupsInPlace): raised, it would cover a topmost
// alarm the tip's window lies under.
void XDesktop::PlacePopups(const std::vector<Window>& topToBottom) {
  popupAnchors_.clear();
  std::vector<Window> raised;
  bool shownAbove = false;
  for (size_t i = 0; i < topToBottom.size(); ++i) {
    const XSurface* surface = FindByWindow(topToBottom[i]);
    if (!SurfaceRole::OverrideRedirect(surface->role())) {
      shownAbove = shownAbove || surface->wantsMapped();
      continue;
    }
    if (!shownAbove) {
      raised.push_back(topToBottom[i]);
      continue;
    }
    for (size_t j = i + 1; j < topToBottom.size(); ++j) {
      if (!FindByWindow(topToBottom[j])->wantsMapped()) continue;
      popupAnchors_.emplace_back(topToBottom[i], topToBottom[j]);
      break;
    }
  }
  for (auto it = popupAnchors_.rbegin(); it != popupAnchors_.rend(); ++it) StackAbove(it->first, it->second);
  for (auto it = raised.rbegin(); it != raised.rend(); ++it) XRaiseWindow(display_, *it);
}

Window XDesktop::TopLevelOf(Window window) const {
  for (const auto& frame : frames_) {
    if (frame.second == window) return frame.first;
  }
  return window;
}

void XDesktop::StackAbove(Window popup, Window below) {
  XWindowChanges changes{};
  changes.sibling = TopLevelOf(below);
  changes.stack_mode = Above;
  // The window under it may have left the screen (and its frame) in events not read yet.
  ErrorTrap trap(display_);
  XConfigureWindow(display_, popup, CWSibling | CWStackMode, &changes);
}

// `rootChildren`: the server's order, bottom to top. True when a pop-up was moved.
bool XDesktop::KeepPopupsInPlace(const Window* rootChildren, unsigned count) {
  // Our windows on the screen, by their top-level window, bottom to top.
  std::vector<Window> ours;
  for (unsigned i = 0; i < count; ++i) {
    auto frame = frames_.find(rootChildren[i]);
    const XSurface* surface = FindByWindow(frame != frames_.end() ? frame->second : rootChildren[i]);
    if (surface && surface->viewable()) ours.push_back(rootChildren[i]);
  }
  bool moved = false;
  for (auto it = popupAnchors_.rbegin(); it != popupAnchors_.rend(); ++it) {
    const XSurface* popup = FindByWindow(it->first);
    const XSurface* below = FindByWindow(it->second);
    if (!popup || !below || !popup->viewable() || !below->viewable()) continue;
    const auto under = std::find(ours.begin(), ours.end(), TopLevelOf(it->second));
    if (under == ours.end() || (under + 1 != ours.end() && *(under + 1) == it->first)) continue;
    StackAbove(it->first, it->second);
    ours.erase(std::remove(ours.begin(), ours.end(), it->first), ours.end());
    ours.insert(std::find(ours.begin(), ours.end(), TopLevelOf(it->second)) + 1, it->first);
    moved = true;
  }
  return moved;
}

void XDesktop::SetTopmost(backend::SurfaceId id, bool topmost) {
  if (XSurface* surface = Find(id)) surface->SetTopmost(topmost, facts_);
}

// A window manager keeps the stacking and the focus to itself: a restack request it may
// judge an intrusion, an activation request (EWMH) it carries out, raising the window.
void XDesktop::Activate(backend::SurfaceId id, bool byUser) {
  XSurface* surface = Find(id);
  if (!surface || !SurfaceRole::TakesFocus(surface->role())) return;
  lastActivated_ = id;
  // The program may activate a window before it shows it (a dialog made topmost as its
  // skin is built): the activation holds for the show to come.
  pendingActivation_ = surface->wantsMapped() ? 0 : id;
  if (!surface->wantsMapped()) return;
  // A window activated as it shows takes the keyboard the moment the server maps it
  // (see TakeFocus): the user types into the login window without a click.
  activating_ = surface->viewable() ? 0 : surface->window();
  // A window on the screen already takes it now: a window manager asked below may not
  // give it, as openbox gives none to a request without a time from a window that mapped
  // without the keyboard (a dialog shown before it was activated).
  if (surface->viewable()) TakeFocus(surface);
  if (!facts_.windowManager) return;
  // A window the program activates is one the user is to work in now: the maps held so
  // far go out at once, in the order shown, so the window manager holds the windows (and
  // their order) before the activation, as it would had nothing been held.
  if (surface->mapHeld()) {
    SendHeldMaps(true, surface);
  } else {
    surface->AllowFocusOnMap();
  }
  // The window the program turns to as one of its windows closes over the chooser the
  // keyboard went back to: asked to activate it, the window manager would take the
  // keyboard from the chooser again.
  if (handedBackTo_ != 0 && KeyboardHolder() == Keyboard::Chooser) return;
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = surface->window();
  event.xclient.message_type = connection_.atoms()._NET_ACTIVE_WINDOW;
  event.xclient.format = 32;
  event.xclient.data.l[0] = byUser ? 2 : 1;
  event.xclient.data.l[1] = long(lastUserTime_);
  event.xclient.data.l[2] = long(focusWindow_);
  XSendEvent(display_, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  ++ownActivations_[surface->window()];
}

void XDesktop::Painted(const std::vector<backend::SurfaceId>& ids) {
  for (HeldMap& held : heldMaps_) {
    if (std::find(ids.begin(), ids.end(), held.id) != ids.end()) held.painted = true;
  }
}

void XDesktop::Present(backend::SurfaceId id) {
  std::optional<PixelImage> image = presents_.Take(id);
  XSurface* surface = Find(id);
  if (!image || !surface) return;
  if (image->perPixelAlpha) CheckCompositor();
  const RECT changed = surface->Present(std::move(*image), facts_);
  if (changed.right <= changed.left || SurfaceRole::OverrideRedirect(surface->role())) return;
  // The shade and the toast show the screen under them from what they read as they
  // mapped: what a window of ours paints under them meanwhile is laid into that.
  for (auto& entry : surfaces_) {
    if (entry.second.get() != surface) entry.second->FollowBeneath(changed, facts_);
  }
}

void XDesktop::SetShape(backend::SurfaceId id, const pixman_region32_t* shape) {
  if (XSurface* surface = Find(id)) surface->SetShape(shape, facts_);
}

void XDesktop::SetClickThrough(backend::SurfaceId id, bool clickThrough) {
  if (XSurface* surface = Find(id)) surface->SetClickThrough(clickThrough, facts_);
}

void XDesktop::SetOpacity(backend::SurfaceId id, BYTE alpha) {
  if (XSurface* surface = Find(id)) surface->SetOpacity(alpha);
}

void XDesktop::SetTitle(backend::SurfaceId id, const std::wstring& title) {
  if (XSurface* surface = Find(id)) surface->SetTitle(title);
}

void XDesktop::SetIcon(backend::SurfaceId id, PixelImage icon, bool big) {
  if (XSurface* surface = Find(id)) surface->SetIcon(std::move(icon), big);
}

// ---- pointer and cursor ----

void XDesktop::GrabPointer(backend::SurfaceId id) {
  XSurface* surface = Find(id);
  if (!surface || !surface->viewable()) return;
  const unsigned mask = ButtonPressMask | ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask;
  if (XGrabPointer(display_, surface->window(), True, mask, GrabModeAsync, GrabModeAsync, None, cursor_,
                   CurrentTime) == GrabSuccess) {
    grabWindow_ = surface->window();
  }
}

void XDesktop::UngrabPointer() {
  XUngrabPointer(display_, CurrentTime);
  grabWindow_ = 0;
}

Cursor XDesktop::CursorFor(backend::CursorShape shape) {
  const int fontShape = CursorFontShape(shape);
  auto it = cursors_.find(fontShape);
  if (it != cursors_.end()) return it->second;
  Cursor cursor = 0;
  if (fontShape >= 0) {
    cursor = XCreateFontCursor(display_, unsigned(fontShape));
  } else {
    // An empty bitmap: the pointer disappears over our windows.
    char bits[1] = {0};
    Pixmap blank = XCreateBitmapFromData(display_, connection_.root(), bits, 1, 1);
    XColor black{};
    cursor = XCreatePixmapCursor(display_, blank, blank, &black, &black, 0, 0);
    XFreePixmap(display_, blank);
  }
  cursors_[fontShape] = cursor;
  return cursor;
}

void XDesktop::SetCursorShape(backend::CursorShape shape) {
  const Cursor cursor = CursorFor(shape);
  if (cursor == cursor_) return;
  cursor_ = cursor;
  for (auto& entry : surfaces_) entry.second->SetCursor(cursor_);
  if (grabWindow_) XChangeActivePointerGrab(display_, ButtonPressMask | ButtonReleaseMask | PointerMotionMask |
                                                          EnterWindowMask | LeaveWindowMask,
                                            cursor_, CurrentTime);
}

// ---- keyboard focus ----

bool XDesktop::FocusIsOurs() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return FindByWindow(focus) != nullptr;
}

// The desktop's own chooser is GTK's, on a connection of its own: its windows are this
// process's without being the layer's. A window of ours mapping while the chooser holds
// the keyboard must leave it there, or what the user types into the chooser goes to the
// shade under it. A window manager's own windows (openbox keeps the focus on one when no
// client has it) belong to nobody the user types to.
XDesktop::Keyboard XDesktop::KeyboardHolder(Window* focusOut, Window* topOut) {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  if (focusOut != nullptr) *focusOut = focus;
  if (FindByWindow(focus) != nullptr) return Keyboard::Ours;
  const XAtoms& atoms = connection_.atoms();
  const long pid = long(getpid());
  ErrorTrap trap(display_);  // the window may go while we look at it
  for (Window window = focus; window > PointerRoot && window != connection_.root();) {
    const std::vector<long> owner = connection_.ReadLongs(window, atoms._NET_WM_PID, XA_CARDINAL);
    if (!owner.empty() && topOut != nullptr) *topOut = window;
    if (!owner.empty()) return owner[0] == pid ? Keyboard::Chooser : Keyboard::Elsewhere;
    if (!connection_.ReadLongs(window, atoms.WM_STATE, atoms.WM_STATE).empty()) return Keyboard::Elsewhere;
    Window root = 0, parent = 0, *children = nullptr;
    unsigned count = 0;
    if (!XQueryTree(display_, window, &root, &parent, &children, &count)) break;
    if (children) XFree(children);
    window = parent;
  }
  return Keyboard::Nobody;
}

bool XDesktop::FocusIsThisProcess() {
  const Keyboard holder = KeyboardHolder();
  return holder == Keyboard::Ours || holder == Keyboard::Chooser;
}

bool XDesktop::Viewable(Window window) {
  if (window == 0) return false;
  ErrorTrap trap(display_);  // gone already
  XWindowAttributes attributes{};
  const bool read = XGetWindowAttributes(display_, window, &attributes) != 0;
  return trap.Clean() && read && attributes.map_state == IsViewable;
}

bool XDesktop::HandKeysBack(Window leaving) {
  const auto from = keysCameFrom_.find(leaving);
  if (from == keysCameFrom_.end()) return false;
  const std::pair<Window, Window> chooser = from->second;
  keysCameFrom_.erase(from);
  if (!Viewable(chooser.second)) return false;
  ErrorTrap trap(display_);
  XSetInputFocus(display_, chooser.first, RevertToParent, CurrentTime);
  if (!trap.Clean()) return false;
  focusWindow_ = 0;
  chooserFocus_ = chooser.first;
  chooserTop_ = chooser.second;
  handedBackTo_ = chooser.second;
  return true;
}

void XDesktop::ForeignUnmapped(Window window) {
  choosers_.erase(window);
  if (window == chooserTop_) chooserFocus_ = chooserTop_ = 0;
  if (window == handedBackTo_) handedBackTo_ = 0;
  if (facts_.windowManager || KeyboardHolder() != Keyboard::Nobody) return;
  FocusSomeWindow(Find(lastActivated_), nullptr);
}

void XDesktop::NoteChooserMapped(Window window) {
  const std::vector<long> owner = connection_.ReadLongs(window, connection_.atoms()._NET_WM_PID, XA_CARDINAL);
  if (owner.empty() || owner[0] != long(getpid())) return;
  ErrorTrap trap(display_);  // the window may go while we look at it
  Window transientFor = 0;
  if (!XGetTransientForHint(display_, window, &transientFor) || !trap.Clean()) return;
  if (!FindByWindow(transientFor)) return;
  choosers_[window] = transientFor;
  StackWithChoosers();
}

void XDesktop::StackWithChoosers() {
  std::vector<Window> order;
  for (Window window : lastStack_) {
    for (const auto& chooser : choosers_) {
      if (chooser.second == window) order.push_back(chooser.first);
    }
    order.push_back(window);
  }
  // Every window is a child of the root: one request orders them all.
  if (order.size() < 2) return;
  ErrorTrap trap(display_);  // a chooser may have gone in events not read yet
  XRestackWindows(display_, order.data(), int(order.size()));
}

void XDesktop::FocusSomeWindow(XSurface* preferred, XSurface* leaving) {
  auto usable = [leaving](XSurface* s) {
    return s && s != leaving && s->viewable() && SurfaceRole::TakesFocus(s->role());
  };
  XSurface* target = usable(preferred) ? preferred : nullptr;
  for (Window window : lastStack_) {
    if (target) break;
    XSurface* candidate = FindByWindow(window);
    if (usable(candidate)) target = candidate;
  }
  for (auto& entry : surfaces_) {
    if (target) break;
    if (usable(entry.second.get())) target = entry.second.get();
  }
  if (!target) return;
  // The window may have gone off the screen in events not read yet.
  ErrorTrap trap(display_);
  XSetInputFocus(display_, target->window(), RevertToParent, CurrentTime);
  if (trap.Clean()) focusWindow_ = target->window();
}

void XDesktop::TakeFocus(XSurface* surface) {
  activating_ = 0;
  if (!MayTakeFocus(surface)) return;
  GiveFocus(surface);
}

// Asks the server (round trips): called before a map whose focus is to follow it, as a
// round trip between the two would let a key typed at the sight of the window go astray.
bool XDesktop::MayTakeFocus(const XSurface* surface, Window* focusNow) {
  const Window focus = FocusHolderWindow();
  if (focusNow != nullptr) *focusNow = focus;
  if (focus == surface->window()) return false;
  switch (KeyboardHolder()) {
    case Keyboard::Chooser: return false;  // the desktop's chooser keeps the keys it holds
    // Another program's window: a window manager decides whether we may have it.
    case Keyboard::Elsewhere: return !facts_.windowManager;
    case Keyboard::Ours:
    case Keyboard::Nobody: break;
  }
  return true;
}

Window XDesktop::FocusHolderWindow() {
  Window focus = 0;
  int revert = 0;
  XGetInputFocus(display_, &focus, &revert);
  return focus;
}

void XDesktop::GiveFocus(XSurface* surface) {
  ErrorTrap trap(display_);  // the window may have gone in events not read yet
  XSetInputFocus(display_, surface->window(), RevertToParent, CurrentTime);
  if (trap.Clean()) focusWindow_ = surface->window();
}

void XDesktop::HandleFocusIn(const XFocusChangeEvent& event) {
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return;
  if (event.detail == NotifyPointer || event.detail == NotifyInferior) return;
  XSurface* surface = FindByWindow(event.window);
  if (!surface) return;
  focusWindow_ = event.window;
  focusOutPending_ = false;
  handedBackTo_ = 0;
  if (chooserFocus_ != 0) {
    keysCameFrom_[event.window] = std::make_pair(chooserFocus_, chooserTop_);
    chooserFocus_ = chooserTop_ = 0;
  }
  inputMethod_.Focus(event.window);
  if (programLostFocus_) {
    programLostFocus_ = false;
    if (backend::EventSink* sink = Sink()) sink->FocusReturned(surface->hwnd());
  }
}

void XDesktop::HandleFocusOut(const XFocusChangeEvent& event) {
  if (event.mode == NotifyGrab || event.mode == NotifyUngrab) return;
  if (event.detail == NotifyPointer || event.detail == NotifyInferior) return;
  if (!FindByWindow(event.window)) return;
  inputMethod_.Unfocus(event.window);
  if (focusWindow_ == event.window) focusWindow_ = 0;
  // Decided once the events at hand are handled: a focus moving between two of our
  // windows passes through here first.
  focusOutPending_ = true;
}

void XDesktop::SettleFocus() {
  if (!focusOutPending_) return;
  focusOutPending_ = false;
  Window focus = 0, top = 0;
  const Keyboard holder = KeyboardHolder(&focus, &top);
  if (holder == Keyboard::Ours) return;
  if (holder == Keyboard::Chooser) {
    chooserFocus_ = focus;
    chooserTop_ = top;
  }
  if (programLostFocus_) return;
  programLostFocus_ = true;
  if (backend::EventSink* sink = Sink()) sink->FocusLeftProgram();
}

// ---- events ----

bool XDesktop::Pump() {
  while (XPending(display_)) {
    XEvent event;
    XNextEvent(display_, &event);
    if (XFilterEvent(&event, None)) continue;
    Handle(event);
  }
  ReportStacking();
  SettleFocus();
  SendHeldMaps();
  XFlush(display_);
  // Settling the focus asks the server, and Xlib queues whatever came in meanwhile.
  return XEventsQueued(display_, QueuedAlready) > 0;
}

void XDesktop::Handle(XEvent& event) {
  if (connection_.hasRandr() && event.type == connection_.randrEventBase() + RRScreenChangeNotify) {
    XRRUpdateConfiguration(&event);
    RefreshMonitors();
    return;
  }
  switch (event.type) {
    case Expose:
      if (XSurface* s = FindByWindow(event.xexpose.window)) {
        s->Repaint(event.xexpose.x, event.xexpose.y, event.xexpose.width, event.xexpose.height);
      }
      return;
    case MapNotify:
      if (event.xmap.event == connection_.root()) stackingChanged_ = true;
      if (!facts_.windowManager && event.xmap.event == connection_.root() && !FindByWindow(event.xmap.window)) {
        NoteChooserMapped(event.xmap.window);
      }
      if (XSurface* s = FindByWindow(event.xmap.window)) {
        // A window manager hands the keyboard to a window it maps in its own time, which
        // may come after the first key the user typed at the sight of it. Taken before the
        // window puts its picture up: the server has moved the keyboard by the time the
        // user can see the window, however late this thread came to the map.
        if (event.xmap.window == activating_) TakeFocus(s);
        s->OnMapped();
        s->ConfirmState(facts_);
        // Xvfb has no window manager to give the program the keyboard.
        if (!facts_.windowManager && SurfaceRole::TakesFocus(s->role()) && !FocusIsThisProcess()) {
          FocusSomeWindow(s, nullptr);
        }
      }
      return;
    case UnmapNotify:
      if (event.xunmap.event == connection_.root()) stackingChanged_ = true;
      if (XSurface* s = FindByWindow(event.xunmap.window)) {
        s->OnUnmapped();
      } else if (event.xunmap.event == connection_.root()) {
        ForeignUnmapped(event.xunmap.window);
      }
      return;
    case ConfigureNotify:
      if (event.xconfigure.window == connection_.root()) {
        RefreshMonitors();
      } else if (event.xconfigure.event == connection_.root()) {
        stackingChanged_ = true;
      }
      return;
    case CirculateNotify:
      stackingChanged_ = true;
      return;
    case ReparentNotify:
      HandleReparent(event.xreparent);
      return;
    case DestroyNotify:
      if (event.xdestroywindow.event == connection_.root() && frames_.erase(event.xdestroywindow.window)) {
        stackingChanged_ = true;
      }
      if (event.xdestroywindow.window == compositorOwner_ && compositorOwner_) CheckCompositor();
      return;
    case ButtonPress:
    case ButtonRelease:
      HandleButton(event.xbutton);
      return;
    case MotionNotify:
      HandleMotion(event);
      return;
    case EnterNotify:
    case LeaveNotify:
      HandleCrossing(event.xcrossing);
      return;
    case KeyPress:
    case KeyRelease:
      HandleKey(event.xkey);
      return;
    case MappingNotify:
      // Xlib keeps the keyboard map it read at the first key; without this the keys
      // would go on typing the old layout's symbols (XKB refreshes its own map, the core
      // map does not).
      XRefreshKeyboardMapping(&event.xmapping);
      return;
    case FocusIn:
      HandleFocusIn(event.xfocus);
      return;
    case FocusOut:
      HandleFocusOut(event.xfocus);
      return;
    case ClientMessage:
      HandleClientMessage(event.xclient);
      return;
    case SelectionRequest:
    case SelectionClear:
    case SelectionNotify:
      clipboard_.Handle(event);
      return;
    case PropertyNotify:
      if (event.xproperty.window == connection_.root()) {
        HandleRootProperty(event.xproperty);
      } else if (event.xproperty.atom == connection_.atoms().WM_STATE) {
        // The window manager took or let go of one of our windows.
        XSurface* s = FindByWindow(event.xproperty.window);
        if (s) s->OnWindowManagerState(facts_, event.xproperty.serial);
      }
      return;
    default:
      return;
  }
}

void XDesktop::HandleButton(const XButtonEvent& event) {
  backend::EventSink* sink = Sink();
  XSurface* surface = FindByWindow(event.window);
  if (!sink || !surface) return;
  const bool down = event.type == ButtonPress;
  lastUserTime_ = event.time;
  // A restack the window manager made in this same batch of events decides where the
  // press lands.
  ReportStacking();
  if (down && !facts_.windowManager && !FocusIsOurs()) FocusSomeWindow(surface, nullptr);
  const POINT at = RootPoint(event.x_root, event.y_root);
  switch (event.button) {
    case Button1: sink->ButtonChanged(backend::MouseButton::Left, down, at); return;
    case Button2: sink->ButtonChanged(backend::MouseButton::Middle, down, at); return;
    case Button3: sink->ButtonChanged(backend::MouseButton::Right, down, at); return;
    case Button4: if (down) sink->WheelTurned(kWheelDelta, at); return;
    case Button5: if (down) sink->WheelTurned(-kWheelDelta, at); return;
    default: return;
  }
}

void XDesktop::HandleMotion(XEvent& event) {
  // Only the latest position of a burst matters.
  XEvent next;
  while (XCheckTypedWindowEvent(display_, event.xmotion.window, MotionNotify, &next)) event = next;
  if (!FindByWindow(event.xmotion.window)) return;
  if (backend::EventSink* sink = Sink()) sink->PointerMoved(RootPoint(event.xmotion.x_root, event.xmotion.y_root));
}

void XDesktop::HandleCrossing(const XCrossingEvent& event) {
  if (event.mode != NotifyNormal || event.detail == NotifyInferior) return;
  if (!FindByWindow(event.window)) return;
  if (backend::EventSink* sink = Sink()) sink->PointerMoved(RootPoint(event.x_root, event.y_root));
}

void XDesktop::HandleKey(XKeyEvent& event) {
  backend::EventSink* sink = Sink();
  if (!sink || !FindByWindow(event.window)) return;
  std::string committed;
  if (inputMethod_.LookupCommit(&event, &committed)) {
    CommitText(committed);
    return;
  }
  if (event.keycode == 0) return;
  const unsigned group = (event.state >> 13) & 3u;
  const KeySym base = XkbKeycodeToKeysym(display_, KeyCode(event.keycode), int(group), 0);
  KeySym modified = NoSymbol;
  unsigned int consumed = 0;
  XkbLookupKeySym(display_, KeyCode(event.keycode), event.state, &consumed, &modified);
  const UINT vk = KeyMap::VirtualKey(base, modified);
  const bool down = event.type == KeyPress;
  const std::wstring text =
      down ? KeyMap::TypedText(modified, (event.state & ControlMask) != 0, (event.state & Mod1Mask) != 0)
           : std::wstring();
  if (!vk) {
    // A key of a layout that holds characters no virtual key stands for (a Chinese
    // character bound to a key, say) still types its character.
    if (!text.empty()) sink->TextCommitted(text);
    return;
  }
  sink->KeyChanged(vk, down, text);
}

void XDesktop::CommitText(const std::string& utf8) {
  const std::wstring text = platform::codepage::Utf8ToWide(utf8);
  if (text.empty()) return;
  if (backend::EventSink* sink = Sink()) sink->TextCommitted(text);
}

void XDesktop::HandleClientMessage(const XClientMessageEvent& event) {
  const XAtoms& atoms = connection_.atoms();
  if (event.message_type == atoms.WM_PROTOCOLS && event.format == 32) {
    const Atom protocol = Atom(event.data.l[0]);
    XSurface* surface = FindByWindow(event.window);
    if (!surface) return;
    if (protocol == atoms._NET_WM_PING) {
      // Answered here, so a window whose thread is busy is not taken for hung.
      XEvent reply{};
      reply.xclient = event;
      reply.xclient.window = connection_.root();
      XSendEvent(display_, connection_.root(), False, SubstructureNotifyMask | SubstructureRedirectMask, &reply);
      return;
    }
    if (protocol == atoms.WM_DELETE_WINDOW) {
      if (backend::EventSink* sink = Sink()) sink->CloseRequested(surface->hwnd());
    }
    return;
  }
  if (event.message_type == atoms._NET_ACTIVE_WINDOW) {
    XSurface* surface = FindByWindow(event.window);
    if (!surface) return;
    // The root hands us our own requests to the window manager too: they are not another
    // program asking for the window (a restore of a window hidden meanwhile would show it).
    auto own = ownActivations_.find(event.window);
    if (own != ownActivations_.end()) {
      if (--own->second == 0) ownActivations_.erase(own);
      return;
    }
    if (backend::EventSink* sink = Sink()) sink->RestoreRequested(surface->hwnd());
    if (!facts_.windowManager && surface->viewable() && SurfaceRole::TakesFocus(surface->role())) {
      FocusSomeWindow(surface, nullptr);
    }
  }
}

void XDesktop::HandleRootProperty(const XPropertyEvent& event) {
  const XAtoms& atoms = connection_.atoms();
  if (event.atom == atoms._NET_WORKAREA || event.atom == atoms._NET_CURRENT_DESKTOP) {
    RefreshMonitors();
  } else if (event.atom == atoms._NET_SUPPORTING_WM_CHECK) {
    CheckWindowManager();
  } else if (event.atom == atoms._NET_CLIENT_LIST_STACKING) {
    stackingChanged_ = true;
  }
}

// ---- stacking ----

void XDesktop::HandleReparent(const XReparentEvent& event) {
  if (event.event == connection_.root()) stackingChanged_ = true;
  if (!FindByWindow(event.window)) return;
  for (auto it = frames_.begin(); it != frames_.end();) {
    it = it->second == event.window ? frames_.erase(it) : std::next(it);
  }
  if (event.parent != connection_.root()) frames_[event.parent] = event.window;
  stackingChanged_ = true;
}

void XDesktop::ReportStacking() {
  if (!stackingChanged_) return;
  stackingChanged_ = false;
  // Without a window manager the server stacks exactly as the layer asked.
  if (!facts_.windowManager) return;
  Window rootReturn = 0, parent = 0;
  Window* children = nullptr;
  unsigned count = 0;
  if (!XQueryTree(display_, connection_.root(), &rootReturn, &parent, &children, &count)) return;
  if (KeepPopupsInPlace(children, count)) {
    if (children) XFree(children);
    children = nullptr;
    if (!XQueryTree(display_, connection_.root(), &rootReturn, &parent, &children, &count)) return;
  }
  std::vector<HWND> order;
  for (unsigned i = count; i-- > 0;) {  // the server lists them bottom to top
    XSurface* surface = FindByWindow(children[i]);
    if (!surface) {
      auto frame = frames_.find(children[i]);
      if (frame != frames_.end()) surface = FindByWindow(frame->second);
    }
    if (surface && surface->viewable()) order.push_back(surface->hwnd());
  }
  if (children) XFree(children);
  if (order == reportedStack_) return;
  reportedStack_ = order;
  // What the layer asks for next is compared with what it now holds, not with an
  // order the window manager did not keep.
  lastStack_.clear();
  if (backend::EventSink* sink = Sink()) sink->StackingChanged(order);
}

// ---- input method spot ----

void XDesktop::SetCompositionSpot(HWND window, POINT screen) {
  (void)window;
  // The input method works through the window holding the X focus, whichever of
  // our windows the text goes to.
  XSurface* focused = FindByWindow(focusWindow_);
  if (!focused) return;
  inputMethod_.SetSpot(focused->window(), screen.x - focused->rect().left, screen.y - focused->rect().top);
}

// ---- other programs' windows ----

std::string XDesktop::ReadTitle(Window window) {
  const XAtoms& atoms = connection_.atoms();
  Atom type = 0;
  int format = 0;
  unsigned long count = 0, remaining = 0;
  unsigned char* data = nullptr;
  std::string title;
  if (XGetWindowProperty(display_, window, atoms._NET_WM_NAME, 0, 4096, False, atoms.UTF8_STRING, &type, &format,
                         &count, &remaining, &data) == Success &&
      data && type == atoms.UTF8_STRING && format == 8) {
    title.assign(reinterpret_cast<const char*>(data), count);
  }
  if (data) XFree(data);
  if (!title.empty()) return title;
  XTextProperty property{};
  if (!XGetWMName(display_, window, &property) || !property.value) return title;
  char** list = nullptr;
  int items = 0;
  if (Xutf8TextPropertyToTextList(display_, &property, &list, &items) == Success && list && items > 0) {
    title = list[0];
  }
  if (list) XFreeStringList(list);
  XFree(property.value);
  return title;
}

HWND XDesktop::FindForeignWindow(const std::string& utf8Title) {
  ErrorTrap trap(display_);  // a window may go while we look at it
  std::vector<Window> candidates;
  const std::vector<long> clients =
      connection_.ReadLongs(connection_.root(), connection_.atoms()._NET_CLIENT_LIST, XA_WINDOW);
  for (long client : clients) candidates.push_back(Window(client));
  if (candidates.empty()) {
    // No window manager keeps a list: the root's children, and theirs one level down.
    Window rootReturn = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    if (XQueryTree(display_, connection_.root(), &rootReturn, &parent, &children, &count)) {
      for (unsigned i = 0; i < count; ++i) {
        candidates.push_back(children[i]);
        Window* inner = nullptr;
        unsigned innerCount = 0;
        if (XQueryTree(display_, children[i], &rootReturn, &parent, &inner, &innerCount)) {
          for (unsigned j = 0; j < innerCount; ++j) candidates.push_back(inner[j]);
          if (inner) XFree(inner);
        }
      }
      if (children) XFree(children);
    }
  }
  for (Window candidate : candidates) {
    if (FindByWindow(candidate)) continue;  // our own windows are the layer's to find
    if (ReadTitle(candidate) == utf8Title) {
      return backend::ForeignWindows::MakeForeignHandle(uint32_t(candidate));
    }
  }
  return nullptr;
}

bool XDesktop::RestoreForeignWindow(Window window) {
  XWindowAttributes attributes{};
  {
    ErrorTrap trap(display_);
    if (!XGetWindowAttributes(display_, window, &attributes) || !trap.Clean()) return false;
  }
  XMapRaised(display_, window);
  // The window manager (or, without one, the window's own program) activates it.
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = connection_.atoms()._NET_ACTIVE_WINDOW;
  event.xclient.format = 32;
  event.xclient.data.l[0] = 2;  // on the user's behalf: a second start of the program
  event.xclient.data.l[1] = CurrentTime;
  XSendEvent(display_, connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
  // A round trip, not a flush: a second start ends right after this, and the server
  // drops the requests of a client that is gone before it read them.
  XSync(display_, False);
  return true;
}

}  // namespace platform::x11
