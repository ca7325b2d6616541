/*
 * Runs a pop-up month grid for the date-picker window that created it, named as hwndParent. On
 * creation it reads the picker's date, font and colours, sizes itself from font metrics, and
 * places itself below the picker, or above it when the monitor's work area has no room below.
 * Presses go through HitAt: the title arrows change the month shown, and a day is sent to the
 * picker as DTM_SETSYSTEMTIME followed by an MCN_SELECT notification. Escape, a press outside,
 * loss of focus or capture, and WM_CANCELMODE each close it. closing_ is set before any close, so
 * the focus and capture messages that destruction causes do not start a second one.
 */
#include "platform/user/controls/MonthCalendarWindow.h"

#include <algorithm>
#include <cstddef>

#include "platform/base/time/Clock.h"
#include "platform/base/text/WideFormat.h"
#include "platform/base/time/CivilCalendar.h"
#include "platform/gdi/Gdi.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/Input.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Monitor.h"
#include "platform/user/window/Paint.h"
#include "platform/user/window/WindowPos.h"

namespace platform::user {
namespace {

const int kMargin = 4;
const int kWeeks = 6;
const int kDaysPerWeek = 7;
// Column 0 is the first day of the week that FirstShown steps back to.
const wchar_t* const kWeekdayNames[kDaysPerWeek] = {L"一", L"二", L"三", L"四", L"五", L"六", L"日"};
const COLORREF kTodayFrame = RGB(220, 0, 0);

bool SameDay(const SYSTEMTIME& a, const SYSTEMTIME& b) {
  return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay;
}

void FillSolid(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FillRect(hdc, &r, brush);
  DeleteObject(brush);
}

void FrameSolid(HDC hdc, const RECT& r, COLORREF colour) {
  HBRUSH brush = CreateSolidBrush(colour);
  FrameRect(hdc, &r, brush);
  DeleteObject(brush);
}

bool Inside(const RECT& r, POINT p) { return p.x >= r.left && p.x < r.right && p.y >= r.top && p.y < r.bottom; }

}  // namespace

WindowStateMap<MonthCalendarWindow>& MonthCalendarWindow::States() {
  static auto* states = new WindowStateMap<MonthCalendarWindow>;
  return *states;
}

MonthCalendarWindow::MonthCalendarWindow(HWND hwnd) : hwnd_(hwnd) {
  // Today is read once at creation and is used only to frame its cell.
  GetLocalTime(&today_);
  selected_ = month_ = today_;
}

LRESULT CALLBACK MonthCalendarWindow::Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  return States().Dispatch(hwnd, message, wParam, lParam, &MonthCalendarWindow::Handle);
}

LRESULT MonthCalendarWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case WM_CREATE:
      OnCreate(reinterpret_cast<const CREATESTRUCTW*>(lParam)->hwndParent);
      return 0;
    // Destruction still brings focus and capture messages, and the flag keeps them from calling
    // Close again.
    case WM_DESTROY: closing_ = true; return 0;
    case MCM_HITTEST: return OnHitTest(reinterpret_cast<MCHITTESTINFO*>(lParam));
    case MCM_SETCOLOR: return OnSetColour(wParam, COLORREF(lParam));
    // Only indices MCSC_BACKGROUND through MCSC_TRAILINGTEXT are stored; any other index answers
    // CLR_INVALID.
    case MCM_GETCOLOR: return wParam <= MCSC_TRAILINGTEXT ? LRESULT(colours_[wParam]) : LRESULT(CLR_INVALID);
    // Presses do not activate the pop-up, so the window that owns the picker stays active.
    case WM_MOUSEACTIVATE: return MA_NOACTIVATE;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
      if (!closing_) OnPress(POINT{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)});
      return 0;
    case WM_KEYDOWN:
      if (wParam == VK_ESCAPE && !closing_) Close(true);
      return 0;
    case WM_KILLFOCUS:
      if (!closing_) OnFocusLost(reinterpret_cast<HWND>(wParam));
      return 0;
    case WM_CAPTURECHANGED:
      // Capture moving to another window closes without returning the focus; capture moving to
      // this window is ignored.
      if (!closing_ && HWND(lParam) != hwnd_) Close(false);
      return 0;
    case WM_CANCELMODE:
      if (!closing_) Close(false);
      return 0;
    case WM_PAINT: OnPaint(); return 0;
    case WM_ERASEBKGND: return 1;
    default: return DefWindowProcW(hwnd_, message, wParam, lParam);
  }
}

void MonthCalendarWindow::OnCreate(HWND picker) {
  picker_ = picker;
  if (IsWindow(picker_)) {
    SYSTEMTIME date{};
    // Only a date the picker reports as set, and one that is a valid civil date, replaces today as
    // the selection and the month shown.
    if (SendMessageW(picker_, DTM_GETSYSTEMTIME, 0, LPARAM(&date)) == GDT_VALID && CivilCalendar::IsValid(date)) {
      selected_ = month_ = date;
    }
    font_ = reinterpret_cast<HFONT>(SendMessageW(picker_, WM_GETFONT, 0, 0));
    for (int index = MCSC_BACKGROUND; index <= MCSC_TRAILINGTEXT; ++index) {
      // An entry left at CLR_INVALID makes Colour fall back to a system colour.
      colours_[index] = COLORREF(SendMessageW(picker_, DTM_GETMCCOLOR, WPARAM(index), 0));
    }
  }
  Measure();
  Place();
}

void MonthCalendarWindow::Measure() {
  HDC hdc = CreateCompatibleDC(nullptr);
  SelectObject(hdc, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  TEXTMETRICW metrics{};
  GetTextMetricsW(hdc, &metrics);
  SIZE digits{}, name{};
  GetTextExtentPoint32W(hdc, L"00", 2, &digits);
  GetTextExtentPoint32W(hdc, kWeekdayNames[0], 1, &name);
  DeleteDC(hdc);
  // A cell fits the wider of two digits and a weekday name, plus 12 pixels. For example, 14 and 12
  // give 26.
  cellWidth_ = std::max(digits.cx, name.cx) + 12;
  cellHeight_ = metrics.tmHeight + 6;
  titleHeight_ = metrics.tmHeight + 10;
}

void MonthCalendarWindow::Place() {
  // The height counts the title, the weekday-name row and six week rows. For example, cells of 26
  // by 19 with a title of 23 give a window of 8 + 182 = 190 by 8 + 23 + 133 = 164.
  const int width = 2 * kMargin + kDaysPerWeek * cellWidth_;
  const int height = 2 * kMargin + titleHeight_ + (kWeeks + 1) * cellHeight_;
  RECT picker{};
  GetWindowRect(picker_, &picker);
  MONITORINFO monitor{};
  monitor.cbSize = sizeof(monitor);
  GetMonitorInfoW(MonitorFromWindow(picker_, MONITOR_DEFAULTTONEAREST), &monitor);
  const RECT& work = monitor.rcWork;
  int y = picker.bottom;
  // Flips above the picker when the bottom would pass the work area. x is clamped so the right
  // edge stays inside, and the left edge wins when the work area is narrower than the window.
  if (y + height > work.bottom) y = picker.top - height;
  const int x = std::max<int>(work.left, std::min<int>(picker.left, work.right - width));
  SetWindowPos(hwnd_, HWND_TOP, x, y, width, height, SWP_NOACTIVATE);
}

SYSTEMTIME MonthCalendarWindow::FirstShown() const {
  SYSTEMTIME first = month_;
  first.wDay = 1;
  // Steps back to the start of the week that holds day 1. For example, a sinceMonday of 2 starts
  // the grid two days before the first of the month.
  const int sinceMonday = (CivilCalendar::DayOfWeek(first.wYear, first.wMonth, 1) + 6) % kDaysPerWeek;
  return CivilCalendar::AddDays(first, -sinceMonday);
}

UINT MonthCalendarWindow::HitAt(POINT at, SYSTEMTIME* date) const {
  RECT client{};
  GetClientRect(hwnd_, &client);
  if (!Inside(client, at)) return MCHT_NOWHERE;
  const int titleBottom = kMargin + titleHeight_;
  if (at.y < titleBottom) {
    // Each arrow button is a square titleHeight_ wide at one end of the title.
    if (at.x < kMargin + titleHeight_) return MCHT_TITLEBTNPREV;
    if (at.x >= client.right - kMargin - titleHeight_) return MCHT_TITLEBTNNEXT;
    return MCHT_TITLEBK;
  }
  // The max with 1 avoids a division by zero while the cells have no size.
  const int column = (at.x - kMargin) / std::max(cellWidth_, 1);
  const int row = (at.y - titleBottom) / std::max(cellHeight_, 1);
  if (at.x < kMargin || column >= kDaysPerWeek || row > kWeeks) return MCHT_CALENDARBK;
  // Row 0 is the weekday names; date rows are 1 to 6.
  if (row == 0) return MCHT_CALENDARDAY;
  // Row 1, column 0 is FirstShown. For example, row 2, column 3 is FirstShown plus 10 days.
  const SYSTEMTIME day = CivilCalendar::AddDays(FirstShown(), (row - 1) * kDaysPerWeek + column);
  if (date) *date = day;
  if (day.wMonth == month_.wMonth) return MCHT_CALENDARDATE;
  // Months are compared as year * 12 + month, so month 12 of year Y (Y*12+12) sorts just before
  // month 1 of Y+1 (Y*12+13).
  const bool before = day.wYear * 12 + day.wMonth < month_.wYear * 12 + month_.wMonth;
  return before ? MCHT_CALENDARDATEPREV : MCHT_CALENDARDATENEXT;
}

LRESULT MonthCalendarWindow::OnHitTest(MCHITTESTINFO* info) const {
  // cbSize must reach at least through uHit. st is filled only when the structure also covers it,
  // so the smaller structure size still works.
  const size_t covers = offsetof(MCHITTESTINFO, uHit) + sizeof(info->uHit);
  if (!info || info->cbSize < covers) return -1;
  SYSTEMTIME date{};
  info->uHit = HitAt(info->pt, &date);
  if (info->cbSize >= offsetof(MCHITTESTINFO, st) + sizeof(info->st)) info->st = date;
  return LRESULT(info->uHit);
}

void MonthCalendarWindow::OnPress(POINT at) {
  SYSTEMTIME date{};
  const UINT hit = HitAt(at, &date);
  if (hit == MCHT_NOWHERE) {
    Close(true);  // a press outside ends it, as a drop-down's does, and goes no further
    return;
  }
  if (hit == MCHT_TITLEBTNPREV) ShowMonth(-1);
  if (hit == MCHT_TITLEBTNNEXT) ShowMonth(1);
  // MCHT_CALENDARDATEPREV and MCHT_CALENDARDATENEXT contain the MCHT_CALENDARDATE bits, so
  // trailing days of the next and previous months can be picked too.
  if ((hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE) PickDay(date);
}

void MonthCalendarWindow::ShowMonth(int months) {
  month_ = CivilCalendar::AddMonths(month_, months);
  InvalidateRect(hwnd_, nullptr, FALSE);
}

void MonthCalendarWindow::PickDay(const SYSTEMTIME& date) {
  // From here on the focus moving back to the picker is the calendar's own doing.
  closing_ = true;
  // Keeps the time fields of the previous selection and replaces only the date fields.
  SYSTEMTIME picked = selected_;
  picked.wYear = date.wYear;
  picked.wMonth = date.wMonth;
  picked.wDay = date.wDay;
  picked.wDayOfWeek = date.wDayOfWeek;
  // The picker's handling of the messages may destroy this window, so the handle is copied and
  // checked before closing.
  const HWND self = hwnd_;
  SendMessageW(picker_, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&picked));
  NMSELCHANGE notice{};
  notice.nmhdr.hwndFrom = self;
  notice.nmhdr.idFrom = UINT_PTR(GetDlgCtrlID(self));
  notice.nmhdr.code = MCN_SELECT;
  notice.stSelStart = notice.stSelEnd = picked;
  SendMessageW(picker_, WM_NOTIFY, notice.nmhdr.idFrom, LPARAM(&notice));
  if (IsWindow(self)) Close(true);
}

void MonthCalendarWindow::OnFocusLost(HWND gainer) {
  const HWND picker = picker_;
  // Close destroys the window, which is why the picker handle was copied before the call.
  Close(false);
  // The picker lost the focus to the calendar and never heard of it; the focus now
  // leaves both, and the picker's own rule for losing it applies.
  if (gainer != picker && IsWindow(picker)) SendMessageW(picker, WM_KILLFOCUS, WPARAM(gainer), 0);
}

void MonthCalendarWindow::Close(bool giveFocusBack) {
  closing_ = true;
  const HWND self = hwnd_;
  // Capture is released before destruction.
  if (GetCapture() == self) ReleaseCapture();
  if (giveFocusBack && IsWindow(picker_)) SetFocus(picker_);
  DestroyWindow(self);
}

void MonthCalendarWindow::OnPaint() {
  PAINTSTRUCT ps;
  HDC hdc = BeginPaint(hwnd_, &ps);
  if (!hdc) return;
  RECT client{};
  GetClientRect(hwnd_, &client);
  FillSolid(hdc, client, Colour(MCSC_BACKGROUND, COLOR_WINDOW));
  FrameSolid(hdc, client, Colour(MCSC_TITLEBK, COLOR_BTNSHADOW));
  SelectObject(hdc, font_ ? HGDIOBJ(font_) : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(hdc, TRANSPARENT);

  RECT title{kMargin, kMargin, client.right - kMargin, kMargin + titleHeight_};
  FillSolid(hdc, title, Colour(MCSC_TITLEBK, COLOR_BTNFACE));
  wchar_t caption[32];
  swprintf_s(caption, 32, L"%d年%d月", month_.wYear, month_.wMonth);
  SetTextColor(hdc, Colour(MCSC_TITLETEXT, COLOR_WINDOWTEXT));
  DrawTextW(hdc, caption, -1, &title, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  // The two arrows, each a triangle drawn a line at a time.
  HPEN pen = CreatePen(PS_SOLID, 1, Colour(MCSC_TITLETEXT, COLOR_BTNTEXT));
  HGDIOBJ oldPen = SelectObject(hdc, pen);
  const int cy = (title.top + title.bottom) / 2;
  const int prevX = title.left + titleHeight_ / 2 - 2, nextX = title.right - titleHeight_ / 2 + 2;
  for (int i = 0; i < 5; ++i) {
    MoveToEx(hdc, prevX + i, cy - i, nullptr);
    LineTo(hdc, prevX + i, cy + i + 1);
    MoveToEx(hdc, nextX - i, cy - i, nullptr);
    LineTo(hdc, nextX - i, cy + i + 1);
  }
  SelectObject(hdc, oldPen);
  DeleteObject(pen);

  const int gridTop = kMargin + titleHeight_;
  RECT month{kMargin, gridTop, client.right - kMargin, client.bottom - kMargin};
  // The month area gets its own background only when that colour is set.
  if (colours_[MCSC_MONTHBK] != CLR_INVALID) FillSolid(hdc, month, colours_[MCSC_MONTHBK]);
  // Weekday names are drawn in the trailing-text colour.
  SetTextColor(hdc, Colour(MCSC_TRAILINGTEXT, COLOR_GRAYTEXT));
  for (int column = 0; column < kDaysPerWeek; ++column) {
    RECT cell{kMargin + column * cellWidth_, gridTop, kMargin + (column + 1) * cellWidth_, gridTop + cellHeight_};
    DrawTextW(hdc, kWeekdayNames[column], -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  HBRUSH todayFrame = CreateSolidBrush(kTodayFrame);
  SYSTEMTIME day = FirstShown();
  // Draws 42 cells, one day each, starting at FirstShown.
  for (int index = 0; index < kWeeks * kDaysPerWeek; ++index, day = CivilCalendar::AddDays(day, 1)) {
    const int column = index % kDaysPerWeek, row = index / kDaysPerWeek + 1;
    RECT cell{kMargin + column * cellWidth_, gridTop + row * cellHeight_, kMargin + (column + 1) * cellWidth_,
              gridTop + (row + 1) * cellHeight_};
    const bool picked = SameDay(day, selected_);
    if (picked) FillSolid(hdc, cell, Colour(MCSC_TITLEBK, COLOR_HIGHLIGHT));
    // Today's red frame goes over the selection fill, so a selected today shows both.
    if (SameDay(day, today_)) FrameRect(hdc, &cell, todayFrame);
    const bool inMonth = day.wMonth == month_.wMonth;
    SetTextColor(hdc, picked    ? Colour(MCSC_TITLETEXT, COLOR_HIGHLIGHTTEXT)
                      : inMonth ? Colour(MCSC_TEXT, COLOR_WINDOWTEXT)
                                : Colour(MCSC_TRAILINGTEXT, COLOR_GRAYTEXT));
    wchar_t number[4];
    swprintf_s(number, 4, L"%d", day.wDay);
    DrawTextW(hdc, number, -1, &cell, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  }
  DeleteObject(todayFrame);
  EndPaint(hwnd_, &ps);
}

LRESULT MonthCalendarWindow::OnSetColour(WPARAM index, COLORREF colour) {
  // An index out of range answers CLR_INVALID. Otherwise the colour is stored, the window is
  // repainted, and the previous colour is returned.
  if (index > MCSC_TRAILINGTEXT) return LRESULT(CLR_INVALID);
  const COLORREF previous = colours_[index];
  colours_[index] = colour;
  InvalidateRect(hwnd_, nullptr, FALSE);
  return LRESULT(previous);
}

COLORREF MonthCalendarWindow::Colour(int index, int fallback) const {
  return colours_[index] != CLR_INVALID ? colours_[index] : GetSysColor(fallback);
}

}  // namespace platform::user
