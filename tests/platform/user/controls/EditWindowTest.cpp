// The system "Edit" class on its own: what typed keys, editing keys, the clipboard
// and the edit messages do to the text, the selection and the notifications the
// parent hears; and how it paints.
#include <gtest/gtest.h>

#include "tests/platform/user/controls/EditHost.h"
#include "tests/platform/user/support/PresentedImage.h"

namespace {

using test::EditHost;
using test::PresentedImage;
// Notification names in the order the host heard them.
typedef std::vector<std::string> Lines;

const Lines kNone;
// Each accepted edit is heard as an update followed by a change.
const Lines kOneChange{"EN_UPDATE", "EN_CHANGE"};

// Repeats the pair n times; for example, Changes(2) is {"EN_UPDATE", "EN_CHANGE", "EN_UPDATE",
// "EN_CHANGE"}.
Lines Changes(int n) {
  Lines lines;
  for (int i = 0; i < n; ++i) lines.insert(lines.end(), kOneChange.begin(), kOneChange.end());
  return lines;
}

// One table row: `style` is added to ES_AUTOHSCROLL, and text, selection and notifications are
// what must hold after the input, with colour requests left out.
struct EditCase {
  const char* name;
  DWORD style;
  // Runs on the edit's thread before the input; what it sets off is not recorded.
  std::function<void(HWND)> setUp;
  std::function<void(EditHost&)> input;
  std::wstring text;
  std::pair<DWORD, DWORD> selection;
  Lines notifications;
  const wchar_t* clipboard = nullptr;  // the clipboard's text afterwards, when it matters
};

void SetText(HWND edit, const wchar_t* text) { SendMessageW(edit, WM_SETTEXT, 0, LPARAM(text)); }

std::function<void(HWND)> Text(const wchar_t* text) {
  return [text](HWND edit) { SetText(edit, text); };
}

// Both the text and the clipboard are set during setUp, so the paste rows start from a known
// clipboard.
std::function<void(HWND)> TextAndClipboard(const wchar_t* text, const wchar_t* clipboard) {
  return [text, clipboard](HWND edit) {
    SetText(edit, text);
    test::SetClipboardText(clipboard);
  };
}

// `key` tapped while Ctrl and Shift are held.
void CtrlShift(EditHost& h, UINT key) {
  // Ctrl goes down before the Shift chord and comes up after it, so both modifiers are held while
  // the key is tapped.
  h.driver.KeyDown(VK_CONTROL);
  h.Chord(VK_SHIFT, key);
  h.driver.KeyUp(VK_CONTROL);
}

class EditKeys : public ::testing::TestWithParam<EditCase> {};

TEST_P(EditKeys, ChangeTextSelectionAndNotifications) {
  const EditCase& c = GetParam();
  EditHost host(ES_AUTOHSCROLL | c.style);
  // setUp runs on the edit's thread; the TakeNotifications after it throws away what setUp set
  // off.
  if (c.setUp) host.gui.Call([&] { c.setUp(host.edit); });
  host.TakeNotifications();
  c.input(host);
  Lines heard;
  for (const std::string& line : host.TakeNotifications()) {
    // Colour requests follow whatever repainting happens, so every line that begins with the 11
    // characters "WM_CTLCOLOR" is dropped and only the EN_ lines are compared.
    if (line.compare(0, 11, "WM_CTLCOLOR") != 0) heard.push_back(line);
  }
  EXPECT_EQ(host.Text(), c.text);
  EXPECT_EQ(host.Selection(), c.selection);
  EXPECT_EQ(heard, c.notifications);
  // The clipboard is checked only for rows that name its expected text.
  if (c.clipboard) {
    EXPECT_EQ(test::ClipboardText(), c.clipboard);
  }
}

const EditCase kEditCases[] = {
    {"LimitRefusesTheFourthCharacter", 0, [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 3, 0); },
     [](EditHost& h) { h.Type(L"abcd"); }, L"abc", {3, 3}, Changes(3)},
    {"LimitZeroIsTheLargeDefault", 0, [](HWND e) { SendMessageW(e, EM_LIMITTEXT, 0, 0); },
     [](EditHost& h) { h.Type(L"abcd"); }, L"abcd", {4, 4}, Changes(4)},
    {"NumberStyleAddedAfterCreationRefusesALetter", 0,
     [](HWND e) { SetWindowLongW(e, GWL_STYLE, GetWindowLongW(e, GWL_STYLE) | ES_NUMBER); },
     [](EditHost& h) { h.Type(L"1a2"); }, L"12", {2, 2}, Changes(2)},
    {"ReadOnlyRefusesTypingAndDeleting", 0,
     [](HWND e) {
       // Read-only is set after the text, so the WM_SETTEXT still goes through.
       SetText(e, L"巡更");
       SendMessageW(e, EM_SETREADONLY, TRUE, 0);
     },
     [](EditHost& h) {
       h.Type(L"x");
       h.driver.Tap(VK_BACK);
       // Neither Backspace at 0 nor Delete over the text changes anything in a read-only edit.
       h.driver.Tap(VK_DELETE);
     },
     L"巡更", {0, 0}, kNone},
    {"ReadOnlySelectsAndCopies", 0,
     [](HWND e) {
       SetText(e, L"巡更");
       SendMessageW(e, EM_SETREADONLY, TRUE, 0);
       test::SetClipboardText(L"old");
     },
     [](EditHost& h) {
       // Ctrl+A selects both characters, {0, 2}; Ctrl+C copies them over "old", while Ctrl+X and
       // Ctrl+V change neither the text nor the clipboard.
       h.Chord(VK_CONTROL, 'A');
       h.Chord(VK_CONTROL, 'C');
       h.Chord(VK_CONTROL, 'X');
       h.Chord(VK_CONTROL, 'V');
     },
     L"巡更", {0, 2}, kNone, L"巡更"},
    {"SelectAllThenTypingReplacesEverything", 0,
     [](HWND e) {
       SetText(e, L"abc");
       // A start of 0 and an end of -1 select the whole text, so the typed z replaces all three
       // characters.
       SendMessageW(e, EM_SETSEL, 0, -1);
     },
     [](EditHost& h) { h.Type(L"z"); }, L"z", {1, 1}, Changes(1)},
    {"ReturnTabAndEscapeAreIgnored", 0, Text(L"ab"),
     [](EditHost& h) {
       // None of these keys edits the text, and the caret stays at 0, where WM_SETTEXT left it.
       h.driver.Tap(VK_RETURN);
       h.driver.Tap(VK_TAB);
       h.driver.Tap(VK_ESCAPE);
     },
     L"ab", {0, 0}, kNone},
    {"BackspaceAndDeleteWithoutSelection", 0, Text(L"abcd"),
     [](EditHost& h) {
       // "abcd": End and Backspace give "abc"; Home and Delete give "bc"; Backspace at 0 does
       // nothing, which makes two changes.
       h.driver.Tap(VK_END);
       h.driver.Tap(VK_BACK);
       h.driver.Tap(VK_HOME);
       h.driver.Tap(VK_DELETE);
       h.driver.Tap(VK_BACK);  // at the start: nothing to take
     },
     L"bc", {0, 0}, Changes(2)},
    {"BackspaceAndDeleteTakeTheSelection", 0, Text(L"abcdef"),
     [](EditHost& h) {
       // "abcdef": Right puts the caret at 1, Shift+Right selects "b", and Backspace gives
       // "acdef"; then Shift+End selects 1..5 and Delete leaves "a" with the caret at 1.
       h.driver.Tap(VK_RIGHT);
       h.Chord(VK_SHIFT, VK_RIGHT);
       h.driver.Tap(VK_BACK);
       h.Chord(VK_SHIFT, VK_END);
       h.driver.Tap(VK_DELETE);
     },
     L"a", {1, 1}, Changes(2)},
    {"ShiftHomeSelectsBackToTheStart", 0, Text(L"abc"),
     [](EditHost& h) {
       h.driver.Tap(VK_END);
       h.Chord(VK_SHIFT, VK_HOME);
     },
     L"abc", {0, 3}, kNone},
    {"ArrowWithoutShiftCollapsesTheSelection", 0, Text(L"abcd"),
     [](EditHost& h) {
       // Ctrl+A selects 0..4; Left collapses the selection to 0, and Right then moves the caret to
       // 1.
       h.Chord(VK_CONTROL, 'A');
       h.driver.Tap(VK_LEFT);
       h.driver.Tap(VK_RIGHT);
     },
     L"abcd", {1, 1}, kNone},
    {"CutTakesTheSelectionToTheClipboard", 0, Text(L"abcd"),
     [](EditHost& h) {
       // The caret goes to 1, and two Shift+Right presses select "bc" at 1..3; cutting leaves "ad"
       // with the caret at 1 and "bc" on the clipboard.
       h.driver.Tap(VK_RIGHT);
       h.Chord(VK_SHIFT, VK_RIGHT);
       h.Chord(VK_SHIFT, VK_RIGHT);
       h.Chord(VK_CONTROL, 'X');
     },
     L"ad", {1, 1}, Changes(1), L"bc"},
    {"PasteStopsAtTheFirstLineBreak", 0, TextAndClipboard(L"", L"第一行\r\n第二行"),
     [](EditHost& h) { h.Chord(VK_CONTROL, 'V'); }, L"第一行", {3, 3}, Changes(1)},
    {"PasteOfNonDigitsIntoANumberEditInsertsNothing", ES_NUMBER, TextAndClipboard(L"7", L"12a"),
     [](EditHost& h) { h.Chord(VK_CONTROL, 'V'); }, L"7", {0, 0}, kNone},
    {"PasteOfDigitsIntoANumberEdit", ES_NUMBER, TextAndClipboard(L"", L"123"),
     [](EditHost& h) { h.Chord(VK_CONTROL, 'V'); }, L"123", {3, 3}, Changes(1)},
    {"PasteIsCutToTheLimit", 0,
     [](HWND e) {
       // With a limit of 5 and "abc", only two of the five pasted characters fit, giving "abc12"
       // as one change; the second paste adds nothing and is not heard.
       SendMessageW(e, EM_LIMITTEXT, 5, 0);
       SetText(e, L"abc");
       SendMessageW(e, EM_SETSEL, 3, 3);
       test::SetClipboardText(L"12345");
     },
     [](EditHost& h) {
       h.Chord(VK_CONTROL, 'V');
       h.Chord(VK_CONTROL, 'V');  // full: refused
     },
     L"abc12", {5, 5}, Changes(1)},
    {"PasteReplacesTheSelection", 0, TextAndClipboard(L"abcd", L"巡"),
     [](EditHost& h) {
       h.Chord(VK_CONTROL, 'A');
       h.Chord(VK_CONTROL, 'V');
     },
     L"巡", {1, 1}, Changes(1)},
    {"SetTextReplacesAllAndIsOneChange", 0, Text(L"abc"),
     [](EditHost& h) { EXPECT_EQ(h.Send(WM_SETTEXT, 0, LPARAM(L"巡更点")), TRUE); }, L"巡更点", {0, 0},
     Changes(1)},
    {"SetSelectionMinusOneEndsAtTheEnd", 0, Text(L"abcd"),
     [](EditHost& h) { h.Send(EM_SETSEL, 1, -1); }, L"abcd", {1, 4}, kNone},
    {"TypingWithoutAutoScrollStopsAtTheRightEdge", 0,
     [](HWND e) {
       // Without ES_AUTOHSCROLL the edit refuses typed characters that would pass its right edge,
       // so only two of the eight m's go in.
       SetWindowLongW(e, GWL_STYLE, GetWindowLongW(e, GWL_STYLE) & ~ES_AUTOHSCROLL);
       SetWindowPos(e, nullptr, 0, 0, 25, 24, SWP_NOMOVE | SWP_NOZORDER);  // two m wide
     },
     [](EditHost& h) { h.Type(L"mmmmmmmm"); }, L"mm", {2, 2}, Changes(2)},
    {"CtrlLeftGoesToTheStartOfTheWord", 0, nullptr,
     [](EditHost& h) {
       // Seven typed characters make seven changes; Ctrl+Left moves from 7 to 4, the start of
       // "def", and x goes in there, leaving the caret at 5 after eight changes.
       h.Type(L"abc def");
       h.Chord(VK_CONTROL, VK_LEFT);
       h.Type(L"x");
     },
     L"abc xdef", {5, 5}, Changes(8)},
    {"UndoTakesBackTheTypingSinceTheCaretMoved", 0, nullptr,
     [](EditHost& h) {
       // 7 + 2 typed changes, plus one for the undo, make 10; the undo takes out "xy" and leaves
       // the caret at 4.
       h.Type(L"abc def");
       h.Chord(VK_CONTROL, VK_LEFT);
       h.Type(L"xy");
       h.Chord(VK_CONTROL, 'Z');
     },
     L"abc def", {4, 4}, Changes(10)},
    {"ASecondUndoBringsTheTypingBackSelected", 0, nullptr,
     [](EditHost& h) {
       h.Type(L"abc def");
       h.Chord(VK_CONTROL, VK_LEFT);
       h.Type(L"xy");
       h.Chord(VK_CONTROL, 'Z');
       // The second undo puts "xy" back at 4..6, selected, as the 11th change.
       h.Chord(VK_CONTROL, 'Z');
     },
     L"abc xydef", {4, 6}, Changes(11)},
    {"UndoPutsBackWhatBackspacesTookAsOne", 0, Text(L"abcdef"),
     [](EditHost& h) {
       // Three Backspaces from the end take "def" as three changes; the undo restores it as one
       // change and selects it, {3, 6}.
       h.driver.Tap(VK_END);
       for (int i = 0; i < 3; ++i) h.driver.Tap(VK_BACK);
       h.Chord(VK_CONTROL, 'Z');
     },
     L"abcdef", {3, 6}, Changes(4)},
    {"UndoPutsBackWhatAPasteReplaced", 0, TextAndClipboard(L"abcd", L"巡"),
     [](EditHost& h) {
       // The paste replaces all of "abcd" with one character; the undo brings "abcd" back
       // selected, {0, 4}; that makes two changes.
       h.Chord(VK_CONTROL, 'A');
       h.Chord(VK_CONTROL, 'V');
       h.Chord(VK_CONTROL, 'Z');
     },
     L"abcd", {0, 4}, Changes(2)},
    {"UndoAfterSetTextDoesNothing", 0, nullptr,
     [](EditHost& h) {
       h.Type(L"ab");
       h.Send(WM_SETTEXT, 0, LPARAM(L"cd"));
       // Two typed changes and the WM_SETTEXT make three; the undo finds nothing and is not heard.
       h.Chord(VK_CONTROL, 'Z');
     },
     L"cd", {0, 0}, Changes(3)},
    {"CtrlRightSkipsTheWordAndTheSpacesAfterIt", 0, Text(L"abc  def.gh"),
     [](EditHost& h) {
       // The first Ctrl+Right skips "abc" and both spaces to 5, where "1" goes in; the second
       // moves from 6 straight to the end, 12, past "." and "gh", so "2" lands at the end and the
       // caret is at 13.
       h.Chord(VK_CONTROL, VK_RIGHT);
       h.Type(L"1");
       h.Chord(VK_CONTROL, VK_RIGHT);
       h.Type(L"2");
     },
     L"abc  1def.gh2", {13, 13}, Changes(2)},
    {"CtrlShiftArrowsSelectByWords", 0, Text(L"one two three"),
     [](EditHost& h) {
       // The anchor stays at 13 while the caret moves to 8, then to 4, then right to 8; EM_GETSEL
       // reports the lower index first, {8, 13}.
       h.driver.Tap(VK_END);
       CtrlShift(h, VK_LEFT);
       CtrlShift(h, VK_LEFT);
       CtrlShift(h, VK_RIGHT);
     },
     L"one two three", {8, 13}, kNone},
    {"WordMovesInAPasswordGoToTheEnds", ES_PASSWORD, Text(L"ab cd"),
     [](EditHost& h) {
       // In a password edit Ctrl+Right goes from 0 straight to 5, not to the word at 3, and
       // Ctrl+Shift+Left goes back to 0, so everything is selected.
       h.Chord(VK_CONTROL, VK_RIGHT);
       CtrlShift(h, VK_LEFT);
     },
     L"ab cd", {0, 5}, kNone},
    {"ShiftDeleteCuts", 0, TextAndClipboard(L"abcd", L"old"),
     [](EditHost& h) {
       // Shift+End from 0 selects the whole text, and Shift+Delete cuts it, replacing "old" on the
       // clipboard.
       h.Chord(VK_SHIFT, VK_END);
       h.Chord(VK_SHIFT, VK_DELETE);
     },
     L"", {0, 0}, Changes(1), L"abcd"},
    {"CtrlInsertCopiesAndShiftInsertPastes", 0, TextAndClipboard(L"ab", L"old"),
     [](EditHost& h) {
       h.Chord(VK_CONTROL, 'A');
       // The copy replaces "old" with "ab" but does not change the text; only the paste at the end
       // counts as a change.
       h.Chord(VK_CONTROL, VK_INSERT);
       h.driver.Tap(VK_END);
       h.Chord(VK_SHIFT, VK_INSERT);
     },
     L"abab", {4, 4}, Changes(1), L"ab"},
};

// Each row's name becomes the name of its test.
INSTANTIATE_TEST_SUITE_P(Table, EditKeys, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.name; });

TEST(EditMessages, AnswerWhatTheySet) {
  EditHost host(ES_AUTOHSCROLL | ES_PASSWORD);
  // Here Send returns the password character as an LRESULT, so it is compared with the wide
  // character.
  EXPECT_EQ(host.Send(EM_GETPASSWORDCHAR), L'*') << "a password edit masks with '*' from the start";
  host.Send(EM_SETPASSWORDCHAR, L'#');
  EXPECT_EQ(host.Send(EM_GETPASSWORDCHAR), L'#');
  host.Send(EM_SETPASSWORDCHAR, 0);
  // Setting the character to 0 removes ES_PASSWORD from the window style.
  EXPECT_EQ(GetWindowLongW(host.edit, GWL_STYLE) & ES_PASSWORD, 0) << "0 shows the text";
  // MAKELONG packs the left margin into the low word and the right margin into the high word: 3
  // and 5.
  host.Send(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, MAKELONG(3, 5));
  EXPECT_EQ(host.Send(EM_GETMARGINS), MAKELONG(3, 5));
  host.Send(EM_SETMARGINS, EC_RIGHTMARGIN, MAKELONG(9, 1));
  // Only EC_RIGHTMARGIN is named, so the 9 is ignored and the left margin stays 3.
  EXPECT_EQ(host.Send(EM_GETMARGINS), MAKELONG(3, 1)) << "only the margin named changes";
  host.Send(EM_SETREADONLY, TRUE);
  EXPECT_NE(GetWindowLongW(host.edit, GWL_STYLE) & ES_READONLY, 0);
  host.Type(L"ab");
  // Keys typed while read-only leave the modify flag FALSE.
  EXPECT_EQ(host.Send(EM_GETMODIFY), FALSE) << "refused keys change nothing";
  host.Send(EM_SETREADONLY, FALSE);
  host.Type(L"ab");
  EXPECT_EQ(host.Send(EM_GETMODIFY), TRUE);
  host.Send(EM_SETMODIFY, FALSE);
  EXPECT_EQ(host.Send(EM_GETMODIFY), FALSE);
  EXPECT_EQ(host.Send(WM_GETFONT), LRESULT(host.font));
  wchar_t small[2];
  // A buffer of 2 holds one character and the terminator, so one character is copied.
  EXPECT_EQ(host.Send(WM_GETTEXT, 2, LPARAM(small)), 1) << "the text is cut to the buffer";
  EXPECT_STREQ(small, L"a");
  // Each of these four raw message numbers is answered with 0, and the edit is still alive
  // afterwards.
  for (UINT reflected : {0x2111u, 0x2133u, 0x2138u, 0x204Eu}) EXPECT_EQ(host.Send(reflected, 0, 0), 0);
  EXPECT_TRUE(IsWindow(host.edit));
}

TEST(EditMessages, UndoMessagesAnswerAndSetTextEmptiesTheBuffer) {
  EditHost host(ES_AUTOHSCROLL);
  EXPECT_EQ(host.Send(EM_CANUNDO), FALSE);
  EXPECT_EQ(host.Send(EM_UNDO), FALSE) << "nothing to undo";
  host.Type(L"ab");
  EXPECT_EQ(host.Send(EM_CANUNDO), TRUE);
  // WM_UNDO undoes the typing just as EM_UNDO does.
  EXPECT_EQ(host.Send(WM_UNDO), TRUE);
  EXPECT_EQ(host.Text(), L"");
  // After an undo, the undo itself can be undone again.
  EXPECT_EQ(host.Send(EM_CANUNDO), TRUE) << "the undo itself can be undone";
  EXPECT_EQ(host.Send(EM_UNDO), TRUE);
  EXPECT_EQ(host.Text(), L"ab");
  host.Send(EM_EMPTYUNDOBUFFER);
  EXPECT_EQ(host.Send(EM_CANUNDO), FALSE);
  host.Type(L"c");
  // A typed character followed by WM_SETTEXT leaves nothing to undo.
  host.Send(WM_SETTEXT, 0, LPARAM(L"巡更"));
  EXPECT_EQ(host.Send(EM_CANUNDO), FALSE) << "text the program sets cannot be undone";
  EXPECT_EQ(host.Send(EM_UNDO), FALSE);
  EXPECT_EQ(host.Text(), L"巡更");
}

TEST(EditMessages, TheSystemClassIsThereForSuperclasses) {
  WNDCLASSEXW info{};
  info.cbSize = sizeof(info);
  // With a null instance, GetClassInfoExW looks up the system-wide class.
  ASSERT_TRUE(GetClassInfoExW(nullptr, WC_EDITW, &info));
  EXPECT_EQ(info.hCursor, LoadCursorW(nullptr, IDC_IBEAM));
  EXPECT_NE(info.style & CS_DBLCLKS, 0u);
  EXPECT_EQ(info.cbWndExtra, 0) << "the layer keeps an edit's state itself";
}

TEST(EditMessages, PasswordTextIsNeverCopied) {
  EditHost host(ES_AUTOHSCROLL | ES_PASSWORD);
  host.gui.Call([&] { SetText(host.edit, L"secret"); });
  test::SetClipboardText(L"before");
  host.Chord(VK_CONTROL, 'A');
  host.Chord(VK_CONTROL, 'C');
  // Neither the copy nor the cut takes text from a password edit: "before" stays on the clipboard
  // and the text stays whole.
  host.Chord(VK_CONTROL, 'X');
  EXPECT_EQ(test::ClipboardText(), L"before");
  EXPECT_EQ(host.Text(), L"secret");
}

TEST(EditMessages, KillFocusHidesTheSelectionAndDestroysNothing) {
  EditHost host(ES_AUTOHSCROLL);
  host.gui.Call([&] {
    SetText(host.edit, L"abc");
    // The focus moves to the host, so the edit loses it.
    SetFocus(host.host);
  });
  host.driver.WaitIdle();
  EXPECT_TRUE(IsWindow(host.edit));
  POINT caret;
  // The caret belongs to a thread, so it is queried on the GUI thread, where it must be gone.
  host.gui.Call([&] { EXPECT_FALSE(GetCaretPos(&caret)) << "the caret goes with the focus"; });
}

TEST(EditMessages, AParentDestroyingTheEditOnANotificationEndsCleanly) {
  EditHost host(ES_AUTOHSCROLL);
  // The parent destroys the edit when asked for colours while the edit draws a change:
  // the edit, still inside its own handling of the key, draws and sends nothing more.
  host.AnswerColours([&](UINT, HDC) -> LRESULT {
    // The edit is destroyed from inside its own colour request.
    DestroyWindow(host.edit);
    return 0;
  });
  host.Type(L"a");
  EXPECT_FALSE(IsWindow(host.edit));
  // Only the update and the colour request are heard; the EN_CHANGE that would follow is never
  // sent.
  EXPECT_EQ(host.TakeNotifications(), (Lines{"EN_UPDATE", "WM_CTLCOLOREDIT"}));
  host.Type(L"b");
  // Once the edit is gone, typing is heard as nothing at all.
  EXPECT_EQ(host.TakeNotifications(), Lines{});
}

TEST(EditMouse, PressPlacesTheCaretAndDragSelects) {
  EditHost host(ES_AUTOHSCROLL);
  host.gui.Call([&] { SetText(host.edit, L"abcdef"); });
  POINT origin{0, 0};
  // The screen position of the edit's client origin, which the pointer positions below are
  // measured from.
  ClientToScreen(host.edit, &origin);
  const int y = origin.y + 10;
  // Measured from the client left, afterB is the boundary between "b" and "c", index 2, and afterE
  // is the boundary at index 5.
  const int afterB = origin.x + host.Extent(L"ab");
  const int afterE = origin.x + host.Extent(L"abcde");
  host.driver.MoveMouse(afterB, y);
  host.driver.Press();
  EXPECT_EQ(host.Selection(), std::make_pair(DWORD(2), DWORD(2)));
  // While the button is down the edit holds the mouse capture, so the drag keeps reaching it.
  host.gui.Call([&] { EXPECT_EQ(GetCapture(), host.edit); });
  host.driver.MoveMouse(afterE, y);
  host.driver.Release();
  EXPECT_EQ(host.Selection(), std::make_pair(DWORD(2), DWORD(5)));
  // Releasing the button ends the selection at 2..5 and releases the capture.
  host.gui.Call([&] { EXPECT_EQ(GetCapture(), nullptr); });
}

// A press on a character's left half puts the caret before it, on its right half after it.
TEST(EditMouse, APressGoesToTheNearerSideOfTheCharacter) {
  // Each pass builds a fresh host, so the first press starts from the same state both times.
  for (const bool rightHalf : {false, true}) {
    EditHost host(ES_AUTOHSCROLL);
    host.gui.Call([&] { SetText(host.edit, L"WWWW"); });
    POINT origin{0, 0};
    ClientToScreen(host.edit, &origin);
    const int before = origin.x + host.Extent(L"W");
    const int after = origin.x + host.Extent(L"WW");
    // A quarter of one W's width; with a W 11 px wide it is 2 after integer division, so the press
    // lands 2 px inside the left or the right half of the second W.
    const int quarter = (after - before) / 4;
    host.driver.MoveMouse(rightHalf ? after - quarter : before + quarter, origin.y + 10);
    host.driver.Press();
    host.driver.Release();
    const DWORD caret = rightHalf ? 2 : 1;
    EXPECT_EQ(host.Selection(), std::make_pair(caret, caret)) << (rightHalf ? "right half" : "left half");
  }
}

TEST(EditMouse, DoubleClickSelectsAWord) {
  EditHost host(ES_AUTOHSCROLL);
  host.gui.Call([&] { SetText(host.edit, L"patrol 巡更点, route"); });
  POINT origin{0, 0};
  ClientToScreen(host.edit, &origin);
  const int inWord = origin.x + host.Extent(L"patrol 巡");
  // Two clicks at the same point make a double-click.
  host.driver.Click(inWord, origin.y + 10);
  host.driver.Click(inWord, origin.y + 10);
  // The click falls inside the three characters at 7..9; the comma at 10 ends the word, so the
  // selection is {7, 10}.
  EXPECT_EQ(host.Selection(), std::make_pair(DWORD(7), DWORD(10)));
}

// ---- painting ----

const COLORREF kGreen = RGB(0, 160, 0);
const COLORREF kRed = RGB(255, 0, 0);

struct PaintCase {
  const char* name;
  bool disabled;
  bool readOnly;
  // When true, the parent answers with its own brush and text colour.
  bool answer;                     // the parent answers with its own brush and text colour
  const char* expectedRequest;     // the colour message the parent is sent
  COLORREF background;
  COLORREF text;                   // RGB(1,2,3): dark text of the system's colour
};

class EditPaint : public ::testing::TestWithParam<PaintCase> {};

TEST_P(EditPaint, FollowsTheParentsColours) {
  const PaintCase& c = GetParam();
  EditHost host(ES_AUTOHSCROLL);
  if (c.answer) {
    host.AnswerColours([](UINT, HDC hdc) -> LRESULT {
      // A function-local static, so one brush is created on the first call and reused by every
      // call and row after it.
      static HBRUSH brush = CreateSolidBrush(kGreen);
      SetTextColor(hdc, kRed);
      // A transparent background keeps the text cells from being filled over the green brush.
      SetBkMode(hdc, TRANSPARENT);
      return LRESULT(brush);
    });
  }
  host.gui.Call([&] {
    SetText(host.edit, L"WWWW");
    if (c.readOnly) SendMessageW(host.edit, EM_SETREADONLY, TRUE, 0);
    if (c.disabled) EnableWindow(host.edit, FALSE);
    // The focus moves away so no caret is drawn over the text, and the edit is invalidated so it
    // repaints and sends its colour request.
    SetFocus(host.host);  // no caret over the text
    InvalidateRect(host.edit, nullptr, FALSE);
  });
  const Lines heard = host.TakeNotifications();
  ASSERT_FALSE(heard.empty());
  // The last request heard is the one the final paint used.
  EXPECT_EQ(heard.back(), c.expectedRequest);
  PresentedImage image(host.driver, host.host);
  const RECT& e = EditHost::kEditRect;
  // The image covers the host, and kEditRect is in the host's client area, so this point lies 3 px
  // inside the edit's right edge, past the text, on the background.
  EXPECT_EQ(image.At(e.right - 3, e.top + 2), PresentedImage::Opaque(c.background));
  const RECT textArea{e.left, e.top, e.left + host.Extent(L"WWWW"), e.bottom};
  const uint32_t wanted = PresentedImage::Opaque(c.text);
  // More than 5 pixels within 60 of the expected colour show that the text was drawn in it.
  EXPECT_GT(image.Count(textArea, [wanted](uint32_t p) { return PresentedImage::Near(p, wanted, 60); }), 5)
      << "text drawn in " << std::hex << wanted;
}

// GetSysColor is read when the table is built, before any test runs.
const PaintCase kPaintCases[] = {
    {"SystemColoursWithoutAnAnswer", false, false, false, "WM_CTLCOLOREDIT", GetSysColor(COLOR_WINDOW),
     GetSysColor(COLOR_WINDOWTEXT)},
    {"TheAnsweredBrushAndTextColour", false, false, true, "WM_CTLCOLOREDIT", kGreen, kRed},
    {"ReadOnlyAsksAsStatic", false, true, true, "WM_CTLCOLORSTATIC", kGreen, kRed},
    {"DisabledAsksAsStaticAndGreysTheText", true, false, true, "WM_CTLCOLORSTATIC", kGreen,
     GetSysColor(COLOR_GRAYTEXT)},
    {"DisabledWithoutAnAnswer", true, false, false, "WM_CTLCOLORSTATIC", GetSysColor(COLOR_BTNFACE),
     GetSysColor(COLOR_GRAYTEXT)},
};

INSTANTIATE_TEST_SUITE_P(Table, EditPaint, ::testing::ValuesIn(kPaintCases),
                         [](const ::testing::TestParamInfo<PaintCase>& info) { return info.param.name; });

TEST(EditPaint, MasksEachCharacterWithThePasswordCharacter) {
  EditHost host(ES_AUTOHSCROLL | ES_PASSWORD);
  host.gui.Call([&] {
    SetText(host.edit, L"WWWW");
    SetFocus(host.host);
  });
  host.driver.WaitIdle();
  const RECT& e = EditHost::kEditRect;
  const uint32_t white = PresentedImage::Opaque(GetSysColor(COLOR_WINDOW));
  // The rightmost non-background pixel, measured from the edit's left edge, must lie past three
  // masks and within four, so four mask characters were drawn.
  const int masked = PresentedImage(host.driver, host.host).RightmostInk(e, white) - e.left;
  EXPECT_LE(masked, host.Extent(L"****"));
  EXPECT_GT(masked, host.Extent(L"***"));
  host.Send(EM_SETPASSWORDCHAR, 0);
  const int shown = PresentedImage(host.driver, host.host).RightmostInk(e, white) - e.left;
  // Once the mask character is cleared, the ink reaches past three W's, so the text itself is
  // shown.
  EXPECT_GT(shown, host.Extent(L"WWW")) << "0 shows the text itself";
}

TEST(EditPaint, LongTextScrollsToKeepTheCaretInView) {
  const RECT narrow{10, 10, 70, 34};
  // A 60 px wide edit, too narrow for the alphabet, so the text has to scroll.
  EditHost host(ES_AUTOHSCROLL, narrow);
  host.Type(L"abcdefghijklmnopqrstuvwxyz");
  EXPECT_EQ(host.Text(), L"abcdefghijklmnopqrstuvwxyz");
  POINT caret{};
  host.gui.Call([&] { GetCaretPos(&caret); });
  // After 26 letters the caret lies between 40 and 60, inside the edit's width, because the text
  // scrolled left.
  EXPECT_GT(caret.x, 40);
  EXPECT_LT(caret.x, 60) << "the caret stays inside the edit";
  const uint32_t white = PresentedImage::Opaque(GetSysColor(COLOR_WINDOW));
  // A 5 px strip ending 1 px left of the caret; any pixel that is not the background in it is a
  // letter drawn just before the caret.
  const RECT beforeCaret{narrow.left + caret.x - 6, narrow.top, narrow.left + caret.x - 1, narrow.bottom};
  EXPECT_GT(PresentedImage(host.driver, host.host).Count(beforeCaret, [white](uint32_t p) { return p != white; }), 0)
      << "the last letters show just left of the caret";
  host.driver.Tap(VK_HOME);
  host.gui.Call([&] { GetCaretPos(&caret); });
  // Home scrolls the text back, so the caret returns to x 0.
  EXPECT_EQ(caret.x, 0) << "back at the start, the text scrolls back";
}

}  // namespace
