/*
 * Builds the fixtures the UI tests share. Host makes a plain Win32 window, swaps in its own
 * procedure, and offers each message to a CWindowManagerUI before recording what the manager left.
 * LogControl, LogContainer and LogListener append "name:what" lines to a Lines vector the caller
 * owns, so a test can compare the order in which events, initialisation and notifications arrived.
 * The once-only helpers register the host class and the framework instance a single time per
 * process.
 */
#include "tests/ui/core/support/UiTestSupport.h"

#include <algorithm>
#include <mutex>

namespace uitest {

// Each wide character below 128 becomes the same byte and any other becomes '?', so a character
// such as 233 reads as '?'; a null pointer gives an empty string.
std::string Narrow(LPCTSTR text) {
  std::string out;
  if (text == nullptr) return out;
  for (; *text != L'\0'; ++text) out.push_back(*text < 128 ? static_cast<char>(*text) : '?');
  return out;
}

namespace {

const wchar_t kHostClass[] = L"SkinUITestHost";

void RegisterHostClass() {
  static std::once_flag once;
  // call_once keeps a second Host from registering the class again; the class procedure is
  // DefWindowProcW, and each window swaps it out in the constructor.
  std::call_once(once, [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &DefWindowProcW;
    wc.lpszClassName = kHostClass;
    wc.hInstance = GetModuleHandleW(nullptr);
    RegisterClassExW(&wc);
  });
}

}  // namespace

Host::Host(RECT rc, DWORD style, HWND parent) : manager_(new SkinUI::CWindowManagerUI()) {
  RegisterHostClass();
  // The window starts on DefWindowProcW, so messages sent while it is created never reach the
  // manager or the messages list.
  hwnd_ = CreateWindowExW(0, kHostClass, L"host", style, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                          parent, nullptr, GetModuleHandleW(nullptr), nullptr);
  // The owner pointer is stored before the procedure is swapped, so the first message Proc sees
  // already finds its Host.
  SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Host::Proc));
  manager_->Init(hwnd_);
  // Clears the update region left by creation, so TakeUpdateRect reports only what the test itself
  // invalidated.
  ValidateRect(hwnd_, nullptr);
}

Host::~Host() {
  // The manager goes first; messages sent while the window is destroyed then find manager_ empty
  // and go straight to DefWindowProcW.
  manager_.reset();
  if (IsWindow(hwnd_)) DestroyWindow(hwnd_);
}

void Host::DropManager() { manager_.reset(); }

RECT Host::TakeUpdateRect() {
  RECT rc = {0, 0, 0, 0};
  // GetUpdateRect returns zero when nothing is invalid, and the rectangle is then forced to all
  // zeros.
  if (!GetUpdateRect(hwnd_, &rc, FALSE)) rc = RECT{0, 0, 0, 0};
  // Validating means a second call with no new invalidation returns the empty rectangle.
  ValidateRect(hwnd_, nullptr);
  return rc;
}

LRESULT CALLBACK Host::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Host* host = reinterpret_cast<Host*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (host != nullptr) {
    // Timer ids are taken before the manager sees the message, so timers the manager consumes are
    // listed too.
    if (message == WM_TIMER) host->timerIds.push_back(UINT(wParam));
    LRESULT result = 0;
    if (host->manager_ && host->manager_->HandleWindowMessage(message, wParam, lParam, result)) return result;
    host->messages.push_back(message);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

LogControl::LogControl(Lines* log, LPCTSTR name, RECT pos) : log_(log) {
  SetName(name);
  m_rcItem = pos;
}

void LogControl::HandleEvent(SkinUI::UIEventRecord& event) {
  // For a control named "btn" and event type 5 this gives "btn:event5"; focus events add the
  // sender's name in parentheses, or "-" when there is none.
  std::string line = Narrow(GetName()) + ":event" + std::to_string(event.Type);
  if (event.Type == SkinUI::UIEVENT_KILLFOCUS || event.Type == SkinUI::UIEVENT_SETFOCUS) {
    line += "(" + (event.pSender ? Narrow(event.pSender->GetName()) : std::string("-")) + ")";
  }
  if (log_ != nullptr) log_->push_back(line);
  // The line is logged even when the event is swallowed.
  if (swallowEvents) return;
  SkinUI::CControlUI::HandleEvent(event);
}

void LogControl::OnInit() {
  if (log_ != nullptr) log_->push_back(Narrow(GetName()) + ":init");
}

LogContainer::LogContainer(Lines* log, LPCTSTR name, RECT pos) : LogControl(log, name, pos) {}

LogContainer::~LogContainer() {
  for (SkinUI::CControlUI* child : children_) delete child;
}

void LogContainer::Remove(SkinUI::CControlUI* child) {
  auto it = std::find(children_.begin(), children_.end(), child);
  // A pointer that is not a child is neither removed nor deleted.
  if (it == children_.end()) return;
  children_.erase(it);
  delete child;
}

void LogContainer::SetManager(SkinUI::IControlHost* pHost, SkinUI::CControlUI* pParent, bool bInit) {
  // Children get this container as their parent, and are set before the container itself.
  for (SkinUI::CControlUI* child : children_) child->SetManager(pHost, this, bInit);
  SkinUI::CControlUI::SetManager(pHost, pParent, bInit);
}

void LogContainer::SetVisible(bool bVisible) {
  SkinUI::CControlUI::SetVisible(bVisible);
  // Children receive the container's resulting IsVisible, not bVisible, so a container hidden by
  // its own parent keeps them hidden even when shown.
  for (SkinUI::CControlUI* child : children_) child->SetParentVisible(IsVisible());
}

void LogContainer::SetParentVisible(bool bVisible) {
  SkinUI::CControlUI::SetParentVisible(bVisible);
  for (SkinUI::CControlUI* child : children_) child->SetParentVisible(IsVisible());
}

SkinUI::CControlUI* LogContainer::FindControl(SkinUI::FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
  if ((uFlags & SkinUI::UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
  if ((uFlags & SkinUI::UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
  // With UIFIND_HITTEST, pData must point to a POINT, checked against this container's rectangle
  // before any child is asked.
  if ((uFlags & SkinUI::UIFIND_HITTEST) != 0 && !PtInRect(&m_rcItem, *static_cast<POINT*>(pData))) return nullptr;
  if ((uFlags & SkinUI::UIFIND_ME_FIRST) != 0) {
    // With UIFIND_ME_FIRST the container tests itself before its children; on no match the search
    // falls through to the children and then stops at the nullptr below, so the self test is not
    // repeated.
    if (SkinUI::CControlUI* found = SkinUI::CControlUI::FindControl(Proc, pData, uFlags)) return found;
  }
  const bool topFirst = (uFlags & SkinUI::UIFIND_TOP_FIRST) != 0;
  const int n = int(children_.size());
  for (int k = 0; k < n; ++k) {
    // UIFIND_TOP_FIRST walks from the last added child: with three children, k = 0 picks index 2.
    SkinUI::CControlUI* child = children_[size_t(topFirst ? n - 1 - k : k)];
    if (SkinUI::CControlUI* found = child->FindControl(Proc, pData, uFlags)) return found;
  }
  if ((uFlags & SkinUI::UIFIND_ME_FIRST) != 0) return nullptr;
  // Without UIFIND_ME_FIRST the container itself is tried last, after every child.
  return SkinUI::CControlUI::FindControl(Proc, pData, uFlags);
}

void LogListener::Notify(SkinUI::UINotifyRecord& msg) {
  // Records are kept even when no log is given.
  records.push_back(msg);
  if (log_ == nullptr) return;
  log_->push_back(name_ + ":" + Narrow(msg.sType) + ":" + (msg.pSender ? Narrow(msg.pSender->GetName()) : "-"));
}

void EnsureInstance() {
  static std::once_flag once;
  // The instance is set once per process, whichever test calls first.
  std::call_once(once, [] { SkinUI::CWindowManagerUI::SetInstance(GetModuleHandleW(nullptr)); });
}

Lines WithoutWindowInit(const Lines& log) {
  Lines kept;
  for (const std::string& line : log) {
    // Drops each line containing ":windowinit:", wherever in the log it falls.
    if (line.find(":windowinit:") == std::string::npos) kept.push_back(line);
  }
  return kept;
}

}  // namespace uitest
