// Every attribute name a control class reads, written on its element in a skin, reaches
// that class's handlers or its base classes': none falls through to the base control
// unknown, where the program would silently leave it unset. The skin check covers the
// names our skins use today; this covers the rest of each class's vocabulary, so that a
// name dropped from a table or misspelt in it fails here.
#include <gtest/gtest.h>

#include <memory>
#include <mutex>
#include <ostream>
#include <string>
#include <vector>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/popups/CMenuElementUI.h"
#include "ui/core/control/CControlUIAttributes.h"

namespace {

using controltest::ControlHarness;
using controltest::Narrow;
using controltest::TestSkin;

// One parameter of the suite. The element's tag is the control class under test. Every entry in
// names is written on it as an attribute. parent, when set, wraps the element so the control is
// built inside that container.
struct VocabularyCase {
  const char* label;
  const wchar_t* element;
  std::vector<const wchar_t*> names;
  const wchar_t* parent = nullptr;  // the element the control is built in, if it needs one
};

// gtest finds this overload by argument-dependent lookup, since it shares VocabularyCase's
// namespace, so a case prints as its label rather than as raw bytes.
void PrintTo(const VocabularyCase& c, std::ostream* os) { *os << c.label; }

// Guards g_unknown, which the hook fills while the skin is built and the test body reads
// afterwards; every access takes this lock.
std::mutex g_unknownMutex;
// The unknown names of the current case, one formatted line each; SetUp empties it, since the
// vector outlives each case.
std::vector<std::string> g_unknown;

// Has the hook's signature; the attribute's value, the third parameter, is ignored. A line reads
// class name, the control's name in quotes, then the attribute, so an unknown "fnt" on control c
// names its class, "c" and fnt.
void RecordUnknown(SkinUI::CControlUI& control, LPCTSTR pstrName, LPCTSTR) {
  std::lock_guard<std::mutex> lock(g_unknownMutex);
  g_unknown.push_back(Narrow(control.GetClassName()) + " \"" + Narrow(control.GetName().GetData()) + "\": " +
                      Narrow(pstrName));
}

// Menu items come from the menu window's own element name, as in the menu skins.
SkinUI::CControlUI* CreateMenuItems(LPCTSTR pstrClass) {
  // pstrClass is a pointer, so it is wrapped in std::wstring to compare text; only MenuElement is
  // made here, and every other class gets nullptr.
  if (std::wstring(pstrClass) == L"MenuElement") return new SkinUI::CMenuElementUI;
  return nullptr;
}

// Each case starts with an empty list and ends with no hook installed.
class AttributeVocabulary : public ::testing::TestWithParam<VocabularyCase> {
 protected:
  void SetUp() override {
    std::lock_guard<std::mutex> lock(g_unknownMutex);
    // Without this clear, a name reported in one case would fail every later case.
    g_unknown.clear();
  }
  // Clears the hook even when the body left early, so it never outlives the case that set it.
  void TearDown() override { SkinUI::CControlUIAttributes::SetUnknownNameHook(nullptr); }
};

TEST_P(AttributeVocabulary, EveryNameReachesAHandler) {
  const VocabularyCase& c = GetParam();
  // The control is named "c" so it can be looked up once built. For Label with names {align, font}
  // the string grows to <Label name="c" align="0" font="0"/>.
  std::wstring element = std::wstring(L"<") + c.element + L" name=\"c\"";
  // "0" is a value every attribute reads without building anything beyond the control.
  for (const wchar_t* name : c.names) element += std::wstring(L" ") + name + L"=\"0\"";
  element += L"/>";
  // For TreeNode with parent TreeView this yields <TreeView><TreeNode name="c" .../></TreeView>.
  if (c.parent != nullptr) element = std::wstring(L"<") + c.parent + L">" + element + L"</" + c.parent + L">";

  platform::headless::TestDriver driver;
  // The hook is on only while the harness builds the window from the skin, so only names read from
  // the skin are recorded and nothing the harness sets later counts.
  SkinUI::CControlUIAttributes::SetUnknownNameHook(&RecordUnknown);
  // CreateMenuItems is handed over so a MenuElement element can be built at all.
  ControlHarness h(driver, TestSkin(element), POINT{100, 100}, &CreateMenuItems);
  SkinUI::CControlUIAttributes::SetUnknownNameHook(nullptr);
  ASSERT_TRUE(h.Created());
  // Without this check, a skin that built no control would report no unknown names and pass having
  // tested nothing.
  h.OnGui([&] { ASSERT_NE(h.FindIfAny(L"c"), nullptr) << "the skin built no " << Narrow(c.element); });

  std::lock_guard<std::mutex> lock(g_unknownMutex);
  // Each unknown name is its own failure, so one run lists every name a class lacks instead of
  // stopping at the first.
  for (const std::string& unknown : g_unknown) ADD_FAILURE() << "no handler for " << unknown;
}

// Item attributes shared by List and Combo, appended to each through With.
const std::vector<const wchar_t*> kItemNames = {
    L"itemfont",          L"itemalign",           L"itemendellipsis",        L"itemtextpadding",
    L"itemtextcolor",     L"itembkcolor",         L"itemselectedtextcolor",  L"itemselectedbkcolor",
    L"itemhottextcolor",  L"itemhotbkcolor",      L"itemdisabledtextcolor",  L"itemdisabledbkcolor",
    L"itemlinecolor",     L"itembkimage",         L"itemselectedimage",      L"itemhotimage",
    L"itemdisabledimage", L"itemaltbk",           L"itemshowhtml"};

// names is taken by value, so appending copies and leaves kItemNames and the caller's list
// unchanged.
std::vector<const wchar_t*> With(std::vector<const wchar_t*> names, const std::vector<const wchar_t*>& more) {
  names.insert(names.end(), more.begin(), more.end());
  return names;
}

// The name generator uses each label as the test name, so labels must be unique and made only of
// letters, digits and underscores. TreeView and TreeNode list some names twice in different case,
// such as visiblefolderbtn and VisibleFolderBtn, so both spellings are checked to reach a handler.
INSTANTIATE_TEST_SUITE_P(
    Controls, AttributeVocabulary,
    ::testing::Values(
        VocabularyCase{"Container", L"Container",
                       {L"inset", L"mousechild", L"vscrollbar", L"vscrollbarstyle", L"hscrollbar", L"hscrollbarstyle",
                        L"childpadding", L"scrollstepsize"}},
        VocabularyCase{"VerticalLayout", L"VerticalLayout", {L"sepheight", L"sepimm", L"childpadding"}},
        VocabularyCase{"HorizontalLayout", L"HorizontalLayout", {L"sepwidth", L"sepimm", L"inset"}},
        VocabularyCase{"TileLayout", L"TileLayout", {L"itemsize", L"columns", L"inset"}},
        VocabularyCase{"TabLayout", L"TabLayout", {L"selectedid", L"inset"}},
        VocabularyCase{"ChildLayout", L"ChildLayout", {L"xmlfile", L"inset"}},
        VocabularyCase{"ScrollBar", L"ScrollBar",
                       {L"button1normalimage", L"button1hotimage", L"button1pushedimage", L"button1disabledimage",
                        L"button2normalimage", L"button2hotimage", L"button2pushedimage", L"button2disabledimage",
                        L"thumbnormalimage", L"thumbhotimage", L"thumbpushedimage", L"thumbdisabledimage",
                        L"railnormalimage", L"railhotimage", L"railpushedimage", L"raildisabledimage",
                        L"bknormalimage", L"bkhotimage", L"bkpushedimage", L"bkdisabledimage", L"hor", L"linesize",
                        L"range", L"value", L"showbutton1", L"showbutton2"}},
        VocabularyCase{"Label", L"Label",
                       {L"align", L"valign", L"endellipsis", L"font", L"textcolor", L"disabledtextcolor",
                        L"textpadding", L"showhtml", L"autocalcwidth"}},
        VocabularyCase{"Text", L"Text", {L"shadowcolor", L"align", L"font"}},
        VocabularyCase{"Button", L"Button",
                       {L"hotforeimage", L"pushedforeimage", L"bindtabindex", L"bindtablayoutname", L"hotbkcolor",
                        L"hottextcolor", L"pushedtextcolor", L"focusedtextcolor", L"multiline", L"textcolor"}},
        VocabularyCase{"Option", L"Option",
                       {L"group", L"selected", L"selectedimage", L"selectedhotimage", L"selectedpushedimage",
                        L"selectedforeimage", L"selectedbkcolor", L"selectedtextcolor", L"hotbkcolor"}},
        VocabularyCase{"CheckBox", L"CheckBox", {L"selected", L"selectedimage", L"hotforeimage"}},
        VocabularyCase{"Edit", L"Edit",
                       {L"readonly", L"numberonly", L"password", L"passwordchar", L"maxchar", L"tipvalue",
                        L"tipvaluecolor", L"nativetextcolor", L"nativebkcolor", L"textpadding"}},
        VocabularyCase{"RichEdit", L"RichEdit",
                       {L"vscrollbar", L"autovscroll", L"hscrollbar", L"autohscroll", L"wanttab", L"wantreturn",
                        L"wantctrlreturn", L"rich", L"multiline", L"readonly", L"password", L"endellipsis", L"align",
                        L"font", L"textcolor", L"maxchar", L"textpadding", L"tipvalue", L"tipvaluecolor", L"inset"}},
        VocabularyCase{"Progress", L"Progress", {L"hor", L"min", L"max", L"value", L"isstretchfore", L"font"}},
        VocabularyCase{"Slider", L"Slider",
                       {L"thumbimage", L"thumbhotimage", L"thumbpushedimage", L"thumbsize", L"step", L"sendmove",
                        L"max"}},
        VocabularyCase{"GifAnim", L"GifAnim", {L"autoplay", L"autosize"}},
        VocabularyCase{"List", L"List",
                       With({L"header", L"headerbkimage", L"scrollselect", L"multiexpanding", L"vscrollbar",
                             L"hscrollbar", L"vscrollbarstyle", L"hscrollbarstyle", L"sepheight"},
                            kItemNames)},
        VocabularyCase{"ListHeader", L"ListHeader", {L"scaleheader", L"sepwidth"}},
        VocabularyCase{"ListHeaderItem", L"ListHeaderItem",
                       {L"dragable", L"sepwidth", L"align", L"endellipsis", L"font", L"textcolor", L"textpadding",
                        L"showhtml", L"sepimage", L"scale", L"inset"}},
        VocabularyCase{"ListLabelElement", L"ListLabelElement", {L"selected"}},
        VocabularyCase{"ListContainerElement", L"ListContainerElement", {L"selected", L"sepwidth"}},
        VocabularyCase{"Combo", L"Combo", With({L"textpadding", L"dropbox", L"dropboxsize", L"inset"}, kItemNames)},
        // Tree names match in any case.
        VocabularyCase{"TreeView", L"TreeView",
                       {L"visiblefolderbtn", L"visiblecheckbtn", L"itemminwidth", L"itemtextcolor",
                        L"itemhottextcolor", L"selitemtextcolor", L"selitemhottextcolor", L"VisibleFolderBtn",
                        L"SelItemHotTextColor", L"header"}},
        VocabularyCase{"TreeNode", L"TreeNode",
                       {L"horizattr", L"dotlineattr", L"itemattr", L"folderattr", L"checkboxattr", L"itemtextcolor",
                        L"itemhottextcolor", L"selitemtextcolor", L"selitemhottextcolor", L"DotLineAttr",
                        L"ItemHotTextColor", L"selected"},
                       L"TreeView"},
        VocabularyCase{"MenuElement", L"MenuElement",
                       {L"icon", L"iconsize", L"checkitem", L"ischeck", L"linetype", L"expland", L"linecolor",
                        L"linepadding", L"selected"}},
        VocabularyCase{"ActiveX", L"ActiveX", {L"clsid", L"modulename", L"delaycreate"}},
        VocabularyCase{"WebBrowser", L"WebBrowser", {L"homepage", L"autonavi", L"delaycreate"}}),
    [](const ::testing::TestParamInfo<VocabularyCase>& info) { return std::string(info.param.label); });

}  // namespace
