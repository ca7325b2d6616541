// The typed look-up of a skin's controls: a control comes back as the class it is or
// as one of its bases, and as nothing for a missing name or another class, so that a
// window whose skin changed goes on without the control instead of misusing it.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "tests/ui/core/support/SkinTestSupport.h"
#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTabLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"
#include "ui/core/control/CVerticalLayoutUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace {

using SkinUI::CControlUI;
using SkinUI::CWindowManagerUI;

const wchar_t kSkin[] =
    L"<Window><VerticalLayout name=\"page\">"
    L"<TabLayout name=\"tabs\"><Container name=\"pane\"/></TabLayout>"
    L"<HorizontalLayout name=\"row\"/>"
    L"<TileLayout name=\"tiles\"/>"
    L"</VerticalLayout></Window>";

struct LookupCase {
  const char* what;
  const wchar_t* name;
  // The look-up under test, answered as the base pointer it gave (null stays null).
  std::function<CControlUI*(CWindowManagerUI&)> find;
  bool found;
};

template <class T>
std::function<CControlUI*(CWindowManagerUI&)> As(const wchar_t* name) {
  return [name](CWindowManagerUI& manager) -> CControlUI* { return manager.FindControlAs<T>(name); };
}

const LookupCase kLookups[] = {
    {"its own class", L"tabs", As<SkinUI::CTabLayoutUI>(L"tabs"), true},
    {"a base class", L"tabs", As<SkinUI::CContainerUI>(L"tabs"), true},
    {"the root class of every control", L"tiles", As<CControlUI>(L"tiles"), true},
    {"a sibling class of the same layout base", L"row", As<SkinUI::CVerticalLayoutUI>(L"row"), false},
    {"a derived class of what it is", L"pane", As<SkinUI::CTabLayoutUI>(L"pane"), false},
    {"an unrelated class", L"tiles", As<SkinUI::CHorizontalLayoutUI>(L"tiles"), false},
    {"a name the skin lacks", L"nowhere", As<SkinUI::CTabLayoutUI>(L"nowhere"), false},
};

class FindControlAs : public skintest::SkinTest {};

TEST_F(FindControlAs, AnswersTheControlAsItsClassOrABaseAndNothingOtherwise) {
  OnGui([&] {
    ASSERT_NE(nullptr, Load(kSkin));
    for (const LookupCase& c : kLookups) {
      CControlUI* const named = Find(c.name);
      CControlUI* const typed = c.find(Manager());
      // Compared as the base: a class reached through a second base must come back
      // adjusted to the same object, not as the raw address of another part of it.
      EXPECT_EQ(c.found ? named : nullptr, typed) << c.what;
    }
  });
}

TEST_F(FindControlAs, TheTypedControlIsUsableAsItsClass) {
  OnGui([&] {
    ASSERT_NE(nullptr, Load(kSkin));
    SkinUI::CTabLayoutUI* tabs = Manager().FindControlAs<SkinUI::CTabLayoutUI>(L"tabs");
    ASSERT_NE(nullptr, tabs);
    EXPECT_EQ(1, tabs->GetCount());
    EXPECT_EQ(0, tabs->GetCurrentIndex());
    SkinUI::CContainerUI* page = Manager().FindControlAs<SkinUI::CContainerUI>(L"page");
    ASSERT_NE(nullptr, page);
    EXPECT_EQ(Find(L"tiles"), page->GetItemAt(2));
  });
}

TEST(ControlAs, NullGivesNull) {
  EXPECT_EQ(nullptr, SkinUI::ControlAs<SkinUI::CContainerUI>(nullptr));
  EXPECT_EQ(nullptr, SkinUI::ControlAs<CControlUI>(nullptr));
}

}  // namespace
