/*
 * Runs each SysDateTimePick32 window. Proc finds the window's DatePickerWindow in a shared map,
 * and Handle turns its messages into changes to one SYSTEMTIME. Keys, digits and clicks go through
 * SelectField, Step and SetField, and each of these repaints. typed_ holds the digits of an entry
 * still in progress. The month calendar is a separate popup created on demand and found through
 * Calendar. OnPaint measures the fields again with FieldRect on every paint.
 */
#include "platform/user/controls/DatePickerWindow.h"

#include <algorithm>

#include "platform/base/time/Clock.h"
#include "platform/base/text/WideFormat.h"
#include "platform/base/time/CivilCalendar.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/controls/CommCtrl.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

const int kTextMargin = 3;
const int kButtonWidth = 16;

// A notification the framework host sends back to the child it came from.
const UINT kReflectedNotify = WM_NOTIFY + 0x2000;

// Where each field starts in "YYYY-MM-DD" and how many digits it has.
const size_t kFieldStart[] = {0, 5, 8};
const size_t kFieldDigits[] = {4, 2, 2};

bool IsDigit(wchar_t ch) { return ch >= L'0' && ch <= L'9'; }

}  // namespace

// Created on first use and never deleted, so it stays usable while static objects are being
// destroyed.
WindowStateMap<DatePickerWindow>& DatePickerWindow::States() {
  static auto* states = new WindowStateMap<DatePickerWindow>;
  return *states;
}

DatePickerWindow::DatePickerWindow(HWND hwnd) : hwnd_(hwnd) { GetLocalTime(&date_); }

LRESULT CALLBACK DatePickerWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return States().Dispatch(hwnd, message, wParam, lParam, &DatePickerWindow::Handle);
}

LRESULT DatePickerWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_DESTROY:
      // The calendar belongs to the picker's top-level window; it goes with the picker.
      if (HWND calendar = Calendar()) SendMessageW(calendar, WM_CANCELMODE, 0, 0);
      return 0;
    case WM_SETFONT:
      font_ = reinterpret_cast<HFONT>(wParam);
      // LOWORD(lParam) is WM_SETFONT's redraw flag; without it, the new font shows only at the
      // next paint.
      if (LOWORD(lParam)) InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_GETFONT: return LRESULT(font_);
    case DTM_SETSYSTEMTIME: return OnSetDate(wParam, reinterpret_cast<const SYSTEMTIME*>(lParam));
    case DTM_GETSYSTEMTIME: return OnGetDate(reinterpret_cast<SYSTEMTIME*>(lParam));
    case DTM_GETMONTHCAL: return LRESULT(Calendar());
    case DTM_SETMCCOLOR: return SetCalendarColour(wParam, COLORREF(lParam));
    case DTM_GETMCCOLOR:
      // An index past MCSC_TRAILINGTEXT answers CLR_INVALID, and so does any colour never set.
      return wParam <= MCSC_TRAILINGTEXT ? LRESULT(calendarColours_[wParam]) : LRESULT(CLR_INVALID);
    case WM_KEYDOWN: OnKeyDown(UINT(wParam)); return 0;
    case WM_SYSKEYDOWN:
      if (wParam == VK_DOWN) {
        OpenCalendar();
        return 0;
      }
      return DefWindowProcW(hwnd_, message, wParam, lParam);
    case WM_CHAR: OnChar(wchar_t(wParam)); return 0;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK: OnButtonDown(GET_X_LPARAM(lParam)); return 0;
    // Gaining or losing focus drops a half-typed entry and repaints, because the selected field is
    // highlighted only while the picker has focus.
    case WM_SETFOCUS:
    case WM_KILLFOCUS:
      typed_.clear();
      InvalidateRect(hwnd_, nullptr, FALSE);
      return 0;
    case WM_NOTIFY:
    case kReflectedNotify: return 0;
    case WM_PAINT: OnPaint(); return 0;
    // OnPaint fills the whole client area itself, so the erase step is skipped.
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

LRESULT DatePickerWindow::OnSetDate(WPARAM flag, const SYSTEMTIME* date) {
  // Only GDT_VALID with a valid date is accepted. The day of the week is computed again rather
  // than taken from the caller.
  if (flag != GDT_VALID || !date || !CivilCalendar::IsValid(*date)) return FALSE;
  date_ = *date;
  date_.wDayOfWeek = WORD(CivilCalendar::DayOfWeek(date_.wYear, date_.wMonth, date_.wDay));
  typed_.clear();
  InvalidateRect(hwnd_, nullptr, FALSE);
  return TRUE;
}

LRESULT DatePickerWindow::OnGetDate(SYSTEMTIME* date) const {
  if (!date) return GDT_ERROR;
  *date = date_;
  return GDT_VALID;
}

void DatePickerWindow::OnKeyDown(UINT vk) {
  switch (vk) {
    case VK_LEFT: SelectField(std::max(field_ - 1, int(kYear))); return;
    case VK_RIGHT: SelectField(std::min(field_ + 1, int(kDay))); return;
    case VK_UP: Step(1); return;
    case VK_DOWN: Step(-1); return;
    case VK_F4: OpenCalendar(); return;
    default: return;
  }
}

// Digits build up in typed_, and the value is stored whenever it is in range. In the month field,
// typing 1 stores January but does not move on, because a 0, 1 or 2 could still follow; a 2 after
// it makes 12 and moves to the day. A first digit of 3 completes at once, since 30 is more than
// 12. In a 28-day month, typing 2 then 9 in the day field stores 2, then leaves it at 2, because
// 29 is out of range and the entry ends.
void DatePickerWindow::OnChar(wchar_t ch) {
  if (!IsDigit(ch)) return;
  typed_ += ch;
  // typed_ holds only digits, at most four before an entry completes, so stoi stays small.
  const int value = std::stoi(typed_);
  const int limit = field_ == kYear ? CivilCalendar::kMaxYear
                    : field_ == kMonth ? 12
                                       : CivilCalendar::DaysInMonth(date_.wYear, date_.wMonth);
  const int least = field_ == kYear ? CivilCalendar::kMinYear : 1;
  // A field is complete when it has all its digits or no further digit could fit.
  const bool complete = typed_.size() >= kFieldDigits[field_] || value * 10 > limit;
  if (value >= least && value <= limit) SetField(field_, value);
  if (!complete) return;
  typed_.clear();
  if (field_ < kDay) SelectField(field_ + 1);
}

void DatePickerWindow::OnButtonDown(int x) {
  // Setting focus runs the focus messages, which may destroy the window, so the window is checked
  // before going on.
  if (GetFocus() != hwnd_) SetFocus(hwnd_);
  if (!IsWindow(hwnd_)) return;
  const RECT button = ButtonRect();
  if (x >= button.left) {
    OpenCalendar();
    return;
  }
  // A click up to kTextMargin past a field's right edge selects that field; a click further right
  // but short of the button selects the day.
  for (int field = kYear; field < kFieldCount; ++field) {
    const RECT r = FieldRect(field);
    if (x < r.right + kTextMargin) {
      SelectField(field);
      return;
    }
  }
  SelectField(kDay);
}

void DatePickerWindow::SelectField(int field) {
  typed_.clear();
  if (field == field_) return;
  field_ = field;
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void DatePickerWindow::Step(int delta) {
  typed_.clear();
  switch (field_) {
    case kYear:
      // The year does not wrap; it stops at the calendar's limits.
      SetField(kYear, std::clamp(date_.wYear + delta, CivilCalendar::kMinYear, CivilCalendar::kMaxYear));
      return;
    // The month and day wrap. Adding the range length before % keeps the left side non-negative,
    // so month 1 with -1 gives (0-1+12)%12+1 = 12, and day 31 of a 31-day month with +1 gives 1.
    case kMonth: SetField(kMonth, (date_.wMonth - 1 + delta + 12) % 12 + 1); return;
    default: {
      const int days = CivilCalendar::DaysInMonth(date_.wYear, date_.wMonth);
      SetField(kDay, (date_.wDay - 1 + delta + days) % days + 1);
      return;
    }
  }
}

void DatePickerWindow::SetField(int field, int value) {
  if (field == kYear) date_.wYear = WORD(value);
  if (field == kMonth) date_.wMonth = WORD(value);
  if (field == kDay) date_.wDay = WORD(value);
  // After any field changes, the day is cut to the month's length, so moving 31 January to
  // February of a common year gives 28 February.
  date_.wDay = WORD(std::min<int>(date_.wDay, CivilCalendar::DaysInMonth(date_.wYear, date_.wMonth)));
  date_.wDayOfWeek = WORD(CivilCalendar::DayOfWeek(date_.wYear, date_.wMonth, date_.wDay));
  InvalidateRect(hwnd_, nullptr, FALSE);
}

// calendar_ is not cleared when the calendar goes away, so IsWindow decides whether it is still
// open.
HWND DatePickerWindow::Calendar() const { return IsWindow(calendar_) ? calendar_ : nullptr; }

void DatePickerWindow::OpenCalendar() {
  if (Calendar()) return;
  typed_.clear();
  // The calendar finds its picker as the window it was created for, and places itself.
  calendar_ = CreateWindowExW(WS_EX_TOOLWINDOW, MONTHCAL_CLASSW, L"", WS_POPUP, 0, 0, 0, 0, hwnd_, nullptr,
                              nullptr, nullptr);
  if (!calendar_) return;
  ShowWindow(calendar_, SW_SHOWNOACTIVATE);
  SetFocus(calendar_);
  // Like a drop-down it sees every press, to close on one outside it.
  if (Calendar()) SetCapture(calendar_);
  InvalidateRect(hwnd_, nullptr, FALSE);  // no field is selected while the calendar is open
}

// Kept for each calendar the picker drops down, and given to the one open now.
LRESULT DatePickerWindow::SetCalendarColour(WPARAM index, COLORREF colour) {
  if (index > MCSC_TRAILINGTEXT) return LRESULT(CLR_INVALID);
  const COLORREF previous = calendarColours_[index];
  calendarColours_[index] = colour;
  if (HWND open = Calendar()) SendMessageW(open, MCM_SETCOLOR, index, LPARAM(colour));
  return LRESULT(previous);
}

HFONT DatePickerWindow::Font() const {
  // Without WM_SETFONT, the stock GUI font is used for both measuring and drawing.
  return font_ ? font_ : reinterpret_cast<HFONT>(GetStockObject(DEFAULT_GUI_FONT));
}

std::wstring DatePickerWindow::Shown() const {
  wchar_t text[16];
  swprintf_s(text, 16, L"%04d-%02d-%02d", date_.wYear, date_.wMonth, date_.wDay);
  return text;
}

RECT DatePickerWindow::FieldRect(int field) const {
  const std::wstring shown = Shown();
  // Measures on a screen-compatible memory DC with the picker's font. A field spans from the width
  // of the text before it to the width through its last digit, both offset by kTextMargin. For the
  // month, that is from the width of the first five characters to the width of the first seven.
  HDC hdc = CreateCompatibleDC(nullptr);
  SelectObject(hdc, Font());
  SIZE before{}, through{};
  GetTextExtentPoint32W(hdc, shown.c_str(), int(kFieldStart[field]), &before);
  GetTextExtentPoint32W(hdc, shown.c_str(), int(kFieldStart[field] + kFieldDigits[field]), &through);
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  DeleteDC(hdc);
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The text is centred vertically; a client area shorter than the font gives a negative top.
  const int top = (client.bottom - metrics.tmHeight) / 2;
  return RECT{kTextMargin + before.cx, top, kTextMargin + through.cx, top + metrics.tmHeight};
}

RECT DatePickerWindow::ButtonRect() const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  // The button is the rightmost kButtonWidth of the client area, starting at 0 when the window is
  // narrower than that.
  return RECT{std::max<LONG>(client.right - kButtonWidth, 0), 0, client.right, client.bottom};
}

void DatePickerWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  const bool enabled = IsWindowEnabled(hwnd_) != FALSE;
  // The fields are an edit to the parent, which may give them its own face and text
  // colour as it does an edit's; its answer leaves its text colour on the context.
  SetTextColor(hdc, GetSysColor(COLOR_WINDOWTEXT));
  const HWND parent = GetParent(hwnd_);
  const UINT request = enabled ? WM_CTLCOLOREDIT : WM_CTLCOLORSTATIC;
  const HBRUSH answered =
      IsWindow(parent) ? reinterpret_cast<HBRUSH>(SendMessageW(parent, request, WPARAM(hdc), LPARAM(hwnd_)))
                       : nullptr;
  // The parent's answer may have destroyed the picker, and then only EndPaint is left to do.
  if (!IsWindow(hwnd_)) {
    EndPaint(hwnd_, &ps);
    return;
  }
  // A null brush from the parent, or no parent at all, means system colours throughout.
  const Colours colours = answered ? ParentColours(answered, GetTextColor(hdc), enabled) : SystemColours(enabled);
  HBRUSH frame = CreateSolidBrush(colours.frame);
  FillRect(hdc, &client, colours.face);
  FrameRect(hdc, &client, frame);
  SelectObject(hdc, Font());
  SetBkMode(hdc, TRANSPARENT);
  SetTextColor(hdc, colours.text);
  const std::wstring shown = Shown();
  const RECT first = FieldRect(kYear);
  TextOutW(hdc, kTextMargin, first.top, shown.c_str(), int(shown.size()));
  // The selected field's digits are drawn again over a highlight only while the picker is focused
  // and no calendar is open.
  if (GetFocus() == hwnd_ && !Calendar()) {
    const RECT selected = FieldRect(field_);
    FillRect(hdc, &selected, GetSysColorBrush(COLOR_HIGHLIGHT));
    SetTextColor(hdc, GetSysColor(COLOR_HIGHLIGHTTEXT));
    TextOutW(hdc, selected.left, selected.top, shown.c_str() + kFieldStart[field_], int(kFieldDigits[field_]));
  }
  RECT button = ButtonRect();
  FillRect(hdc, &button, colours.buttonFace);
  FrameRect(hdc, &button, frame);
  // A small arrow pointing down, drawn a line at a time.
  const int cx = (button.left + button.right) / 2, cy = (button.top + button.bottom) / 2 - 1;
  HPEN pen = CreatePen(PS_SOLID, 1, colours.arrow);
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  // LineTo leaves out its end point, so the rows are 7, 5 and 3 pixels wide, each centred on cx.
  for (int row = 0; row < 3; ++row) {
    MoveToEx(hdc, cx - 3 + row, cy + row, nullptr);
    LineTo(hdc, cx + 4 - row, cy + row);
  }
  // The pen is unselected before it is deleted. The frame brush is made on each paint and deleted
  // here, while the face brushes, from the system or the parent, are left alone.
  SelectObject(hdc, oldPen);
  DeleteObject(pen);
  DeleteObject(frame);
  EndPaint(hwnd_, &ps);
}

DatePickerWindow::Colours DatePickerWindow::SystemColours(bool enabled) {
  Colours colours;
  colours.face = GetSysColorBrush(COLOR_WINDOW);
  colours.buttonFace = GetSysColorBrush(COLOR_BTNFACE);
  colours.frame = GetSysColor(COLOR_BTNSHADOW);
  colours.text = GetSysColor(enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  colours.arrow = GetSysColor(enabled ? COLOR_BTNTEXT : COLOR_GRAYTEXT);
  return colours;
}

// The parent's face runs under the drop button too, and its text colour draws the
// frame and the arrow, so no system grey is left beside its colours.
DatePickerWindow::Colours DatePickerWindow::ParentColours(HBRUSH face, COLORREF text, bool enabled) {
  Colours colours;
  colours.face = face;
  colours.buttonFace = face;
  colours.text = enabled ? text : GetSysColor(COLOR_GRAYTEXT);
  colours.arrow = colours.text;
  colours.frame = colours.text;
  return colours;
}

}  // namespace platform::user
