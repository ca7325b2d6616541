/*
 * Runs the tooltip window. The window procedure keeps a heap TooltipWindow in the window's extra
 * bytes at offset 0 from WM_NCCREATE to WM_NCDESTROY and hands all other messages to Handle. Tools
 * live in a vector matched by owner window and id together; TTM_TRACKACTIVATE looks one up, Show
 * measures its text with the default GUI font, sizes and places the window near the pointer and
 * shows it without activating, and Paint draws the same text with the same font and wrap rule so
 * the measured box fits.
 */
#include "platform/user/controls/TooltipWindow.h"

#include <algorithm>

#include "platform/gdi/Gdi.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/Monitor.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

const int kPadding = 4;
const int kOffsetBelowPointer = 20;

TooltipWindow* StateOf(HWND hwnd) { return reinterpret_cast<TooltipWindow*>(GetWindowLongPtrW(hwnd, 0)); }

}  // namespace

LRESULT CALLBACK TooltipWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  // Messages before WM_NCCREATE find no state and go to DefWindowProcW.
  if (message == WM_NCCREATE) {
    SetWindowLongPtrW(hwnd, 0, LONG_PTR(new TooltipWindow));
    return TRUE;
  }
  TooltipWindow* self = StateOf(hwnd);
  if (message == WM_NCDESTROY) {
    // The slot is cleared before the delete, so a message arriving later finds no state and goes
    // to DefWindowProcW.
    SetWindowLongPtrW(hwnd, 0, 0);
    delete self;
    return 0;
  }
  return self ? self->Handle(hwnd, message, wParam, lParam) : DefWindowProcW(hwnd, message, wParam, lParam);
}

// A null info finds nothing; a tool matches only when both its window and its id do.
TooltipWindow::Tool* TooltipWindow::Find(const TTTOOLINFOW* info) {
  if (!info) return nullptr;
  for (Tool& tool : tools_) {
    if (tool.hwnd == info->hwnd && tool.id == info->uId) return &tool;
  }
  return nullptr;
}

LRESULT TooltipWindow::Handle(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  const auto* info = reinterpret_cast<const TTTOOLINFOW*>(lParam);
  switch (message) {
    case WM_CREATE: {
      // A tip of a window stays in its owner's band (an owned window is created in it);
      // a tip of nobody's is above everything.
      const LONG band = GetWindow(hwnd, GW_OWNER) ? 0 : WS_EX_TOPMOST;
      SetWindowLongW(hwnd, GWL_EXSTYLE, GetWindowLongW(hwnd, GWL_EXSTYLE) | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE | band);
      return 0;
    }
    // Clicks neither activate the tip nor land on it: HTTRANSPARENT passes them to the window
    // below.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_NCHITTEST: return HTTRANSPARENT;
    case TTM_ADDTOOLW:
    case TTM_SETTOOLINFOW: {
      // Adding a tool that exists updates it in place; setting info on an unknown tool fails with
      // 0.
      if (!info) return FALSE;
      Tool* tool = Find(info);
      if (!tool) {
        if (message == TTM_SETTOOLINFOW) return 0;
        tools_.push_back(Tool{});
        tool = &tools_.back();
        shown_ = nullptr;
      }
      tool->flags = info->uFlags;
      tool->hwnd = info->hwnd;
      tool->id = info->uId;
      tool->rect = info->rect;
      // A null or callback text is kept as empty; otherwise the text is copied into the tool.
      tool->text = (info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKW) ? info->lpszText : L"";
      return TRUE;
    }
    case TTM_UPDATETIPTEXTW:
      if (Tool* tool = Find(info)) tool->text = info->lpszText && info->lpszText != LPSTR_TEXTCALLBACKW ? info->lpszText : L"";
      return 0;
    case TTM_DELTOOLW:
      tools_.erase(std::remove_if(tools_.begin(), tools_.end(),
                                  [info](const Tool& t) { return info && t.hwnd == info->hwnd && t.id == info->uId; }),
                   tools_.end());
      shown_ = nullptr;
      return 0;
    case TTM_GETTOOLCOUNT: return LRESULT(tools_.size());
    case TTM_SETMAXTIPWIDTH: {
      const int old = maxWidth_;
      // A width of 0 or less means one unwrapped line in both Show and Paint.
      maxWidth_ = int(lParam);
      return old;
    }
    case TTM_GETMAXTIPWIDTH: return maxWidth_;
    case TTM_SETDELAYTIME:
      // Initial and automatic both set the initial delay from the low word read as signed, so a
      // low word of 0xFFFF gives -1 and the default again.
      if (wParam == TTDT_INITIAL || wParam == TTDT_AUTOMATIC) initialDelay_ = short(LOWORD(lParam));
      return 0;
    case TTM_GETDELAYTIME:
      // Until a delay is set the initial one is the double-click time; autopop is ten times it and
      // any other a fifth, so 500 ms gives 5000 and 100.
      if (wParam == TTDT_INITIAL) return initialDelay_ >= 0 ? initialDelay_ : LRESULT(GetDoubleClickTime());
      if (wParam == TTDT_AUTOPOP) return LRESULT(GetDoubleClickTime()) * 10;
      return GetDoubleClickTime() / 5;
    case TTM_TRACKACTIVATE:
      // Only a known tool is shown; deactivating or naming an unknown tool hides the tip.
      if (wParam && Find(info)) {
        Show(hwnd, *Find(info));
      } else {
        ShowWindow(hwnd, SW_HIDE);
      }
      return 0;
    case TTM_POP:
      ShowWindow(hwnd, SW_HIDE);
      return 0;
    case WM_PAINT:
      Paint(hwnd);
      return 0;
    // Erasing is skipped since Paint fills the whole client area.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(hwnd, message, wParam, lParam);
  }
}

void TooltipWindow::Show(HWND hwnd, const Tool& tool) {
  shownText_ = tool.text;
  HDC hdc = GetDC(hwnd);
  SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
  // With no maximum width the box is 10000 wide and the text one line; with one, the text wraps
  // within it.
  RECT box{0, 0, maxWidth_ > 0 ? maxWidth_ : 10000, 0};
  UINT format = DT_CALCRECT | DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE);
  DrawTextW(hdc, shownText_.c_str(), int(shownText_.size()), &box, format);
  ReleaseDC(hwnd, hdc);
  POINT at;
  GetCursorPos(&at);
  // The window is the text box plus padding on each side: text 120 by 13 gives 128 by 21.
  const int width = box.right + 2 * kPadding;
  const int height = box.bottom + 2 * kPadding;
  // Below and right of the pointer, but on its monitor: near the right edge it moves
  // left, near the bottom it goes above the pointer, so its text is never cut.
  MONITORINFO monitor = {};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromPoint(at, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& screen = monitor.rcMonitor;
  // The pointer's x, pulled left so the right edge stays on the monitor, but never left of its
  // left edge.
  int x = std::max(static_cast<int>(screen.left), std::min(static_cast<int>(at.x), static_cast<int>(screen.right) - width));
  int y = at.y + kOffsetBelowPointer;
  // Above the pointer means the tip's bottom at the pointer's y, clamped to the monitor's top.
  if (y + height > screen.bottom) y = std::max(static_cast<int>(screen.top), static_cast<int>(at.y) - height);
  UINT flags = SWP_NOACTIVATE | SWP_SHOWWINDOW;
  const HWND after = PlaceAfter(hwnd);
  // When the tip already sits where it should, its z-order is left alone rather than inserting it
  // after itself.
  if (after == hwnd) flags |= SWP_NOZORDER;
  SetWindowPos(hwnd, after, x, y, width, height, flags);
  // Repainted even when the size did not change, since the text may have.
  InvalidateRect(hwnd, nullptr, FALSE);
}

// The tip shows just above its owner, the window under the pointer: a window above the
// owner (a topmost one that came after it, say) stays above its tip too. The window to
// insert after; the tip itself when it is there already.
HWND TooltipWindow::PlaceAfter(HWND hwnd) {
  const HWND owner = GetWindow(hwnd, GW_OWNER);
  // An unowned tip goes among the topmost windows, as WM_CREATE made it.
  if (!owner) return HWND_TOPMOST;
  // Inserting after the window just above the owner puts the tip directly over the owner; with
  // none above, the owner is on top and so is the tip.
  const HWND above = GetWindow(owner, GW_HWNDPREV);
  return above ? above : HWND_TOP;
}

void TooltipWindow::Paint(HWND hwnd) {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd, &ps);
  if (hdc) {
    RECT client;
    GetClientRect(hwnd, &client);
    // The background and frame are fixed colours, not the system's; the text is inset by the
    // padding with the font and wrap rule Show measured with.
    HBRUSH background = CreateSolidBrush(RGB(255, 255, 225));
    FillRect(hdc, &client, background);
    DeleteObject(background);
    HBRUSH frame = CreateSolidBrush(RGB(118, 118, 118));
    FrameRect(hdc, &client, frame);
    DeleteObject(frame);
    SelectObject(hdc, GetStockObject(DEFAULT_GUI_FONT));
    SetBkMode(hdc, TRANSPARENT);
    SetTextColor(hdc, RGB(0, 0, 0));
    RECT text{client.left + kPadding, client.top + kPadding, client.right - kPadding, client.bottom - kPadding};
    DrawTextW(hdc, shownText_.c_str(), int(shownText_.size()), &text,
              DT_NOPREFIX | (maxWidth_ > 0 ? DT_WORDBREAK : DT_SINGLELINE));
  }
  // EndPaint runs even when BeginPaint gave no device context.
  EndPaint(hwnd, &ps);
}

}  // namespace platform::user
