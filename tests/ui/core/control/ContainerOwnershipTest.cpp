// A control handed over with AddOwned belongs to the container once it is in and is
// deleted at once when it cannot go in: no control is lost and none dies twice.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "ui/core/control/CContainerUI.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/control/CTabLayoutUI.h"

namespace {

using SkinUI::CContainerUI;
using SkinUI::CControlUI;

// Counts its own deaths in the test's counter.
class Counted : public CControlUI {
 public:
  explicit Counted(int* deaths) : m_deaths(deaths) {}
  ~Counted() override { ++*m_deaths; }

 private:
  int* m_deaths;
};

enum class Way { Append, At };

struct OwnedCase {
  const char* what;
  Way way;
  int index;         // for AddOwnedAt
  bool autoDestroy;  // whether the container deletes its children
  bool added;
};

const OwnedCase kOwnedCases[] = {
    {"appended", Way::Append, 0, true, true},
    {"inserted before the first child", Way::At, 0, true, true},
    {"inserted at the end", Way::At, 1, true, true},
    {"at an index past the end", Way::At, 2, true, false},
    {"at a negative index", Way::At, -1, true, false},
    {"appended to a container that never deletes its children", Way::Append, 0, false, false},
    {"inserted into a container that never deletes its children", Way::At, 0, false, false},
};

TEST(AddOwned, TheContainerOwnsWhatGoesInAndWhatCannotGoInIsDeleted) {
  for (const OwnedCase& c : kOwnedCases) {
    int deaths = 0;
    {
      auto container = std::make_unique<CContainerUI>();
      // One child already there, so that the indices have something to run against.
      ASSERT_TRUE(container->AddOwned(std::make_unique<Counted>(&deaths))) << c.what;
      container->SetAutoDestroy(c.autoDestroy);
      auto control = std::make_unique<Counted>(&deaths);
      CControlUI* const handed = control.get();
      Counted* const given = c.way == Way::Append ? container->AddOwned(std::move(control))
                                                  : container->AddOwnedAt(std::move(control), c.index);
      const bool added = given != nullptr;
      EXPECT_EQ(c.added, added) << c.what;
      if (c.added) {
        EXPECT_EQ(handed, given) << c.what << ": the child is given back, of its own type";
        EXPECT_EQ(0, deaths) << c.what;
        EXPECT_EQ(c.way == Way::Append ? 1 : c.index, container->GetItemIndex(handed)) << c.what;
      } else {
        EXPECT_EQ(1, deaths) << c.what << ": deleted when refused";
        EXPECT_EQ(1, container->GetCount()) << c.what;
      }
      // The first child goes with the container only when it deletes its children.
      if (!c.autoDestroy) container->SetAutoDestroy(true);
    }
    EXPECT_EQ(2, deaths) << c.what << ": each control deleted exactly once";
  }
}

TEST(AddOwned, NothingHandedOverIsRefused) {
  CContainerUI container;
  EXPECT_FALSE(container.AddOwned(nullptr));
  EXPECT_FALSE(container.AddOwnedAt(nullptr, 0));
  EXPECT_EQ(0, container.GetCount());
}

// A derived container's own rules decide, as with Add: a tab layout shows one page
// and keeps the others hidden, whichever way they came in.
TEST(AddOwned, GoesThroughTheContainersOwnAdd) {
  int deaths = 0;
  {
    SkinUI::CTabLayoutUI tabs;
    auto first = std::make_unique<Counted>(&deaths);
    auto second = std::make_unique<Counted>(&deaths);
    CControlUI* const secondPage = second.get();
    ASSERT_TRUE(tabs.AddOwned(std::move(first)));
    ASSERT_TRUE(tabs.AddOwnedAt(std::move(second), 1));
    EXPECT_EQ(0, tabs.GetCurrentIndex());
    EXPECT_FALSE(secondPage->IsVisible());
  }
  EXPECT_EQ(2, deaths);
}

}  // namespace
