// The "SysDateTimePick32" class and the "SysMonthCal32" calendar it drops down: the
// date in and out, keys on the fields, opening the calendar, its arrows, hit test,
// placement and the ways it closes. The picker is seen through a superclass, as the
// framework's date field sees it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/PresentedImage.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::PresentedImage;
typedef std::vector<std::string> Lines;

// The hour is fixed at 9 so tests can see that a pick keeps the time of day. wDayOfWeek stays 0
// for the picker to fill in.
SYSTEMTIME Date(int year, int month, int day) {
  SYSTEMTIME date{};
  date.wYear = WORD(year);
  date.wMonth = WORD(month);
  date.wDay = WORD(day);
  date.wHour = 9;
  return date;
}

// Formats only year, month and day, so comparisons ignore the hour and weekday. Date(2026, 2, 3)
// gives "2026-02-03".
std::string Text(const SYSTEMTIME& date) {
  char text[32];
  std::snprintf(text, sizeof(text), "%04d-%02d-%02d", date.wYear, date.wMonth, date.wDay);
  return text;
}

// A superclass of the picker that records the key-ups, notifications and focus
// losses it sees before passing everything on.
class PickerSpy {
 public:
  // The function-local static runs its lambda once per process, so the class is registered only on
  // the first call. The lambda copies the picker's system class, keeps its procedure in `base`,
  // and installs Proc under a new name. A failed registration is ignored, and the name is returned
  // either way.
  static const wchar_t* ClassName() {
    static const bool registered = [] {
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      GetClassInfoExW(nullptr, DATETIMEPICK_CLASSW, &wc);
      base = wc.lpfnWndProc;
      wc.lpfnWndProc = &Proc;
      wc.lpszClassName = L"PickerSpy";
      return RegisterClassExW(&wc) != 0;
    }();
    (void)registered;
    return L"PickerSpy";
  }

  // Swaps the log out under the lock, so each call returns only the lines recorded since the
  // previous call and leaves the log empty.
  static Lines Take() {
    std::lock_guard<std::mutex> lock(mutex);
    Lines taken;
    taken.swap(lines);
    return taken;
  }

 private:
  // Records three kinds of message. For WM_NOTIFY it reads the header's code: MCN_SELECT is logged
  // by name and every other code as "WM_NOTIFY". Each message then goes to the picker's own
  // procedure unchanged, and that result is returned.
  static LRESULT CALLBACK Proc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    std::string line;
    // wParam is the virtual-key code, so Escape logs "WM_KEYUP 27".
    if (message == WM_KEYUP) line = "WM_KEYUP " + std::to_string(wParam);
    if (message == WM_KILLFOCUS) line = "WM_KILLFOCUS";
    if (message == WM_NOTIFY) {
      const auto* header = reinterpret_cast<const NMHDR*>(lParam);
      line = header->code == MCN_SELECT ? "MCN_SELECT" : "WM_NOTIFY";
    }
    if (!line.empty()) {
      // Proc runs on the GUI thread while Take runs on the test thread.
      std::lock_guard<std::mutex> lock(mutex);
      lines.push_back(line);
    }
    return CallWindowProcW(base, hwnd, message, wParam, lParam);
  }

  static WNDPROC base;
  static std::mutex mutex;
  static Lines lines;
};

WNDPROC PickerSpy::base = nullptr;
std::mutex PickerSpy::mutex;
Lines PickerSpy::lines;

class PickerHost {
 public:
  // In the host's client coordinates; add 100 to each for screen coordinates.
  static const RECT kPickerRect;  // in the host, which sits at (100, 100)

  // A test can pass its own monitors to shape the work area; the default is the backend's set.
  explicit PickerHost(std::vector<platform::backend::MonitorDesc> monitors =
                          platform::headless::HeadlessBackend::DefaultMonitors())
      : driver(std::move(monitors)) {
    // Pins "today" to 10 December 2026 so the picker's starting date is fixed; the destructor
    // unpins it.
    platform::PinWallClock(Date(2026, 12, 10));
    gui.Call([&] {
      font = CreateFontW(-12, 0, 0, 0, FW_NORMAL, 0, 0, 0, DEFAULT_CHARSET, 0, 0, 0, 0, L"Tahoma");
      test::WindowSpec spec{"host", WS_POPUP | WS_VISIBLE, 0, {100, 100, 500, 400}};
      // Counts left presses that reach the host. For the two colour requests it logs which one was
      // asked, then answers through colourAnswer if one is set, and otherwise returns nullopt to
      // leave the message to default handling.
      spec.hook = [this](HWND, UINT m, WPARAM wParam, LPARAM) -> std::optional<LRESULT> {
        if (m == WM_LBUTTONDOWN) hostPresses++;
        if (m != WM_CTLCOLOREDIT && m != WM_CTLCOLORSTATIC) return std::nullopt;
        colourRequests.push_back(m == WM_CTLCOLOREDIT ? "WM_CTLCOLOREDIT" : "WM_CTLCOLORSTATIC");
        if (!colourAnswer) return std::nullopt;
        return colourAnswer(HDC(wParam));
      };
      host = test::TraceWindow::Create(trace, spec);
      const RECT& r = kPickerRect;
      // Created from the spy class so its key-ups, notifications and focus losses are logged.
      picker = CreateWindowExW(0, PickerSpy::ClassName(), nullptr, WS_CHILD | WS_VISIBLE, r.left, r.top,
                               r.right - r.left, r.bottom - r.top, host, nullptr, nullptr, nullptr);
      SendMessageW(picker, WM_SETFONT, WPARAM(font), TRUE);
      // Focus goes to the picker so that tapped keys reach its fields.
      SetFocus(picker);
    });
    driver.WaitIdle();
    // Drops whatever setup logged, so each test starts from an empty log.
    PickerSpy::Take();
  }

  // Destroying the host also destroys its child picker; the font is deleted only after the windows
  // that used it are gone.
  ~PickerHost() {
    gui.Call([&] {
      DestroyWindow(host);
      DeleteObject(font);
    });
    platform::UnpinWallClock();
  }

  // Expects a valid date and returns whatever was written, zeros included, if not.
  SYSTEMTIME Picked() {
    SYSTEMTIME date{};
    gui.Call([&] { EXPECT_EQ(SendMessageW(picker, DTM_GETSYSTEMTIME, 0, LPARAM(&date)), GDT_VALID); });
    return date;
  }

  void SetDate(const SYSTEMTIME& date) {
    gui.Call([&] { EXPECT_TRUE(SendMessageW(picker, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&date))); });
  }

  // Searches the whole desktop from the test thread for a month-calendar window. It must match
  // what the picker reports, and it is null while the calendar is closed.
  HWND Calendar() {
    HWND found = FindWindowW(MONTHCAL_CLASSW, nullptr);
    HWND told = nullptr;
    gui.Call([&] { told = HWND(SendMessageW(picker, DTM_GETMONTHCAL, 0, 0)); });
    EXPECT_EQ(found, told) << "the picker names the calendar that exists";
    return found;
  }

  HWND Focus() {
    HWND focus = nullptr;
    gui.Call([&] { focus = GetFocus(); });
    return focus;
  }

  // Sends the full structure size, so both the hit flags and the date under the point are filled
  // in.
  UINT HitTest(POINT client, SYSTEMTIME* date = nullptr) {
    MCHITTESTINFO info{};
    info.cbSize = sizeof(info);
    info.pt = client;
    gui.Call([&] { SendMessageW(Calendar(), MCM_HITTEST, 0, LPARAM(&info)); });
    if (date) *date = info.st;
    return info.uHit;
  }

  // A client point of the calendar over `date`, found through the hit test.
  POINT DayPoint(const SYSTEMTIME& date) {
    // Scans every third pixel, row by row, and returns the first hit whose date matches, moved 2
    // pixels further into the cell. Dates are compared through Text, so the hour and weekday don't
    // matter.
    RECT r{};
    GetClientRect(Calendar(), &r);
    for (int y = 0; y < r.bottom; y += 3) {
      for (int x = 0; x < r.right; x += 3) {
        SYSTEMTIME at{};
        const UINT hit = HitTest(POINT{x, y}, &at);
        // The masked compare also accepts the previous- and next-month hit codes, which include
        // the MCHT_CALENDARDATE bits. The trailing-day test relies on this.
        if ((hit & MCHT_CALENDARDATE) == MCHT_CALENDARDATE && Text(at) == Text(date)) return POINT{x + 2, y + 2};
      }
    }
    // Records the failure and returns (0, 0) so the calling test can continue.
    ADD_FAILURE() << "no cell for " << Text(date);
    return POINT{0, 0};
  }

  void ClickCalendar(POINT client) {
    POINT screen = client;
    // Converts to screen coordinates so the driver sends a real click, as a user's would reach the
    // calendar.
    ClientToScreen(Calendar(), &screen);
    driver.Click(screen.x, screen.y);
  }

  TestDriver driver;
  test::Trace trace;
  GuiThread gui;
  HWND host = nullptr;
  HWND picker = nullptr;
  HFONT font = nullptr;
  // Atomic because the hook counts on the GUI thread and the tests read the count from the test
  // thread.
  std::atomic<int> hostPresses{0};
  // Read and written on the GUI thread only: the colour requests the host heard, and
  // its answer to them (none: the default window procedure's).
  Lines colourRequests;
  std::function<LRESULT(HDC)> colourAnswer;
};

const RECT PickerHost::kPickerRect{20, 20, 160, 44};

TEST(DatePicker, StartsOnTodayAndTakesValidDatesOnly) {
  PickerHost host;
  EXPECT_EQ(Text(host.Picked()), "2026-12-10");
  // SYSTEMTIME counts weekdays from Sunday as 0, so 4 is Thursday.
  EXPECT_EQ(host.Picked().wDayOfWeek, 4) << "a Thursday";
  const SYSTEMTIME february30 = Date(2026, 2, 30);
  host.gui.Call([&] {
    // 30 February doesn't exist and is refused. GDT_NONE is refused too, and the date set before
    // stays.
    EXPECT_FALSE(SendMessageW(host.picker, DTM_SETSYSTEMTIME, GDT_VALID, LPARAM(&february30)));
    EXPECT_FALSE(SendMessageW(host.picker, DTM_SETSYSTEMTIME, GDT_NONE, 0)) << "there is no empty date";
  });
  EXPECT_EQ(Text(host.Picked()), "2026-12-10");
  const uint32_t white = PresentedImage::Opaque(GetSysColor(COLOR_WINDOW));
  const RECT& r = PickerHost::kPickerRect;
  // More than 100 pixels in the picker's rectangle must differ from the window colour.
  EXPECT_GT(PresentedImage(host.driver, host.host).Count(r, [white](uint32_t p) { return p != white; }), 100)
      << "the date and the drop button are drawn";
}

// The picker's fields are an edit to their parent: it asks for their colours as an edit
// does, and paints with the parent's face and text colour when it answers.
const COLORREF kFace = RGB(0, 0x29, 0x64);
// Pure red, far from any system text colour, so text found in it can only come from the parent's
// answer.
const COLORREF kInk = RGB(255, 0, 0);

struct PaintCase {
  const char* name;
  bool disabled;
  bool answer;
  const char* expectedRequest;
  COLORREF face;    // under the fields
  COLORREF button;  // under the drop button's arrow
  COLORREF text;
};

void PrintTo(const PaintCase& c, std::ostream* os) { *os << c.name; }

class PickerPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(PickerPaint, FollowsTheParentsColours) {
  const PaintCase& c = GetParam();
  PickerHost host;
  host.gui.Call([&] {
    if (c.answer) {
      host.colourAnswer = [](HDC hdc) -> LRESULT {
        // Static, so the brush is created once and reused by every case that answers.
        static HBRUSH brush = CreateSolidBrush(kFace);
        // Sets the text colour on the DC that came with the request. Returning the brush handle as
        // the result is how the parent answers a colour request.
        SetTextColor(hdc, kInk);
        return LRESULT(brush);
      };
    }
    if (c.disabled) EnableWindow(host.picker, FALSE);
    // With no field highlighted, the face and text colours alone decide the pixels checked below.
    SetFocus(host.host);  // no field is highlighted
    // Cleared after setup so only requests from this repaint are seen. FALSE asks for no
    // background erase.
    host.colourRequests.clear();
    InvalidateRect(host.picker, nullptr, FALSE);
  });
  host.driver.WaitIdle();
  Lines heard;
  host.gui.Call([&] { heard = host.colourRequests; });
  ASSERT_FALSE(heard.empty()) << "the picker asked its parent for nothing";
  // Only the last request is checked. A disabled picker must ask as a static does.
  EXPECT_EQ(heard.back(), c.expectedRequest);

  PresentedImage image(host.driver, host.host);
  const RECT& r = PickerHost::kPickerRect;
  // Takes the drop button as the rightmost 16 pixels. One probe sits 4 pixels left of the button
  // over the field face; the other sits 4 pixels from the right edge, inside the button.
  const int buttonLeft = r.right - 16;
  EXPECT_EQ(image.At(buttonLeft - 4, r.top + 3), PresentedImage::Opaque(c.face)) << "beside the date";
  EXPECT_EQ(image.At(r.right - 4, r.top + 3), PresentedImage::Opaque(c.button)) << "in the drop button";
  const RECT dateArea{r.left, r.top, buttonLeft, r.bottom};
  const uint32_t wanted = PresentedImage::Opaque(c.text);
  // A tolerance of 60 lets anti-aliased edges of the text count toward the more than 20 pixels
  // required.
  EXPECT_GT(image.Count(dateArea, [wanted](uint32_t p) { return PresentedImage::Near(p, wanted, 60); }), 20)
      << "the date drawn in " << std::hex << wanted;
  // Only an answered parent must replace both the window white and the button grey everywhere in
  // the picker.
  if (!c.answer) return;
  const uint32_t white = PresentedImage::Opaque(GetSysColor(COLOR_WINDOW));
  const uint32_t grey = PresentedImage::Opaque(GetSysColor(COLOR_BTNFACE));
  EXPECT_EQ(image.Count(r, [&](uint32_t p) { return p == white || p == grey; }), 0)
      << "system colours left beside the parent's";
}

// In the disabled row the parent still answers, yet the text must come out in the system's grey.
const PaintCase kPaintCases[] = {
    {"SystemColoursWithoutAnAnswer", false, false, "WM_CTLCOLOREDIT", GetSysColor(COLOR_WINDOW),
     GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_WINDOWTEXT)},
    {"TheAnsweredFaceUnderTheFieldsAndTheButton", false, true, "WM_CTLCOLOREDIT", kFace, kFace, kInk},
    {"DisabledAsksAsStaticAndGreysTheText", true, true, "WM_CTLCOLORSTATIC", kFace, kFace,
     GetSysColor(COLOR_GRAYTEXT)},
};

INSTANTIATE_TEST_SUITE_P(Table, PickerPaint, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

struct KeyCase {
  const char* name;
  SYSTEMTIME start;
  std::vector<UINT> keys;
  const char* expected;
};

class PickerKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PickerKeys, ChangeTheSelectedField) {
  const KeyCase& c = GetParam();
  PickerHost host;
  // Each case starts from its own date, with the year field selected.
  host.SetDate(c.start);
  for (UINT key : c.keys) host.driver.Tap(key);
  // Field keys must change the date without opening the calendar.
  EXPECT_EQ(Text(host.Picked()), c.expected);
  EXPECT_EQ(host.Calendar(), nullptr);
}

// Left on the year stays on the year. December up wraps to January with the year unchanged. Day 31
// up wraps to 1 inside December. January 31 to February gives 29, since 2024 is a leap year. A
// month digit of 7 leaves no room for a second digit, so the month completes at once and "15" goes
// to the day.
const KeyCase kKeyCases[] = {
    {"UpOnTheYear", Date(2026, 12, 10), {VK_UP}, "2027-12-10"},
    {"LeftStopsAtTheYear", Date(2026, 12, 10), {VK_LEFT, VK_DOWN}, "2025-12-10"},
    {"MonthWrapsUp", Date(2026, 12, 10), {VK_RIGHT, VK_UP}, "2026-01-10"},
    {"DayDown", Date(2026, 12, 10), {VK_RIGHT, VK_RIGHT, VK_DOWN}, "2026-12-09"},
    {"DayWrapsInsideItsMonth", Date(2026, 12, 31), {VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_UP}, "2026-12-01"},
    {"MonthChangeKeepsTheDayInTheMonth", Date(2024, 1, 31), {VK_RIGHT, VK_UP}, "2024-02-29"},
    {"DigitsFillAFieldAndMoveOn", Date(2026, 12, 10), {'2', '0', '2', '4', '0', '3', '0', '5'}, "2024-03-05"},
    {"ADigitThatLeavesNoRoomCompletesTheMonth", Date(2026, 12, 10), {VK_RIGHT, '7', '1', '5'}, "2026-07-15"},
    {"TheLastMonthAndItsLastDayCanBeTyped", Date(2026, 1, 10), {VK_RIGHT, '1', '2', '3', '1'}, "2026-12-31"},
};

INSTANTIATE_TEST_SUITE_P(Table, PickerKeys, ::testing::ValuesIn(kKeyCases),
                         [](const ::testing::TestParamInfo<KeyCase>& info) { return info.param.name; });

TEST(DatePicker, KeyUpsAndReflectedNotificationsPassThroughAndDestroyNothing) {
  PickerHost host;
  // The spy must log the key-ups as virtual-key codes 46, 8 and 27.
  for (UINT key : {VK_DELETE, VK_BACK, VK_ESCAPE}) host.driver.Tap(key);
  EXPECT_EQ(PickerSpy::Take(), (Lines{"WM_KEYUP 46", "WM_KEYUP 8", "WM_KEYUP 27"}));
  // WM_NOTIFY offset by 0x2000, as reflected notifications arrive, with no header. The picker must
  // return 0 and survive.
  host.gui.Call([&] { EXPECT_EQ(SendMessageW(host.picker, WM_NOTIFY + 0x2000, 0, 0), 0); });
  EXPECT_TRUE(IsWindow(host.picker));
  EXPECT_EQ(host.Focus(), host.picker);
  EXPECT_EQ(Text(host.Picked()), "2026-12-10");
}

struct OpenCase {
  const char* name;
  std::function<void(PickerHost&)> open;
};

class CalendarOpening : public ::testing::TestWithParam<OpenCase> {};

TEST_P(CalendarOpening, DropsAFindableCalendarBelowThePicker) {
  PickerHost host;
  ASSERT_EQ(host.Calendar(), nullptr);
  GetParam().open(host);
  HWND calendar = host.Calendar();
  ASSERT_NE(calendar, nullptr);
  // Opening moves the focus into the calendar.
  EXPECT_EQ(host.Focus(), calendar);
  EXPECT_NE(GetWindowLongW(calendar, GWL_EXSTYLE) & WS_EX_TOOLWINDOW, 0);
  // The calendar must be a tool-window popup, flush under the picker's bottom edge and aligned
  // with its left edge.
  EXPECT_NE(GetWindowLongW(calendar, GWL_STYLE) & WS_POPUP, 0u);
  RECT picker{}, dropped{};
  GetWindowRect(host.picker, &picker);
  GetWindowRect(calendar, &dropped);
  EXPECT_EQ(dropped.top, picker.bottom);
  EXPECT_EQ(dropped.left, picker.left);
  // Seven columns of 20 pixels each make 140.
  EXPECT_GT(dropped.right - dropped.left, 7 * 20);
}

const OpenCase kOpenCases[] = {
    {"F4", [](PickerHost& h) { h.driver.Tap(VK_F4); }},
    {"AltDown", [](PickerHost& h) {
       // Alt is held across the Down tap and released after it.
       h.driver.KeyDown(VK_MENU);
       h.driver.Tap(VK_DOWN);
       h.driver.KeyUp(VK_MENU);
     }},
    {"TheDropButton", [](PickerHost& h) {
       const RECT& r = PickerHost::kPickerRect;
       // Aims 6 pixels in from the picker's right edge and at mid-height: screen (254, 132).
       h.driver.Click(100 + r.right - 6, 100 + (r.top + r.bottom) / 2);
     }},
};

INSTANTIATE_TEST_SUITE_P(Table, CalendarOpening, ::testing::ValuesIn(kOpenCases),
                         [](const ::testing::TestParamInfo<OpenCase>& info) { return info.param.name; });

TEST(MonthCalendar, OpensAboveThePickerWhenTheWorkAreaEndsBelowIt) {
  platform::backend::MonitorDesc monitor = platform::headless::HeadlessBackend::DefaultMonitors()[0];
  // Only 56 pixels of work area lie below the picker, so the calendar must open above it, with its
  // bottom on the picker's top at y 120.
  monitor.work.bottom = 200;  // the picker's bottom is at 144
  PickerHost host({monitor});
  host.driver.Tap(VK_F4);
  RECT picker{}, dropped{};
  GetWindowRect(host.picker, &picker);
  GetWindowRect(host.Calendar(), &dropped);
  EXPECT_EQ(dropped.bottom, picker.top);
}

TEST(MonthCalendar, ArrowsChangeTheMonthAndKeepItOpen) {
  PickerHost host;
  host.driver.Tap(VK_F4);
  HWND calendar = host.Calendar();
  RECT client{};
  GetClientRect(calendar, &client);
  // Points 8 pixels in from the calendar's top corners.
  const POINT prev{8, 8}, next{client.right - 8, 8};
  EXPECT_EQ(host.HitTest(prev), UINT(MCHT_TITLEBTNPREV));
  EXPECT_EQ(host.HitTest(next), UINT(MCHT_TITLEBTNNEXT));
  EXPECT_EQ(host.HitTest(POINT{client.right / 2, 8}), UINT(MCHT_TITLEBK));
  // Two clicks on the next arrow go from December 2026 to February 2027.
  host.ClickCalendar(next);
  host.ClickCalendar(next);
  EXPECT_EQ(host.Calendar(), calendar);
  // DayPoint fails the test unless the date has a cell, so the call checks which month is shown.
  host.DayPoint(Date(2027, 2, 14));  // February 2027 is shown
  host.ClickCalendar(prev);
  host.DayPoint(Date(2027, 1, 14));
  EXPECT_EQ(host.Calendar(), calendar);
  EXPECT_EQ(host.Focus(), calendar);
  EXPECT_EQ(Text(host.Picked()), "2026-12-10") << "browsing picks nothing";
}

TEST(MonthCalendar, HitTestAcceptsAnySizeCoveringWhatItAnswers) {
  PickerHost host;
  host.driver.Tap(VK_F4);
  SYSTEMTIME twelfth{};
  const POINT cell = host.DayPoint(Date(2026, 12, 12));
  EXPECT_EQ(host.HitTest(cell, &twelfth), UINT(MCHT_CALENDARDATE));
  EXPECT_EQ(Text(twelfth), "2026-12-12");
  MCHITTESTINFO info{};
  info.pt = cell;
  // This size stops before the date, so the hit code is still answered while the zeroed date is
  // left as it was.
  info.cbSize = UINT(offsetof(MCHITTESTINFO, st));  // no room for the date
  host.gui.Call([&] { EXPECT_EQ(SendMessageW(host.Calendar(), MCM_HITTEST, 0, LPARAM(&info)), MCHT_CALENDARDATE); });
  EXPECT_EQ(info.st.wYear, 0) << "the date is written only where the caller made room";
  // This size leaves no room even for the hit code, and the calendar answers -1.
  info.cbSize = UINT(offsetof(MCHITTESTINFO, uHit));
  host.gui.Call([&] { EXPECT_EQ(SendMessageW(host.Calendar(), MCM_HITTEST, 0, LPARAM(&info)), -1); });
}

TEST(MonthCalendar, ADayClickSetsTheDateNotifiesClosesAndGivesTheFocusBack) {
  PickerHost host;
  host.driver.Tap(VK_F4);
  // The log is emptied after opening so it holds only what the day click causes.
  PickerSpy::Take();
  host.ClickCalendar(host.DayPoint(Date(2026, 12, 24)));
  EXPECT_EQ(host.Calendar(), nullptr);
  EXPECT_EQ(Text(host.Picked()), "2026-12-24");
  EXPECT_EQ(host.Picked().wHour, 9) << "the time of day is kept";
  EXPECT_EQ(host.Focus(), host.picker);
  EXPECT_EQ(PickerSpy::Take(), (Lines{"MCN_SELECT"}));
}

// December 2026's grid runs from Monday 30 November to Sunday 10 January: 3 January ends
// its fifth week, 10 January its sixth and last.
TEST(MonthCalendar, ADayOfTheNextMonthInTheGridIsPickedToo) {
  // Each day gets a new host because a pick closes the calendar. Both days sit in the grid's
  // trailing rows and must hit as next-month dates.
  for (const SYSTEMTIME& day : {Date(2027, 1, 3), Date(2027, 1, 10)}) {
    PickerHost host;
    host.driver.Tap(VK_F4);
    SYSTEMTIME trailing{};
    EXPECT_EQ(host.HitTest(host.DayPoint(day), &trailing), UINT(MCHT_CALENDARDATENEXT)) << Text(day);
    host.ClickCalendar(host.DayPoint(day));
    EXPECT_EQ(Text(host.Picked()), Text(day));
  }
}

// The action that closes the calendar, whether the focus must come back to the picker, and exactly
// what the spy must log.
struct CloseCase {
  const char* name;
  std::function<void(PickerHost&)> close;
  bool focusBack;
  Lines pickerHears;
};

class CalendarClosing : public ::testing::TestWithParam<CloseCase> {};

TEST_P(CalendarClosing, KeepsTheDate) {
  const CloseCase& c = GetParam();
  PickerHost host;
  host.driver.Tap(VK_F4);
  ASSERT_NE(host.Calendar(), nullptr);
  PickerSpy::Take();
  c.close(host);
  host.driver.WaitIdle();
  EXPECT_EQ(FindWindowW(MONTHCAL_CLASSW, nullptr), nullptr);
  EXPECT_EQ(host.Focus() == host.picker, c.focusBack);
  // The picker may have been destroyed by the closing action, and then it has no date to read.
  if (IsWindow(host.picker)) {
    EXPECT_EQ(Text(host.Picked()), "2026-12-10");
  }
  // The outside presses land on the host (screen 100..500 by 100..400), yet none may reach it.
  EXPECT_EQ(host.hostPresses.load(), 0) << "the press that closed it goes no further";
  EXPECT_EQ(PickerSpy::Take(), c.pickerHears);
}

// Only Escape logs its key-up. Losing the program's focus logs WM_KILLFOCUS and leaves the focus
// elsewhere, as does destroying the picker.
const CloseCase kCloseCases[] = {
    {"Escape", [](PickerHost& h) { h.driver.Tap(VK_ESCAPE); }, true, {"WM_KEYUP 27"}},
    {"APressOutside", [](PickerHost& h) { h.driver.Click(400, 350); }, true, {}},
    {"ARightPressOutside",
     [](PickerHost& h) { h.driver.Click(400, 350, platform::backend::MouseButton::Right); }, true, {}},
    {"TheProgramLosingTheFocus", [](PickerHost& h) { h.driver.Backend().InjectFocusLeftProgram(); }, false,
     {"WM_KILLFOCUS"}},
    {"ThePickerGoing", [](PickerHost& h) { h.gui.Call([&] { DestroyWindow(h.picker); }); }, false, {}},
};

INSTANTIATE_TEST_SUITE_P(Table, CalendarClosing, ::testing::ValuesIn(kCloseCases),
                         [](const ::testing::TestParamInfo<CloseCase>& info) { return info.param.name; });

TEST(MonthCalendar, FramesTodayInItsMonthOnly) {
  PickerHost host;
  host.driver.Tap(VK_F4);
  HWND calendar = host.Calendar();
  RECT r{};
  GetClientRect(calendar, &r);
  // Today's frame is counted as exact pixels of this red; more than 20 means it is drawn.
  const uint32_t red = PresentedImage::Opaque(RGB(220, 0, 0));
  // Waits until idle so the count reads the calendar as last painted.
  auto framed = [&] {
    host.driver.WaitIdle();
    return PresentedImage(host.driver, calendar).Count(r, [red](uint32_t p) { return p == red; });
  };
  EXPECT_GT(framed(), 20);
  // Two clicks on the next arrow, 8 pixels in from the top-right corner, go from December to
  // February.
  host.ClickCalendar(POINT{r.right - 8, 8});
  host.ClickCalendar(POINT{r.right - 8, 8});
  EXPECT_EQ(framed(), 0) << "February shows no day of December";
}

// Where the user reads a day's weekday: the column of its header. Each day of one week is
// picked in turn and the calendar's picture is read, not its hit test: the picked day's
// highlighted cell must stand under the header of its own weekday, the headers reading
// Monday ("一", one flat stroke) first and Sunday ("日", a tall box) last.
TEST(MonthCalendar, EachDayStandsUnderTheHeaderOfItsWeekday) {
  const uint32_t highlight = PresentedImage::Opaque(GetSysColor(COLOR_HIGHLIGHT));
  const uint32_t face = PresentedImage::Opaque(GetSysColor(COLOR_BTNFACE));
  const uint32_t paper = PresentedImage::Opaque(GetSysColor(COLOR_WINDOW));
  // Days 1 to 7 run Monday to Sunday, which makes day - 1 the index of the expected header.
  for (int day = 1; day <= 7; ++day) {  // 2024-01-01 was a Monday
    SCOPED_TRACE("2024-01-0" + std::to_string(day));
    PickerHost host;
    host.SetDate(Date(2024, 1, day));
    host.driver.Tap(VK_F4);
    HWND calendar = host.Calendar();
    ASSERT_NE(calendar, nullptr);
    host.driver.WaitIdle();
    RECT r{};
    GetClientRect(calendar, &r);
    const PresentedImage image(host.driver, calendar);
    ASSERT_TRUE(image.Valid());

    // The picked day's cell, from its fill.
    RECT cell{r.right, r.bottom, -1, -1};
    for (int y = 0; y < r.bottom; ++y) {
      for (int x = 0; x < r.right; ++x) {
        // The cell is the bounding box of every highlight pixel, so any other highlight-coloured
        // pixel would widen it.
        if (image.At(x, y) != highlight) continue;
        cell.left = std::min<LONG>(cell.left, x);
        cell.right = std::max<LONG>(cell.right, x + 1);
        cell.top = std::min<LONG>(cell.top, y);
        cell.bottom = std::max<LONG>(cell.bottom, y + 1);
      }
    }
    ASSERT_LT(cell.left, cell.right) << "no day is shown picked";

    // The headers' band: a cell high, right under the title's face (read left of its arrow).
    const int probe = 5;
    // Moves down column 5 to the title's face, then past it. The first row below the face starts
    // the header band, which is taken to be one cell high.
    int bandTop = 1;
    while (bandTop < r.bottom && image.At(probe, bandTop) != face) ++bandTop;
    while (bandTop < r.bottom && image.At(probe, bandTop) == face) ++bandTop;
    const int bandBottom = bandTop + (cell.bottom - cell.top);
    // The band must end at or above the picked cell, or the band found is not the headers.
    ASSERT_LE(bandBottom, cell.top) << "the picked day lies above the headers";

    // Each header's ink, left to right, as runs of inked columns.
    struct Ink {
      int left, right, top, bottom;
    };
    std::vector<Ink> headers;
    bool inRun = false;
    for (int x = 2; x < r.right - 2; ++x) {
      // Starts inverted, so bottom ends at or below top only if some pixel in the band isn't
      // paper.
      int top = bandBottom, bottom = bandTop - 1;
      for (int y = bandTop; y < bandBottom; ++y) {
        if (image.At(x, y) == paper) continue;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
      const bool inked = bottom >= top;
      // A run of consecutive inked columns forms one header; a paper column between two headers
      // ends the run.
      if (inked && !inRun) headers.push_back(Ink{x, x + 1, top, bottom});
      if (inked) {
        Ink& ink = headers.back();
        ink.right = x + 1;
        ink.top = std::min(ink.top, top);
        ink.bottom = std::max(ink.bottom, bottom);
      }
      inRun = inked;
    }
    ASSERT_EQ(headers.size(), 7u) << "seven weekday headers";
    // The header of the day's weekday must lie entirely within the picked cell's columns.
    const Ink& own = headers[day - 1];
    EXPECT_GE(own.left, cell.left) << "the header of its weekday is not over the day";
    EXPECT_LE(own.right, cell.right) << "the header of its weekday is not over the day";
    // Monday's one-stroke header is at most 3 pixels tall and Sunday's box at least 6, which
    // checks that the headers are in Monday-to-Sunday order.
    EXPECT_LE(headers.front().bottom - headers.front().top, 3) << "Monday's header is not first";
    EXPECT_GE(headers.back().bottom - headers.back().top, 6) << "Sunday's header is not last";
  }
}

}  // namespace
