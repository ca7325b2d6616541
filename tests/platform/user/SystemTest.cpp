// System pieces: exported functions, the message box, the tooltip class.
#include <gtest/gtest.h>

#include <atomic>
#include <ostream>
#include <string>

#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/user/support/OwnerTooltip.h"
#include "tests/platform/user/support/TracedTest.h"
#include "tests/platform/user/support/TraceWindow.h"

namespace {

using platform::headless::GuiThread;
using platform::headless::TestDriver;
using test::TraceWindow;
using test::WindowSpec;

// One row of the export table: the module loaded by name, the export asked for, and whether
// GetProcAddress must find it. The first two rows differ only in the module name's case and both
// expect the export found.
struct ExportCase {
  const wchar_t* module;
  const char* function;
  bool found;
};

class Exports : public ::testing::TestWithParam<ExportCase> {};

// Every row's module must load, including rows whose function is absent, so a false `found` can
// only mean a missing export and never a missing module.
TEST_P(Exports, ResolveWhatTheProgramLooksUp) {
  const ExportCase& c = GetParam();
  HMODULE module = LoadLibraryW(c.module);
  ASSERT_NE(module, nullptr);
  // Comparing the nullness of the lookup with `found` lets one assertion cover both the rows that
  // must resolve and the rows that must not.
  EXPECT_EQ(GetProcAddress(module, c.function) != nullptr, c.found);
}

// The last row asks msimg32.dll for a User32 export: a lookup is per module, so a name exported by
// another library still gives null.
INSTANTIATE_TEST_SUITE_P(Table, Exports,
                         ::testing::Values(ExportCase{L"User32.dll", "SetLayeredWindowAttributes", true},
                                           ExportCase{L"USER32.DLL", "SetLayeredWindowAttributes", true},
                                           ExportCase{L"msimg32.dll", "AlphaBlend", true},
                                           ExportCase{L"msimg32.dll", "GradientFill", true},
                                           ExportCase{L"User32.dll", "NoSuchFunction", false},
                                           ExportCase{L"msimg32.dll", "SetLayeredWindowAttributes", false}));

TEST(Exports, UnknownLibrariesAreNotFound) {
  EXPECT_EQ(LoadLibraryW(L"nosuch.dll"), nullptr);
  // The typedef matches SetLayeredWindowAttributes' signature, so the resolved pointer can be
  // called directly.
  typedef BOOL(WINAPI * SetAttributes)(HWND, COLORREF, BYTE, DWORD);
  auto fn = reinterpret_cast<SetAttributes>(GetProcAddress(LoadLibraryW(L"User32.dll"), "SetLayeredWindowAttributes"));
  ASSERT_NE(fn, nullptr);
  // A null window must make the call fail. This shows the pointer reaches an implementation that
  // checks its arguments, not one that reports success for anything.
  EXPECT_FALSE(fn(nullptr, 0, 10, LWA_ALPHA)) << "the function found is the real one";
}

// The names cover a control file, a full system path and a plain name. Each must fail with
// ERROR_MOD_NOT_FOUND in particular, the error on which the host falls back.
TEST(Exports, AControlsModuleIsNoSystemLibrary) {
  // A skin's "modulename" names a control's own library; none loads, so the host falls
  // back to the classes registered in the process.
  for (const wchar_t* name : {L"flash.ocx", L"C:\\Windows\\System32\\ieframe.dll", L"Patrol.dll"}) {
    EXPECT_EQ(LoadLibraryW(name), nullptr);
    // The last error is read straight after the failing load, before any other call can replace
    // it.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_MOD_NOT_FOUND));
  }
}

TEST(AcceleratorTables, AreHandlesOverACopyUntilDestroyedOnce) {
  // The first entry is Ctrl+C as a virtual key with command id 100. The second is all zeros, and
  // the second table is built from it alone, so a one-entry table of zeros must be accepted too.
  ACCEL entries[2] = {{FVIRTKEY | FCONTROL, 'C', 100}, {0, 0, 0}};
  HACCEL first = CreateAcceleratorTableW(entries, 2);
  HACCEL second = CreateAcceleratorTableW(entries + 1, 1);
  ASSERT_NE(first, nullptr);
  ASSERT_NE(second, nullptr);
  // The two tables share array storage, yet each creation must give its own handle.
  EXPECT_NE(first, second);
  EXPECT_TRUE(DestroyAcceleratorTable(first));
  EXPECT_FALSE(DestroyAcceleratorTable(first)) << "destroyed already";
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_HANDLE));
  EXPECT_TRUE(DestroyAcceleratorTable(second));

  // Clears the ERROR_INVALID_HANDLE left by the double destroy, so the code read below can only
  // come from the two creations.
  SetLastError(0);
  EXPECT_EQ(CreateAcceleratorTableW(entries, 0), nullptr);
  // The error is read only after both refused creations, so whichever of them set it last must
  // have set ERROR_INVALID_PARAMETER.
  EXPECT_EQ(CreateAcceleratorTableW(nullptr, 1), nullptr);
  EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_INVALID_PARAMETER));
  EXPECT_FALSE(DestroyAcceleratorTable(nullptr));
}

// The style passed to MessageBoxW, the button id the driver presses (0 means tap Escape instead),
// and the id MessageBoxW must return.
struct BoxCase {
  UINT type;
  int answer;
  int expected;
};

class MessageBoxes : public test::TracedTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(MessageBoxes, RunModallyAndTheDriverAnswers) {
  const BoxCase& c = GetParam();
  HWND owner = nullptr;
  // Starts at -1, which is no button id, so a box that never returned fails the final check. It is
  // atomic because the GUI thread writes it while the test thread reads it.
  std::atomic<int> result{-1};
  // Call waits for the owner to exist before the box is posted with it.
  gui.Call([&] { owner = TraceWindow::Create(trace, WindowSpec{"owner", WS_POPUP | WS_VISIBLE}); });
  // Post, not Call: MessageBoxW blocks in its modal loop. Posting it leaves the test thread free
  // to find and answer the box.
  gui.Post([&] { result = MessageBoxW(owner, L"无法连接服务器", L"错误", c.type); });
  ASSERT_TRUE(driver.WaitIdle());
  const auto boxes = driver.MessageBoxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, L"无法连接服务器");
  EXPECT_EQ(boxes[0].caption, L"错误");
  // While the box is up its owner is disabled and the box holds the foreground. Both must be
  // undone once the box is answered.
  EXPECT_FALSE(IsWindowEnabled(owner));
  EXPECT_EQ(GetForegroundWindow(), boxes[0].hwnd);
  if (c.answer) {
    EXPECT_TRUE(driver.AnswerMessageBox(c.answer));
  } else {
    // With only OK, Escape must return IDOK; with OK and Cancel it returns IDCANCEL, the same as
    // pressing Cancel.
    driver.Tap(VK_ESCAPE);
  }
  // There is no wait before this read: answering or tapping must have let MessageBoxW return by
  // the time the driver call comes back.
  EXPECT_EQ(result.load(), c.expected);
  EXPECT_TRUE(IsWindowEnabled(owner));
  EXPECT_TRUE(driver.MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Table, MessageBoxes,
                         ::testing::Values(BoxCase{MB_ICONHAND, IDOK, IDOK}, BoxCase{MB_OKCANCEL, IDCANCEL, IDCANCEL},
                                           BoxCase{MB_OKCANCEL, 0, IDCANCEL}, BoxCase{MB_OK, 0, IDOK}));

// No fixture and no trace window, so the box is the first window the process shows. It has a null
// owner and a null caption.
TEST(MessageBoxes, WorkBeforeAnyOtherWindowExists) {
  TestDriver driver;
  GuiThread worker;
  std::atomic<int> result{-1};
  worker.Post([&] { result = MessageBoxW(nullptr, L"配置文件缺失", nullptr, MB_ICONHAND); });
  ASSERT_TRUE(driver.WaitIdle());
  EXPECT_TRUE(driver.AnswerMessageBox(IDOK));
  EXPECT_EQ(result.load(), IDOK);
}

using Tooltips = test::TracedTest;

TEST_F(Tooltips, ShowNearThePointerWithoutTakingTheFocus) {
  HWND host = nullptr, tip = nullptr;
  // The pointer is placed before the tip exists. The tip's rectangle must then start at or right
  // of x 500 and below y 400.
  driver.MoveMouse(500, 400);
  gui.Call([&] {
    host = TraceWindow::Create(trace, WindowSpec{"host", WS_POPUP | WS_VISIBLE, 0, {0, 0, 800, 600}});
    // A writable local array, so its text can be overwritten once the tool is added.
    wchar_t text[] = L"巡更点";
    test::OwnerTooltip made = test::OwnerTooltip::Make(host, text);
    tip = made.tip;
    ASSERT_NE(tip, nullptr);
    EXPECT_TRUE(made.added);
    text[0] = L'X';  // the tool keeps its own copy
    // No delay has been set in this test, so 500 is the initial delay the tip reports by itself.
    EXPECT_EQ(SendMessageW(tip, TTM_GETDELAYTIME, TTDT_INITIAL, 0), 500);
    SendMessageW(tip, TTM_SETMAXTIPWIDTH, 0, 300);
    // Tracking activation shows the tip at once from the tool's info, with no hover timing
    // involved.
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&made.info));
    EXPECT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(GetFocus(), host);
    EXPECT_EQ(GetActiveWindow(), host);
  });
  // Waiting until idle lets the tip's placement settle before its rectangle is read from the test
  // thread.
  ASSERT_TRUE(driver.WaitIdle());
  RECT r;
  GetWindowRect(tip, &r);
  EXPECT_GE(r.left, 500);
  EXPECT_GT(r.top, 400);
  EXPECT_GT(r.right - r.left, 0);
  // GW_HWNDPREV gives the window directly above in the z-order, so nothing may sit between the tip
  // and its host.
  EXPECT_EQ(GetWindow(host, GW_HWNDPREV), tip) << "the tip shows above its owner";
  // The click lands 2 pixels inside the tip's top-left corner.
  driver.Click(r.left + 2, r.top + 2);
  gui.Call([&] {
    EXPECT_EQ(GetFocus(), host) << "clicking a tip does not take the focus";
    SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, 0);
    EXPECT_FALSE(IsWindowVisible(tip));
  });
}

// A tip belongs to the window it tells about: it shows just above it, in its band, and a
// window above the owner (a topmost alarm over the main window or over a topmost toast)
// stays above the tip.
struct TipCase {
  // Used only to print the case in failure messages.
  const char* name;
  DWORD ownerExStyle;
  // Chooses whether the alarm window appears before the tip is first shown or only after it.
  bool tipShownBeforeTheWindowAbove;
};

// gtest prints the case's name in failure messages instead of a dump of the struct's bytes.
void PrintTo(const TipCase& c, std::ostream* out) { *out << c.name; }

class TooltipBand : public test::TracedCaseTest<TipCase> {};

TEST_P(TooltipBand, TheTipShowsJustAboveItsOwnerAndBelowWhatIsAboveIt) {
  const TipCase& c = GetParam();
  HWND owner = nullptr, above = nullptr, tip = nullptr;
  // Builds a topmost popup that overlaps the owner. It is shown without activation, so the owner
  // keeps the activation. `above` is captured by reference so the checks below can see it.
  auto showAbove = [&] {
    above = TraceWindow::Create(trace, WindowSpec{"alarm", WS_POPUP, WS_EX_TOPMOST, {200, 200, 400, 400}});
    ShowWindow(above, SW_SHOWNOACTIVATE);
  };
  // This point lies inside the owner (0..300) and outside the alarm (200..400).
  driver.MoveMouse(150, 150);
  gui.Call([&] {
    owner = TraceWindow::Create(trace, WindowSpec{"owner", WS_POPUP | WS_VISIBLE, c.ownerExStyle, {0, 0, 300, 300}});
    if (!c.tipShownBeforeTheWindowAbove) showAbove();
    wchar_t text[] = L"巡更点";
    test::OwnerTooltip made = test::OwnerTooltip::Make(owner, text);
    tip = made.tip;
    ASSERT_NE(tip, nullptr);
    TTTOOLINFOW& info = made.info;
    SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&info));
    if (c.tipShownBeforeTheWindowAbove) {
      showAbove();
      // Shown again while the window above stays: it does not climb over it.
      SendMessageW(tip, TTM_TRACKACTIVATE, FALSE, LPARAM(&info));
      SendMessageW(tip, TTM_TRACKACTIVATE, TRUE, LPARAM(&info));
    }
    ASSERT_TRUE(IsWindowVisible(tip));
    EXPECT_EQ(GetWindow(owner, GW_HWNDPREV), tip) << "just above its owner";
    // From top to bottom the expected order is alarm, tip, owner.
    EXPECT_EQ(GetWindow(tip, GW_HWNDPREV), above) << "and below the window above the owner";
    // The tip's topmost bit must equal the owner's: a topmost owner gives a topmost tip, a plain
    // owner a plain one.
    EXPECT_EQ(GetWindowLongW(tip, GWL_EXSTYLE) & WS_EX_TOPMOST, c.ownerExStyle & WS_EX_TOPMOST) << "in its band";
    // The owner raised takes its tip along.
    SetWindowPos(owner, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    EXPECT_EQ(GetWindow(owner, GW_HWNDPREV), tip) << "still just above its owner once it is raised";
  });
}

INSTANTIATE_TEST_SUITE_P(Table, TooltipBand,
                         ::testing::Values(TipCase{"a plain owner", 0, false},
                                           TipCase{"a topmost owner", WS_EX_TOPMOST, false},
                                           TipCase{"a plain owner, the window above coming later", 0, true},
                                           TipCase{"a topmost owner, the window above coming later", WS_EX_TOPMOST,
                                                   true}),
                         [](const ::testing::TestParamInfo<TipCase>& info) {
                           // Builds names from both fields; for example WS_EX_TOPMOST with a later
                           // alarm gives "TopmostOwnerAboveComesLater". All four rows differ in at
                           // least one field, so the names are unique.
                           return std::string(info.param.ownerExStyle ? "TopmostOwner" : "PlainOwner") +
                                  (info.param.tipShownBeforeTheWindowAbove ? "AboveComesLater" : "AboveFirst");
                         });

}  // namespace
