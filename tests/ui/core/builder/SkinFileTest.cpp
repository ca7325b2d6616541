// Skins read from the skin folder: the same markup from a file and from text,
// "Include" with its count, a skin that includes itself, and the child layout.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include <unistd.h>

#include "tests/ui/core/support/RenderTestSupport.h"
#include "tests/ui/core/support/SkinTestSupport.h"
#include "ui/core/builder/CDialogBuilder.h"
#include "ui/core/builder/CChildLayoutUI.h"
#include "ui/core/control/CContainerUI.h"

namespace {

using SkinUI::CContainerUI;
using SkinUI::CControlUI;
using SkinUI::CDialogBuilder;
using SkinUI::CWindowManagerUI;

// Describes a control tree as text: the control's class name, then, only for controls that expose
// "IContainer" and have children, the children's shapes in brackets, separated by commas. An empty
// container prints as its bare name, and null prints as "null". For example, a vertical layout
// holding a horizontal layout with two controls, followed by an empty tile layout, gives
// "VerticalLayoutUI(HorizontalLayoutUI(ControlUI,ControlUI),TileLayoutUI)".
std::string Shape(CControlUI* control) {
  if (control == nullptr) return "null";
  std::string shape = uitest::Narrow(control->GetClassName());
  auto* container = static_cast<SkinUI::IContainerUI*>(control->GetInterface(L"IContainer"));
  if (container == nullptr || container->GetCount() == 0) return shape;
  shape += "(";
  for (int i = 0; i < container->GetCount(); ++i) shape += (i > 0 ? "," : "") + Shape(container->GetItemAt(i));
  return shape + ")";
}

// A skin folder of its own for each test; the process-wide folder is put back after.
class SkinFolder : public skintest::SkinTest {
 protected:
  // The folder name joins the process id and the test name, so no two tests or test processes
  // share skin files. The current resource path is saved before it is replaced, so TearDown can
  // put it back.
  void SetUp() override {
    skintest::SkinTest::SetUp();
    folder_ = std::filesystem::temp_directory_path() /
              ("skin-" + std::to_string(::getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(folder_);
    oldPath_ = CWindowManagerUI::GetResourcePath().GetData();
    const std::wstring path = folder_.wstring() + L"/";
    CWindowManagerUI::SetResourcePath(path.c_str());
  }
  // Runs in the reverse order of SetUp. The shared resource path is restored before the folder is
  // deleted, and the base class is torn down last.
  void TearDown() override {
    CWindowManagerUI::SetResourcePath(oldPath_.c_str());
    std::filesystem::remove_all(folder_);
    skintest::SkinTest::TearDown();
  }
  std::wstring PathOf(const char* name) const { return (folder_ / name).wstring(); }
  void Remove(const char* name) { std::filesystem::remove(folder_ / name); }
  // Skins are UTF-8 files; the texts here are ASCII.
  void Write(const char* name, const char* text) { std::ofstream(folder_ / name, std::ios::binary) << text; }
  // Passes the name straight to the builder, which also accepts markup text, as the too-deep test
  // does. A successful root is attached to the manager, and the tests never delete what this
  // returns. On failure nothing is attached and null comes back.
  CControlUI* BuildFile(LPCTSTR name) {
    CDialogBuilder builder;
    CControlUI* root = builder.Create(name, nullptr, nullptr, &Manager());
    if (root != nullptr) Manager().AttachRoot(root);
    return root;
  }

 private:
  std::filesystem::path folder_;
  std::wstring oldPath_;
};

TEST_F(SkinFolder, FileBuildsLikeTheSameMarkupGivenAsText) {
  const char markup[] =
      "\xEF\xBB\xBF<Window size=\"120,90\"><Default name=\"Edit\" value=\"x\"/>"
      "<VerticalLayout><HorizontalLayout><Control/><Control/></HorizontalLayout><TileLayout/></VerticalLayout>"
      "</Window>";
  // The markup opens with a UTF-8 byte order mark, so the file form also checks that the mark is
  // skipped.
  Write("same.xml", markup);
  OnGui([&] {
    const std::string fromFile = Shape(BuildFile(L"same.xml"));
    EXPECT_EQ("VerticalLayoutUI(HorizontalLayoutUI(ControlUI,ControlUI),TileLayoutUI)", fromFile);
    // The Window's size attribute becomes the manager's initial size, and each Default element
    // registers an attribute list under its name.
    EXPECT_EQ(120, Manager().GetInitSize().cx);
    EXPECT_STREQ(L"x", Manager().GetDefaultAttributeList(L"Edit"));
    CDialogBuilder builder;
    std::wstring text;
    // Starts after the three byte-order-mark bytes and widens each ASCII byte to one wchar_t. The
    // text form therefore carries the same markup without the mark.
    for (const char* p = markup + 3; *p != '\0'; ++p) text.push_back(wchar_t(*p));
    CControlUI* fromText = builder.Create(text.c_str(), nullptr, nullptr, &Manager());
    EXPECT_EQ(fromFile, Shape(fromText));
    // The text-built root was never attached to the manager, so the test deletes it itself.
    delete fromText;
  });
}

// A file that does not exist and a file with no bytes both yield null, and nothing is attached.
TEST_F(SkinFolder, MissingOrEmptyFileBuildsNothing) {
  Write("empty.xml", "");
  OnGui([&] {
    EXPECT_EQ(nullptr, BuildFile(L"absent.xml"));
    EXPECT_EQ(nullptr, BuildFile(L"empty.xml"));
  });
}

TEST_F(SkinFolder, ImagesAreLoadedOnlyFromDirectlyUnderTheRoot) {
  const std::vector<DWORD> pixels(4, 0xFF00FF00);
  ASSERT_TRUE(rendertest::WritePng(PathOf("dot.png"), 2, 2, pixels));
  ASSERT_TRUE(rendertest::WritePng(PathOf("nested.png"), 2, 2, pixels));
  OnGui([&] {
    // Only the first Image is named and directly under Window. The unnamed one only has to leave
    // the build intact, and the nested one is the one that must not be cached.
    ASSERT_NE(nullptr, Load(L"<Window><Image name=\"dot.png\" mask=\"#FF00FF00\"/><Image mask=\"#FF000000\"/>"
                            L"<VerticalLayout><Image name=\"nested.png\"/></VerticalLayout></Window>"));
    // With the files gone, only what the build put in the cache can be had.
    Remove("dot.png");
    Remove("nested.png");
    const SkinUI::UIImageRecord* dot = Manager().GetImageEx(L"dot.png");
    ASSERT_NE(nullptr, dot);
    EXPECT_EQ(2, dot->nWidth);
    EXPECT_EQ(0xFF00FF00u, dot->dwMask);
    // The nested image was not loaded at build time, and its file is now gone, so it cannot be
    // had.
    EXPECT_EQ(nullptr, Manager().GetImageEx(L"nested.png"));
  });
}

TEST_F(SkinFolder, IncludeAddsItsControlsCountTimesAndRegistersItsResources) {
  Write("row.xml", "<Window><Default name=\"Edit\" value=\"z\"/><Control/><TileLayout/></Window>");
  OnGui([&] {
    // A null name builds nothing.
    CControlUI* root = BuildFile(nullptr);
    EXPECT_EQ(nullptr, root);
    CDialogBuilder builder;
    // Of the six Includes, only the one with count 3 adds anything: three copies of row.xml's two
    // controls. A zero or negative count, a missing source, a bare Include and a file that does
    // not exist all add nothing, and the HorizontalLayout after them is still built.
    root = builder.Create(
        L"<Window><VerticalLayout><Include source=\"row.xml\" count=\"3\"/><Include source=\"row.xml\" count=\"0\"/>"
        L"<Include source=\"row.xml\" count=\"-2\"/><Include count=\"2\"/><Include/><Include source=\"none.xml\"/>"
        L"<HorizontalLayout/></VerticalLayout></Window>",
        nullptr, nullptr, &Manager());
    EXPECT_EQ(
        "VerticalLayoutUI(ControlUI,TileLayoutUI,ControlUI,TileLayoutUI,ControlUI,TileLayoutUI,HorizontalLayoutUI)",
        Shape(root));
    // The Default inside the included file reaches the manager, so included skins register their
    // resources as well as their controls.
    EXPECT_STREQ(L"z", Manager().GetDefaultAttributeList(L"Edit"));
    delete root;
  });
}

TEST_F(SkinFolder, IncludedControlsNeverBecomeTheRoot) {
  Write("row.xml", "<Window><Control/></Window>");
  OnGui([&] {
    CDialogBuilder builder;
    CControlUI* root =
        builder.Create(L"<Window><Include source=\"row.xml\"/><TabLayout/></Window>", nullptr, nullptr, &Manager());
    // The included Control comes first, yet the root is the TabLayout written in the including
    // skin itself.
    EXPECT_EQ("TabLayoutUI", Shape(root));
    delete root;
  });
}

TEST_F(SkinFolder, SkinThatIncludesItselfStopsAtTheNestingLimit) {
  Write("loop.xml", "<Window><VerticalLayout><Include source=\"loop.xml\"/></VerticalLayout></Window>");
  OnGui([&] {
    CControlUI* root = BuildFile(L"loop.xml");
    int depth = 0;
    // Follows the first child down from the root. Each level is a VerticalLayout from one more
    // pass of the self-include. The deepest one had its include refused, so it is empty and its
    // GetItemAt(0) ends the walk.
    for (CControlUI* level = root; level != nullptr; level = static_cast<CContainerUI*>(level)->GetItemAt(0)) {
      ++depth;
    }
    EXPECT_EQ(int(CDialogBuilder::MAX_NESTING), depth);
  });
}

// Skins an "Include" chains together count as one: an included skin that would go
// deeper than a skin may is refused, and what includes it is built without it.
TEST_F(SkinFolder, AnIncludedSkinTooDeepUnderItsPlaceIsLeftOut) {
  // deep.xml nests 200 Containers, and the skin below wraps its Include in 100 VerticalLayouts.
  // Together they go deeper than allowed, while each alone does not.
  std::string deep = "<Window>";
  for (int i = 0; i < 200; ++i) deep += "<Container>";
  for (int i = 0; i < 200; ++i) deep += "</Container>";
  deep += "</Window>";
  Write("deep.xml", deep.c_str());
  std::wstring skin = L"<Window>";
  for (int i = 0; i < 100; ++i) skin += L"<VerticalLayout>";
  skin += L"<Include source=\"deep.xml\"/><Control/>";
  for (int i = 0; i < 100; ++i) skin += L"</VerticalLayout>";
  skin += L"</Window>";
  OnGui([&] {
    CControlUI* root = BuildFile(skin.c_str());
    ASSERT_NE(nullptr, root);
    CControlUI* innermost = root;
    int depth = 1;
    // Descends by first children while a level exposes "IContainer" and has children. It stops at
    // the Control, which is not a container, so the 100 layouts plus that Control give 101.
    for (auto* level = static_cast<SkinUI::IContainerUI*>(innermost->GetInterface(L"IContainer"));
         level != nullptr && level->GetCount() > 0;
         level = static_cast<SkinUI::IContainerUI*>(innermost->GetInterface(L"IContainer"))) {
      innermost = level->GetItemAt(0);
      ++depth;
    }
    EXPECT_EQ(101, depth) << "the layouts and the control after the include, nothing of deep.xml";
    EXPECT_STREQ(L"ControlUI", innermost->GetClassName());

    // This builder's root is never attached, so it is deleted here.
    CDialogBuilder alone;
    CControlUI* whole = alone.Create(L"deep.xml", nullptr, nullptr, &Manager());
    EXPECT_NE(nullptr, whole) << "the same skin on its own is within the limit";
    delete whole;
  });
}

TEST_F(SkinFolder, ChildLayoutBuildsItsFileAtEveryInitialisation) {
  Write("child.xml", "<Window><HorizontalLayout><Control/></HorizontalLayout></Window>");
  OnGui([&] {
    auto* root = static_cast<CContainerUI*>(Load(
        L"<Window><VerticalLayout><ChildLayout xmlfile=\"child.xml\"/><ChildLayout xmlfile=\"none.xml\"/>"
        L"<ChildLayout><Control/></ChildLayout></VerticalLayout></Window>"));
    ASSERT_NE(nullptr, root);
    // Shape shows no children under any ChildLayout, because a child layout does not answer
    // "IContainer", as the next lines check.
    EXPECT_EQ("VerticalLayoutUI(ChildLayoutUI,ChildLayoutUI,ChildLayoutUI)", Shape(root));
    auto* child = static_cast<CContainerUI*>(root->GetItemAt(0));
    EXPECT_EQ(nullptr, child->GetInterface(L"IContainer"));
    EXPECT_EQ(child, child->GetInterface(L"ChildLayout"));
    // child.xml was built into the first layout when the skin was loaded.
    ASSERT_EQ(1, child->GetCount());
    EXPECT_EQ("HorizontalLayoutUI(ControlUI)", Shape(child->GetItemAt(0)));
    EXPECT_EQ(0, static_cast<CContainerUI*>(root->GetItemAt(1))->GetCount());
    EXPECT_EQ(0, static_cast<CContainerUI*>(root->GetItemAt(2))->GetCount())
        << "a child layout cannot take child elements";

    // Initialising the layout again builds its file once more and appends it next to the first
    // copy, so the count goes from 1 to 2.
    Manager().InitControls(child, root);
    EXPECT_EQ(2, child->GetCount());
  });
}

TEST_F(SkinFolder, ChildLayoutOfItsOwnFileStopsAtTheNestingLimit) {
  Write("self.xml", "<Window><ChildLayout xmlfile=\"self.xml\"/></Window>");
  OnGui([&] {
    // A root is initialised without a parent, which builds nothing: the layout sits
    // inside another.
    CControlUI* root = Load(L"<Window><VerticalLayout><ChildLayout xmlfile=\"self.xml\"/></VerticalLayout></Window>");
    // Starts at -1 so that the outer VerticalLayout is not counted. What remains is the chain of
    // ChildLayouts made by self.xml including itself, one more than MAX_NESTING.
    int depth = -1;
    for (CControlUI* level = root; level != nullptr; level = static_cast<CContainerUI*>(level)->GetItemAt(0)) {
      ++depth;
    }
    EXPECT_EQ(int(CDialogBuilder::MAX_NESTING) + 1, depth);
  });
}

}  // namespace
