// One check over every skin the program loads, each built as the program builds it
// (the framework's builder, the windows' own CreateControl for what it does not know)
// on the headless backend, at the window's size. A fault names the skin, the control
// and what is wrong: a picture that is not in the skin folder, a name a window looks up
// that its skin lacks, a fixed text that its box cuts, an attribute no setter knows.
#include <gtest/gtest.h>

#include <tinyxml2.h>

#include <filesystem>
#include <fstream>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <map>
#include <mutex>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "app/frame/home/CHomePageWndEx.h"
#include "app/management/CCardTilesUI.h"
#include "app/management/CPatrolPlanUI.h"
#include "app/management/CPatrolRouteUI.h"
#include "app/management/AuthorityColumns.h"
#include "app/management/InspectDeviceColumns.h"
#include "app/management/InspectPosDeviceColumns.h"
#include "app/management/PeopleColumns.h"
#include "app/records/CResultWndEx.h"
#include "app/records/DeviceRecordColumns.h"
#include "app/records/InspectResultColumns.h"
#include "app/records/PlanRunColumns.h"
#include "app/records/SystemLogColumns.h"
#include "platform/base/text/CodePage.h"
#include "testing/driver/TestDriver.h"
#include "testing/ui/ControlHarness.h"
#include "testing/ui/ControlPixels.h"
#include "testing/ui/LayoutFaults.h"
#include "ui/controls/lists/CListLabelElementUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/popups/CMenuWnd.h"
#include "ui/core/builder/CDialogBuilder.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CControlUIAttributes.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace fs = std::filesystem;

namespace {

const fs::path kSkin = SKIN_SOURCE_DIR;
const fs::path kApp = APP_SOURCE_DIR;

std::string Read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string Narrow(const std::wstring& text) { return platform::codepage::WideToUtf8(text); }
std::wstring Wide(const std::string& text) { return platform::codepage::Utf8ToWide(text); }

std::vector<fs::path> Sources() {
  std::vector<fs::path> sources;
  for (const fs::directory_entry& entry : fs::recursive_directory_iterator(kApp)) {
    const fs::path extension = entry.path().extension();
    if (extension == ".cpp" || extension == ".h") sources.push_back(entry.path());
  }
  return sources;
}

std::vector<std::string> Matches(const std::string& text, const std::regex& pattern) {
  std::vector<std::string> found;
  for (std::sregex_iterator it(text.begin(), text.end(), pattern), end; it != end; ++it) found.push_back((*it)[1]);
  return found;
}

void Walk(const tinyxml2::XMLElement* element, const std::function<void(const tinyxml2::XMLElement&)>& visit) {
  for (; element != nullptr; element = element->NextSiblingElement()) {
    visit(*element);
    Walk(element->FirstChildElement(), visit);
  }
}

std::set<std::string> NamesIn(const std::string& skin) {
  std::set<std::string> names;
  tinyxml2::XMLDocument document;
  if (document.LoadFile((kSkin / skin).string().c_str()) != tinyxml2::XML_SUCCESS) return names;
  Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
    if (const char* name = element.Attribute("name")) names.insert(name);
  });
  return names;
}

// --- Pictures ---------------------------------------------------------------------------

// Every picture a source names: in an image description ("file='...'") or as a bare
// name with its folder; names put together at run time ("%s", a concatenation) are
// left out.
TEST(SkinCheck, EveryPictureTheCodeNamesIsInTheSkinFolder) {
  const std::regex described(R"(file='([^'%"]+)')");
  const std::regex bare(R"re(L"([^"%'/]+/[^"%']+\.(?:png|gif|jpg|bmp))")re");
  for (const fs::path& source : Sources()) {
    const std::string text = Read(source);
    std::vector<std::string> pictures = Matches(text, described);
    for (const std::string& picture : Matches(text, bare)) pictures.push_back(picture);
    for (const std::string& picture : pictures) {
      EXPECT_TRUE(fs::is_regular_file(kSkin / fs::u8path(picture)))
          << fs::relative(source, kApp) << ": the picture \"" << picture << "\" is not in skin/";
    }
  }
}

// --- Names the windows look up ----------------------------------------------------------

// Sources that look up controls of a skin they do not name themselves.
const std::map<std::string, std::vector<std::string>> kHelperSkins = {
    {"frame/UserBox.cpp", {"MainFrameWnd.xml"}},
    {"shell/messages/MessageWindowBase.cpp", {"message.xml", "MessageMultiline.xml"}},
};

// Lookups that a window makes only to use the control when its skin has one.
const std::set<std::string> kOptionalLookups = {};

TEST(SkinCheck, EveryNameAWindowLooksUpIsInItsSkin) {
  const std::regex skinName(R"re(L"([A-Za-z_]+\.xml)")re");
  // FindControl(L"x"), m_pm.FindControl(_T("x")), Find<T>(m_pm, L"x", ...), FindList(m_pm, L"x").
  const std::regex lookup(
      R"re(\bFind[A-Za-z]*\s*(?:<[^<>()]*>)?\s*\(\s*(?:[A-Za-z_][\w.>\-]*\s*,\s*)?(?:L|_T\()"([^"]+)")re");
  const std::regex madeByCode(R"re(SetName\(\s*(?:L|_T\()"([^"]+)")re");
  for (const fs::path& source : Sources()) {
    const std::string text = Read(source);
    const std::string relative = fs::relative(source, kApp).generic_string();
    std::vector<std::string> skins = Matches(text, skinName);
    const auto helper = kHelperSkins.find(relative);
    if (helper != kHelperSkins.end()) skins = helper->second;
    const std::vector<std::string> lookups = Matches(text, lookup);
    if (lookups.empty()) continue;
    ASSERT_FALSE(skins.empty()) << relative << " looks up controls of no skin it names: add it to kHelperSkins";
    std::set<std::string> defined;
    for (const std::string& skin : skins) {
      const std::set<std::string> names = NamesIn(skin);
      defined.insert(names.begin(), names.end());
    }
    for (const std::string& name : Matches(text, madeByCode)) defined.insert(name);
    for (const std::string& name : lookups) {
      if (kOptionalLookups.count(name) != 0) continue;
      std::string all;
      for (const std::string& skin : skins) all += (all.empty() ? "" : ", ") + skin;
      EXPECT_EQ(defined.count(name), 1u) << relative << " looks up \"" << name << "\", which " << all
                                         << " does not define";
    }
  }
}

// The framework reads a width or height of 0 as "not fixed": a row meant to be empty
// stretches instead and leaves a gap.
TEST(SkinCheck, NoSkinFixesASizeOfZero) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      for (const char* size : {"width", "height"}) {
        const char* value = element.Attribute(size);
        const char* name = element.Attribute("name");
        EXPECT_FALSE(value != nullptr && std::string(value) == "0")
            << entry.path().filename() << ": " << element.Name() << " \"" << (name ? name : "") << "\" has " << size
            << "=\"0\"";
      }
    });
  }
}

// A scroll bar without the skin's thumbs is drawn as the framework's bare outline.
TEST(SkinCheck, EveryVerticalScrollBarHasTheSkinsThumbs) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      if (!element.BoolAttribute("vscrollbar")) return;
      const char* style = element.Attribute("vscrollbarstyle");
      const char* name = element.Attribute("name");
      EXPECT_TRUE(style != nullptr && std::string(style).find("thumbnormalimage") != std::string::npos)
          << entry.path().filename() << ": " << element.Name() << " \"" << (name ? name : "")
          << "\" shows a scroll bar without the skin's thumbs";
    });
  }
}

// Typing goes into a native edit over the control, which paints with the system's white
// unless the skin gives it the control's own face.
TEST(SkinCheck, EveryEditKeepsItsFaceWhileTypedInto) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      if (std::string(element.Name()) != "Edit") return;
      const char* name = element.Attribute("name");
      EXPECT_NE(element.Attribute("nativebkcolor"), nullptr)
          << entry.path().filename() << ": Edit \"" << (name ? name : "") << "\" has no nativebkcolor";
    });
  }
}

// A field's text keeps a margin from its frame, as a combo's does; typed against the
// frame it reads as cut.
TEST(SkinCheck, EveryFramedFieldKeepsItsTextOffTheFrame) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      const std::string kind = element.Name();
      if ((kind != "Edit" && kind != "RichEdit") || element.Attribute("bordersize") == nullptr) return;
      const char* name = element.Attribute("name");
      const char* padding = element.Attribute("textpadding");
      EXPECT_GE(padding != nullptr ? std::atoi(padding) : 0, 6)
          << entry.path().filename() << ": " << kind << " \"" << (name ? name : "") << "\" types against its frame";
    });
  }
}

// A combo's text and its drop-down's rows keep a margin from the left edge, and the rows
// lie on the drop-down's own colour, not on one of no skin; the drop-down itself is the
// skins' one, with white rows.
TEST(SkinCheck, EveryComboPadsItsTextAndRowsOnTheDropDownsColour) {
  auto leftOf = [](const char* padding) { return padding != nullptr ? std::atoi(padding) : 0; };
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      if (std::string(element.Name()) != "Combo") return;
      const char* name = element.Attribute("name");
      const std::string what = entry.path().filename().string() + ": Combo \"" + (name ? name : "") + "\"";
      EXPECT_GE(leftOf(element.Attribute("textpadding")), 6) << what << " draws its text against its left edge";
      EXPECT_GE(leftOf(element.Attribute("itemtextpadding")), 6) << what << " draws its rows against the left edge";
      const char* rows = element.Attribute("itembkcolor");
      if (rows != nullptr) {
        EXPECT_STREQ(rows, "#FF002964") << what << "'s rows are not on the drop-down's colour";
      }
      // Without its own "dropbox" the drop-down opens on the framework's grey-green, and
      // without "itemtextcolor" its rows are the framework's cyan.
      const char* dropbox = element.Attribute("dropbox");
      EXPECT_TRUE(dropbox != nullptr && std::string(dropbox).find("bkcolor=\"#FF002964\"") != std::string::npos)
          << what << " opens a drop-down of no skin";
      EXPECT_STREQ(element.Attribute("itemtextcolor"), "#FFFFFFFF") << what << "'s rows are not white";
    });
  }
}

// Every page's pager is the same row: previous, the page count, next, the framed page box,
// go; a user who learnt one finds every other where the first one was.
TEST(SkinCheck, EveryPagerIsTheSameRow) {
  const std::vector<std::string> order = {"btn_prev_page_", "page_count_", "btn_next_page_", "current_page_",
                                          "btn_goto_"};
  int pagers = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      const char* name = element.Attribute("name");
      if (name == nullptr || std::string(name).rfind("PageShow_", 0) != 0) return;
      ++pagers;
      const std::string what = entry.path().filename().string() + ": \"" + name + "\"";
      std::vector<std::string> seen;
      for (const tinyxml2::XMLElement* child = element.FirstChildElement(); child != nullptr;
           child = child->NextSiblingElement()) {
        const char* part = child->Attribute("name");
        if (part == nullptr) continue;
        for (const std::string& prefix : order) {
          if (std::string(part).rfind(prefix, 0) == 0) seen.push_back(prefix);
        }
        if (std::string(part).rfind("current_page_", 0) == 0) {
          EXPECT_STREQ(child->Attribute("bordercolor"), "#FF1E5BC6") << what << "'s page box has no frame";
        }
      }
      EXPECT_EQ(seen, order) << what;
    });
  }
  EXPECT_GE(pagers, 6);
}

// The plan and route cards open their menus from the same three dots: the two menus are
// one menu with other items, in one font, frame and row, so the route's does not read as
// another program's.
TEST(SkinCheck, TheCardMenusAreOneMenu) {
  struct Menu {
    std::map<std::string, std::string> look;  // the menu's attributes but its name
    std::set<std::pair<int, int>> rows;       // each item's width and height
  };
  auto read = [](const char* skin) {
    Menu menu;
    tinyxml2::XMLDocument document;
    EXPECT_EQ(document.LoadFile((kSkin / skin).string().c_str()), tinyxml2::XML_SUCCESS) << skin;
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      const std::string kind = element.Name();
      if (kind == "MenuElement") menu.rows.emplace(element.IntAttribute("width"), element.IntAttribute("height"));
      if (kind != "Menu") return;
      for (const tinyxml2::XMLAttribute* a = element.FirstAttribute(); a != nullptr; a = a->Next()) {
        if (std::string(a->Name()) != "name") menu.look[a->Name()] = a->Value();
      }
    });
    return menu;
  };
  const Menu plan = read("Menu.xml");
  const Menu route = read("RouteMenu.xml");
  ASSERT_EQ(plan.rows.size(), 1u) << "the plan card's menu has rows of more than one size";
  EXPECT_EQ(route.rows, plan.rows) << "the route card's menu has other rows than the plan card's";
  EXPECT_EQ(route.look, plan.look) << "the route card's menu has another font, frame or colour than the plan card's";
}

// A list's header is a band across the whole list, as its rows are, whatever width its
// columns add up to.
TEST(SkinCheck, EveryListHeaderIsABandAcrossItsList) {
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile(entry.path().string().c_str()), tinyxml2::XML_SUCCESS) << entry.path();
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      if (std::string(element.Name()) != "ListHeader") return;
      const tinyxml2::XMLElement* list = element.Parent()->ToElement();
      const char* name = list != nullptr ? list->Attribute("name") : nullptr;
      EXPECT_NE(element.Attribute("bkcolor"), nullptr)
          << entry.path().filename() << ": the header of \"" << (name ? name : "") << "\" has no band colour";
    });
  }
}

// A list whose columns a table holds has the table's header items in the table's
// order: a column added to the table and not to the skin, or the other way round, is
// found here.
template <class Row>
std::vector<std::pair<std::wstring, int>> HeadsOf(const ListColumns<Row>& table) {
  std::vector<std::pair<std::wstring, int>> heads;
  for (const auto& column : table.All()) heads.emplace_back(column.header, column.width);
  return heads;
}

TEST(SkinCheck, EveryListOfAColumnTableHasTheTablesHeaderItems) {
  struct Case {
    const char* skin;
    const char* list;
    std::vector<std::pair<std::wstring, int>> heads;
  } const cases[] = {
      {"InspectRecord.xml", "list-Result", HeadsOf(InspectResultColumns::Table())},
      {"DeviceRecord.xml", "list-Record", HeadsOf(DeviceRecordColumns::Table())},
      {"SystemLog.xml", "list-log", HeadsOf(SystemLogColumns::Table())},
      {"LookPlanWnd.xml", "list-Curplan", HeadsOf(PlanRunColumns::Table())},
      {"Authority.xml", "list-Authority", HeadsOf(AuthorityColumns::Table())},
      {"PeopleManageWndEx.xml", "list-people", HeadsOf(PeopleColumns::Table())},
      {"DeviceManageWndEx.xml", "DeviceListManager", HeadsOf(InspectDeviceColumns::Table())},
      {"DeviceManageWndEx.xml", "PosDeviceList", HeadsOf(InspectPosDeviceColumns::Table())},
  };
  for (const Case& c : cases) {
    tinyxml2::XMLDocument document;
    ASSERT_EQ(document.LoadFile((kSkin / c.skin).string().c_str()), tinyxml2::XML_SUCCESS) << c.skin;
    std::vector<std::pair<std::wstring, int>> items;
    Walk(document.RootElement(), [&](const tinyxml2::XMLElement& element) {
      if (std::string(element.Name()) != "ListHeaderItem") return;
      const tinyxml2::XMLElement* list = element.Parent()->Parent()->ToElement();
      const char* name = list != nullptr ? list->Attribute("name") : nullptr;
      if (name == nullptr || std::string(name) != c.list) return;
      const char* text = element.Attribute("text");
      items.emplace_back(Wide(text != nullptr ? text : ""), element.IntAttribute("width"));
    });
    EXPECT_EQ(items, c.heads) << c.skin << " \"" << c.list << "\"";
  }
}

// --- Skins built as the program builds them -------------------------------------------

struct SkinCase {
  const char* skin;
  bool menu;  // opened as the program opens menus, at the pointer over a page
};

void PrintTo(const SkinCase& c, std::ostream* os) { *os << c.skin; }

// Skins built inside another window (ResultWndEx.xml builds the result pages) are
// checked there.
const SkinCase kBuiltSkins[] = {
    {"AddDevicePositionWnd.xml", false}, {"AddDeviceWnd.xml", false},     {"AddPeopleWnd.xml", false},
    {"AddPlanWnd.xml", false},           {"AddRouteWnd.xml", false},      {"AlarmWindow.xml", false},
    {"Authority.xml", false},            {"BkWindow.xml", false},         {"CAuthorityWnd.xml", false},
    {"CSmartPlayerWnd.xml", false},      {"CamPlay.xml", false},          {"DeviceManageWndEx.xml", false},
    {"DownWindow.xml", false},           {"EditPeopleWnd.xml", false},    {"ExceptionRecordWnd.xml", false},
    {"HomePageWndEx.xml", false},        {"InputQVBaseAddrWnd.xml", false}, {"LoadingGifWnd.xml", false},
    {"LoginWndUI.xml", false},           {"LookPlanWnd.xml", false},      {"MainFrameWnd.xml", false},
    {"Menu.xml", true},         {"MessageMultiline.xml", false}, {"PatrolPlanWndEx.xml", false},
    {"PeopleManageWndEx.xml", false},    {"PhotoFeedBackWindow.xml", false}, {"QR_CodeWndUI.xml", false},
    {"ResultWndEx.xml", false},          {"RouteManageWndEx.xml", false}, {"RouteMenu.xml", true},
    {"RouteUI.xml", false},              {"TimeWndUI.xml", false},        {"message.xml", false},
};

// The windows whose CreateControl builds what their skins hold beyond the framework.
SkinUI::CControlUI* CreateAsTheProgram(const std::string& skin, LPCTSTR pstrClass) {
  if (skin == "HomePageWndEx.xml") {
    static CHomePageWndEx home;
    return home.CreateControl(pstrClass);
  }
  if (skin == "ResultWndEx.xml") {
    static CResultWndEx results;
    return results.CreateControl(pstrClass);
  }
  return nullptr;
}

// What the framework's setters did not know while a skin was built.
std::mutex g_unknownMutex;
std::vector<std::string> g_unknown;

void RecordUnknown(SkinUI::CControlUI& control, LPCTSTR pstrName, LPCTSTR pstrValue) {
  std::lock_guard<std::mutex> lock(g_unknownMutex);
  g_unknown.push_back(Narrow(control.GetClassName()) + " \"" + Narrow(control.GetName().GetData()) + "\": " +
                      Narrow(pstrName) + "=\"" + Narrow(pstrValue) + "\"");
}

void RecordUnread(LPCTSTR pstrElement, LPCTSTR pstrName, LPCTSTR pstrValue) {
  std::lock_guard<std::mutex> lock(g_unknownMutex);
  g_unknown.push_back("the builder's <" + Narrow(pstrElement) + ">: " + Narrow(pstrName) + "=\"" + Narrow(pstrValue) +
                      "\"");
}

void HookUnknownNames(bool on) {
  SkinUI::CControlUIAttributes::SetUnknownNameHook(on ? &RecordUnknown : nullptr);
  SkinUI::CDialogBuilder::SetUnknownNameHook(on ? &RecordUnread : nullptr);
}

bool SameSkin(const SkinCase& c, const char* name) { return std::string(c.skin) == name; }

class SkinBuilt : public ::testing::TestWithParam<SkinCase> {
 protected:
  void SetUp() override {
    {
      std::lock_guard<std::mutex> lock(g_unknownMutex);
      g_unknown.clear();
    }
    const std::string skin = GetParam().skin;
    if (GetParam().menu) {
      OpenMenu();
      return;
    }
    HookUnknownNames(true);
    harness_ = std::make_unique<controltest::ControlHarness>(
        driver_, Wide(skin), POINT{0, 0}, [skin](LPCTSTR pstrClass) { return CreateAsTheProgram(skin, pstrClass); });
    HookUnknownNames(false);
    ASSERT_TRUE(harness_->Created()) << skin << " did not build";
    manager_ = &harness_->Manager();
    driver_.WaitIdle();
  }

  // A menu opens over the page that owns it, sized to its items.
  void OpenMenu() {
    harness_ = std::make_unique<controltest::ControlHarness>(driver_, Wide("BkWindow.xml"));
    ASSERT_TRUE(harness_->Created());
    harness_->OnGui([&] {
      HookUnknownNames(true);
      SkinUI::CMenuWnd* menu = SkinUI::CMenuWnd::CreateMenu(nullptr, Wide(GetParam().skin).c_str(), POINT{200, 200},
                                                           &harness_->Manager());
      HookUnknownNames(false);
      if (menu == nullptr) return;
      menu->ResizeMenu();
      manager_ = &menu->Manager();
    });
    ASSERT_NE(manager_, nullptr) << GetParam().skin << " did not open as a menu";
    driver_.WaitIdle();
  }

  void TearDown() override { harness_.reset(); }

  platform::headless::TestDriver driver_;
  std::unique_ptr<controltest::ControlHarness> harness_;
  SkinUI::CWindowManagerUI* manager_ = nullptr;  // the skin's window, on its thread
};

SkinUI::CControlUI* CALLBACK Collect(SkinUI::CControlUI* control, LPVOID data) {
  static_cast<std::vector<SkinUI::CControlUI*>*>(data)->push_back(control);
  return nullptr;
}

bool ShowsText(const SkinUI::CControlUI& control) {
  const std::wstring cls = control.GetClassName();
  return cls == L"LabelUI" || cls == L"ButtonUI" || cls == L"OptionUI" || cls == L"CheckBoxUI";
}

// The text's width in the control's font, one line.
int TextWidth(SkinUI::CWindowManagerUI& manager, SkinUI::CLabelUI& label) {
  RECT rc = {0, 0, 10000, 1000};
  const UINT style = DT_CALCRECT | DT_SINGLELINE | DT_LEFT;
  if (label.IsShowHtml()) {
    int links = 0;
    SkinUI::CSkinRenderer::DrawMarkupText(manager.GetPaintDC(), &manager, rc, label.GetText().GetData(), 0, nullptr,
                                          nullptr, links, style);
  } else {
    SkinUI::CSkinRenderer::DrawPlainText(manager.GetPaintDC(), &manager, rc, label.GetText().GetData(), 0,
                                         label.GetFont(), style);
  }
  return rc.right - rc.left;
}

// On the window's thread: every visible fixed-width label, button, option or check box
// whose one-line text its box cuts, unless it ends in an ellipsis or has a tooltip.
std::vector<std::string> TextsCut(SkinUI::CWindowManagerUI& manager) {
  std::vector<std::string> faults;
  std::vector<SkinUI::CControlUI*> controls;
  manager.GetRoot()->FindControl(&Collect, &controls, SkinUI::UIFIND_VISIBLE);
  for (SkinUI::CControlUI* control : controls) {
    if (!ShowsText(*control) || control->GetFixedWidth() <= 0 || control->GetText().IsEmpty()) continue;
    auto* label = dynamic_cast<SkinUI::CLabelUI*>(control);
    if (label == nullptr) continue;
    if ((label->GetTextStyle() & DT_END_ELLIPSIS) != 0 || !control->GetToolTip().IsEmpty()) continue;
    const RECT pos = control->GetPos();
    const RECT padding = label->GetTextPadding();
    const int room = (pos.right - pos.left) - padding.left - padding.right;
    const int width = TextWidth(manager, *label);
    if (width <= room) continue;
    faults.push_back(Narrow(control->GetClassName()) + " \"" + Narrow(control->GetName().GetData()) + "\": \"" +
                     Narrow(control->GetText().GetData()) + "\" is " + std::to_string(width) + " px in font " +
                     std::to_string(label->GetFont()) + ", its box has " + std::to_string(room));
  }
  return faults;
}

TEST_P(SkinBuilt, EveryFixedTextFitsItsBox) {
  std::vector<std::string> faults;
  harness_->OnGui([&] { faults = TextsCut(*manager_); });
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam().skin << ": " << fault;
}

// Every control that Tab can reach shows when it holds the focus, in the skins' one mark:
// a frame in the accent colour (each skin's <Default> rows give it). Without it Tab then Enter presses a button nobody can see
// is chosen.
TEST_P(SkinBuilt, EveryControlThatTakesTheFocusShowsIt) {
  const DWORD kAccent = 0xFFD7F334;
  std::vector<std::string> faults;
  harness_->OnGui([&] {
    std::vector<SkinUI::CControlUI*> controls;
    manager_->GetRoot()->FindControl(&Collect, &controls, SkinUI::UIFIND_ALL);
    for (SkinUI::CControlUI* control : controls) {
      if ((control->GetBehaviorFlags() & SkinUI::UIFLAG_TABSTOP) == 0) continue;
      // A menu is the whole pop-up, and its chosen item shows which one Enter takes.
      if (std::wstring(control->GetClassName()) == L"MenuUI") continue;
      if (control->GetFocusBorderColor() == kAccent) continue;
      faults.push_back(Narrow(control->GetClassName()) + " \"" + Narrow(control->GetName().GetData()) + "\"");
    }
  });
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam().skin << ": " << fault << " shows no focus mark";
}

// Every field a user types into or picks from stands in a frame, as the others of its
// window do: one drawn without it is a patch of colour nobody reads as a field. The frame
// is read from the picture, so a control whose paint leaves its border out is found too;
// a field alone in a box whose picture frames it (the login's) stands in that box's.
bool IsField(const SkinUI::CControlUI& control) {
  const std::wstring cls = control.GetClassName();
  return cls == L"EditUI" || cls == L"RichEditUI" || cls == L"ComboUI" || cls == L"DateTimeUI";
}

// The middle of the box's top edge against a pixel inside it, above any text.
bool ShowsATopEdge(HWND window, const RECT& box) {
  const controltest::ControlPixels pixels(window, box);
  const int x = pixels.Width() / 2;
  return pixels.At(x, 0) != pixels.At(x, 2);
}

bool StandsInAFrame(HWND window, SkinUI::CControlUI& field) {
  if (ShowsATopEdge(window, field.GetPos())) return true;
  auto* box = dynamic_cast<SkinUI::CContainerUI*>(field.GetParent());
  return box != nullptr && box->GetCount() == 1 && ShowsATopEdge(window, box->GetPos());
}

TEST_P(SkinBuilt, EveryFieldStandsInAFrame) {
  // Unfocused: the focus mark is a frame of its own.
  harness_->OnGui([&] { manager_->SetFocus(nullptr); });
  driver_.WaitIdle();
  std::vector<std::string> faults;
  harness_->OnGui([&] {
    const HWND window = manager_->GetPaintWindow();
    RECT client = {};
    ::GetClientRect(window, &client);
    std::vector<SkinUI::CControlUI*> controls;
    manager_->GetRoot()->FindControl(&Collect, &controls, SkinUI::UIFIND_VISIBLE);
    for (SkinUI::CControlUI* control : controls) {
      const RECT pos = control->GetPos();
      if (!IsField(*control) || pos.right - pos.left < 8 || pos.bottom - pos.top < 8) continue;
      RECT shown = {};
      if (!::IntersectRect(&shown, &pos, &client) || !::EqualRect(&shown, &pos)) continue;
      if (StandsInAFrame(window, *control)) continue;
      faults.push_back(Narrow(control->GetClassName()) + " \"" + Narrow(control->GetName().GetData()) + "\"");
    }
  });
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam().skin << ": " << fault << " has no frame";
}

// Texts the code puts in a skin's controls, at their longest: the fixture school's names,
// names as long as a user types them, and counts of seven digits. A combo gets the text
// as a row. The plan, route and device pages size their counts themselves, 15 pixels a
// digit, and their own tests hold them to it.
struct CodeText {
  const char* skin;
  LPCTSTR control;
  LPCTSTR text;
};

const wchar_t kCount[] = L"9999999";
const wchar_t kLongRoute[] = L"本部教学楼实验楼宿舍区夜间安防巡更线";  // 18 characters

const CodeText kCodeTexts[] = {
    {"MainFrameWnd.xml", L"label_SchoolName", L"城南第一中学"},
    {"HomePageWndEx.xml", L"label_peopleNum", kCount},
    {"HomePageWndEx.xml", L"label_positionNum", kCount},
    {"HomePageWndEx.xml", L"label_DeviceNum", kCount},
    {"PeopleManageWndEx.xml", L"lab_listCounts", kCount},
    {"Authority.xml", L"lab_AuthoritylistCounts", kCount},
    {"CAuthorityWnd.xml", L"AreaNum", kCount},
    {"CAuthorityWnd.xml", L"MoudleNum", kCount},
    {"EditPeopleWnd.xml", L"PeopleNamelab", L"王建国"},
    {"LookPlanWnd.xml", L"lab_route", L"本部夜间安防线"},
    {"LookPlanWnd.xml", L"lab_people", L"张伟,王建国"},
    {"AddPlanWnd.xml", L"Comb_route", kLongRoute},
    {"AddPlanWnd.xml", L"Comb_Device", L"一号巡更棒"},
};

// Controls a skin floats over others on purpose, each with why.
const std::map<std::string, controltest::MeantOverlaps> kMeantOverlaps = {
};

TEST_P(SkinBuilt, NoTwoControlsOverlapOrAreCutAndNoneShowsAPlaceholderOrCutsACodeText) {
  const auto meant = kMeantOverlaps.find(GetParam().skin);
  std::vector<std::string> faults;
  harness_->OnGui([&] {
    for (const CodeText& code : kCodeTexts) {
      if (!SameSkin(GetParam(), code.skin)) continue;
      SkinUI::CControlUI* control = manager_->FindControl(code.control);
      ASSERT_NE(control, nullptr) << code.skin << " has no " << Narrow(code.control);
      if (auto* combo = dynamic_cast<SkinUI::CComboUI*>(control)) {
        auto row = std::make_unique<SkinUI::CListLabelElementUI>();
        row->SetText(code.text);
        combo->AddOwned(std::move(row));
      } else {
        control->SetText(code.text);
      }
    }
  });
  driver_.WaitIdle();
  harness_->OnGui([&] {
    faults = controltest::LayoutFaults(*manager_, *manager_->GetRoot(),
                                       meant != kMeantOverlaps.end() ? meant->second : controltest::MeantOverlaps{});
  });
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam().skin << ": " << fault;
}

TEST_P(SkinBuilt, EveryAttributeIsKnownToItsControl) {
  std::lock_guard<std::mutex> lock(g_unknownMutex);
  for (const std::string& fault : g_unknown) ADD_FAILURE() << GetParam().skin << ": unknown attribute of " << fault;
}

INSTANTIATE_TEST_SUITE_P(EverySkin, SkinBuilt, ::testing::ValuesIn(kBuiltSkins),
                         [](const ::testing::TestParamInfo<SkinCase>& info) {
                           std::string name = info.param.skin;
                           name = name.substr(0, name.size() - 4);
                           for (char& c : name) {
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           }
                           return name;
                         });

// What the layout rules tell apart, each on a window of a few controls: the fault they
// find, and its look-alike they let pass.
TEST(SkinCheck, TheLayoutRulesFindEachFaultAndPassItsLookAlike) {
  const struct {
    const char* what;
    const wchar_t* body;
    controltest::MeantOverlaps meant;
    const char* found;  // in the one fault expected; null when none
  } cases[] = {
      {"two floats over each other",
       L"<Label name=\"a\" float=\"true\" pos=\"0,0,50,20\"/><Label name=\"b\" float=\"true\" pos=\"40,0,90,20\"/>",
       {}, "overlap"},
      {"the same, one floated there on purpose",
       L"<Label name=\"a\" float=\"true\" pos=\"0,0,50,20\"/><Label name=\"b\" float=\"true\" pos=\"40,0,90,20\"/>",
       {{L"b", "a badge over its label"}}, nullptr},
      {"side by side", L"<Label name=\"a\" width=\"50\"/><Label name=\"b\" width=\"50\"/>", {}, nullptr},
      {"a child past its box", L"<HorizontalLayout width=\"60\"><Label name=\"a\" width=\"80\"/></HorizontalLayout>",
       {}, "reaches past"},
      {"a negative id", L"<Label name=\"a\" text=\"-1\" width=\"50\"/>", {}, "placeholder"},
      {"a count", L"<Label name=\"a\" text=\"12\" width=\"50\"/>", {}, nullptr},
      {"a date before the program", L"<Label name=\"a\" text=\"2021-10-26\" width=\"150\"/>", {}, "sample date"},
      {"a date of its time", L"<Label name=\"a\" text=\"2026-10-26\" width=\"150\"/>", {}, nullptr},
      {"a text its box cuts", L"<Label name=\"a\" text=\"巡更路线名称\" width=\"30\"/>", {}, "cuts"},
      {"the same ending in an ellipsis", L"<Label name=\"a\" text=\"巡更路线名称\" width=\"30\" endellipsis=\"true\"/>",
       {}, nullptr},
      {"rows of two heights the list's edge cuts",
       L"<List vscrollbar=\"true\"><ListContainerElement height=\"10\"/><ListContainerElement height=\"12\"/></List>",
       {}, "row cut"},
      {"rows of one height, the list ending below the last whole one",
       L"<List vscrollbar=\"true\"><ListContainerElement height=\"10\"/><ListContainerElement height=\"10\"/></List>",
       {}, nullptr},
      {"a row over its box's focus frame",
       L"<VerticalLayout focusbordercolor=\"#FFD7F334\" bordersize=\"1\"><Control name=\"a\" height=\"10\"/>"
       L"</VerticalLayout>",
       {}, "focus mark"},
      {"the same inside an inset as wide as the frame",
       L"<VerticalLayout focusbordercolor=\"#FFD7F334\" bordersize=\"1\" inset=\"1,1,1,1\"><Control name=\"a\" "
       L"height=\"10\"/></VerticalLayout>",
       {}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::headless::TestDriver driver;
    const std::wstring skin = std::wstring(L"<Window size=\"300,40\"><Font name=\"微软雅黑\" size=\"14\" default=\"true\"/>") +
                              L"<HorizontalLayout>" + c.body + L"</HorizontalLayout></Window>";
    controltest::ControlHarness harness(driver, skin, POINT{0, 0});
    ASSERT_TRUE(harness.Created());
    std::vector<std::string> faults;
    harness.OnGui([&] { faults = controltest::LayoutFaults(harness.Manager(), *harness.Manager().GetRoot(), c.meant); });
    if (c.found == nullptr) {
      EXPECT_TRUE(faults.empty()) << faults.front();
      continue;
    }
    ASSERT_EQ(faults.size(), 1u) << (faults.empty() ? std::string("none found") : faults.back());
    EXPECT_NE(faults.front().find(c.found), std::string::npos) << faults.front();
  }
}

// Typing in a page's search box shows its clear button; the box and the find button stay
// where they were, neither shrunk nor pushed aside.
TEST(SkinCheck, ASearchBoxsClearButtonMovesNothing) {
  const struct {
    const char* skin;
    LPCTSTR search, clear, find;
  } pages[] = {
      {"PeopleManageWndEx.xml", L"Rich_PeopleFind", L"btn_clear", L"btn_Peoplefind"},
      {"Authority.xml", L"Rich_AuthorityEdit", L"btn_clear", L"btn_Authorityfind"},
      {"DeviceManageWndEx.xml", L"Rich_DeviceFind", L"btn_clear", L"btn_Devicefind"},
      {"RouteManageWndEx.xml", L"Rich_RouteFind", L"btn_clear", L"btn_Routefind"},
      {"PatrolPlanWndEx.xml", L"Rich_PlanFind", L"btn_Planclear", L"btn_Planfind"},
  };
  for (const auto& page : pages) {
    SCOPED_TRACE(page.skin);
    platform::headless::TestDriver driver;
    controltest::ControlHarness harness(driver, Wide(page.skin), POINT{0, 0});
    ASSERT_TRUE(harness.Created());
    const RECT search = harness.ControlRect(page.search);
    const RECT find = harness.ControlRect(page.find);
    harness.OnGui([&] { harness.Find(page.clear)->SetVisible(true); });
    driver.WaitIdle();
    const RECT clear = harness.ControlRect(page.clear);
    const RECT searchAfter = harness.ControlRect(page.search);
    const RECT findAfter = harness.ControlRect(page.find);
    EXPECT_TRUE(::EqualRect(&search, &searchAfter) != FALSE) << "the search box moved or shrank";
    EXPECT_TRUE(::EqualRect(&find, &findAfter) != FALSE) << "the find button moved";
    RECT both{};
    EXPECT_FALSE(::IntersectRect(&both, &clear, &search) || ::IntersectRect(&both, &clear, &find))
        << "the clear button lies over the box or the button";
  }
}

// A list's count reads as one phrase with its words ("共 33 条"), whatever its number of
// digits: measured on the drawn page, from the last inked column of the word before to
// the first of the count, and from the count to the word after. Where the code sizes the
// count's box itself, 15 pixels a digit, it is sized so here too.
TEST(SkinCheck, EveryCountStandsNextToItsWords) {
  const struct {
    const char* skin;
    int tab;  // of the result page's "tabLayout"; -1 for a page of its own
    LPCTSTR count;
    bool sizedByCode;
  } counts[] = {
      {"PatrolPlanWndEx.xml", -1, L"lab_PlanCounts", true},
      {"RouteManageWndEx.xml", -1, L"lab_RouteCounts", true},
      {"DeviceManageWndEx.xml", -1, L"label_DeviceNum", true},
      {"PeopleManageWndEx.xml", -1, L"lab_listCounts", true},
      {"Authority.xml", -1, L"lab_AuthoritylistCounts", true},
      {"ResultWndEx.xml", 0, L"lab_ResultlistCounts", false},
      {"ResultWndEx.xml", 1, L"lab_RecordlistCounts", true},
      {"ResultWndEx.xml", 2, L"lab_loglistCounts", true},
  };
  // The widest gap each count may leave: a short count stands as close as a space; the
  // box the code gives a long one, 15 pixels a digit, is wider than its digits.
  const struct {
    const wchar_t* text;
    int widest;
  } numbers[] = {{L"33", 8}, {L"9999999", 20}};
  for (const auto& c : counts) {
    for (const auto& number : numbers) {
      SCOPED_TRACE(std::string(c.skin) + " " + Narrow(c.count) + " " + Narrow(number.text));
      platform::headless::TestDriver driver;
      const std::string skin = c.skin;
      controltest::ControlHarness page(driver, Wide(skin), POINT{0, 0},
                                       [skin](LPCTSTR cls) { return CreateAsTheProgram(skin, cls); });
      ASSERT_TRUE(page.Created());
      page.OnGui([&] {
        if (c.tab >= 0) page.Find<SkinUI::CTabLayoutUI>(L"tabLayout")->SelectItem(c.tab);
        SkinUI::CControlUI* count = page.FindIfAny(c.count);
        ASSERT_NE(count, nullptr);
        count->SetText(number.text);
        if (c.sizedByCode) count->SetFixedWidth(15 * static_cast<int>(wcslen(number.text)));
      });
      driver.WaitIdle();
      std::vector<RECT> inks;
      page.OnGui([&] {
        SkinUI::CControlUI* count = page.FindIfAny(c.count);
        auto* row = dynamic_cast<SkinUI::CContainerUI*>(count->GetParent());
        ASSERT_NE(row, nullptr);
        const int at = row->GetItemIndex(count);
        ASSERT_TRUE(at > 0 && at + 1 < row->GetCount());
        for (SkinUI::CControlUI* part : {row->GetItemAt(at - 1), count, row->GetItemAt(at + 1)}) {
          const RECT pos = part->GetPos();
          const controltest::ControlPixels pixels(page.Manager().GetPaintWindow(), pos);
          RECT ink = pixels.InkBox(pixels.At(0, 0));
          ASSERT_FALSE(::IsRectEmpty(&ink)) << Narrow(part->GetText().GetData()) << " draws nothing";
          ::OffsetRect(&ink, pos.left, pos.top);
          inks.push_back(ink);
        }
      });
      ASSERT_EQ(inks.size(), 3u);
      EXPECT_LE(inks[1].left - inks[0].right, number.widest) << "between the word before and the count";
      EXPECT_LE(inks[2].left - inks[1].right, number.widest) << "between the count and the word after";
    }
  }
}

// The plan and route cards are built by the code, in the fonts of the page they are on.
InspectPlanInfo SamplePlan() {
  InspectPlanInfo plan;
  plan.iID = 7;
  plan.strName = "教学楼夜间巡更";
  plan.strRouteName = "教学楼一号线";
  plan.strAnnouncerName = "管理员";
  plan.iType = 0;
  plan.iPlanState = 2;
  plan.strStartDate = "2026-01-01";
  plan.strEndDate = "2026-12-31";
  plan.strWeek = "1111100";
  plan.strTime = "08:00-18:00";
  return plan;
}

InspectRouteInfo SampleRoute() {
  InspectRouteInfo route;
  route.iID = 3;
  route.strName = "教学楼一号线";
  route.iType = 0;
  return route;
}

struct CardCase {
  const char* what;
  const char* skin;
  LPCTSTR grid;
  std::function<SkinUI::CControlUI*()> card;
};

void PrintTo(const CardCase& c, std::ostream* os) { *os << c.what; }

class CardBuilt : public ::testing::TestWithParam<CardCase> {};

TEST_P(CardBuilt, EveryFixedTextFitsItsBox) {
  platform::headless::TestDriver driver;
  // The pages build their card grid themselves, as the windows' CreateControl does.
  controltest::ControlHarness page(driver, Wide(GetParam().skin), POINT{100, 100},
                                   [](LPCTSTR name) -> SkinUI::CControlUI* {
                                     if (wcscmp(name, L"CardTiles") == 0) return new CCardTilesUI;
                                     return nullptr;
                                   });
  ASSERT_TRUE(page.Created());
  page.OnGui([&] {
    auto* grid = page.Find<SkinUI::CContainerUI>(GetParam().grid);
    ASSERT_NE(grid, nullptr) << GetParam().skin << " has no " << Narrow(GetParam().grid);
    grid->Add(GetParam().card());
  });
  driver.WaitIdle();
  std::vector<std::string> faults;
  page.OnGui([&] { faults = TextsCut(page.Manager()); });
  for (const std::string& fault : faults) ADD_FAILURE() << GetParam().what << " on " << GetParam().skin << ": " << fault;
}

INSTANTIATE_TEST_SUITE_P(CodeCards, CardBuilt,
                         ::testing::Values(CardCase{"PlanCard", "PatrolPlanWndEx.xml", L"TileLayout_plan",
                                                    [] { return new CPatrolPlanUI(SamplePlan()); }},
                                           CardCase{"RouteCard", "RouteManageWndEx.xml", L"TileLayout_route",
                                                    [] { return new CPatrolRouteUI(SampleRoute()); }}),
                         [](const ::testing::TestParamInfo<CardCase>& info) { return std::string(info.param.what); });

// Every skin in the folder is one the check builds, or one built inside another.
TEST(SkinCheck, EverySkinInTheFolderIsChecked) {
  const std::set<std::string> inside = {"InspectRecord.xml", "DeviceRecord.xml", "SystemLog.xml"};
  for (const fs::directory_entry& entry : fs::directory_iterator(kSkin)) {
    if (entry.path().extension() != ".xml") continue;
    const std::string skin = entry.path().filename().u8string();
    bool built = inside.count(skin) != 0;
    for (const SkinCase& c : kBuiltSkins) built = built || SameSkin(c, skin.c_str());
    EXPECT_TRUE(built) << skin << " is checked nowhere: add it to kBuiltSkins";
  }
}

}  // namespace

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  SkinUI::CWindowManagerUI::SetInstance(::GetModuleHandleW(nullptr));
  SkinUI::CWindowManagerUI::SetResourcePath(SkinUI::CWindowManagerUI::GetInstancePath() + L"skin");
  return RUN_ALL_TESTS();
}
