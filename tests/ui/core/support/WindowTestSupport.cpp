/*
 * Window-level probes built on the uitest ones. ProbeControl and ProbeContainer log each event as
 * "name:event(detail)@x,y" and fill their rectangle when painted; SkinProbe and SkinWindow turn
 * skin element names into clickable or inert probes; ManagedWindow feeds a CWindowWnd's messages
 * to its own manager first. ReflectTarget is a child window that answers one range of messages
 * with a computed value, and PresentedImage copies what the headless backend presented for a
 * window into a pixel array. All probes write to the caller's Lines log, and a probe's hook runs
 * after logging and may delete the probe.
 */
#include "tests/ui/core/support/WindowTestSupport.h"

#include <cairo.h>

#include <algorithm>
#include <cwchar>
#include <map>
#include <mutex>

#include "platform/backend/headless/HeadlessBackend.h"

namespace wintest {

std::string EventName(int type) {
  static const std::map<int, std::string> names = {
      {SkinUI::UIEVENT_KEYDOWN, "keydown"},       {SkinUI::UIEVENT_KEYUP, "keyup"},
      {SkinUI::UIEVENT_CHAR, "char"},             {SkinUI::UIEVENT_SYSKEY, "syskey"},
      {SkinUI::UIEVENT_MOUSEMOVE, "move"},        {SkinUI::UIEVENT_MOUSELEAVE, "leave"},
      {SkinUI::UIEVENT_MOUSEENTER, "enter"},      {SkinUI::UIEVENT_MOUSEHOVER, "hover"},
      {SkinUI::UIEVENT_BUTTONDOWN, "down"},       {SkinUI::UIEVENT_BUTTONUP, "up"},
      {SkinUI::UIEVENT_RBUTTONDOWN, "rdown"},     {SkinUI::UIEVENT_DBLCLICK, "dblclick"},
      {SkinUI::UIEVENT_CONTEXTMENU, "menu"},      {SkinUI::UIEVENT_SCROLLWHEEL, "wheel"},
      {SkinUI::UIEVENT_KILLFOCUS, "killfocus"},   {SkinUI::UIEVENT_SETFOCUS, "setfocus"},
      {SkinUI::UIEVENT_WINDOWSIZE, "size"},       {SkinUI::UIEVENT_SETCURSOR, "cursor"},
      {SkinUI::UIEVENT_TIMER, "timer"}};
  auto it = names.find(type);
  // Types missing from the table read as "event" plus their number, for example "event99".
  return it == names.end() ? "event" + std::to_string(type) : it->second;
}

namespace {

std::string Describe(const std::string& name, const SkinUI::UIEventRecord& event, bool withPoint) {
  std::string line = name + ":" + EventName(event.Type);
  switch (event.Type) {
    case SkinUI::UIEVENT_KEYDOWN:
    case SkinUI::UIEVENT_KEYUP:
    case SkinUI::UIEVENT_CHAR:
    case SkinUI::UIEVENT_SYSKEY:
      // Key events add their key code, so a keydown with chKey 65 on "ok" reads "ok:keydown(65)";
      // the wheel adds wParam instead.
      line += "(" + std::to_string(event.chKey) + ")";
      break;
    case SkinUI::UIEVENT_SCROLLWHEEL:
      line += "(" + std::to_string(event.wParam) + ")";
      break;
    default:
      break;
  }
  // withPoint appends the mouse position, as in "@10,20".
  if (withPoint) line += "@" + std::to_string(event.ptMouse.x) + "," + std::to_string(event.ptMouse.y);
  return line;
}

// Keeps the base's focus flag; input stops at the probe instead of going on to
// its parent, so each event is logged once.
void KeepFocusFlag(SkinUI::CControlUI& control, SkinUI::UIEventRecord& event) {
  if (event.Type == SkinUI::UIEVENT_SETFOCUS || event.Type == SkinUI::UIEVENT_KILLFOCUS) {
    // The qualified call reaches the base handler directly, skipping any override, and only for
    // focus changes; every other event ends here.
    control.SkinUI::CControlUI::HandleEvent(event);
  }
}

void Fill(HDC hDC, const RECT& rcItem, const RECT& rcPaint, DWORD argb) {
  // An argb of 0 means no fill; the alpha byte is ignored, so 0xFF102030 paints RGB(0x10, 0x20,
  // 0x30).
  if (argb == 0) return;
  RECT rc = {};
  // Only the part of the item inside rcPaint is filled, and nothing when they do not overlap.
  if (!IntersectRect(&rc, &rcItem, &rcPaint)) return;
  HBRUSH brush = CreateSolidBrush(RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF));
  FillRect(hDC, &rc, brush);
  DeleteObject(brush);
}

}  // namespace

ProbeControl::ProbeControl(Lines* log, LPCTSTR name, RECT pos, UINT flags) : uitest::LogControl(log, name, pos) {
  // Set after the base constructor, which leaves behaviorFlags at its default of 0.
  behaviorFlags = flags;
}

ProbeControl::~ProbeControl() {
  // "name:deleted" is logged only when the test asks for it.
  if (logDestruction && log_ != nullptr) log_->push_back(uitest::Narrow(GetName()) + ":deleted");
}

bool ProbeControl::Activate() {
  if (log_ != nullptr) log_->push_back(uitest::Narrow(GetName()) + ":activate");
  // The line is logged before the base decides the result, so it appears even when activation is
  // refused.
  return SkinUI::CControlUI::Activate();
}

void ProbeControl::HandleEvent(SkinUI::UIEventRecord& event) {
  if (log_ != nullptr) log_->push_back(Describe(uitest::Narrow(GetName()), event, logPoints));
  KeepFocusFlag(*this, event);
  // Last, and from a copy: the hook may delete the control.
  const std::function<void(int)> run = hook;
  if (run) run(event.Type);
}

void ProbeControl::Paint(HDC hDC, const RECT& rcPaint) {
  // lastPaint and paintCount record every call, so tests can check which region was painted and
  // how often.
  lastPaint = rcPaint;
  ++paintCount;
  Fill(hDC, GetPos(), rcPaint, fill);
  DrawBorder(hDC);  // nothing unless a test gives the probe a border or focus colour
}

SkinProbe::SkinProbe(Lines* log, LPCTSTR className, bool clickable)
    : ProbeControl(log, L""), clickable_(clickable) {
  this->className = className;
}

void SkinProbe::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const std::wstring name(pstrName);
  if (name == L"name") {
    SetName(pstrValue);
  } else if (name == L"pos") {
    RECT rc = {0, 0, 0, 0};
    // Reads "left,top,right,bottom"; fields it cannot read stay 0. "10,20,110,50" gives a fixed
    // position of (10,20), width 100 and height 30.
    swscanf(pstrValue, L"%d,%d,%d,%d", &rc.left, &rc.top, &rc.right, &rc.bottom);
    SetFixedXY(SIZE{rc.left, rc.top});
    SetFixedWidth(rc.right - rc.left);
    SetFixedHeight(rc.bottom - rc.top);
  } else if (name == L"float") {
    // Only the exact text "true" counts; every other attribute name is ignored.
    SetFloat(wcscmp(pstrValue, L"true") == 0);
  } else if (name == L"visible") {
    SetVisible(wcscmp(pstrValue, L"true") == 0);
  }
}

void SkinProbe::HandleEvent(SkinUI::UIEventRecord& event) {
  // A clickable probe turns a button-up inside its own rectangle into a "click" notification and
  // does not log it; a button-up outside, or with no manager, is logged as usual.
  if (clickable_ && event.Type == SkinUI::UIEVENT_BUTTONUP && PtInRect(&GetPos(), event.ptMouse) &&
      GetManager() != nullptr) {
    GetManager()->SendNotify(this, L"click");
    return;
  }
  ProbeControl::HandleEvent(event);
}

SkinUI::CControlUI* SkinWindow::CreateControl(LPCTSTR pstrClass) {
  const std::wstring element(pstrClass);
  // Each known element becomes a probe that reports the paired class name; "LowerButton" reports
  // it in lower case, and an unknown element gives nullptr.
  if (element == L"Button") return new SkinProbe(log_, L"ButtonUI", true);
  if (element == L"Option") return new SkinProbe(log_, L"OptionUI", true);
  if (element == L"Text") return new SkinProbe(log_, L"TextUI", false);
  if (element == L"Slider") return new SkinProbe(log_, L"SliderUI", false);
  if (element == L"Label") return new SkinProbe(log_, L"LabelUI", false);
  if (element == L"LowerButton") return new SkinProbe(log_, L"buttonui", true);
  return nullptr;
}

LRESULT SkinWindow::OnDefaultKey(WPARAM wParam) {
  const LRESULT lRes = SkinUI::WindowImplBase::OnDefaultKey(wParam);
  // Logs the key code with the base's result and returns that result unchanged.
  if (log_ != nullptr) log_->push_back("default key " + std::to_string(wParam) + " -> " + std::to_string(lRes));
  return lRes;
}

ProbeContainer::ProbeContainer(Lines* log, LPCTSTR name, RECT pos) : uitest::LogContainer(log, name, pos) {}

void ProbeContainer::HandleEvent(SkinUI::UIEventRecord& event) {
  if (log_ != nullptr) log_->push_back(Describe(uitest::Narrow(GetName()), event, false));
  // The container logs without a point and stops every event except focus changes.
  KeepFocusFlag(*this, event);
}

void ProbeContainer::Paint(HDC hDC, const RECT& rcPaint) {
  lastPaint = rcPaint;
  Fill(hDC, GetPos(), rcPaint, fill);
  // Only children added through AddChild are painted, in the order they were added, skipping
  // hidden ones, each given the same rcPaint.
  for (SkinUI::CControlUI* child : painted_) {
    if (child->IsVisible()) child->Paint(hDC, rcPaint);
  }
}

void ProbeContainer::AddChild(SkinUI::CControlUI* child) {
  Add(child);
  // Add takes ownership; painted_ is a separate list of the same pointers used only for drawing.
  painted_.push_back(child);
}

void ProbeContainer::Remove(SkinUI::CControlUI* child) {
  // The pointer leaves painted_ before LogContainer::Remove deletes it, so painted_ never holds a
  // freed child.
  painted_.erase(std::remove(painted_.begin(), painted_.end(), child), painted_.end());
  uitest::LogContainer::Remove(child);
}

ProbeRichEdit::ProbeRichEdit(Lines* log, LPCTSTR name, RECT pos, bool wantTab, DWORD textColor)
    : ProbeControl(log, name, pos, SkinUI::UIFLAG_TABSTOP), wantTab_(wantTab), textColor_(textColor) {
  className = L"RichEditUI";
}

LRESULT ManagedWindow::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // The manager is bound to the window at WM_CREATE, and the same message is then offered to it.
  if (uMsg == WM_CREATE) manager_.Init(m_hWnd);
  LRESULT lRes = 0;
  if (manager_.HandleWindowMessage(uMsg, wParam, lParam, lRes)) return lRes;
  // unhandled lists only the messages the manager did not take.
  unhandled.push_back(uMsg);
  return SkinUI::CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

namespace {

const wchar_t kReflectClass[] = L"SkinUITestReflectTarget";

LRESULT CALLBACK ReflectProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  Lines* log = reinterpret_cast<Lines*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Messages from 0x2000 up to below 0x3000 are logged and answered with 0x100 plus their offset:
  // 0x2111 is logged as "child:0x2111(wParam)" and returns 0x211.
  if (message >= 0x2000 && message < 0x3000) {
    if (log != nullptr) {
      char line[64];
      snprintf(line, sizeof(line), "child:0x%X(%d)", message, static_cast<int>(wParam));
      log->push_back(line);
    }
    return 0x100 + static_cast<LRESULT>(message - 0x2000);
  }
  return DefWindowProcW(hwnd, message, wParam, lParam);
}

}  // namespace

HWND ReflectTarget::Create(HWND parent, Lines* log) {
  static std::once_flag once;
  // The class is registered once per process.
  std::call_once(once, [] {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    wc.lpfnWndProc = &ReflectProc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = kReflectClass;
    RegisterClassExW(&wc);
  });
  HWND hwnd = CreateWindowExW(0, kReflectClass, L"child", WS_CHILD | WS_VISIBLE, 0, 0, 10, 10, parent, nullptr,
                              GetModuleHandleW(nullptr), nullptr);
  // The log pointer is stored after creation, so messages sent during creation are not logged.
  SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(log));
  return hwnd;
}

PresentedImage::PresentedImage(HWND hwnd) {
  platform::headless::HeadlessBackend* backend = platform::headless::HeadlessBackend::Instance();
  // Without a backend, or without a copy for this window, the image keeps no pixels.
  if (backend == nullptr) return;
  cairo_surface_t* image = backend->CopyImage(hwnd);
  if (image == nullptr) return;
  // Flushed before its memory is read directly.
  cairo_surface_flush(image);
  width_ = cairo_image_surface_get_width(image);
  height_ = cairo_image_surface_get_height(image);
  const int stride = cairo_image_surface_get_stride(image);
  const unsigned char* data = cairo_image_surface_get_data(image);
  pixels_.resize(static_cast<size_t>(width_) * height_);
  for (int y = 0; y < height_; ++y) {
    // Copied one row at a time because the stride can be wider than width times four bytes; each
    // pixel is one 32-bit word.
    const uint32_t* row = reinterpret_cast<const uint32_t*>(data + static_cast<size_t>(y) * stride);
    for (int x = 0; x < width_; ++x) pixels_[static_cast<size_t>(y) * width_ + x] = row[x];
  }
  cairo_surface_destroy(image);
}

uint32_t PresentedImage::Pixel(int x, int y) const {
  // Coordinates outside the image return a fixed value instead of reading past pixels_.
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0xDEADBEEF;
  return pixels_[static_cast<size_t>(y) * width_ + x];
}

}  // namespace wintest
