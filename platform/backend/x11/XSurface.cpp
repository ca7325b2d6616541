#include "platform/backend/x11/XSurface.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>
#include <X11/extensions/shape.h>
#include <unistd.h>

#include <algorithm>
#include <map>
#include <mutex>
#include <vector>

#include "platform/backend/x11/AlphaMask.h"
#include "platform/base/core/Rect.h"
#include "platform/base/text/CodePage.h"

namespace platform::x11 {
namespace {

const long kEventMask = ExposureMask | StructureNotifyMask | KeyPressMask | KeyReleaseMask | ButtonPressMask |
                        ButtonReleaseMask | PointerMotionMask | EnterWindowMask | LeaveWindowMask |
                        FocusChangeMask | PropertyChangeMask;

unsigned Dimension(LONG value) { return unsigned(std::max<LONG>(value, 1)); }

// _MOTIF_WM_HINTS: flags, functions, decorations, input mode, status.
struct MotifHints {
  unsigned long flags;
  unsigned long functions;
  unsigned long decorations;
  long inputMode;
  unsigned long status;
};
const unsigned long kMotifDecorations = 1ul << 1;
const int kMapsAgainPerShow = 3;

void AppendIcon(const PixelImage& icon, std::vector<unsigned long>* out) {
  if (icon.pixels.empty()) return;
  out->push_back(static_cast<unsigned long>(icon.width));
  out->push_back(static_cast<unsigned long>(icon.height));
  // _NET_WM_ICON wants straight (not premultiplied) ARGB, one CARDINAL per pixel.
  const std::vector<uint32_t> flat = AlphaMask::Flattened(icon);
  for (size_t i = 0; i < flat.size(); ++i) {
    out->push_back((flat[i] & 0x00FFFFFFu) | (icon.pixels[i] & 0xFF000000u));
  }
}

std::mutex g_sentMutex;
std::map<HWND, ImageUploader::Counts>& SentCounts() {
  static auto* counts = new std::map<HWND, ImageUploader::Counts>;
  return *counts;
}

}  // namespace

ImageUploader::Counts XSurface::Sent(HWND hwnd) {
  std::lock_guard<std::mutex> lock(g_sentMutex);
  auto it = SentCounts().find(hwnd);
  return it == SentCounts().end() ? ImageUploader::Counts{} : it->second;
}

XSurface::XSurface(XConnection& connection, const backend::SurfaceDesc& desc, Role role, Window owner,
                   bool clickThrough)
    : connection_(connection), hwnd_(desc.hwnd), role_(role), rect_(desc.rect), topmost_(desc.topmost),
      skipTaskbar_(owner != 0), uploader_(connection) {
  pixman_region32_init(&shape_);
  pixman_region32_init(&bounding_);
  pixman_region32_init(&visible_);
  Display* display = connection_.display();
  XSetWindowAttributes attributes{};
  attributes.colormap = connection_.colormap();
  attributes.border_pixel = 0;
  attributes.background_pixmap = None;
  attributes.bit_gravity = NorthWestGravity;
  attributes.override_redirect = SurfaceRole::OverrideRedirect(role) ? True : False;
  attributes.event_mask = kEventMask;
  const unsigned long mask = CWColormap | CWBorderPixel | CWBackPixmap | CWBitGravity | CWOverrideRedirect | CWEventMask;
  window_ = XCreateWindow(display, connection_.root(), rect_.left, rect_.top, Dimension(rect_.right - rect_.left),
                          Dimension(rect_.bottom - rect_.top), 0, connection_.depth(), InputOutput,
                          connection_.visual(), mask, &attributes);
  XGCValues values{};
  values.graphics_exposures = False;
  gc_ = XCreateGC(display, window_, GCGraphicsExposures, &values);
  SetProtocolProperties(owner);
  SetWindowType();
  WriteStateProperty();
  if (clickThrough) {
    clickThrough_ = true;
    ApplyShape(DesktopFacts{});
  }
}

XSurface::~XSurface() {
  Display* display = connection_.display();
  if (gc_) XFreeGC(display, gc_);
  if (window_) XDestroyWindow(display, window_);
  pixman_region32_fini(&shape_);
  pixman_region32_fini(&bounding_);
  pixman_region32_fini(&visible_);
}

void XSurface::SetProtocolProperties(Window owner) {
  Display* display = connection_.display();
  const XAtoms& atoms = connection_.atoms();
  XClassHint classHint;
  char name[] = "patrol-client";
  char className[] = "PatrolClient";
  classHint.res_name = name;
  classHint.res_class = className;
  XSetClassHint(display, window_, &classHint);
  const unsigned long pid = static_cast<unsigned long>(getpid());
  XChangeProperty(display, window_, atoms._NET_WM_PID, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&pid), 1);
  if (SurfaceRole::OverrideRedirect(role_)) return;
  Atom protocols[] = {atoms.WM_DELETE_WINDOW, atoms._NET_WM_PING};
  XSetWMProtocols(display, window_, protocols, 2);
  // The program draws its own frame.
  MotifHints motif{kMotifDecorations, 0, 0, 0, 0};
  XChangeProperty(display, window_, atoms._MOTIF_WM_HINTS, atoms._MOTIF_WM_HINTS, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&motif), 5);
  if (owner) XSetTransientForHint(display, window_, owner);
  XWMHints hints{};
  hints.flags = InputHint | StateHint;
  hints.input = True;
  hints.initial_state = NormalState;
  XSetWMHints(display, window_, &hints);
  // The layer places its windows itself; the window manager is asked to keep them there.
  XSizeHints size{};
  size.flags = USPosition | PPosition | USSize | PSize | PWinGravity;
  size.x = rect_.left;
  size.y = rect_.top;
  size.width = int(Dimension(rect_.right - rect_.left));
  size.height = int(Dimension(rect_.bottom - rect_.top));
  size.win_gravity = NorthWestGravity;
  XSetWMNormalHints(display, window_, &size);
}

void XSurface::SetWindowType() {
  const XAtoms& atoms = connection_.atoms();
  Atom type = atoms._NET_WM_WINDOW_TYPE_NORMAL;
  switch (role_) {
    case Role::Normal: type = atoms._NET_WM_WINDOW_TYPE_NORMAL; break;
    case Role::Dialog: type = atoms._NET_WM_WINDOW_TYPE_DIALOG; break;
    case Role::Tooltip: type = atoms._NET_WM_WINDOW_TYPE_TOOLTIP; break;
    case Role::Menu: type = atoms._NET_WM_WINDOW_TYPE_POPUP_MENU; break;
    case Role::Shadow: type = atoms._NET_WM_WINDOW_TYPE_NOTIFICATION; break;
    case Role::EditPopup: type = atoms._NET_WM_WINDOW_TYPE_UTILITY; break;
  }
  XChangeProperty(connection_.display(), window_, atoms._NET_WM_WINDOW_TYPE, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&type), 1);
}

std::vector<Atom> XSurface::WantedStates() const {
  const XAtoms& atoms = connection_.atoms();
  std::vector<Atom> states;
  if (topmost_) states.push_back(atoms._NET_WM_STATE_ABOVE);
  if (maximized_) {
    states.push_back(atoms._NET_WM_STATE_MAXIMIZED_VERT);
    states.push_back(atoms._NET_WM_STATE_MAXIMIZED_HORZ);
  }
  if (skipTaskbar_) states.push_back(atoms._NET_WM_STATE_SKIP_TASKBAR);
  return states;
}

// _NET_WM_STATE as the window manager should find it when the window maps.
void XSurface::WriteStateProperty() {
  if (SurfaceRole::OverrideRedirect(role_)) return;
  const std::vector<Atom> states = WantedStates();
  XChangeProperty(connection_.display(), window_, connection_.atoms()._NET_WM_STATE, XA_ATOM, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(states.data()), int(states.size()));
}

// A window hidden and shown again before the window manager has let it go is taken
// again by a window manager that, letting it go late, erases the state the window wrote
// for its return: it comes back neither topmost nor maximized. What it says of a window
// it holds is read back, and what is missing asked for.
void XSurface::ConfirmState(const DesktopFacts& facts) {
  if (!facts.windowManager || SurfaceRole::OverrideRedirect(role_) || !mapRequested_ || iconic_) return;
  if (WindowManagerState() == NormalState) AskForMissingStates();
}

// Hidden and shown again in a hurry, a window can be shown while the window manager is
// still busy with an earlier round: it maps the window for an earlier show, the next
// show finds the window mapped and so asks it nothing, and the hide between the two,
// handled last, leaves the window withdrawn while the program shows it. A window let go
// after its last map reached the server is that case, and is mapped again; a few times
// at most for one show, so a window manager that keeps letting it go is not fought.
void XSurface::OnWindowManagerState(const DesktopFacts& facts, unsigned long serial) {
  if (!facts.windowManager || SurfaceRole::OverrideRedirect(role_) || !mapRequested_ || iconic_) return;
  const long state = WindowManagerState();
  if (state == NormalState) {
    AskForMissingStates();
    return;
  }
  if (state == WithdrawnState && serial >= mapSerial_ && mapsAgain_ < kMapsAgainPerShow) MapAgain();
}

long XSurface::WindowManagerState() const {
  const Atom wmState = connection_.atoms().WM_STATE;
  const std::vector<long> state = connection_.ReadLongs(window_, wmState, wmState);
  return state.empty() ? WithdrawnState : state[0];
}

void XSurface::AskForMissingStates() {
  const std::vector<long> items = connection_.ReadLongs(window_, connection_.atoms()._NET_WM_STATE, XA_ATOM);
  const std::vector<Atom> told(items.begin(), items.end());
  for (Atom state : WantedStates()) {
    if (std::find(told.begin(), told.end(), state) == told.end()) SendStateMessage(true, state);
  }
}

// A mapped managed window's state belongs to the window manager: it is asked.
void XSurface::SendStateMessage(bool add, Atom state, Atom second) {
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window_;
  event.xclient.message_type = connection_.atoms()._NET_WM_STATE;
  event.xclient.format = 32;
  event.xclient.data.l[0] = add ? 1 : 0;
  event.xclient.data.l[1] = long(state);
  event.xclient.data.l[2] = long(second);
  event.xclient.data.l[3] = 1;  // a normal application
  XSendEvent(connection_.display(), connection_.root(), False, SubstructureRedirectMask | SubstructureNotifyMask,
             &event);
}

void XSurface::SetShowState(backend::ShowState state, const DesktopFacts& facts) {
  state_ = state;
  ApplyShowState(facts);
}

void XSurface::ApplyShowState(const DesktopFacts& facts) {
  // Without a compositor a shadow would be a black frame: it stays off the screen.
  const bool allowed = Sized() && !(role_ == Role::Shadow && !facts.composited);
  switch (state_) {
    case backend::ShowState::Hidden:
      Unmap();
      return;
    case backend::ShowState::Minimized:
      if (!allowed || !facts.windowManager || SurfaceRole::OverrideRedirect(role_)) {
        Unmap();
        return;
      }
      if (iconic_) return;
      mapHeld_ = false;  // it maps iconic at once instead
      if (mapRequested_) {
        XIconifyWindow(connection_.display(), window_, connection_.screen());
      } else {
        WriteStateProperty();
        XWMHints hints{};
        hints.flags = InputHint | StateHint;
        hints.input = True;
        hints.initial_state = IconicState;
        XSetWMHints(connection_.display(), window_, &hints);
        XMapWindow(connection_.display(), window_);
        mapRequested_ = true;
      }
      iconic_ = true;
      return;
    case backend::ShowState::Normal:
    case backend::ShowState::Maximized:
      if (allowed) {
        Map(facts);
      } else {
        Unmap();
      }
      return;
  }
}

bool XSurface::SeesThroughItself(const DesktopFacts& facts) const {
  return opacity_ < 255 && !facts.composited && !perPixelAlpha_;
}

void XSurface::Map(const DesktopFacts& facts) {
  if (mapRequested_ && !iconic_) return;
  // An iconic window is on the server already: it is restored at once. Any other map is
  // held: the server maps at once and a compositor may draw the moment, and a window
  // manager busy elsewhere may take the map after the hide that followed it, mapping the
  // window it should have let go. Under a window manager a window that blends the screen
  // under it maps at once, as it reads that screen: later, a menu closed meanwhile could
  // still be drawn there.
  if (!iconic_ && !(facts.windowManager && SeesThroughItself(facts))) {
    mapHeld_ = true;
    return;
  }
  SendMap(facts, false);
}

bool XSurface::SendHeldMap(const DesktopFacts& facts, bool activating) {
  if (!mapHeld_) return false;
  mapHeld_ = false;
  SendMap(facts, activating);
  return true;
}

void XSurface::AllowFocusOnMap() {
  if (SurfaceRole::OverrideRedirect(role_)) return;
  XDeleteProperty(connection_.display(), window_, connection_.atoms()._NET_WM_USER_TIME);
}

void XSurface::SendMap(const DesktopFacts& facts, bool activating) {
  // Read before the window covers it; the picture is then laid over it again.
  if (SeesThroughItself(facts) && backdrop_.Capture(connection_.display(), connection_.root(), rect_)) {
    if (beneath_) beneath_(*this, backdrop_, nullptr);
  }
  if (backdrop_.Holds(int(rect_.right - rect_.left), int(rect_.bottom - rect_.top)) && picture_) {
    picture_->Read([&](const PixelImage& picture) {
      pixman_region32_t all;
      pixman_region32_init_rect(&all, 0, 0, unsigned(std::max(picture.width, 0)), unsigned(std::max(picture.height, 0)));
      Upload(picture, facts, &all);
      pixman_region32_fini(&all);
    });
  }
  if (iconic_ && !SurfaceRole::OverrideRedirect(role_)) {
    XWMHints hints{};
    hints.flags = InputHint | StateHint;
    hints.input = True;
    hints.initial_state = NormalState;
    XSetWMHints(connection_.display(), window_, &hints);
  }
  // A window manager drops the state of a window it lets go: a window shown again is
  // topmost (or maximized) only if it says so again before it maps.
  if (!mapRequested_ && !iconic_) WriteStateProperty();
  // A window manager gives the keyboard to a window as it maps unless its user time says
  // 0: a window shown without activation (a toast) would take the keys the user was
  // typing into another, and leave them to no window once it goes. A restored iconic
  // window keeps what it had.
  if (!iconic_ && !SurfaceRole::OverrideRedirect(role_)) {
    if (activating) {
      AllowFocusOnMap();
    } else {
      const unsigned long never = 0;
      XChangeProperty(connection_.display(), window_, connection_.atoms()._NET_WM_USER_TIME, XA_CARDINAL, 32,
                      PropModeReplace, reinterpret_cast<const unsigned char*>(&never), 1);
    }
  }
  iconic_ = false;
  mapRequested_ = true;
  mapsAgain_ = 0;
  mapSerial_ = NextRequest(connection_.display());
  XMapWindow(connection_.display(), window_);
}

void XSurface::MapAgain() {
  ++mapsAgain_;
  // Not the states again: the window manager may hold the window once more by now (taken for
  // the map before), and would not read them; what it drops is asked for once it holds it.
  mapSerial_ = NextRequest(connection_.display());
  XMapWindow(connection_.display(), window_);
}

void XSurface::Unmap() {
  mapHeld_ = false;
  if (!mapRequested_ && !iconic_) return;
  backdrop_.Clear();
  mapRequested_ = false;
  iconic_ = false;
  if (SurfaceRole::OverrideRedirect(role_)) {
    XUnmapWindow(connection_.display(), window_);
  } else {
    XWithdrawWindow(connection_.display(), window_, connection_.screen());
  }
}

void XSurface::Move(const RECT& rect, const DesktopFacts& facts) {
  const bool wasSized = Sized();
  rect_ = rect;
  XMoveResizeWindow(connection_.display(), window_, rect_.left, rect_.top, Dimension(rect_.right - rect_.left),
                    Dimension(rect_.bottom - rect_.top));
  if (wasSized != Sized()) ApplyShowState(facts);
}

void XSurface::Upload(const PixelImage& picture, const DesktopFacts& facts, pixman_region32_t* area) {
  perPixelAlpha_ = picture.perPixelAlpha;
  alphaShaped_ = picture.perPixelAlpha && !facts.composited && !picture.pixels.empty();
  if (uploader_.Resize(picture.width, picture.height)) {
    pixman_region32_fini(area);
    pixman_region32_init_rect(area, 0, 0, unsigned(std::max(picture.width, 0)), unsigned(std::max(picture.height, 0)));
  }
  if (picture.pixels.empty()) return;
  if (alphaShaped_) {
    // Layered pictures are small (menus, tooltips, shadows): flattened and shaped whole.
    AlphaMask::VisibleRegion(picture, &visible_);
    const std::vector<uint32_t> flat = AlphaMask::Flattened(picture);
    uploader_.Write(flat.data(), *area);
    return;
  }
  if (SeesThroughItself(facts) && backdrop_.Holds(picture.width, picture.height)) {
    const RECT changed = Extents(*area);
    const std::vector<uint32_t> seen = backdrop_.Under(picture, opacity_, &changed);
    uploader_.Write(seen.data(), *area);
    return;
  }
  uploader_.Write(picture.pixels.data(), *area);
}

void XSurface::PutArea(const pixman_region32_t& area) {
  if (!viewable_ || uploader_.empty()) return;
  int count = 0;
  const pixman_box32_t* boxes = pixman_region32_rectangles(const_cast<pixman_region32_t*>(&area), &count);
  if (count == 0) return;
  ImageUploader::Counts sent;
  for (int i = 0; i < count; ++i) {
    uploader_.Put(window_, gc_, boxes[i].x1, boxes[i].y1, boxes[i].x2 - boxes[i].x1, boxes[i].y2 - boxes[i].y1,
                  &sent);
  }
  std::lock_guard<std::mutex> lock(g_sentMutex);
  ImageUploader::Counts& total = SentCounts()[hwnd_];
  total.puts += sent.puts;
  total.pixels += sent.pixels;
  total.sharedPuts += sent.sharedPuts;
}

RECT XSurface::Extents(const pixman_region32_t& area) {
  const pixman_box32_t* box = pixman_region32_extents(const_cast<pixman_region32_t*>(&area));
  return RECT{box->x1, box->y1, box->x2, box->y2};
}

RECT XSurface::Present(PixelImage image, const DesktopFacts& facts) {
  if (!image.source) return RECT{};
  picture_ = image.source;
  pixman_region32_t area;
  pixman_region32_init(&area);
  picture_->Take([&](const PixelImage& picture, const pixman_region32_t& changed) {
    pixman_region32_copy(&area, const_cast<pixman_region32_t*>(&changed));
    Upload(picture, facts, &area);
  });
  ApplyShape(facts);
  PutArea(area);
  RECT onScreen = Extents(area);
  pixman_region32_fini(&area);
  if (onScreen.right <= onScreen.left || onScreen.bottom <= onScreen.top) return RECT{};
  OffsetRect(&onScreen, rect_.left, rect_.top);
  return onScreen;
}

void XSurface::FollowBeneath(const RECT& area, const DesktopFacts& facts) {
  if (!KeepsBackdrop(facts) || !picture_ || !beneath_) return;
  const int width = int(rect_.right - rect_.left), height = int(rect_.bottom - rect_.top);
  if (!backdrop_.Holds(width, height)) return;
  RECT inside{};
  if (!IntersectRect(&inside, &area, &rect_)) return;
  backdrop_.Restore(inside);
  beneath_(*this, backdrop_, &inside);
  OffsetRect(&inside, -rect_.left, -rect_.top);
  pixman_region32_t changed;
  pixman_region32_init_rect(&changed, inside.left, inside.top, unsigned(inside.right - inside.left),
                            unsigned(inside.bottom - inside.top));
  picture_->Read([&](const PixelImage& picture) {
    if (picture.width == width && picture.height == height) Upload(picture, facts, &changed);
  });
  PutArea(changed);
  pixman_region32_fini(&changed);
}

void XSurface::Refresh(const DesktopFacts& facts) {
  if (picture_) {
    picture_->Read([&](const PixelImage& picture) {
      pixman_region32_t all;
      pixman_region32_init_rect(&all, 0, 0, unsigned(std::max(picture.width, 0)), unsigned(std::max(picture.height, 0)));
      Upload(picture, facts, &all);
      pixman_region32_fini(&all);
    });
  }
  ApplyShape(facts);
  ApplyShowState(facts);
  if (viewable_) Repaint(0, 0, uploader_.width(), uploader_.height());
}

void XSurface::Repaint(int x, int y, int width, int height) {
  if (!viewable_ || uploader_.empty()) return;
  uploader_.Put(window_, gc_, x, y, width, height);
}

void XSurface::SetShape(const pixman_region32_t* shape, const DesktopFacts& facts) {
  hasShape_ = shape != nullptr;
  if (shape) {
    pixman_region32_copy(&shape_, const_cast<pixman_region32_t*>(shape));
  } else {
    pixman_region32_clear(&shape_);
  }
  ApplyShape(facts);
}

void XSurface::SetClickThrough(bool clickThrough, const DesktopFacts& facts) {
  clickThrough_ = clickThrough;
  ApplyShape(facts);
}

void XSurface::ApplyShape(const DesktopFacts& facts) {
  if (!connection_.hasShape()) return;
  Display* display = connection_.display();
  pixman_region32_t wanted;
  pixman_region32_init(&wanted);
  bool limited = false;
  if (hasShape_) {
    pixman_region32_copy(&wanted, &shape_);
    limited = true;
  }
  if (alphaShaped_ && !facts.composited) {
    if (limited) {
      pixman_region32_intersect(&wanted, &wanted, &visible_);
    } else {
      pixman_region32_copy(&wanted, &visible_);
    }
    limited = true;
  }
  if (!limited && boundingSet_) {
    XShapeCombineMask(display, window_, ShapeBounding, 0, 0, None, ShapeSet);
    boundingSet_ = false;
  } else if (limited && !(boundingSet_ && pixman_region32_equal(&wanted, &bounding_))) {
    int count = 0;
    const pixman_box32_t* boxes = pixman_region32_rectangles(&wanted, &count);
    std::vector<XRectangle> rects;
    rects.reserve(size_t(count));
    for (int i = 0; i < count; ++i) {
      rects.push_back(XRectangle{short(boxes[i].x1), short(boxes[i].y1), (unsigned short)(boxes[i].x2 - boxes[i].x1),
                                 (unsigned short)(boxes[i].y2 - boxes[i].y1)});
    }
    XShapeCombineRectangles(display, window_, ShapeBounding, 0, 0, rects.data(), int(rects.size()), ShapeSet,
                            YXBanded);
    pixman_region32_copy(&bounding_, &wanted);
    boundingSet_ = true;
  }
  pixman_region32_fini(&wanted);
  if (clickThrough_) {
    XShapeCombineRectangles(display, window_, ShapeInput, 0, 0, nullptr, 0, ShapeSet, Unsorted);
  } else {
    XShapeCombineMask(display, window_, ShapeInput, 0, 0, None, ShapeSet);
  }
}

void XSurface::SetOpacity(BYTE alpha) {
  opacity_ = alpha;
  Display* display = connection_.display();
  const Atom property = connection_.atoms()._NET_WM_WINDOW_OPACITY;
  if (alpha == 255) {
    XDeleteProperty(display, window_, property);
    return;
  }
  const unsigned long value = static_cast<unsigned long>(alpha) * 0x01010101ul;
  XChangeProperty(display, window_, property, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(&value), 1);
}

void XSurface::SetTitle(const std::wstring& title) {
  Display* display = connection_.display();
  const std::string utf8 = platform::codepage::WideToUtf8(title);
  XChangeProperty(display, window_, connection_.atoms()._NET_WM_NAME, connection_.atoms().UTF8_STRING, 8,
                  PropModeReplace, reinterpret_cast<const unsigned char*>(utf8.data()), int(utf8.size()));
  char* list[] = {const_cast<char*>(utf8.c_str())};
  XTextProperty property{};
  if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &property) == Success) {
    XSetWMName(display, window_, &property);
    XFree(property.value);
  }
}

void XSurface::SetIcon(PixelImage icon, bool big) {
  (big ? bigIcon_ : smallIcon_) = std::move(icon);
  std::vector<unsigned long> data;
  AppendIcon(bigIcon_, &data);
  AppendIcon(smallIcon_, &data);
  Display* display = connection_.display();
  if (data.empty()) {
    XDeleteProperty(display, window_, connection_.atoms()._NET_WM_ICON);
    return;
  }
  XChangeProperty(display, window_, connection_.atoms()._NET_WM_ICON, XA_CARDINAL, 32, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(data.data()), int(data.size()));
}

void XSurface::SetTopmost(bool topmost, const DesktopFacts& facts) {
  if (topmost == topmost_) return;
  topmost_ = topmost;
  if (SurfaceRole::OverrideRedirect(role_)) return;
  if (mapRequested_ && facts.windowManager) {
    SendStateMessage(topmost, connection_.atoms()._NET_WM_STATE_ABOVE);
    return;
  }
  WriteStateProperty();
}

void XSurface::SetMaximized(bool maximized, const DesktopFacts& facts) {
  if (maximized == maximized_) return;
  maximized_ = maximized;
  if (SurfaceRole::OverrideRedirect(role_)) return;
  if (mapRequested_ && facts.windowManager) {
    const XAtoms& atoms = connection_.atoms();
    SendStateMessage(maximized, atoms._NET_WM_STATE_MAXIMIZED_VERT, atoms._NET_WM_STATE_MAXIMIZED_HORZ);
    return;
  }
  WriteStateProperty();
}

void XSurface::SetCursor(Cursor cursor) { XDefineCursor(connection_.display(), window_, cursor); }

void XSurface::OnMapped() {
  viewable_ = true;
  Repaint(0, 0, uploader_.width(), uploader_.height());
}

void XSurface::OnUnmapped() { viewable_ = false; }

void XSurface::DrawInto(Backdrop& backdrop, const RECT* clip) const {
  if (!picture_) return;
  picture_->Read([&](const PixelImage& picture) { backdrop.Draw(picture, rect_, clip); });
}

}  // namespace platform::x11
