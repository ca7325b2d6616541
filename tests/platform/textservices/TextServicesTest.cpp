// The text services against a recording host: keys typed as real input into a window
// that hands its messages to them, messages sent as the rich edit sends them, and
// what they then hold, answer and ask of their host, in order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/base/process/SystemModules.h"
#include "platform/com/runtime/ComPtr.h"
#include "platform/textservices/TextServ.h"
#include "platform/textservices/TextServices.h"
#include "platform/win32.h"
#include "testing/driver/GuiThread.h"
#include "testing/driver/TestDriver.h"
#include "tests/platform/gdi/support/DibCanvas.h"
#include "tests/platform/textservices/RecordingTextHost.h"

namespace {

using platform::com::ComPtr;
using textservicestest::RecordingTextHost;
using Lines = std::vector<std::string>;

// Window class that each fixture registers with ForwardingProc as its procedure.
const wchar_t kWindowClass[] = L"TextServicesTestWindow";

// Hands the window's keys and characters to the services, as the rich edit's
// message filter does.
LRESULT CALLBACK ForwardingProc(HWND hwnd, UINT msg, WPARAM wParam, LPARAM lParam) {
  // The fixture stores the services pointer here only once the window exists, and clears it before
  // destroying the window; while it is null, every message takes the default path.
  auto* services = reinterpret_cast<ITextServices*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Only key and character messages are forwarded. Focus and mouse messages are not, which is why
  // tests send WM_SETFOCUS and mouse messages through Send themselves.
  if (services != nullptr && (msg == WM_KEYDOWN || msg == WM_CHAR || msg == WM_IME_CHAR)) {
    LRESULT result = 0;
    // result starts at 0, so a message the services leave unanswered returns 0 to the system.
    services->TxSendMessage(msg, wParam, lParam, &result);
    return result;
  }
  return DefWindowProcW(hwnd, msg, wParam, lParam);
}

// Services made for a recording host on a GUI thread of their own, with a focused
// window that passes them its keys.
class ServicesFixture {
 public:
  // configure runs on the GUI thread before CreateTextServices, so whatever it sets on the host
  // (bits, maximum length, client rectangle, scroll bars, formats) is what the services see from
  // activation on. The scroll-range test relies on this for the bar calls made at activation.
  explicit ServicesFixture(const std::function<void(RecordingTextHost&)>& configure = nullptr) {
    gui.Call([&] {
      host = std::make_unique<RecordingTextHost>();
      if (configure) configure(*host);
      ComPtr<IUnknown> unknown;
      // The services come back as IUnknown and are then asked for ITextServices; unknown's
      // reference goes when it leaves scope, leaving services with the one the tests use.
      EXPECT_EQ(CreateTextServices(nullptr, host.get(), unknown.Put()), S_OK);
      EXPECT_EQ(unknown->QueryInterface(IID_ITextServices, services.PutVoid()), S_OK);
      // Activated in place, with no rectangle, before any message is sent.
      services->OnTxInPlaceActivate(nullptr);
      WNDCLASSEXW wc{};
      wc.cbSize = sizeof(wc);
      wc.lpfnWndProc = ForwardingProc;
      wc.lpszClassName = kWindowClass;
      RegisterClassExW(&wc);
      window = CreateWindowExW(0, kWindowClass, L"services", WS_POPUP | WS_VISIBLE, 100, 100, 300, 200, nullptr,
                               nullptr, nullptr, nullptr);
      // From here on, ForwardingProc hands the window's keys to the services.
      SetWindowLongPtrW(window, GWLP_USERDATA, LONG_PTR(services.Get()));
      // Keyboard input goes to the focused foreground window, so this is what makes the driver's
      // keys arrive here.
      SetForegroundWindow(window);
      SetFocus(window);
    });
  }

  // Teardown order matters. The window's pointer is cleared first so that no message during
  // DestroyWindow reaches the services. The services are then deactivated and released before the
  // host they point at. The host, on which they hold no counted reference, goes last.
  ~ServicesFixture() {
    gui.Call([&] {
      SetWindowLongPtrW(window, GWLP_USERDATA, 0);
      DestroyWindow(window);
      if (services) services->OnTxInPlaceDeactivate();
      services.Reset();
      host.reset();
    });
  }

  // Sends straight to the services on the GUI thread, bypassing the window, and returns both the
  // HRESULT and the LRESULT they wrote; out is read only after Call returns.
  std::pair<HRESULT, LRESULT> Send(UINT msg, WPARAM wParam = 0, LPARAM lParam = 0) {
    std::pair<HRESULT, LRESULT> out;
    gui.Call([&] { out.first = services->TxSendMessage(msg, wParam, lParam, &out.second); });
    return out;
  }

  // An end of -1 selects to the end of the text, e.g. Select(1, -1) on "abcd" selects "bcd".
  void Select(LONG start, LONG end) {
    CHARRANGE range{start, end};
    Send(EM_EXSETSEL, 0, LPARAM(&range));
  }

  // wParam FALSE makes the replacement not undoable, as the undo test shows by contrast with TRUE.
  void Replace(const std::wstring& text) { Send(EM_REPLACESEL, FALSE, LPARAM(text.c_str())); }

  // cb counts bytes, 4096 * 2 = 8192 here. GT_DEFAULT returns line breaks as a lone \r and
  // GT_USECRLF as \r\n. The buffer is zero-filled, so the text ends at its first terminator either
  // way.
  std::wstring Text(DWORD flags = GT_DEFAULT) {
    std::vector<WCHAR> buffer(4096, 0);
    GETTEXTEX info{DWORD(buffer.size() * sizeof(WCHAR)), flags, CP_WINUNICODE, nullptr, nullptr};
    Send(EM_GETTEXTEX, WPARAM(&info), LPARAM(buffer.data()));
    return buffer.data();
  }

  std::pair<LONG, LONG> Selection() {
    // -2 is no valid position, so a reply that leaves the range untouched shows up in the
    // comparison.
    CHARRANGE range{-2, -2};
    Send(EM_EXGETSEL, 0, LPARAM(&range));
    return {range.cpMin, range.cpMax};
  }

  // The host's calls since the last look, the caret's coordinates left out.
  Lines TakeCalls() {
    Lines lines;
    gui.Call([&] {
      for (const std::string& call : host->calls) {
        // rfind with position 0 checks only the start of the string, so every "caret.pos x,y"
        // becomes plain "caret.pos". The focus test reads host->calls itself when it needs the
        // numbers.
        lines.push_back(call.rfind("caret.pos", 0) == 0 ? "caret.pos" : call);
      }
      // Clearing means the next TakeCalls returns only later calls.
      host->calls.clear();
    });
    return lines;
  }

  void Type(const std::wstring& keys) {
    // A letter's virtual-key code is its uppercase character code, so "ab" taps 'A' then 'B'; with
    // no Shift held, these type "a" and "b".
    for (wchar_t ch : keys) driver.Tap(UINT(towupper(wint_t(ch))));
  }

  // Holds modifier down around a single tap of key, e.g. Chord(VK_CONTROL, 'A') is Ctrl+A.
  void Chord(UINT modifier, UINT key) {
    driver.KeyDown(modifier);
    driver.Tap(key);
    driver.KeyUp(modifier);
  }

  // Ctrl goes down first and up last, with Shift nested inside it around the key.
  void CtrlShift(UINT key) {
    driver.KeyDown(VK_CONTROL);
    Chord(VK_SHIFT, key);
    driver.KeyUp(VK_CONTROL);
  }

  // Members are destroyed only after the destructor's body has run, so gui is still there to run
  // the teardown block.
  platform::headless::TestDriver driver;
  platform::headless::GuiThread gui;
  std::unique_ptr<RecordingTextHost> host;
  ComPtr<ITextServices> services;
  HWND window = nullptr;
};

// Joins expected call lists, e.g. kMoved + kChanged gives five lines.
Lines operator+(Lines a, const Lines& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Repeats a list: Repeat(kMoved, 2) is redraw, caret.pos, redraw, caret.pos.
Lines Repeat(const Lines& lines, int times) {
  Lines out;
  for (int i = 0; i < times; ++i) out.insert(out.end(), lines.begin(), lines.end());
  return out;
}

// A caret move or selection change is one redraw followed by the caret placed again. kChanged adds
// the EN_CHANGE notice, which is sent only when the event mask asks for it.
const Lines kMoved{"redraw", "caret.pos"};
const Lines kChanged{"redraw", "caret.pos", "notify change"};

// One row of the edit table: host bits and maximum length, the event mask, the starting text, the
// input, and the text, selection and host calls expected after it.
struct EditCase {
  const char* what;
  DWORD bits;
  DWORD maxLength;
  DWORD eventMask;
  std::wstring start;  // set before, the caret at its end, the calls forgotten
  std::function<void(ServicesFixture&)> input;
  std::wstring text;
  std::pair<LONG, LONG> selection;
  Lines calls;
};

// Makes gtest print each case by its what.
void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class TextServicesEdits : public ::testing::TestWithParam<EditCase> {};

TEST_P(TextServicesEdits, LeaveTextSelectionAndHostCalls) {
  const EditCase& c = GetParam();
  // The host is set up before the services are created, so bits and maxLength apply from the
  // start.
  ServicesFixture f([&](RecordingTextHost& host) {
    host.bits = c.bits;
    host.maxLength = c.maxLength;
  });
  // Focus on the window is not forwarded, so the services are focused by message after the mask is
  // set. The start text goes in before TakeCalls discards every setup call.
  f.Send(EM_SETEVENTMASK, 0, c.eventMask);
  f.Send(WM_SETFOCUS);
  f.Replace(c.start);
  f.TakeCalls();
  c.input(f);
  // Waits until the window has taken the driver's keys, so the reads below see their effect.
  f.driver.WaitIdle();
  EXPECT_EQ(f.Text(), c.text);
  EXPECT_EQ(f.Selection(), c.selection);
  EXPECT_EQ(f.TakeCalls(), c.calls);
}

// kSingle leaves out TXTBIT_MULTILINE; kLimit allows 32767 characters.
const DWORD kMulti = TXTBIT_MULTILINE | TXTBIT_WORDWRAP;
const DWORD kSingle = TXTBIT_WORDWRAP;
const DWORD kLimit = 0x7FFF;

// With maxLength 3, typing "cd" after "ab" keeps only "c", and Replace("bcd") after "a" keeps only
// "bc"; each of these is one change.
const EditCase kEditCases[] = {
    {"TypingInsertsAndReportsEachChange", kMulti, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) { f.Type(L"ab"); }, L"ab", {2, 2}, Repeat(kChanged, 2)},
    {"WithoutTheChangeMaskNothingIsReported", kMulti, kLimit, 0, L"",
     [](ServicesFixture& f) { f.Type(L"ab"); }, L"ab", {2, 2}, Repeat(kMoved, 2)},
    {"BackspaceTakesTheCharacterBeforeTheCaret", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) { f.driver.Tap(VK_BACK); }, L"ab", {2, 2}, kChanged},
    {"DeleteTakesTheCharacterAfterIt", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) {
       // Home puts the caret at 0; Delete then takes "a", leaving "bc".
       f.driver.Tap(VK_HOME);
       f.driver.Tap(VK_DELETE);
       f.driver.Tap(VK_BACK);  // at the start: nothing to take
     },
     L"bc", {0, 0}, Lines{"redraw", "caret.pos", "redraw", "caret.pos", "notify change"}},
    {"ArrowsMoveTheCaretAndChangeNothing", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) {
       // From 3: Left to 2, Left to 1, Right back to 2, with three moves and no change.
       f.driver.Tap(VK_LEFT);
       f.driver.Tap(VK_LEFT);
       f.driver.Tap(VK_RIGHT);
     },
     L"abc", {2, 2}, Repeat(kMoved, 3)},
    {"ShiftWithArrowsSelects", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) {
       // Each Shift+Left grows the selection by one character left of the anchor at 3, ending at
       // {1, 3}.
       f.Chord(VK_SHIFT, VK_LEFT);
       f.Chord(VK_SHIFT, VK_LEFT);
     },
     L"abc", {1, 3}, Repeat(kMoved, 2)},
    {"TypingReplacesTheSelectionAsOneChange", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) {
       // Shift+Home selects all of "abc"; typing "z" replaces it in one change, leaving the caret
       // at 1.
       f.Chord(VK_SHIFT, VK_HOME);
       f.Type(L"z");
     },
     L"z", {1, 1}, Lines{"redraw", "caret.pos", "redraw", "caret.pos", "notify change"}},
    {"CtrlASelectsEverything", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) { f.Chord(VK_CONTROL, 'A'); }, L"abc", {0, 3}, kMoved},
    {"ReturnBreaksAMultiLineText", kMulti, kLimit, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) {
       // The caret goes between a and b, the break goes in at 1 as a lone \r, and the caret ends
       // at 2.
       f.driver.Tap(VK_LEFT);
       f.driver.Tap(VK_RETURN);
     },
     L"a\rb", {2, 2}, Lines{"redraw", "caret.pos", "redraw", "caret.pos", "notify change"}},
    {"ReturnInsertsNothingIntoASingleLine", kSingle, kLimit, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) { f.driver.Tap(VK_RETURN); }, L"ab", {2, 2}, Lines{}},
    {"LineBreakCharactersAreNotTyped", kMulti, kLimit, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) {
       // Break characters sent on their own add nothing and ask nothing of the host, while a
       // Return key press in the multi-line case above does break the line.
       f.Send(WM_CHAR, L'\r');
       f.Send(WM_CHAR, L'\n');
     },
     L"ab", {2, 2}, Lines{}},
    {"TheMaximumLengthStopsTyping", kMulti, 3, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) { f.Type(L"cd"); }, L"abc", {3, 3}, kChanged},
    {"ReplaceSelIsCutToTheMaximumLength", kMulti, 3, ENM_CHANGE, L"a",
     [](ServicesFixture& f) { f.Replace(L"bcd"); }, L"abc", {3, 3}, kChanged},
    {"ExSetSelToTheEndThenReplaceSel", kMulti, kLimit, ENM_CHANGE, L"abcd",
     [](ServicesFixture& f) {
       // Select(1, -1) selects "bcd"; "Z" replaces it, giving "aZ" with the caret after Z.
       f.Select(1, -1);
       f.Replace(L"Z");
     },
     L"aZ", {2, 2}, Lines{"redraw", "caret.pos", "redraw", "caret.pos", "notify change"}},
    {"ReplaceSelMakesEveryKindOfBreakOne", kMulti, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) { f.Replace(L"a\r\nb\nc\rd"); }, L"a\rb\rc\rd", {7, 7}, kChanged},
    {"ASingleLineKeepsTheFirstLineOfWhatItIsGiven", kSingle, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) { f.Replace(L"ab\r\ncd"); }, L"ab", {2, 2}, kChanged},
    {"ReadOnlyRefusesTheKeys", kMulti | TXTBIT_READONLY, kLimit, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) {
       // Typing, Backspace and Return are all refused: no text change and no host call at all.
       f.Type(L"c");
       f.driver.Tap(VK_BACK);
       f.driver.Tap(VK_RETURN);
     },
     L"ab", {2, 2}, Lines{}},
    {"ReadOnlyStillTakesTheProgramsText", kMulti | TXTBIT_READONLY, kLimit, ENM_CHANGE, L"ab",
     [](ServicesFixture& f) { f.Replace(L"c"); }, L"abc", {3, 3}, kChanged},
    {"APasswordIsTypedAsItIs", kMulti | TXTBIT_USEPASSWORD, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) { f.Type(L"pw"); }, L"pw", {2, 2}, Repeat(kChanged, 2)},
    {"APressCapturesTheMouseAndTheReleaseLetsItGo", kMulti, kLimit, ENM_CHANGE, L"abc",
     [](ServicesFixture& f) {
       // (10, 25) falls before the first character, so the caret goes to 0. The press captures the
       // mouse and the release lets it go.
       f.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(10, 25));
       f.Send(WM_LBUTTONUP, 0, MAKELPARAM(10, 25));
     },
     L"abc", {0, 0}, Lines{"capture", "redraw", "caret.pos", "release"}},
    {"ADoubleClickSelectsTheWordUnderThePointer", kMulti, kLimit, ENM_CHANGE, L"abc def",
     [](ServicesFixture& f) {
       // The first click places the caret. The double click then selects "abc" under x = 2, with
       // no second capture.
       f.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(2, 5));
       f.Send(WM_LBUTTONUP, 0, MAKELPARAM(2, 5));
       f.Send(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(2, 5));
       f.Send(WM_LBUTTONUP, 0, MAKELPARAM(2, 5));
     },
     L"abc def", {0, 3}, Lines{"capture", "redraw", "caret.pos", "release", "redraw", "caret.pos"}},
    {"CtrlLeftGoesToTheWordStartAndUndoTakesBackWhatWasTypedThere", kMulti, kLimit, ENM_CHANGE, L"abc def",
     [](ServicesFixture& f) {
       // Ctrl+Left moves from 7 to 4, the start of "def". The "x" typed there is taken back by
       // Ctrl+Z, leaving the caret at 4.
       f.Chord(VK_CONTROL, VK_LEFT);
       f.Type(L"x");
       f.Chord(VK_CONTROL, 'Z');
     },
     L"abc def", {4, 4}, Lines{"redraw", "caret.pos", "redraw", "caret.pos", "notify change", "redraw", "caret.pos",
                             "notify change"}},
    {"UndoGoesBackManyStepsAndRedoForward", kMulti, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) {
       // "ab" typed is one undo step; Left ends that step, and "c" at 1 is another. The first undo
       // leaves "ab", the second leaves "", and redo brings "ab" back selected as {0, 2}. The
       // calls are two typed changes, the move, then "c", two undos and the redo.
       f.Type(L"ab");
       f.driver.Tap(VK_LEFT);
       f.Type(L"c");  // "acb"
       f.Chord(VK_CONTROL, 'Z');
       f.Chord(VK_CONTROL, 'Z');
       f.Chord(VK_CONTROL, 'Y');
     },
     L"ab", {0, 2}, Repeat(kChanged, 2) + kMoved + Repeat(kChanged, 4)},
    {"NewTypingAfterAnUndoLeavesNothingToRedo", kMulti, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) {
       // "ab" is undone as one step. Typing "c" after that empties the redo list, so Ctrl+Y
       // changes nothing and adds no call, leaving four changes.
       f.Type(L"ab");
       f.Chord(VK_CONTROL, 'Z');
       f.Type(L"c");
       f.Chord(VK_CONTROL, 'Y');
     },
     L"c", {1, 1}, Repeat(kChanged, 4)},
    {"UndoPutsBackWhatDeleteTookSelected", kMulti, kLimit, ENM_CHANGE, L"abcd",
     [](ServicesFixture& f) {
       // The two Deletes from 0 leave "cd" and undo as one step, which puts "ab" back selected.
       f.driver.Tap(VK_HOME);
       f.driver.Tap(VK_DELETE);
       f.driver.Tap(VK_DELETE);
       f.Chord(VK_CONTROL, 'Z');
     },
     L"abcd", {0, 2}, kMoved + Repeat(kChanged, 3)},
    {"CtrlShiftArrowsSelectWordsAndPunctuationIsAWordOfItsOwn", kMulti, kLimit, ENM_CHANGE, L"one, two",
     [](ServicesFixture& f) {
       // The caret starts at 8 in "one, two". The first Ctrl+Shift+Left stops at 5 and the second
       // at the comma at 3. Ctrl+Shift+Right goes back to 5, so with the anchor at 8 the selection
       // is {5, 8}.
       f.CtrlShift(VK_LEFT);
       f.CtrlShift(VK_LEFT);
       f.CtrlShift(VK_RIGHT);
     },
     L"one, two", {5, 8}, Repeat(kMoved, 3)},
    {"CtrlRightStopsAtALineBreak", kMulti, kLimit, ENM_CHANGE, L"ab\rcd",
     [](ServicesFixture& f) {
       // From 0, the first Ctrl+Right stops at 2, just before the break, and the second at 3, the
       // start of "cd", where "x" goes in.
       f.Chord(VK_CONTROL, VK_HOME);
       f.Chord(VK_CONTROL, VK_RIGHT);
       f.Chord(VK_CONTROL, VK_RIGHT);
       f.Type(L"x");
     },
     L"ab\rxcd", {4, 4}, Repeat(kMoved, 3) + kChanged},
    {"CtrlBackspaceAndCtrlDeleteTakeWords", kMulti, kLimit, ENM_CHANGE, L"one two three",
     [](ServicesFixture& f) {
       // Ctrl+Backspace at 13 takes "three", leaving "one two ". Ctrl+Delete at 0 then takes "one
       // ", leaving "two ".
       f.Chord(VK_CONTROL, VK_BACK);
       f.driver.Tap(VK_HOME);
       f.Chord(VK_CONTROL, VK_DELETE);
     },
     L"two ", {0, 0}, kChanged + kMoved + kChanged},
    {"UndoAfterTheProgramsTextDoesNothing", kMulti, kLimit, ENM_CHANGE, L"",
     [](ServicesFixture& f) {
       // After a non-undoable Replace, Ctrl+Z leaves "abc" and adds no call. That makes three
       // changes in all: two typed and one replaced.
       f.Type(L"ab");
       f.Replace(L"c");
       f.Chord(VK_CONTROL, 'Z');
     },
     L"abc", {3, 3}, Repeat(kChanged, 3)},
};

INSTANTIATE_TEST_SUITE_P(Table, TextServicesEdits, ::testing::ValuesIn(kEditCases));

// The two wide characters count one each, and the \r\n given is stored as one \r: 2 + 1 + 2 = 5
// plainly, or 6 when breaks are counted as \r\n.
TEST(TextServices, LengthAndTextCountWideCharactersAndBreaksAlike) {
  ServicesFixture f;
  f.Replace(L"巡更\r\nab");
  GETTEXTLENGTHEX plain{GTL_DEFAULT, CP_WINUNICODE};
  GETTEXTLENGTHEX crlf{GTL_USECRLF, CP_WINUNICODE};
  EXPECT_EQ(f.Send(EM_GETTEXTLENGTHEX, WPARAM(&plain)), std::make_pair(S_OK, LRESULT(5)));
  EXPECT_EQ(f.Send(EM_GETTEXTLENGTHEX, WPARAM(&crlf)), std::make_pair(S_OK, LRESULT(6)));
  EXPECT_EQ(f.Text(GT_DEFAULT), L"巡更\rab");
  EXPECT_EQ(f.Text(GT_USECRLF), L"巡更\r\nab");
  GETTEXTLENGTHEX narrow{GTL_DEFAULT, CP_ACP};
  EXPECT_EQ(f.Send(EM_GETTEXTLENGTHEX, WPARAM(&narrow)).first, E_INVALIDARG) << "only wide text is offered";
}

// cb is the byte count given to EM_GETTEXTEX; copied is the LRESULT in characters, not counting
// the terminator.
struct BufferCase {
  const char* what;
  DWORD cb;  // bytes
  LRESULT copied;
  std::wstring buffer;
};

void PrintTo(const BufferCase& c, std::ostream* os) { *os << c.what; }

class TextServicesGetText : public ::testing::TestWithParam<BufferCase> {};

TEST_P(TextServicesGetText, CopiesAndTerminatesWithinTheByteCount) {
  const BufferCase& c = GetParam();
  ServicesFixture f;
  f.Replace(L"巡更ab");
  // The buffer is filled with '#' and ended at index 15, so a call that writes nothing reads back
  // as 15 '#'.
  std::vector<WCHAR> buffer(16, L'#');
  buffer.back() = 0;
  GETTEXTEX info{c.cb, GT_DEFAULT, CP_WINUNICODE, nullptr, nullptr};
  const auto answer = f.Send(EM_GETTEXTEX, WPARAM(&info), LPARAM(buffer.data()));
  EXPECT_EQ(answer.first, S_OK);
  EXPECT_EQ(answer.second, c.copied);
  EXPECT_EQ(std::wstring(buffer.data()), c.buffer);
}

// The text has four characters. Room for 5 copies all 4 plus the terminator, and room for 3 copies
// 2 plus it. Room for 1 holds the terminator alone, and 1 byte holds no whole character, so
// nothing is written.
const BufferCase kBufferCases[] = {
    {"RoomForAllAndTheTerminator", 5 * sizeof(WCHAR), 4, L"巡更ab"},
    {"TooSmallCutsAndStillTerminates", 3 * sizeof(WCHAR), 2, L"巡更"},
    {"RoomForTheTerminatorAlone", sizeof(WCHAR), 0, L""},
    {"LessThanOneCharacterWritesNothing", sizeof(WCHAR) - 1, 0, std::wstring(15, L'#')},
};

INSTANTIATE_TEST_SUITE_P(Table, TextServicesGetText, ::testing::ValuesIn(kBufferCases));

// Before focus nothing about the caret is asked for; TakeCalls drops the activation calls first.
TEST(TextServices, FocusMakesShowsAndPlacesTheCaretThroughTheHost) {
  ServicesFixture f;
  const int lineHeight = f.host->LineHeight();
  f.TakeCalls();
  f.Send(WM_SETFOCUS);
  // Calls are read straight from the host to keep the caret's coordinates: a caret 1 pixel wide
  // and one line tall, placed at (10, 20), shown, then a full redraw.
  f.gui.Call([&] {
    EXPECT_EQ(f.host->calls, (Lines{"caret.create 1x" + std::to_string(lineHeight), "caret.pos 10,20", "caret.show",
                                    "redraw"}))
        << "at the client rectangle's corner";
    f.host->calls.clear();
  });
  // Losing focus hides the caret and redraws, with no caret placed.
  f.Send(WM_KILLFOCUS);
  EXPECT_EQ(f.TakeCalls(), (Lines{"caret.hide", "redraw"}));
}

TEST(TextServices, TheScrollRangeFollowsTheContentHeightForAVerticalBar) {
  int lineHeight = 0;
  ServicesFixture f([&](RecordingTextHost& host) {
    lineHeight = host.LineHeight();
    host.scrollBars = WS_VSCROLL | ES_DISABLENOSCROLL;
    // The client is two lines tall (2L). ES_DISABLENOSCROLL keeps the bar but disabled while the
    // text fits, which activation reports together with range 0-L for one line.
    host.client = RECT{0, 0, 200, 2 * lineHeight};
  });
  // Made at activation, hidden while one line fits.
  EXPECT_EQ(f.TakeCalls(), (Lines{"enablebar vert disabled", "range vert 0-" + std::to_string(lineHeight)}));
  f.Send(WM_SETFOCUS);
  f.TakeCalls();
  // Two lines need 0-2L, which still fits, so nothing scrolls. The third line makes 3L, and the
  // view scrolls by the most it can, 3L - 2L = L.
  f.driver.Tap(VK_RETURN);
  EXPECT_EQ(f.TakeCalls(), (Lines{"range vert 0-" + std::to_string(2 * lineHeight), "redraw", "caret.pos"}))
      << "exactly as tall as the client: the host hides the bar";
  f.driver.Tap(VK_RETURN);
  EXPECT_EQ(f.TakeCalls(), (Lines{"range vert 0-" + std::to_string(3 * lineHeight),
                                  "scrollpos vert " + std::to_string(lineHeight), "redraw", "caret.pos"}))
      << "outgrown: the caret's line scrolled into view";
  // SB_TOP scrolls back to 0. A thumb position is taken in pixels, so 5 goes to 5, and 1000 is
  // clamped to the largest offset, L.
  f.Send(WM_VSCROLL, SB_TOP);
  EXPECT_EQ(f.TakeCalls(), (Lines{"scrollpos vert 0", "redraw", "caret.pos"}));
  f.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 5));
  EXPECT_EQ(f.TakeCalls(), (Lines{"scrollpos vert 5", "redraw", "caret.pos"}));
  f.Send(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 1000));
  EXPECT_EQ(f.TakeCalls(), (Lines{"scrollpos vert " + std::to_string(lineHeight), "redraw", "caret.pos"}))
      << "no further than the last line";
}

TEST(TextServices, WithoutScrollingStylesTheBarsAreNeverAskedFor) {
  // scrollBars is not set here, so WS_VSCROLL is absent. Even four lines in a 10-pixel client plus
  // SB_BOTTOM bring no range, position or bar call; "bar" also matches showbar and enablebar.
  ServicesFixture f([](RecordingTextHost& host) { host.client = RECT{0, 0, 200, 10}; });
  f.Replace(L"a\rb\rc\rd");
  f.Send(WM_VSCROLL, SB_BOTTOM);
  for (const std::string& call : f.TakeCalls()) {
    EXPECT_EQ(call.find("range"), std::string::npos) << call;
    EXPECT_EQ(call.find("scrollpos"), std::string::npos) << call;
    EXPECT_EQ(call.find("bar"), std::string::npos) << call;
  }
}

TEST(TextServices, TheNaturalHeightIsTheWrappedHeightForAWidth) {
  ServicesFixture f;
  const int lineHeight = f.host->LineHeight();
  f.Replace(L"巡更巡更 word word");
  LONG height = 0;
  // TXTNS_FITTOCONTENT reports the height for the width passed in; width and height are in-out
  // pointers, read after each call.
  auto heightFor = [&](LONG width) {
    SIZEL extent{-1, -1};
    f.gui.Call([&] {
      EXPECT_EQ(f.services->TxGetNaturalSize(DVASPECT_CONTENT, nullptr, nullptr, nullptr, TXTNS_FITTOCONTENT, &extent,
                                             &width, &height),
                S_OK);
    });
    return height;
  };
  // At 1000 pixels everything fits on one line.
  EXPECT_EQ(heightFor(1000), lineHeight);
  // The same face at -14, the pixel height LineHeight derives from the host's 210 twips, measures
  // two Chinese characters and "word ". The wider of the two is the width used below, so each line
  // holds one of them.
  HDC dc = CreateCompatibleDC(nullptr);
  LOGFONTW lf{};
  lf.lfHeight = -14;
  wcscpy(lf.lfFaceName, L"微软雅黑");
  HFONT font = CreateFontIndirectW(&lf);
  SelectObject(dc, font);
  SIZE two{};
  GetTextExtentPoint32W(dc, L"巡更", 2, &two);
  SIZE word{};
  GetTextExtentPoint32W(dc, L"word ", 5, &word);
  DeleteDC(dc);
  DeleteObject(font);
  // Two Chinese characters a line, then each word on its own line.
  EXPECT_EQ(heightFor(std::max(two.cx, word.cx)), 4 * lineHeight);
}

// EM_REPLACESEL with TRUE is undoable, so undo empties the text and redo restores it. After
// EM_EMPTYUNDOBUFFER, and after TxSetText replaces the text, neither EM_CANUNDO nor WM_UNDO finds
// anything.
TEST(TextServices, UndoMessagesAnswerAndSetTextForgetsTheChanges) {
  ServicesFixture f([](RecordingTextHost& host) { host.bits = kMulti; });
  EXPECT_EQ(f.Send(EM_CANUNDO).second, FALSE);
  EXPECT_EQ(f.Send(EM_UNDO).second, FALSE) << "nothing to undo";
  f.Send(EM_REPLACESEL, TRUE, LPARAM(L"ab"));
  EXPECT_EQ(f.Send(EM_CANUNDO).second, TRUE) << "the program asked for an undoable replacement";
  EXPECT_EQ(f.Send(EM_UNDO).second, TRUE);
  EXPECT_EQ(f.Text(), L"");
  EXPECT_EQ(f.Send(EM_CANREDO).second, TRUE);
  EXPECT_EQ(f.Send(EM_REDO).second, TRUE);
  EXPECT_EQ(f.Text(), L"ab");
  f.Send(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(f.Send(EM_CANUNDO).second, FALSE);
  f.Type(L"c");
  // The typed "c" must be in before TxSetText, so the test waits for the driver.
  f.driver.WaitIdle();
  f.gui.Call([&] { f.services->TxSetText(L"巡更"); });
  EXPECT_EQ(f.Send(EM_CANUNDO).second, FALSE) << "text set whole cannot be undone";
  EXPECT_EQ(f.Send(WM_UNDO).second, FALSE);
  EXPECT_EQ(f.Text(), L"巡更");
}

// Messages the services do not handle answer S_FALSE, while EM_SETLANGOPTIONS is accepted.
// EM_SETEVENTMASK returns the previous mask, 0 at first, and EM_GETEVENTMASK returns the one just
// set.
TEST(TextServices, MessagesItDoesNotTakeAnswerSFalse) {
  ServicesFixture f;
  EXPECT_EQ(f.Send(WM_CONTEXTMENU).first, S_FALSE);
  EXPECT_EQ(f.Send(WM_HELP).first, S_FALSE);
  EXPECT_EQ(f.Send(WM_TIMER, 77).first, S_FALSE) << "a timer it did not set";
  EXPECT_EQ(f.Send(WM_RBUTTONDOWN).first, S_FALSE);
  EXPECT_EQ(f.Send(EM_SETLANGOPTIONS).first, S_OK);
  EXPECT_EQ(f.Send(EM_SETEVENTMASK, 0, ENM_CHANGE), std::make_pair(S_OK, LRESULT(0)));
  EXPECT_EQ(f.Send(EM_GETEVENTMASK), std::make_pair(S_OK, LRESULT(ENM_CHANGE)));
}

TEST(TextServices, ADragPastTheBottomScrollsOnTheServicesOwnTimer) {
  int lineHeight = 0;
  ServicesFixture f([&](RecordingTextHost& host) {
    lineHeight = host.LineHeight();
    host.client = RECT{0, 0, 200, 2 * lineHeight};
  });
  f.Replace(L"a\rb\rc\rd");
  f.Select(0, 0);
  // The press at (1, 1) starts a drag in the first line without focus. Moving to y = 3L, below the
  // two-line client, starts the services' own scroll timer.
  f.Send(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(1, 1));
  f.TakeCalls();
  f.Send(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(1, 3 * lineHeight));
  EXPECT_EQ(f.TakeCalls(), (Lines{"timer.set", "redraw"})) << "unfocused: no caret to place";
  // Only the services' own timer id is taken; 77 is refused.
  EXPECT_EQ(f.Send(WM_TIMER, 77).first, S_FALSE);
  EXPECT_EQ(f.Send(WM_TIMER, platform::textservices::TextServices::kAutoScrollTimer).first, S_OK);
  EXPECT_EQ(f.TakeCalls(), (Lines{"redraw"}));
  // Releasing the button stops the timer and the capture together.
  f.Send(WM_LBUTTONUP, 0, MAKELPARAM(1, 3 * lineHeight));
  EXPECT_EQ(f.TakeCalls(), (Lines{"timer.kill", "release"}));
  EXPECT_EQ(f.Send(WM_TIMER, platform::textservices::TextServices::kAutoScrollTimer).first, S_FALSE)
      << "stopped with the drag";
}

}  // namespace

namespace {

// Opaque blue in the canvas's ARGB form; any pixel that differs from it was drawn.
const uint32_t kBlue = 0xFF0000FF;

// Draws the services' text over a blue canvas the size of the host's client rectangle.
struct Drawn {
  // The canvas is filled blue before TxDraw, so every pixel it touches stands out. The host's
  // client rectangle is passed as the bounds.
  explicit Drawn(ServicesFixture& f) : canvas(260, 140) {
    canvas.Fill(kBlue);
    f.gui.Call([&] {
      const RECT& rc = f.host->client;
      const RECTL bounds{rc.left, rc.top, rc.right, rc.bottom};
      EXPECT_EQ(f.services->TxDraw(DVASPECT_CONTENT, 0, nullptr, nullptr, canvas.dc(), nullptr, &bounds, nullptr,
                                   nullptr, nullptr, 0, TXTVIEW_ACTIVE),
                S_OK);
    });
  }
  // Counts pixels exactly equal to argb, so antialiased glyph edges in other shades are not
  // counted.
  int Count(uint32_t argb) const {
    int n = 0;
    for (int y = 0; y < canvas.height(); ++y)
      for (int x = 0; x < canvas.width(); ++x) n += canvas.At(x, y) == argb;
    return n;
  }
  DibCanvas canvas;
};

// A COLORREF keeps red in its low byte; this moves it to ARGB with full alpha, e.g. RGB(255, 0, 0)
// gives 0xFFFF0000.
uint32_t Argb(COLORREF colour) {
  return 0xFF000000u | (uint32_t(GetRValue(colour)) << 16) | (uint32_t(GetGValue(colour)) << 8) | GetBValue(colour);
}

TEST(TextServicesDrawing, TheTextInTheFormatColourInsideTheBoundsOnly) {
  ServicesFixture f([](RecordingTextHost& host) { host.charFormat.crTextColor = RGB(255, 0, 0); });
  f.Replace(L"巡更 WWW");
  Drawn drawn(f);
  EXPECT_GT(drawn.Count(0xFFFF0000), 10) << "glyph cores in the character format's colour";
  // The ink box, taken against blue, must start at or after the client's corner (10, 20) and end
  // within one line.
  const RECT ink = drawn.canvas.InkBox(kBlue);
  EXPECT_GE(ink.left, 10);
  EXPECT_GE(ink.top, 20);
  EXPECT_LE(ink.bottom, 20 + f.host->LineHeight());
}

TEST(TextServicesDrawing, ATransparentHostKeepsItsBackgroundAndAnOpaqueOneGetsTheWindowColour) {
  ServicesFixture transparent;
  EXPECT_EQ(Drawn(transparent).canvas.InkBox(kBlue).right, 0) << "nothing drawn for an empty text";
  ServicesFixture opaque([](RecordingTextHost& host) { host.backStyle = TXTBACK_OPAQUE; });
  Drawn drawn(opaque);
  // An opaque host fills the bounds with COLOR_WINDOW: exactly 200 * 100 pixels of it are
  // expected.
  EXPECT_EQ(drawn.Count(Argb(GetSysColor(COLOR_WINDOW))), 200 * 100);
}

TEST(TextServicesDrawing, TheSelectionShowsWhileFocusedAndHidesWithTheFocus) {
  // TXTBIT_HIDESELECTION keeps the whole-text selection hidden until WM_SETFOCUS. After that, more
  // than 20 highlight pixels show.
  ServicesFixture f([](RecordingTextHost& host) { host.bits |= TXTBIT_HIDESELECTION; });
  f.Replace(L"WWW");
  f.Select(0, -1);
  const uint32_t highlight = Argb(GetSysColor(COLOR_HIGHLIGHT));
  EXPECT_EQ(Drawn(f).Count(highlight), 0) << "hidden while unfocused";
  f.Send(WM_SETFOCUS);
  EXPECT_GT(Drawn(f).Count(highlight), 20);
}

TEST(TextServicesDrawing, APasswordShowsOneMaskCharacterPerCharacter) {
  ServicesFixture masked([](RecordingTextHost& host) { host.bits |= TXTBIT_USEPASSWORD; });
  masked.Replace(L"WWW");
  ServicesFixture stars;
  stars.Replace(L"***");
  const RECT a = Drawn(masked).canvas.InkBox(kBlue);
  const RECT b = Drawn(stars).canvas.InkBox(kBlue);
  // Three masked characters must ink the same width as three asterisks drawn plainly, and that
  // width must be more than zero.
  EXPECT_EQ(a.right - a.left, b.right - b.left);
  EXPECT_GT(a.right - a.left, 0);
}

// The host lives on the stack, and the services are held through a raw pointer once unknown is
// released. After activation, focus and deactivation, the host's count must be back at 0, and the
// services' own Release must return 0.
TEST(TextServicesLife, TheServicesHoldNoReferenceOnTheirHostAndGoWithTheirLast) {
  RecordingTextHost host;
  ComPtr<IUnknown> unknown;
  ASSERT_EQ(CreateTextServices(nullptr, &host, unknown.Put()), S_OK);
  ITextServices* services = nullptr;
  ASSERT_EQ(unknown->QueryInterface(IID_ITextServices, reinterpret_cast<void**>(&services)), S_OK);
  unknown.Reset();
  services->OnTxInPlaceActivate(nullptr);
  services->TxSendMessage(WM_SETFOCUS, 0, 0, nullptr);
  services->OnTxInPlaceDeactivate();
  EXPECT_EQ(host.references, 0) << "a counted reference would be a cycle with the host that owns them";
  EXPECT_EQ(services->Release(), 0u) << "the host's release is the last";
}

TEST(TextServicesLife, CreationRefusesAnOuterObjectAndAMissingHost) {
  RecordingTextHost host;
  // out starts non-null so that the first call setting it to null can be seen.
  IUnknown* out = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CreateTextServices(nullptr, nullptr, &out), E_INVALIDARG);
  EXPECT_EQ(out, nullptr);
  // Any outer object is refused, and so is a null out pointer, with E_INVALIDARG.
  EXPECT_EQ(CreateTextServices(reinterpret_cast<IUnknown*>(&host), &host, &out), CLASS_E_NOAGGREGATION);
  EXPECT_EQ(CreateTextServices(nullptr, &host, nullptr), E_INVALIDARG);
}

struct LibraryCase {
  const char* what;
  const wchar_t* missing;  // or null
  bool richEdit;           // "Riched20.dll" loads and exports CreateTextServices
  bool msftEdit;
};

void PrintTo(const LibraryCase& c, std::ostream* os) { *os << c.what; }

class TextServicesLibraries : public ::testing::TestWithParam<LibraryCase> {};

TEST_P(TextServicesLibraries, ExportCreateTextServices) {
  const LibraryCase& c = GetParam();
  // The module names are given in other letter case and without extension, and the expectations
  // need them to hide the library all the same. EXPECT failures do not return, so the restore at
  // the end still runs.
  if (c.missing) platform::SetSystemModuleMissing(c.missing, true);
  // A library counts only if it loads and exports CreateTextServices; it is freed again either
  // way.
  auto resolves = [](const wchar_t* name) {
    HMODULE module = LoadLibraryW(name);
    const bool found = module != nullptr && GetProcAddress(module, "CreateTextServices") != nullptr;
    if (module) FreeLibrary(module);
    return found;
  };
  EXPECT_EQ(resolves(L"Riched20.dll"), c.richEdit);
  EXPECT_EQ(resolves(L"msftedit.dll"), c.msftEdit);
  EXPECT_EQ(GetProcAddress(LoadLibraryW(L"user32.dll"), "CreateTextServices"), nullptr) << "only the rich edits";
  if (c.missing) platform::SetSystemModuleMissing(c.missing, false);
}

const LibraryCase kLibraryCases[] = {
    {"BothPresent", nullptr, true, true},
    {"WithoutMsftEdit", L"MSFTEDIT.DLL", true, false},
    {"WithoutRichEdit", L"riched20", false, true},
};

INSTANTIATE_TEST_SUITE_P(Table, TextServicesLibraries, ::testing::ValuesIn(kLibraryCases));

std::wstring ClipboardText() {
  std::wstring text;
  // "<closed>" tells a clipboard that could not be opened apart from an empty one. Without
  // CF_UNICODETEXT the lock gives null and the text stays empty.
  if (!OpenClipboard(nullptr)) return L"<closed>";
  HANDLE block = GetClipboardData(CF_UNICODETEXT);
  if (const auto* bytes = static_cast<const WCHAR*>(GlobalLock(block))) {
    text = bytes;
    GlobalUnlock(block);
  }
  CloseClipboard();
  return text;
}

void SetClipboardText(const std::wstring& text) {
  ASSERT_TRUE(OpenClipboard(nullptr));
  EmptyClipboard();
  // The block holds the text and its terminator; after SetClipboardData the system owns it, so it
  // is not freed here.
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE, (text.size() + 1) * sizeof(WCHAR));
  wmemcpy(static_cast<WCHAR*>(GlobalLock(block)), text.c_str(), text.size() + 1);
  GlobalUnlock(block);
  SetClipboardData(CF_UNICODETEXT, block);
  CloseClipboard();
}

struct ClipboardCase {
  const char* what;
  DWORD bits;
  std::wstring start;
  std::function<void(ServicesFixture&)> input;
  std::wstring text;
  std::wstring clipboard;
};

void PrintTo(const ClipboardCase& c, std::ostream* os) { *os << c.what; }

class TextServicesClipboard : public ::testing::TestWithParam<ClipboardCase> {};

TEST_P(TextServicesClipboard, CopiesCutsAndPastes) {
  const ClipboardCase& c = GetParam();
  ServicesFixture f([&](RecordingTextHost& host) { host.bits = c.bits; });
  f.Replace(c.start);
  // "old" is on the clipboard before each input, so a case that copies nothing expects it to still
  // be there.
  SetClipboardText(L"old");
  c.input(f);
  f.driver.WaitIdle();
  EXPECT_EQ(f.Text(), c.text);
  EXPECT_EQ(ClipboardText(), c.clipboard);
}

const ClipboardCase kClipboardCases[] = {
    {"CopyGivesBreaksAsCrLf", kMulti, L"a\rb",
     [](ServicesFixture& f) {
       // The \r stored in the text reaches the clipboard as \r\n.
       f.Chord(VK_CONTROL, 'A');
       f.Chord(VK_CONTROL, 'C');
     },
     L"a\rb", L"a\r\nb"},
    {"CutTakesTheSelection", kMulti, L"abc",
     [](ServicesFixture& f) {
       f.Chord(VK_SHIFT, VK_LEFT);
       f.Chord(VK_CONTROL, 'X');
     },
     L"ab", L"c"},
    {"PasteReplacesTheSelection", kMulti, L"abc",
     [](ServicesFixture& f) {
       f.Chord(VK_SHIFT, VK_LEFT);
       f.Chord(VK_CONTROL, 'V');
     },
     L"abold", L"old"},
    {"APasswordIsNeitherCopiedNorCut", kMulti | TXTBIT_USEPASSWORD, L"secret",
     [](ServicesFixture& f) {
       // With TXTBIT_USEPASSWORD, neither copy nor cut reaches the clipboard, and the cut leaves
       // the text in place.
       f.Chord(VK_CONTROL, 'A');
       f.Chord(VK_CONTROL, 'C');
       f.Chord(VK_CONTROL, 'X');
     },
     L"secret", L"old"},
    {"ReadOnlyCopiesButNeitherCutsNorPastes", kMulti | TXTBIT_READONLY, L"abc",
     [](ServicesFixture& f) {
       // Read-only: copy puts "abc" on the clipboard; cut and paste change nothing.
       f.Chord(VK_CONTROL, 'A');
       f.Chord(VK_CONTROL, 'C');
       f.Chord(VK_CONTROL, 'X');
       f.Chord(VK_CONTROL, 'V');
     },
     L"abc", L"abc"},
    {"ShiftDeleteCuts", kMulti, L"abc",
     [](ServicesFixture& f) {
       // Shift+Home from 3 selects everything; Shift+Delete cuts it.
       f.Chord(VK_SHIFT, VK_HOME);
       f.Chord(VK_SHIFT, VK_DELETE);
     },
     L"", L"abc"},
    {"CtrlInsertCopiesAndShiftInsertPastes", kMulti, L"ab",
     [](ServicesFixture& f) {
       // Ctrl+Insert copies "ab"; End then Shift+Insert pastes it after, giving "abab".
       f.Chord(VK_CONTROL, 'A');
       f.Chord(VK_CONTROL, VK_INSERT);
       f.driver.Tap(VK_END);
       f.Chord(VK_SHIFT, VK_INSERT);
     },
     L"abab", L"ab"},
    {"UndoPutsBackWhatACutTook", kMulti, L"abc",
     [](ServicesFixture& f) {
       // Undo restores the cut text, but the clipboard keeps it.
       f.Chord(VK_CONTROL, 'A');
       f.Chord(VK_CONTROL, 'X');
       f.Chord(VK_CONTROL, 'Z');
     },
     L"abc", L"abc"},
};

INSTANTIATE_TEST_SUITE_P(Table, TextServicesClipboard, ::testing::ValuesIn(kClipboardCases));

// The system edit and the services share one clipboard: each takes what the other
// copied, the edit keeping the first line of the services' paragraphs.
TEST(TextServicesClipboard, TextGoesBothWaysWithTheSystemEdit) {
  ServicesFixture f([](RecordingTextHost& host) { host.bits = kMulti; });
  HWND edit = nullptr;
  f.gui.Call([&] {
    edit = CreateWindowExW(0, L"Edit", L"巡更点 一号", WS_POPUP, 0, 0, 200, 30, nullptr, nullptr, nullptr, nullptr);
    // Selects from index 4 to the end of the edit's text and copies it; pasted after the services'
    // "起点-", it completes the expected text.
    SendMessageW(edit, EM_SETSEL, 4, -1);
    SendMessageW(edit, WM_COPY, 0, 0);
  });
  f.Replace(L"起点-");
  f.Chord(VK_CONTROL, 'V');
  f.driver.WaitIdle();
  EXPECT_EQ(f.Text(), L"起点-一号");

  // After the paste the caret is at the end, so a break and a second line are added there. Copying
  // everything writes the break as \r\n.
  f.Replace(L"\r第二行");
  f.Chord(VK_CONTROL, 'A');
  f.Chord(VK_CONTROL, 'C');
  f.driver.WaitIdle();
  std::wstring pasted(64, L'\0');
  f.gui.Call([&] {
    SendMessageW(edit, EM_SETSEL, 0, -1);
    SendMessageW(edit, WM_PASTE, 0, 0);
    // GetWindowTextW returns the number of characters copied, so the resize drops the unused
    // zeros.
    pasted.resize(size_t(GetWindowTextW(edit, pasted.data(), int(pasted.size()))));
    DestroyWindow(edit);
  });
  EXPECT_EQ(pasted, L"起点-一号");
  EXPECT_EQ(ClipboardText(), L"起点-一号\r\n第二行");
}

}  // namespace
