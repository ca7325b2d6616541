// The skin builder: the order in which an element's control receives its children,
// its parent, its default attributes and its own; what stops a level; resources and
// window settings; "Include", "TreeNode" and the child layout; and where element
// classes come from.
#include <gtest/gtest.h>

#include <cwchar>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "tests/ui/core/support/SkinTestSupport.h"
#include "ui/core/builder/CControlClassTable.h"
#include "ui/core/builder/CDialogBuilder.h"
#include "ui/core/builder/IDialogBuilderCallback.h"
#include "ui/core/builder/CChildLayoutUI.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/ITreeNodeUI.h"
#include "ui/core/control/ITreeViewUI.h"

namespace {

using SkinUI::CContainerUI;
using SkinUI::CControlUI;
using SkinUI::CDialogBuilder;
using SkinUI::CWindowManagerUI;

// Shared by every probe in a test and by the factory. created numbers the probes and destroyed
// counts destructor runs; comparing the two shows whether a built probe was freed. refuseChildren
// makes every probe's Add fail.
struct ProbeLog {
  std::vector<std::string> lines;
  int created = 0;
  int destroyed = 0;
  bool refuseChildren = false;
};

// A container that writes down what the builder does to it, as "#<n> <what>", n
// counting the probes in order of construction.
class Probe : public CContainerUI {
 public:
  // The id comes from the incremented created count, so the first probe built is "#1".
  explicit Probe(ProbeLog* log) : log_(log), id_(++log->created) { Log("new"); }
  ~Probe() override { ++log_->destroyed; }
  LPCTSTR GetClassName() const override { return L"ProbeUI"; }

  // Probes print as their id, other controls as their class name, and null as "-". So "parent -"
  // in a log line means no parent.
  static std::string IdOf(CControlUI* control) {
    if (control == nullptr) return "-";
    auto* probe = dynamic_cast<Probe*>(control);
    return probe != nullptr ? "#" + std::to_string(probe->id_) : uitest::Narrow(control->GetClassName());
  }

  // Logs before checking refuseChildren, so refused children still show in the log.
  bool Add(CControlUI* child) override {
    Log("add " + IdOf(child));
    if (log_->refuseChildren) return false;
    return CContainerUI::Add(child);
  }
  void SetManager(SkinUI::IControlHost* manager, CControlUI* parent, bool init) override {
    // Only whether a manager was given is logged, as "M" or "-"; the init flag is not recorded.
    Log(std::string("manager ") + (manager != nullptr ? "M" : "-") + " parent " + IdOf(parent));
    CContainerUI::SetManager(manager, parent, init);
  }
  void SetAttribute(LPCTSTR name, LPCTSTR value) override {
    Log("attr " + uitest::Narrow(name) + "=" + uitest::Narrow(value));
    CContainerUI::SetAttribute(name, value);
  }

 private:
  void Log(const std::string& what) { log_->lines.push_back(IdOf(this) + " " + what); }

  ProbeLog* log_;
  int id_;
};

// The window's own element classes: "Probe" and nothing else.
class ProbeFactory : public SkinUI::IDialogBuilderCallback {
 public:
  explicit ProbeFactory(ProbeLog* log) : log_(log) {}
  // Every class name the builder passes down is recorded. This shows which names got past the
  // class table and the plug-ins.
  CControlUI* CreateControl(LPCTSTR pstrClass) override {
    asked.push_back(uitest::Narrow(pstrClass));
    if (wcscmp(pstrClass, L"Probe") == 0) return new Probe(log_);
    return nullptr;
  }
  std::vector<std::string> asked;

 private:
  ProbeLog* log_;
};

// The classes, children first, as "Class(child,child)".
std::string Shape(CControlUI* control) {
  if (control == nullptr) return "null";
  std::string shape = uitest::Narrow(control->GetClassName());
  // A container with no items prints as its bare class, just like a control that is not a
  // container.
  auto* container = static_cast<SkinUI::IContainerUI*>(control->GetInterface(L"IContainer"));
  if (container == nullptr || container->GetCount() == 0) return shape;
  shape += "(";
  for (int i = 0; i < container->GetCount(); ++i) shape += (i > 0 ? "," : "") + Shape(container->GetItemAt(i));
  return shape + ")";
}

class Builder : public skintest::SkinTest {
 protected:
  CControlUI* Build(const std::wstring& skin, SkinUI::IDialogBuilderCallback* callback = nullptr) {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(skin.c_str(), nullptr, callback, &Manager());
    // Attached so that Manager() owns the tree. This is also what gives the controls their manager
    // back after Create has taken it away.
    if (root != nullptr) Manager().AttachRoot(root);
    return root;
  }
  ProbeLog log;
  ProbeFactory factory{&log};
};

TEST_F(Builder, ChildrenAndParentComeBeforeDefaultsWhichComeBeforeOwnAttributes) {
  OnGui([&] {
    CControlUI* root = Build(
        L"<Window><Default name=\"Probe\" value=\"b=&quot;d&quot;\"/>"
        L"<Probe a=\"1\"><Probe b=\"2\"/></Probe></Window>",
        &factory);
    ASSERT_NE(root, nullptr);
    // Both probes exist and #2 is added to #1 before either gets an attribute. Each control gets
    // the manager around its default "b=d" and then its own attribute, and loses it afterwards.
    // Setting #1's manager reaches #2 with #1 as parent. The last two lines come from AttachRoot
    // in Build.
    const std::vector<std::string> expected = {
        "#1 new",           "#2 new",           "#1 add #2",          "#2 manager M parent -",
        "#2 attr b=d",      "#2 attr b=2",      "#2 manager - parent -", "#1 manager M parent -",
        "#2 manager M parent #1", "#1 attr b=d",  "#1 attr a=1",        "#1 manager - parent -",
        "#2 manager - parent #1", "#1 manager M parent -", "#2 manager M parent #1"};
    EXPECT_EQ(expected, log.lines);
  });
}

TEST_F(Builder, UnknownElementsAreSkippedWithEverythingInsideThem) {
  OnGui([&] {
    CControlUI* root = Build(
        L"<Window><VerticalLayout><Misspelt><Probe/></Misspelt><Probe/><Control/></VerticalLayout></Window>",
        &factory);
    // "Misspelt" is unknown to the table and the callback, so it is skipped together with the
    // probe inside it. That is why the callback is never asked about that inner probe.
    EXPECT_EQ("VerticalLayoutUI(ProbeUI,ControlUI)", Shape(root));
    EXPECT_EQ(1, log.created);
    EXPECT_EQ((std::vector<std::string>{"Misspelt", "Probe"}), factory.asked);
  });
}

TEST_F(Builder, ParentThatIsNoContainerEndsItsLevelOnly) {
  OnGui([&] {
    CControlUI* root = Build(
        L"<Window><VerticalLayout><Control><Probe/><Probe/></Control><Probe/></VerticalLayout></Window>",
        &factory);
    // The first inner probe is built and then refused by the plain control, which stops that
    // level. The outer probe after the control is still built.
    EXPECT_EQ("VerticalLayoutUI(ControlUI,ProbeUI)", Shape(root));
    EXPECT_EQ(2, log.created) << "the second probe inside the control is never built";
    EXPECT_EQ(1, log.destroyed) << "the probe the control could not take is not left behind";
  });
}

TEST_F(Builder, ChildrenAContainerRefusesAreNotLeftBehind) {
  OnGui([&] {
    log.refuseChildren = true;
    CControlUI* root = Build(L"<Window><Probe><Probe/><Probe/></Probe></Window>", &factory);
    EXPECT_EQ("ProbeUI", Shape(root));
    // The outer probe and both children are built; both children are refused and freed.
    EXPECT_EQ(3, log.created) << "a refusal ends no level: the second child is built too";
    EXPECT_EQ(2, log.destroyed);
  });
}

TEST_F(Builder, FirstTopLevelControlIsTheRootAndItsSiblingsGoToTheGivenParent) {
  OnGui([&] {
    const wchar_t skin[] = L"<Window><Bogus/><Probe/><Probe/><Control/></Window>";
    {
      CDialogBuilder builder;
      CControlUI* root = builder.Create(skin, nullptr, &factory, &Manager());
      // "Bogus" is skipped and the first probe becomes the root. The second probe has no parent to
      // go to and is freed. The caller owns and deletes the root.
      EXPECT_EQ("ProbeUI", Shape(root));
      EXPECT_EQ(1, log.destroyed) << "a sibling without a parent to own it is not leaked";
      delete root;
    }
    CContainerUI parent;
    CDialogBuilder builder;
    CControlUI* first = builder.Create(skin, nullptr, &factory, &Manager(), &parent);
    // With a parent given, every top-level control goes into it, and Create returns the first of
    // them.
    EXPECT_EQ("ContainerUI(ProbeUI,ProbeUI,ControlUI)", Shape(&parent));
    EXPECT_EQ(parent.GetItemAt(0), first);
  });
}

TEST_F(Builder, ElementNamesAreCaseSensitive) {
  OnGui([&] {
    // With no callback, the lower-case "control" and "verticallayout" match nothing and are
    // skipped.
    EXPECT_EQ("VerticalLayoutUI(ControlUI)",
              Shape(Build(L"<Window><VerticalLayout><control/><Control/><verticallayout/></VerticalLayout></Window>")));
  });
}

TEST_F(Builder, ResourcesAreReadOnlyDirectlyUnderTheRoot) {
  OnGui([&] {
    ASSERT_NE(nullptr, Build(L"<Window><Font name=\"Arial\" size=\"20\" bold=\"true\"/>"
                             L"<Default name=\"Button\" value=\"x\"/><Default value=\"nameless\"/>"
                             L"<VerticalLayout><Font name=\"Courier\" size=\"30\"/>"
                             L"<Default name=\"Edit\" value=\"y\"/></VerticalLayout></Window>"));
    // Only the Arial font under the root is registered, at index 0. The Courier font and the
    // "Edit" default inside the layout are ignored.
    ASSERT_NE(nullptr, Manager().GetFontInfo(0));
    EXPECT_EQ(20, Manager().GetFontInfo(0)->iSize);
    EXPECT_TRUE(Manager().GetFontInfo(0)->bBold);
    EXPECT_EQ(nullptr, Manager().FindFont(L"Courier", 30, false, false, false));
    ASSERT_NE(nullptr, Manager().GetDefaultAttributeList(L"Button"));
    EXPECT_STREQ(L"x", Manager().GetDefaultAttributeList(L"Button"));
    EXPECT_EQ(nullptr, Manager().GetDefaultAttributeList(L"Edit"));
  });
}

TEST_F(Builder, DefaultFontAndLaterDuplicateAttributes) {
  OnGui([&] {
    ASSERT_NE(nullptr, Build(L"<Window><Font name=\"Arial\" size=\"16\" size=\"18\" default=\"true\"/>"
                             L"<Font name=\"Arial\"/><Control/></Window>"));
    // The font declared default="true" is also index 0, so the default font reads 18 too.
    EXPECT_EQ(18, Manager().GetFontInfo(0)->iSize) << "the later of two equal attributes wins";
    EXPECT_EQ(12, Manager().GetFontInfo(1)->iSize) << "a font without a size is 12 pixels";
    EXPECT_EQ(18, Manager().GetDefaultFontInfo()->iSize);
  });
}

TEST_F(Builder, FontSizesAreHeldToWhatAScreenCanShow) {
  OnGui([&] {
    ASSERT_NE(nullptr, Build(L"<Window><Font name=\"Arial\" size=\"99999999999\"/><Font name=\"Arial\" size=\"-2147483648\"/>"
                             L"<Font name=\"Arial\" size=\"0\"/><Font name=\"Arial\" size=\"1000\"/><Control/></Window>"));
    // 99999999999 does not fit an int and is held to 1000. -2147483648 and 0 both become 1, and
    // 1000 is kept, so sizes stay within 1..1000.
    EXPECT_EQ(1000, Manager().GetFontInfo(0)->iSize);
    EXPECT_EQ(1, Manager().GetFontInfo(1)->iSize) << "its height would not negate";
    EXPECT_EQ(1, Manager().GetFontInfo(2)->iSize);
    EXPECT_EQ(1000, Manager().GetFontInfo(3)->iSize);
  });
}

TEST_F(Builder, BuildWithoutManagerRegistersNothing) {
  OnGui([&] {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(L"<Window size=\"50,60\"><Default name=\"Button\" value=\"x\"/>"
                                      L"<VerticalLayout/></Window>");
    // With no manager, neither the Default entry nor the Window size reaches the test's manager.
    EXPECT_EQ("VerticalLayoutUI", Shape(root));
    EXPECT_EQ(nullptr, root->GetManager());
    delete root;
    EXPECT_EQ(nullptr, Manager().GetDefaultAttributeList(L"Button"));
    EXPECT_EQ(0, Manager().GetInitSize().cx);
  });
}

TEST_F(Builder, ManagerIsTakenBackAfterTheBuild) {
  OnGui([&] {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(L"<Window><VerticalLayout><Control/></VerticalLayout></Window>", nullptr,
                                      nullptr, &Manager());
    ASSERT_NE(nullptr, root);
    // After Create, neither the root nor its child keeps the manager, but the child keeps its
    // parent link.
    EXPECT_EQ(nullptr, root->GetManager());
    auto* layout = static_cast<CContainerUI*>(root);
    EXPECT_EQ(nullptr, layout->GetItemAt(0)->GetManager());
    EXPECT_EQ(root, layout->GetItemAt(0)->GetParent());
    delete root;
  });
}

TEST_F(Builder, BrokenMarkupBuildsNothing) {
  OnGui([&] {
    for (const wchar_t* skin : {L"<Window><VerticalLayout></Window>", L"<", L"<Window/>"}) {
      CDialogBuilder builder;
      // An unclosed element, a lone "<" and a Window with no control inside each build nothing.
      EXPECT_EQ(nullptr, builder.Create(skin, nullptr, nullptr, &Manager())) << uitest::Narrow(skin);
    }
  });
}

// Children are built recursively: a skin deeper than a skin may be is refused with
// the markup's message instead of running out of stack, and one just within is built
// whole. Text is held to a file's size.
TEST_F(Builder, DeepOrOversizedSkinsAreRefusedWithTheMarkupsMessage) {
  struct Case {
    const char* what;
    std::wstring skin;
    const wchar_t* message;
  };
  // nested(n) puts n - 1 Containers inside Window, for n levels counting Window. For example,
  // nested(3) is Window, Container, Container.
  auto nested = [](size_t depth) {
    std::wstring skin = L"<Window>";
    for (size_t i = 1; i < depth; ++i) skin += L"<Container>";
    for (size_t i = 1; i < depth; ++i) skin += L"</Container>";
    return skin + L"</Window>";
  };
  std::wstring oversized = L"<Window><Control/></Window>";
  // Padded with spaces to one character past MAX_DOCUMENT_BYTES, keeping the markup itself
  // well-formed.
  oversized.resize(SkinUI::CMarkupParser::MAX_DOCUMENT_BYTES + 1, L' ');
  const Case cases[] = {
      {"one level too deep", nested(SkinUI::CMarkupParser::MAX_DEPTH + 1), L"Elements nested too deeply"},
      {"a hundred thousand levels", nested(100000), L"Elements nested too deeply"},
      {"text past the size limit", oversized, L"Text too large"},
  };
  OnGui([&] {
    for (const Case& c : cases) {
      CDialogBuilder builder;
      EXPECT_EQ(nullptr, builder.Create(c.skin.c_str(), nullptr, nullptr, &Manager())) << c.what;
      EXPECT_STREQ(c.message, builder.GetMarkup()->GetLastErrorMessage()) << c.what;
    }
    CDialogBuilder builder;
    CControlUI* root =
        builder.Create(nested(SkinUI::CMarkupParser::MAX_DEPTH).c_str(), nullptr, nullptr, &Manager());
    int depth = 1;  // the window element makes no control
    // Every built level is a Container element. The walk stops when the innermost, empty container
    // gives no item 0; for example, nested(3) gives 1 + 2 = 3.
    for (CControlUI* level = root; level != nullptr; level = static_cast<CContainerUI*>(level)->GetItemAt(0)) {
      ++depth;
    }
    EXPECT_EQ(int(SkinUI::CMarkupParser::MAX_DEPTH), depth);
    delete root;
  });
}

// attribute is markup put on the root element, and read renders the manager's matching setting as
// text for comparison with expected.
struct WindowCase {
  const char* what;
  const wchar_t* attribute;
  std::string (*read)(CWindowManagerUI&);
  const char* expected;
};

// Test output names a case by what it checks.
void PrintTo(const WindowCase& c, std::ostream* os) { *os << c.what; }

std::string CaseName(const ::testing::TestParamInfo<WindowCase>& info) { return info.param.what; }
// Eight upper-case hex digits, so an ARGB colour prints as "FF010203".
std::string Hex(DWORD value) {
  char text[16];
  snprintf(text, sizeof text, "%08X", static_cast<unsigned>(value));
  return text;
}
std::string SizeText(SIZE sz) { return std::to_string(sz.cx) + "," + std::to_string(sz.cy); }

class WindowAttributes : public Builder, public ::testing::WithParamInterface<WindowCase> {};

TEST_P(WindowAttributes, ReachTheManagerOnlyFromAWindowRoot) {
  const WindowCase& c = GetParam();
  OnGui([&] {
    const std::string before = c.read(Manager());
    // The same attribute on a root named "Skin" must leave the manager as it was. The "Window"
    // build that follows must set it.
    ASSERT_NE(nullptr, Build(std::wstring(L"<Skin ") + c.attribute + L"><Control/></Skin>"));
    EXPECT_EQ(before, c.read(Manager())) << "a root of another name has no window attributes";
    ASSERT_NE(nullptr, Build(std::wstring(L"<Window ") + c.attribute + L"><Control/></Window>"));
    EXPECT_EQ(c.expected, c.read(Manager()));
  });
}

const WindowCase kWindowCases[] = {
    {"Size", L"size=\"300,200\"", [](CWindowManagerUI& m) { return SizeText(m.GetInitSize()); }, "300,200"},
    {"SizeBox", L"sizebox=\"4,5,6,7\"",
     [](CWindowManagerUI& m) { return ::testing::PrintToString(m.GetSizeBox()); }, "{4,5,6,7}"},
    {"Caption", L"caption=\"0,0,0,30\"",
     [](CWindowManagerUI& m) { return ::testing::PrintToString(m.GetCaptionRect()); }, "{0,0,0,30}"},
    {"RoundCorner", L"roundcorner=\"5,6\"", [](CWindowManagerUI& m) { return SizeText(m.GetRoundCorner()); },
     "5,6"},
    {"MinInfo", L"mininfo=\"100,80\"", [](CWindowManagerUI& m) { return SizeText(m.GetMinInfo()); }, "100,80"},
    {"Layered", L"bktrans=\"true\"", [](CWindowManagerUI& m) { return std::string(m.IsLayered() ? "on" : "off"); },
     "on"},
    {"GdiplusText", L"gdiplustext=\"true\"",
     [](CWindowManagerUI& m) { return std::string(m.IsUseGdiplusText() ? "on" : "off"); }, "on"},
    {"DisabledFontColour", L"disabledfontcolor=\"#FF010203\"",
     [](CWindowManagerUI& m) { return Hex(m.GetDefaultDisabledColor()); }, "FF010203"},
    {"DefaultFontColour", L"defaultfontcolor=\"FF112233\"",
     [](CWindowManagerUI& m) { return Hex(m.GetDefaultFontColor()); }, "FF112233"},
    {"LinkFontColour", L"linkfontcolor=\"#FF0000FF\"",
     [](CWindowManagerUI& m) { return Hex(m.GetDefaultLinkFontColor()); }, "FF0000FF"},
    {"LinkHoverFontColour", L"linkhoverfontcolor=\"#FF00FF00\"",
     [](CWindowManagerUI& m) { return Hex(m.GetDefaultLinkHoverFontColor()); }, "FF00FF00"},
    {"SelectedColour", L"selectedcolor=\"#80FFFFFF\"",
     [](CWindowManagerUI& m) { return Hex(m.GetDefaultSelectedBkColor()); }, "80FFFFFF"},
    {"ShowShadow", L"showshadow=\"true\"",
     [](CWindowManagerUI& m) { return std::string(m.GetShadow()->IsShowShadow() ? "on" : "off"); }, "on"},
};

INSTANTIATE_TEST_SUITE_P(Builder, WindowAttributes, ::testing::ValuesIn(kWindowCases), CaseName);

// The shadow a host's 20 x 10 rectangle casts, as premultiplied pixels.
std::vector<uint32_t> ShadowPixels(const SkinUI::CShadowUI& shadow, int size) {
  const RECT rcHost = {0, 0, 20, 10};
  // Sized to the host plus size pixels on each side. For size 4 that is 28 x 18 = 504 pixels.
  std::vector<uint32_t> bits(size_t((20 + 2 * size) * (10 + 2 * size)), 0);
  HRGN region = ::CreateRectRgn(0, 0, 20, 10);
  shadow.MakeShadowOfRegion(bits.data(), region, rcHost);
  ::DeleteObject(region);
  return bits;
}

TEST_F(Builder, ShadowAttributesGiveTheShadowThatTheSettersGive) {
  OnGui([&] {
    ASSERT_NE(nullptr, Build(L"<Window shadowsize=\"4\" shadowsharpness=\"3\" shadowdarkness=\"200\" "
                             L"shadowposition=\"1,2\" shadowcolor=\"#00FF0000\" shadowcorner=\"1,1,1,1\">"
                             L"<Control/></Window>"));
    SkinUI::CShadowUI expected;
    expected.SetSize(4);
    expected.SetSharpness(3);
    expected.SetDarkness(200);
    expected.SetPosition(1, 2);
    expected.SetColor(0x00FF0000);
    SkinUI::CShadowUI plain;
    plain.SetSize(4);
    // The plain shadow must differ from the built one. Otherwise attributes that were ignored
    // would still compare equal.
    EXPECT_EQ(ShadowPixels(expected, 4), ShadowPixels(*Manager().GetShadow(), 4));
    EXPECT_NE(ShadowPixels(plain, 4), ShadowPixels(*Manager().GetShadow(), 4));
  });
}

// What the builder did not read on its own elements, as "Element: name".
std::vector<std::string> g_unreadNames;

void RecordUnread(LPCTSTR element, LPCTSTR name, LPCTSTR) {
  g_unreadNames.push_back(uitest::Narrow(element) + ": " + uitest::Narrow(name));
}

// Every name the builder reads on a "Window" root and on its resource elements reaches a
// handler, and only those: a name dropped from the builder's tables or misspelt in them
// fails here, and the skin check names one misspelt in a skin.
TEST_F(Builder, EveryNameOfTheBuildersOwnElementsIsReadAndNoOther) {
  struct Case {
    const wchar_t* element;
    std::vector<const wchar_t*> names;
    std::vector<std::string> unread;
  };
  const Case cases[] = {
      {L"Window",
       {L"size", L"sizebox", L"caption", L"roundcorner", L"mininfo", L"maxinfo", L"alpha", L"bktrans",
        L"gdiplustext", L"richeditcorner", L"disabledfontcolor", L"defaultfontcolor", L"linkfontcolor",
        L"linkhoverfontcolor", L"selectedcolor", L"shadowsize", L"shadowsharpness", L"shadowdarkness",
        L"shadowposition", L"shadowcolor", L"shadowcorner", L"shadowimage", L"showshadow"},
       {}},
      {L"Image", {L"name", L"restype", L"mask"}, {}},
      {L"Font", {L"name", L"size", L"bold", L"underline", L"italic", L"default"}, {}},
      {L"Default", {L"name", L"value"}, {}},
      {L"Window", {L"Size", L"shadowsise", L"bktrans"}, {"Window: Size", "Window: shadowsise"}},
      {L"Font", {L"name", L"bolt", L"Italic"}, {"Font: bolt", "Font: Italic"}},
      {L"Image", {L"name", L"masks"}, {"Image: masks"}},
      {L"Default", {L"name", L"values"}, {"Default: values"}},
  };
  // Each name gets the value "0". Window cases put the names on the root, and the other cases put
  // an element of that kind under a Window root. Because names are case-sensitive, "Size" and
  // "Italic" count as unread.
  for (const Case& c : cases) {
    std::wstring element = c.element;
    // "0" is a value every attribute reads without a file or a font behind it.
    for (const wchar_t* name : c.names) element += std::wstring(L" ") + name + L"=\"0\"";
    const bool root = std::wstring(c.element) == L"Window";
    const std::wstring skin = root ? L"<" + element + L"><Control/></Window>"
                                   : L"<Window><" + element + L"/><Control/></Window>";
    OnGui([&] {
      g_unreadNames.clear();
      // Set only for this build and cleared right after, so no other build reports into the list.
      CDialogBuilder::SetUnknownNameHook(&RecordUnread);
      CControlUI* built = Build(skin);
      CDialogBuilder::SetUnknownNameHook(nullptr);
      EXPECT_NE(nullptr, built) << uitest::Narrow(skin.c_str());
      EXPECT_EQ(c.unread, g_unreadNames) << uitest::Narrow(skin.c_str());
    });
  }
}

// Tree classes as the builder sees them: a node answers "TreeNode", takes child nodes
// through its container and other controls into its row; a view takes nodes.
int g_nodesMade = 0;
int g_nodesGone = 0;

class StubTreeNode : public CContainerUI, public SkinUI::ITreeNodeUI {
 public:
  // Every node starts with its row as item 0. That is why Shape prints HorizontalLayoutUI first in
  // each node.
  StubTreeNode() : row_(new SkinUI::CHorizontalLayoutUI) {
    ++g_nodesMade;
    CContainerUI::Add(row_);
  }
  ~StubTreeNode() override { ++g_nodesGone; }
  LPCTSTR GetClassName() const override { return L"TreeNodeUI"; }
  LPVOID GetInterface(LPCTSTR name) override {
    if (wcscmp(name, L"TreeNode") == 0) return this;
    return CContainerUI::GetInterface(name);
  }
  bool Add(CControlUI* control) override {
    // Takes only controls that answer "TreeNode"; refuseNodes makes it take none.
    if (refuseNodes || control == nullptr || control->GetInterface(L"TreeNode") == nullptr) return false;
    return CContainerUI::Add(control);
  }
  // When rowless is set, the node reports no row, so it has nowhere to put other controls.
  SkinUI::IContainerUI* GetRowLayout() override { return rowless ? nullptr : row_; }
  static bool rowless;
  static bool refuseNodes;

 private:
  SkinUI::CHorizontalLayoutUI* row_;
};

class StubTreeView : public CContainerUI, public SkinUI::ITreeViewUI {
 public:
  LPCTSTR GetClassName() const override { return L"TreeViewUI"; }
  LPVOID GetInterface(LPCTSTR name) override {
    if (wcscmp(name, L"TreeView") == 0) return this;
    return CContainerUI::GetInterface(name);
  }
  bool AddNode(CControlUI* node) override {
    // Accepts only tree nodes, and none at all while refuse is set.
    if (refuse || node == nullptr || node->GetInterface(L"TreeNode") == nullptr) return false;
    return CContainerUI::Add(node);
  }
  static bool refuse;
};

bool StubTreeView::refuse = false;
bool StubTreeNode::rowless = false;
bool StubTreeNode::refuseNodes = false;

class TreeBuilder : public Builder {
 protected:
  void SetUp() override {
    Builder::SetUp();
    g_nodesMade = g_nodesGone = 0;
    StubTreeView::refuse = false;
    StubTreeNode::rowless = false;
    StubTreeNode::refuseNodes = false;
    // These registrations succeed because "TreeView" and "TreeNode" are names the class table
    // accepts, unlike the "MyWidget" that the class-table test sees refused.
    ASSERT_TRUE(SkinUI::CControlClassTable::Register(L"TreeView", []() -> CControlUI* { return new StubTreeView; }));
    ASSERT_TRUE(SkinUI::CControlClassTable::Register(L"TreeNode", []() -> CControlUI* { return new StubTreeNode; }));
  }
  void TearDown() override {
    SkinUI::CControlClassTable::Unregister(L"TreeView");
    SkinUI::CControlClassTable::Unregister(L"TreeNode");
    Builder::TearDown();
  }
};

TEST_F(TreeBuilder, NodesNestAndOtherControlsGoIntoTheNodeRow) {
  OnGui([&] {
    CControlUI* root = Build(
        L"<Window><TreeView><TreeNode><TreeNode/><Control/><Probe/><TreeNode><TreeNode/></TreeNode></TreeNode>"
        L"<TreeNode/></TreeView></Window>",
        &factory);
    // Control and Probe go into the first node's row. Child nodes follow the row in the node's own
    // container, and nothing is freed.
    EXPECT_EQ(
        "TreeViewUI(TreeNodeUI(HorizontalLayoutUI(ControlUI,ProbeUI),TreeNodeUI(HorizontalLayoutUI),"
        "TreeNodeUI(HorizontalLayoutUI,TreeNodeUI(HorizontalLayoutUI))),TreeNodeUI(HorizontalLayoutUI))",
        Shape(root));
    EXPECT_EQ(0, g_nodesGone);
  });
}

TEST_F(TreeBuilder, NodeOutsideATreeIsDroppedOrEndsItsLevel) {
  OnGui([&] {
    EXPECT_EQ("VerticalLayoutUI", Shape(Build(L"<Window><TreeNode/><VerticalLayout/></Window>")));
    // A top-level node without a parent is never even constructed.
    EXPECT_EQ(0, g_nodesMade) << "a node at the top level without a parent is skipped";

    EXPECT_EQ("VerticalLayoutUI", Shape(Build(L"<Window><VerticalLayout><TreeNode/><Control/></VerticalLayout>"
                                              L"</Window>")));
    // Inside a plain layout the node is built, refused and freed, and it ends that level, so the
    // Control after it is never built.
    EXPECT_EQ(1, g_nodesMade);
    EXPECT_EQ(1, g_nodesGone) << "the node no tree took is not left behind";

    StubTreeView::refuse = true;
    EXPECT_EQ("TreeViewUI", Shape(Build(L"<Window><TreeView><TreeNode/></TreeView></Window>")));
    // The view refuses the node, which is freed as well.
    EXPECT_EQ(2, g_nodesGone);
  });
}

TEST_F(TreeBuilder, WhatANodeCannotTakeIsNotLeftBehind) {
  OnGui([&] {
    StubTreeNode::rowless = true;
    EXPECT_EQ("TreeViewUI(TreeNodeUI(HorizontalLayoutUI))",
              Shape(Build(L"<Window><TreeView><TreeNode><Probe/><Probe/></TreeNode></TreeView></Window>", &factory)));
    // Both probes are built and freed, so a rowless node ends no level.
    EXPECT_EQ(2, log.created);
    EXPECT_EQ(2, log.destroyed) << "a node without a row takes no control";

    StubTreeNode::refuseNodes = true;
    g_nodesMade = g_nodesGone = 0;
    EXPECT_EQ("TreeViewUI(TreeNodeUI(HorizontalLayoutUI))",
              Shape(Build(L"<Window><TreeView><TreeNode><TreeNode/></TreeNode></TreeView></Window>")));
    EXPECT_EQ(2, g_nodesMade);
    // The outer node goes into the view. The inner node is built, refused by the outer node and
    // freed.
    EXPECT_EQ(1, g_nodesGone) << "the node its parent node refused";
  });
}

TEST_F(TreeBuilder, NodesNeverBecomeTheLevelsFirstControl) {
  OnGui([&] {
    StubTreeView view;
    CDialogBuilder builder;
    CControlUI* first = builder.Create(L"<Window><TreeNode/><Control/></Window>", nullptr, nullptr, &Manager(), &view);
    // With a view as parent, the node goes to the view. Create returns the Control at index 1, not
    // the node.
    EXPECT_EQ("TreeViewUI(TreeNodeUI(HorizontalLayoutUI),ControlUI)", Shape(&view));
    EXPECT_EQ(view.GetItemAt(1), first);
  });
}

TEST(ControlClassTable, TakesOnlyTheNamesOfTheFixedTableAndLeavesThePluginsAlone) {
  auto make = []() -> CControlUI* { return new CControlUI; };
  // Refused: a name outside the fixed table, a built-in name, the wrong case and a null factory.
  // This test runs on the calling thread, not through OnGui.
  EXPECT_FALSE(SkinUI::CControlClassTable::Register(L"MyWidget", make));
  EXPECT_FALSE(SkinUI::CControlClassTable::Register(L"VerticalLayout", make)) << "built into the builder";
  EXPECT_FALSE(SkinUI::CControlClassTable::Register(L"button", make)) << "names are case-sensitive";
  EXPECT_FALSE(SkinUI::CControlClassTable::Register(L"Button", nullptr));
  EXPECT_EQ(nullptr, SkinUI::CControlClassTable::Create(L"Button"));
  EXPECT_TRUE(SkinUI::CControlClassTable::Register(L"Button", make));
  CControlUI* made = SkinUI::CControlClassTable::Create(L"Button");
  EXPECT_NE(nullptr, made);
  delete made;
  SkinUI::CControlClassTable::Unregister(L"Button");
  EXPECT_EQ(nullptr, SkinUI::CControlClassTable::Create(L"Button"));
  // Registering in the class table adds nothing to the manager's plug-in list.
  EXPECT_EQ(0, CWindowManagerUI::GetControlPlugins()->GetSize());
}

// A plug-in that answers "Gadget" and also "Probe", so it shadows the test's callback for "Probe".
CControlUI* MakeGadget(LPCTSTR pstrClass) {
  return wcscmp(pstrClass, L"Gadget") == 0 || wcscmp(pstrClass, L"Probe") == 0 ? new CContainerUI : nullptr;
}

TEST_F(Builder, ElementClassesComeFromTheTableThenPluginsThenTheCallback) {
  OnGui([&] {
    ASSERT_TRUE(SkinUI::CControlClassTable::Register(L"Label", [] () -> CControlUI* { return new CContainerUI; }));
    // Added to the plug-in list so the build consults it; RemoveAt(0) below takes it out again.
    CWindowManagerUI::GetControlPlugins()->Add(reinterpret_cast<LPVOID>(&MakeGadget));
    CControlUI* root = Build(L"<Window><VerticalLayout><Label/><Gadget/><Probe/><Button/></VerticalLayout></Window>",
                             &factory);
    CWindowManagerUI::GetControlPlugins()->RemoveAt(0);
    SkinUI::CControlClassTable::Unregister(L"Label");
    EXPECT_EQ("VerticalLayoutUI(ContainerUI,ContainerUI,ContainerUI)", Shape(root));
    // Label comes from the table, and Gadget and Probe come from the plug-in. Only Button reaches
    // the callback, which returns null, so Button is skipped.
    EXPECT_EQ(0, log.created) << "the plug-in made the probe before the callback was asked";
    EXPECT_EQ((std::vector<std::string>{"Button"}), factory.asked);
  });
}

}  // namespace
