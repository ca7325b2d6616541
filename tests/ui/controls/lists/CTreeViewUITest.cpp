// The tree view: a tree from a skin's nested nodes laid out depth first, starting
// collapsed; double clicks and folder buttons opening and closing sub-trees as they
// were; check boxes checking downwards; nodes added into and removed from a tree
// that is shown; what the nodes report; handlers that take nodes away meanwhile.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "testing/ui/ControlHarness.h"
#include "tests/ui/controls/support/TestSkin.h"
#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/controls/lists/CTreeViewUI.h"

namespace {

using controltest::ControlHarness;
using controltest::TestSkin;
using SkinUI::CTreeNodeUI;
using SkinUI::CTreeViewUI;
using Lines = std::vector<std::string>;

// A with A1 (A1a, A1b) and A2 (A2a); B alone.
const wchar_t kTree[] =
    L"<TreeNode name=\"A\" text=\"A\">"
    L"<TreeNode name=\"A1\" text=\"A1\"><TreeNode name=\"A1a\" text=\"A1a\"/><TreeNode name=\"A1b\" text=\"A1b\"/>"
    L"</TreeNode>"
    L"<TreeNode name=\"A2\" text=\"A2\"><TreeNode name=\"A2a\" text=\"A2a\"/></TreeNode>"
    L"</TreeNode>"
    L"<TreeNode name=\"B\" text=\"B\"/>";

// Builds a skin with one tree view named "tree", 250 high, putting treeAttributes into its opening
// tag and the nodes inside it; for example, TreeSkin(L"visiblecheckbtn=\"true\"") gives the
// default kTree nodes with check boxes shown.
std::wstring TreeSkin(const std::wstring& treeAttributes = L"", const std::wstring& nodes = kTree) {
  return TestSkin(L"<TreeView name=\"tree\" height=\"250\" " + treeAttributes + L">" + nodes + L"</TreeView>");
}

// The rows' names in list order, the hidden ones in brackets.
std::string Rows(ControlHarness& h) {
  // Reads the controls on the window's thread through OnGui and puts spaces only between names, so
  // a tree with just A closed reads "A (A1) ...", with no leading or trailing space.
  std::string rows;
  h.OnGui([&] {
    CTreeViewUI* pTree = h.Find<CTreeViewUI>(L"tree");
    for (int i = 0; i < pTree->GetCount(); ++i) {
      SkinUI::CControlUI* pRow = pTree->GetItemAt(i);
      const std::string name = controltest::Narrow(pRow->GetName());
      rows += (rows.empty() ? "" : " ") + (pRow->IsVisible() ? name : "(" + name + ")");
    }
  });
  return rows;
}

// ClickPart below treats a null result as a node that is no longer in the tree.
CTreeNodeUI* Node(ControlHarness& h, LPCTSTR name) { return h.Find<CTreeNodeUI>(name); }

POINT CentreOf(ControlHarness& h, const RECT& rc) {
  // Integer midpoint in client coordinates, e.g. {0,0,200,18} gives (100,9); it is turned into
  // screen coordinates on the window's thread because the driver clicks at screen points.
  POINT pt = {(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2};
  h.OnGui([&] { ::ClientToScreen(h.Window(), &pt); });
  return pt;
}

void DoubleClick(ControlHarness& h, LPCTSTR name) {
  // Two clicks on the same row in a row, which the tests below expect the tree to take as a double
  // click that opens or closes the node.
  h.Click(name);
  h.Click(name);
}

// Clicks a part of a node, found on the window's thread.
void ClickPart(ControlHarness& h, LPCTSTR node, std::function<SkinUI::CControlUI*(CTreeNodeUI*)> part) {
  // The rect stays empty when the node is not found; IsRectEmpty also holds for a part whose
  // position has no area, so neither case is clicked.
  RECT rc = {0, 0, 0, 0};
  h.OnGui([&] {
    CTreeNodeUI* pNode = Node(h, node);
    if (pNode != nullptr) rc = part(pNode)->GetPos();
  });
  if (::IsRectEmpty(&rc)) return;  // the node is gone
  const POINT pt = CentreOf(h, rc);
  // The part has no name of its own, so it is clicked by position through the driver rather than
  // by name.
  h.Driver().Click(pt.x, pt.y);
}

void ClickFolder(ControlHarness& h, LPCTSTR node) {
  ClickPart(h, node, [](CTreeNodeUI* p) { return p->GetFolderButton(); });
}

void ClickCheckBox(ControlHarness& h, LPCTSTR node) {
  ClickPart(h, node, [](CTreeNodeUI* p) { return p->GetCheckBox(); });
}

// Depth-first rows give the indices A=0, A1=1, A1a=2, A1b=3, A2=4, A2a=5, B=6, which is why A2's
// node index is 4 and A's last node is A2a. Only top-level rows start shown.
TEST(TreeFromSkin, NestedNodesInDepthFirstOrderStartingCollapsed) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  EXPECT_EQ(Rows(h), "A (A1) (A1a) (A1b) (A2) (A2a) B");
  h.OnGui([&] {
    CTreeNodeUI* pA = Node(h, L"A");
    ASSERT_EQ(pA->GetCountChild(), 2);
    EXPECT_EQ(pA->GetChildNode(0), Node(h, L"A1"));
    EXPECT_EQ(pA->GetChildNode(1), Node(h, L"A2"));
    EXPECT_EQ(pA->GetChildNode(2), nullptr) << "one past the last child is no child";
    EXPECT_EQ(pA->GetChildNode(-1), nullptr);
    EXPECT_EQ(Node(h, L"A1b")->GetParentNode(), Node(h, L"A1"));
    EXPECT_EQ(pA->GetLastNode(), Node(h, L"A2a"));
    EXPECT_EQ(Node(h, L"A2")->GetNodeIndex(), 4);
    EXPECT_EQ(Node(h, L"A1a")->GetItemText(), L"A1a");
    EXPECT_TRUE(pA->IsCollapsed()) << "the folder button says collapsed";
    EXPECT_FALSE(Node(h, L"B")->IsCollapsed()) << "a node without children is not collapsed";
    EXPECT_EQ(Node(h, L"A1")->GetTreeView(), h.Find<CTreeViewUI>(L"tree"));
    EXPECT_EQ(h.Find<CTreeViewUI>(L"tree")->GetHeader()->IsVisible(), false);
  });
}

// The dotted line's width is 2 plus 16 per level below the top: A and B get 2, A1 gets 18, and A1a
// gets 34.
TEST(TreeIndent, GrowsSixteenPixelsPerLevel) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  DoubleClick(h, L"A");
  DoubleClick(h, L"A1");
  // Waits for layout after opening A and A1, so that GetPos below holds the new widths.
  driver.WaitIdle();
  h.OnGui([&] {
    for (const auto& level : {std::make_pair(L"A", 2), std::make_pair(L"A1", 18), std::make_pair(L"A1a", 34),
                              std::make_pair(L"B", 2)}) {
      SkinUI::CLabelUI* pLine = Node(h, level.first)->GetDottedLine();
      EXPECT_EQ(pLine->GetFixedWidth(), level.second) << controltest::Narrow(level.first);
      EXPECT_EQ(pLine->GetPos().right - pLine->GetPos().left, level.second) << controltest::Narrow(level.first);
    }
    // Built in code, bottom up: the grandchild follows its parent's indent.
    auto* pTop = new CTreeNodeUI;
    // Children are attached before their parents, yet the grandchild still ends up two levels in,
    // at 2 + 16 + 16 = 34.
    auto* pChild = new CTreeNodeUI;
    auto* pGrandchild = new CTreeNodeUI;
    pChild->AddChildNode(pGrandchild);
    pTop->AddChildNode(pChild);
    EXPECT_EQ(pGrandchild->GetDottedLine()->GetFixedWidth(), 2 + 16 + 16);
    CTreeNodeUI indented(pChild);
    EXPECT_EQ(indented.GetDottedLine()->GetFixedWidth(), 2 + 16 + 16) << "constructed below a parent";
    SkinUI::CLabelUI notANode;
    CTreeNodeUI ignored(&notANode);
    EXPECT_EQ(ignored.GetDottedLine()->GetFixedWidth(), 2) << "a parent that is no node is ignored";
    EXPECT_EQ(ignored.GetPartsRow()->GetCount(), 4) << "and the node has its parts";
    // Gives the hand-built sub-tree to the tree view; the test only needs AddNode to accept it.
    EXPECT_TRUE(h.Find<CTreeViewUI>(L"tree")->AddNode(pTop));
  });
}

// Each double click toggles one node, and closing A hides its whole sub-tree while A1 and A2 keep
// their own open or closed state for when A opens again.
TEST(TreeExpand, DoubleClicksAndFolderButtonsKeepCollapsedSubTrees) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  DoubleClick(h, L"A");
  EXPECT_EQ(Rows(h), "A A1 (A1a) (A1b) A2 (A2a) B");
  DoubleClick(h, L"A1");
  EXPECT_EQ(Rows(h), "A A1 A1a A1b A2 (A2a) B");
  DoubleClick(h, L"A");
  EXPECT_EQ(Rows(h), "A (A1) (A1a) (A1b) (A2) (A2a) B");
  DoubleClick(h, L"A");
  // A1 was opened before A closed and A2 never was, so reopening A shows A1's children but not
  // A2a.
  EXPECT_EQ(Rows(h), "A A1 A1a A1b A2 (A2a) B") << "A1 opens as it was, A2 stays closed";
  ClickFolder(h, L"A2");
  EXPECT_EQ(Rows(h), "A A1 A1a A1b A2 A2a B");
  ClickFolder(h, L"A1");
  EXPECT_EQ(Rows(h), "A A1 (A1a) (A1b) A2 A2a B");

  // Hidden rows take no room: B sits right under A2a.
  RECT rcA2a = {0, 0, 0, 0};
  RECT rcB = {0, 0, 0, 0};
  h.OnGui([&] {
    rcA2a = Node(h, L"A2a")->GetPos();
    rcB = Node(h, L"B")->GetPos();
  });
  // With A1a and A1b hidden, rows laid out edge to edge put B's top exactly at A2a's bottom.
  EXPECT_EQ(rcB.top, rcA2a.bottom);
}

// Opening A and A1 leaves A2 closed, so A2a is a hidden descendant when A's box is clicked.
TEST(TreeCheck, CheckingANodeChecksEveryNodeBelowIt) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin(L"visiblecheckbtn=\"true\""));
  ASSERT_TRUE(h.Created());
  DoubleClick(h, L"A");
  DoubleClick(h, L"A1");
  // Reads every node's check state on the window's thread, in depth-first order, so the string can
  // be compared whole.
  const auto checked = [&] {
    std::string names;
    h.OnGui([&] {
      for (LPCTSTR name : {L"A", L"A1", L"A1a", L"A1b", L"A2", L"A2a", L"B"}) {
        if (Node(h, name)->GetCheckBox()->GetCheck()) names += (names.empty() ? "" : " ") + controltest::Narrow(name);
      }
    });
    return names;
  };
  ClickCheckBox(h, L"A");
  EXPECT_EQ(checked(), "A A1 A1a A1b A2 A2a") << "hidden descendants too";
  ClickCheckBox(h, L"A1a");
  // Unchecking A1a leaves A and A1 checked, so an unchecked child does not change its ancestors.
  EXPECT_EQ(checked(), "A A1 A1b A2 A2a") << "checks never go upwards";
  ClickCheckBox(h, L"A1");
  EXPECT_EQ(checked(), "A A2 A2a");
  h.OnGui([&] { h.Find<CTreeViewUI>(L"tree")->SetItemCheckBox(true); });
  // Called with no node, SetItemCheckBox checks every node, B included.
  EXPECT_EQ(checked(), "A A1 A1a A1b A2 A2a B") << "without a node, every node";
}

// One skin variant: the attribute text and whether every node should then show its check box and
// its folder button.
struct FlagCase {
  const wchar_t* attributes;
  bool checkBoxes;
  bool folders;
};

// Names each instance by its attribute text in gtest's output.
void PrintTo(const FlagCase& c, std::ostream* os) { *os << controltest::Narrow(c.attributes); }

class TreeFlags : public ::testing::TestWithParam<FlagCase> {};

TEST_P(TreeFlags, ShowOrHideEveryNodesParts) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin(GetParam().attributes));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    CTreeViewUI* pTree = h.Find<CTreeViewUI>(L"tree");
    // Opens A and A1 in code, so the flags are checked on a top-level node with children, on a
    // shown node two levels down, and on the leaf B.
    pTree->SetItemExpand(true, Node(h, L"A"));
    pTree->SetItemExpand(true, Node(h, L"A1"));
    for (LPCTSTR name : {L"A", L"A1a", L"B"}) {
      EXPECT_EQ(Node(h, name)->GetVisibleCheckBox(), GetParam().checkBoxes) << controltest::Narrow(name);
      EXPECT_EQ(Node(h, name)->GetVisibleFolderButton(), GetParam().folders) << controltest::Narrow(name);
    }
  });
}

// The cases show that attribute names and the value "true" are matched without regard to case,
// that "yes" does not turn check boxes on, and that folder buttons are shown unless set to false.
INSTANTIATE_TEST_SUITE_P(
    Attributes, TreeFlags,
    ::testing::Values(FlagCase{L"", false, true}, FlagCase{L"visiblecheckbtn=\"true\"", true, true},
                      FlagCase{L"visiblecheckbtn=\"TRUE\"", true, true},
                      FlagCase{L"VisibleCheckBtn=\"True\"", true, true},
                      FlagCase{L"visiblecheckbtn=\"yes\"", false, true},
                      FlagCase{L"visiblefolderbtn=\"false\"", false, false},
                      FlagCase{L"visiblefolderbtn=\"FALSE\" visiblecheckbtn=\"true\"", true, false}));

// --- Adding and removing in a tree that is shown ---

CTreeNodeUI* NewNode(LPCTSTR name) {
  // Name and text are the same, so Node and Rows find and print the node by one string.
  auto* pNode = new CTreeNodeUI;
  pNode->SetName(name);
  pNode->SetItemText(name);
  return pNode;
}

// One edit made on the window's thread: what it does, the bool it should return and the rows
// expected afterwards.
struct EditCase {
  const char* what;
  std::function<bool(ControlHarness&, CTreeViewUI&)> edit;
  bool result;
  std::string rows;
};

void PrintTo(const EditCase& c, std::ostream* os) { *os << c.what; }

class TreeEdits : public ::testing::TestWithParam<EditCase> {};

// Whatever the edit does, each row's two indices must equal its position, and each child must sit
// after its parent and no later than the parent's last descendant.
TEST_P(TreeEdits, KeepEverySubTreeRightAfterItsRoot) {
  const EditCase& c = GetParam();
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  // Starting state: rows "A A1 (A1a) (A1b) A2 (A2a) B", with indices 0 to 6.
  DoubleClick(h, L"A");  // A open, A1 and A2 closed
  // Starts opposite to the expected value, so an edit that never runs fails the check below.
  bool result = !c.result;
  h.OnGui([&] {
    CTreeViewUI& tree = *h.Find<CTreeViewUI>(L"tree");
    // Removed nodes are then deleted at once, so the index checks below would touch freed memory
    // if a removed node were still listed.
    tree.SetDelayedDestroy(false);
    result = c.edit(h, tree);
  });
  // Lets any work the edit queued finish before the rows are read.
  driver.WaitIdle();
  EXPECT_EQ(result, c.result);
  EXPECT_EQ(Rows(h), c.rows);
  h.OnGui([&] {
    CTreeViewUI& tree = *h.Find<CTreeViewUI>(L"tree");
    for (int i = 0; i < tree.GetCount(); ++i) {
      auto* pNode = static_cast<CTreeNodeUI*>(tree.GetItemAt(i)->GetInterface(L"TreeNode"));
      EXPECT_EQ(pNode->GetNodeIndex(), i);
      EXPECT_EQ(pNode->GetIndex(), i);
      // Every child follows its parent's sub-tree so far.
      CTreeNodeUI* pParent = pNode->GetParentNode();
      if (pParent == nullptr) continue;
      EXPECT_LT(pParent->GetNodeIndex(), i);
      EXPECT_LE(i, pParent->GetLastNode()->GetNodeIndex());
    }
  });
}

// AddAt(X, 1) lands before A2 and so after A1's whole sub-tree; an index of 2 or more puts X after
// A's last descendant, A2a.
const EditCase kEditCases[] = {
    {"AChildOfAnOpenNodeGoesAfterItsLastDescendant",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->AddChildNode(NewNode(L"X")); }, true,
     "A A1 (A1a) (A1b) A2 (A2a) X B"},
    {"AChildOfAClosedNodeIsHidden",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A1")->AddChildNode(NewNode(L"X")); }, true,
     "A A1 (A1a) (A1b) (X) A2 (A2a) B"},
    {"AddThroughTheContainer", [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"B")->Add(NewNode(L"X")); },
     true, "A A1 (A1a) (A1b) A2 (A2a) B X"},
    {"AddAtBeforeTheChildAtTheIndex",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->AddAt(NewNode(L"X"), 1); }, true,
     "A A1 (A1a) (A1b) X A2 (A2a) B"},
    {"AddAtTheChildCountGoesAfterTheLastDescendant",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->AddAt(NewNode(L"X"), 2); }, true,
     "A A1 (A1a) (A1b) A2 (A2a) X B"},
    {"AddAtBeyondTheChildrenGoesAfterTheLastDescendant",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->AddAt(NewNode(L"X"), 5); }, true,
     "A A1 (A1a) (A1b) A2 (A2a) X B"},
    {"AddAtRefusesOtherControls",
     [](ControlHarness& h, CTreeViewUI&) {
       // AddAt is expected to refuse the label, so the unique_ptr keeps it and deletes it when the
       // lambda returns.
       auto pLabel = std::make_unique<SkinUI::CLabelUI>();
       return Node(h, L"A")->AddAt(pLabel.get(), 0);
     },
     false, "A A1 (A1a) (A1b) A2 (A2a) B"},
    {"AddNodeAtInsertsTheWholeSubTree",
     [](ControlHarness&, CTreeViewUI& tree) {
       CTreeNodeUI* pX = NewNode(L"X");
       CTreeNodeUI* pX1 = NewNode(L"X1");
       pX1->AddChildNode(NewNode(L"X1a"));
       pX->AddChildNode(pX1);
       pX->AddChildNode(NewNode(L"X2"));
       // X goes in at row 6, before B; its sub-tree X, X1, X1a, X2 fills rows 6 to 9, so AddNodeAt
       // answers 10, the row after the sub-tree.
       return tree.AddNodeAt(pX, 6) == 10;
     },
     true, "A A1 (A1a) (A1b) A2 (A2a) X X1 X1a X2 B"},
    {"AddNodeAtOfALeafAnswersTheNextIndex",
     [](ControlHarness&, CTreeViewUI& tree) { return tree.AddNodeAt(NewNode(L"X"), 0) == 1; }, true,
     "X A A1 (A1a) (A1b) A2 (A2a) B"},
    {"AddNodeAtRefusesOtherControls",
     [](ControlHarness&, CTreeViewUI& tree) {
       auto pLabel = std::make_unique<SkinUI::CLabelUI>();
       return tree.AddNodeAt(pLabel.get(), 0) == -1 && tree.AddNodeAt(nullptr, 0) == -1;
     },
     true, "A A1 (A1a) (A1b) A2 (A2a) B"},
    {"AddNodeBeforeARow",
     [](ControlHarness& h, CTreeViewUI& tree) { return tree.AddNodeBefore(NewNode(L"X"), Node(h, L"B")); }, true,
     "A A1 (A1a) (A1b) A2 (A2a) X B"},
    {"ANodeOfTheTreeIsNotAddedAgain",
     [](ControlHarness& h, CTreeViewUI& tree) {
       // With || each call runs only if all earlier ones were refused, and any call that accepts
       // makes the result true; the calls try an existing row, a node under another node, a node
       // under its own descendant and a node under itself.
       return tree.AddNode(Node(h, L"A1")) || tree.AddNodeAt(Node(h, L"B"), 0) >= 0 ||
              Node(h, L"B")->AddChildNode(Node(h, L"A1")) || Node(h, L"A2")->AddAt(Node(h, L"A"), 0) ||
              Node(h, L"A")->AddChildNode(Node(h, L"A"));
     },
     false, "A A1 (A1a) (A1b) A2 (A2a) B"},
    {"RemovingANodeWithTwoLevelsOfChildren",
     [](ControlHarness& h, CTreeViewUI& tree) { return tree.RemoveNode(Node(h, L"A")); }, true, "B"},
    {"RemovingAChildLeavesItsParent",
     [](ControlHarness& h, CTreeViewUI& tree) {
       // Removing A1 also removes A1a and A1b, and leaves A with A2 as its only child.
       return tree.RemoveNode(Node(h, L"A1")) && Node(h, L"A")->GetCountChild() == 1;
     },
     true, "A A2 (A2a) B"},
    {"RemoveThroughTheParentNode",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->Remove(Node(h, L"A2")); }, true,
     "A A1 (A1a) (A1b) B"},
    {"RemoveOfANodeThatIsNoChild",
     [](ControlHarness& h, CTreeViewUI&) { return Node(h, L"A")->Remove(Node(h, L"A1a")); }, false,
     "A A1 (A1a) (A1b) A2 (A2a) B"},
    {"RemoveAtALeaf",
     [](ControlHarness& h, CTreeViewUI& tree) {
       // Row 2 is A1a, a leaf, so only that row goes and A1 keeps A1b. Row 1 in the next case is
       // A1, which goes with its children. Row 7 is one past B and is refused.
       return tree.RemoveAt(2) && Node(h, L"A1")->GetCountChild() == 1;
     },
     true, "A A1 (A1b) A2 (A2a) B"},
    {"RemoveAtANodeWithChildren", [](ControlHarness&, CTreeViewUI& tree) { return tree.RemoveAt(1); }, true,
     "A A2 (A2a) B"},
    {"RemoveAtWithoutARow", [](ControlHarness&, CTreeViewUI& tree) { return tree.RemoveAt(7); }, false,
     "A A1 (A1a) (A1b) A2 (A2a) B"},
    {"RemoveAll",
     [](ControlHarness&, CTreeViewUI& tree) {
       tree.RemoveAll();
       return tree.GetCount() == 0;
     },
     true, ""},
};

// Each instance is named by its case's "what" string.
INSTANTIATE_TEST_SUITE_P(Edits, TreeEdits, ::testing::ValuesIn(kEditCases),
                         [](const ::testing::TestParamInfo<EditCase>& info) { return info.param.what; });

TEST(TreeEdits, RemovingTheSelectedSubTreeSelectsTheRowThatTookItsPlaceOnce) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  DoubleClick(h, L"A");
  DoubleClick(h, L"A1");
  // With A and A1 open, A1b is row 3.
  h.OnGui([&] { h.Find<CTreeViewUI>(L"tree")->SelectItem(Node(h, L"A1b")->GetNodeIndex()); });
  // Clears the earlier notifications, so only those caused by the removal are counted.
  h.Notifications().Clear();
  h.OnGui([&] { h.Find<CTreeViewUI>(L"tree")->RemoveNode(Node(h, L"A1")); });
  driver.WaitIdle();
  // Removing A1 takes rows 1 to 3, so A2 moves up to row 1 and is selected, with exactly one
  // itemselect.
  EXPECT_EQ(h.Notifications().Lines(true), Lines{"itemselect:tree(1,-1)"});
  h.OnGui([&] { EXPECT_EQ(h.Find<CTreeViewUI>(L"tree")->GetCurSel(), Node(h, L"A2")->GetNodeIndex()); });
}

// A sub-tree built outside any tree view (in code, or a skin's nodes no tree took) has
// no owner but its root: it goes with the root, while a node a tree view lists stays
// the view's.
TEST(TreeEdits, ASubTreeNoTreeTookGoesWithItsRoot) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  h.OnGui([&] {
    auto root = std::make_unique<CTreeNodeUI>();
    CTreeNodeUI* pChild = NewNode(L"C");
    CTreeNodeUI* pGrandchild = NewNode(L"C1");
    ASSERT_TRUE(pChild->AddChildNode(pGrandchild));
    ASSERT_TRUE(root->AddChildNode(pChild));
    // Weak life tokens show whether a node was deleted without touching the node after it is
    // freed.
    const std::weak_ptr<const bool> child = pChild->GetLifeToken();
    const std::weak_ptr<const bool> grandchild = pGrandchild->GetLifeToken();
    root.reset();
    EXPECT_TRUE(child.expired());
    EXPECT_TRUE(grandchild.expired());

    auto outside = std::make_unique<CTreeNodeUI>();
    CTreeNodeUI* pListed = NewNode(L"D");
    ASSERT_TRUE(outside->AddChildNode(pListed));
    // D now has a node parent and is also a row of the tree view.
    ASSERT_TRUE(h.Find<CTreeViewUI>(L"tree")->AddNode(pListed));
    const std::weak_ptr<const bool> listed = pListed->GetLifeToken();
    outside.reset();
    ASSERT_FALSE(listed.expired()) << "the tree view's row";
    // When its parent node is deleted, D stays as a row of the view and is left with no parent
    // node.
    EXPECT_EQ(pListed->GetParentNode(), nullptr);
  });
  EXPECT_EQ(Rows(h), "A (A1) (A1a) (A1b) (A2) (A2a) B D");
}

// --- What nodes report ---

TEST(TreeReports, PressMoveReleaseDoubleAndRightClicksInOrder) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin());
  ASSERT_TRUE(h.Created());
  // Moving onto B first and clearing afterwards keeps the entering move out of the expected list.
  h.MoveTo(L"B", POINT{100, 9});
  driver.WaitIdle();
  h.Notifications().Clear();
  h.Press(L"B", POINT{100, 9});
  h.MoveTo(L"B", POINT{110, 9});
  h.Release();
  driver.WaitIdle();
  // B is row 6, hence tree(6,-1); Lines(true) includes each notification's numbers, while Lines()
  // below leaves them out.
  EXPECT_EQ(h.Notifications().Lines(true),
            (Lines{"TreeNodeLButtonMove:B(0,0)", "TreeNodeLButtonDown:B(0,0)", "itemselect:tree(6,-1)",
                   "TreeNodeLButtonMove:B(0,0)", "TreeNodeLButtonUp:B(0,0)", "itemclick:B(0,0)"}))
      << "every move reports, the one that comes with the press too";

  h.Notifications().Clear();
  // Two clicks on A make a double click, which opens A; the right click then follows on the same
  // point.
  h.ClickAt(L"A", POINT{100, 9});
  h.ClickAt(L"A", POINT{100, 9});
  const POINT pt = h.ScreenPoint(L"A", POINT{100, 9});
  driver.Click(pt.x, pt.y, platform::backend::MouseButton::Right);
  driver.WaitIdle();
  EXPECT_EQ(h.Notifications().Lines(),
            (Lines{"TreeNodeLButtonMove:A", "TreeNodeLButtonDown:A", "itemselect:tree", "TreeNodeLButtonUp:A",
                   "itemclick:A", "TreeNodeLButtonMove:A", "selectchanged:", "treeitemdbclick:A",
                   "TreeNodeLButtonUp:A", "itemclick:A", "TreeNodeLButtonMove:A", "treeitemrclick:A"}))
      << "the tree hears the double click first and turns the folder button before the window hears it";
  // A is opened only by the double click, and A1 and A2 stay closed.
  EXPECT_EQ(Rows(h), "A A1 (A1a) (A1b) A2 (A2a) B");
}

TEST(TreeReports, SelectedNodesTakeTheSelectedTextColour) {
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin(L"", L"<TreeNode name=\"A\" text=\"A\" itemtextcolor=\"#FF101010\" "
                                          L"selitemtextcolor=\"#FFF01010\"/><TreeNode name=\"B\" text=\"B\"/>"));
  ASSERT_TRUE(h.Created());
  h.Click(L"A");
  // A is selected, so its item button takes selitemtextcolor; once B is clicked, A goes back to
  // itemtextcolor.
  h.OnGui([&] { EXPECT_EQ(Node(h, L"A")->GetItemButton()->GetTextColor(), 0xFFF01010u); });
  h.Click(L"B");
  h.OnGui([&] { EXPECT_EQ(Node(h, L"A")->GetItemButton()->GetTextColor(), 0xFF101010u); });
}

// --- Handlers that take nodes away while they report ---

// Every removed node is deleted at once, so that touching one after its removal is
// caught (run under AddressSanitizer).
class TreeRebuiltInHandlers : public ::testing::TestWithParam<const char*> {};

// Runs once per notification type; the handler removes the node that the notification is about
// while that notification is still being sent.
TEST_P(TreeRebuiltInHandlers, TheNodeGoesInsideItsOwnReport) {
  const std::string type = GetParam();
  platform::headless::TestDriver driver;
  ControlHarness h(driver, TreeSkin(L"visiblecheckbtn=\"true\""));
  ASSERT_TRUE(h.Created());
  h.OnGui([&] { h.Find<CTreeViewUI>(L"tree")->SetDelayedDestroy(false); });
  DoubleClick(h, L"A");
  std::vector<std::string> removed;
  h.OnNotify([&](SkinUI::UINotifyRecord& msg) {
    if (controltest::Narrow(msg.sType) != type) return;
    CTreeViewUI* pTree = h.Find<CTreeViewUI>(L"tree");
    CTreeNodeUI* pNode = nullptr;
    if (msg.pSender == pTree) {
      // When the tree is the sender, wParam is taken as a row index.
      pNode = static_cast<CTreeNodeUI*>(pTree->GetItemAt(static_cast<int>(msg.wParam))->GetInterface(L"TreeNode"));
    } else if (msg.pSender->GetInterface(L"TreeNode") != nullptr) {
      pNode = static_cast<CTreeNodeUI*>(msg.pSender->GetInterface(L"TreeNode"));
    } else {
      // Any other sender is taken to be a part two levels below its node, such as the check box or
      // the folder button.
      pNode = static_cast<CTreeNodeUI*>(msg.pSender->GetParent()->GetParent()->GetInterface(L"TreeNode"));
    }
    // A node already taken out of the tree has no tree view, so it is neither removed nor recorded
    // twice.
    if (pNode == nullptr || pNode->GetTreeView() == nullptr) return;
    removed.push_back(controltest::Narrow(pNode->GetName()));
    pTree->RemoveNode(pNode);
  });
  // Each step acts on a node only while an earlier step's handler has left it there.
  auto there = [&](LPCTSTR node) {
    bool found = false;
    h.OnGui([&] { found = h.FindIfAny(node) != nullptr; });
    return found;
  };
  // The steps cover a move, a double click, a check box, a folder button, a click and a right
  // click, so every listed type gets a chance to fire.
  if (there(L"A1")) h.MoveTo(L"A1", POINT{100, 9});
  for (int click = 0; click < 2; ++click) {
    if (there(L"A1")) h.Click(L"A1");
  }
  if (there(L"A2")) ClickCheckBox(h, L"A2");
  if (there(L"B")) ClickFolder(h, L"B");
  if (there(L"A")) h.Click(L"A");
  if (there(L"A")) {
    const POINT pt = h.ScreenPoint(L"A", POINT{100, 9});
    driver.Click(pt.x, pt.y, platform::backend::MouseButton::Right);
  }
  driver.WaitIdle();

  // Each type must have removed at least one node, or the case tested nothing.
  EXPECT_FALSE(removed.empty()) << type;
  const std::string rows = Rows(h);
  for (const std::string& name : removed) {
    // Padding the rows and the name with spaces keeps a name such as A from matching inside A1.
    EXPECT_EQ((" " + rows + " ").find(" " + name + " "), std::string::npos) << name << " in " << rows;
  }
}

// Both the nodes' own notifications and the tree's notifications are covered.
INSTANTIATE_TEST_SUITE_P(Reports, TreeRebuiltInHandlers,
                         ::testing::Values("TreeNodeLButtonDown", "TreeNodeLButtonMove", "TreeNodeLButtonUp",
                                           "itemselect", "itemclick", "treeitemdbclick", "treeitemrclick"));

}  // namespace
