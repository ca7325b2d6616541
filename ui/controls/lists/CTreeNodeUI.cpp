/*
 * Makes a tree node out of a list row whose one child is a horizontal row of four parts: an indent
 * label, a check box, an option button that shows the text, and a folder button whose selected
 * state means collapsed. Nodes form a tree through a parent pointer and a vector of children. Once
 * a node belongs to a tree view, each child it gains is also inserted into the view's flat list
 * right after the node's current sub-tree, so the list holds the tree in depth-first order. A
 * shared token lets callers learn whether the node still exists after a notification, and the text
 * colour moves between normal, hot and selected as the mouse enters or leaves and as selection
 * changes.
 */
#include "ui/controls/lists/CTreeNodeUI.h"

#include <algorithm>
#include <cwchar>
#include <utility>

#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/controls/lists/CTreeViewUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// A node's size and its parts' until a skin says otherwise.
const int kNodeHeight = 18;
// With these values a node is 250 by 18, and the folder button and check box are 18 wide, so they
// are square.
const int kNodeWidth = 250;
const int kTopIndent = 2;
// Each level indents its nodes this much further than their parent.
const int kLevelIndent = 16;

// Every event type numbered from UIEVENT_MOUSEMOVE through UIEVENT_SCROLLWHEEL counts as a mouse
// event.
bool IsMouseEvent(int type) { return type >= UIEVENT_MOUSEMOVE && type <= UIEVENT_SCROLLWHEEL; }

// The comparison ignores case, and both names must be non-null.
bool NameIs(LPCTSTR pstrName, LPCTSTR pstrExpected) { return _wcsicmp(pstrName, pstrExpected) == 0; }

CTreeNodeUI* AsNode(CControlUI* pControl) { return ControlAs<CTreeNodeUI>(pControl); }

}  // namespace

CTreeNodeUI::CTreeNodeUI(CControlUI* pParent)
    : m_dwItemTextColor(0),
      m_dwItemHotTextColor(0),
      m_dwSelItemTextColor(0),
      m_dwSelItemHotTextColor(0),
      m_pHoriz(new CHorizontalLayoutUI),
      m_pFolderButton(new CCheckBoxUI),
      m_pDottedLine(new CLabelUI),
      m_pCheckBox(new CCheckBoxUI),
      m_pItemButton(new COptionUI),
      m_pTreeView(nullptr),
      m_pParentNode(nullptr),
      m_pLife(std::make_shared<const bool>(true)) {
  m_cxyFixed = SIZE{kNodeWidth, kNodeHeight};
  m_pFolderButton->SetFixedWidth(kNodeHeight);
  m_pDottedLine->SetFixedWidth(kTopIndent);
  m_pCheckBox->SetFixedWidth(kNodeHeight);
  m_pItemButton->SetAttribute(L"align", L"left");
  // Clicks on the text reach the node, which selects itself.
  m_pItemButton->SetMouseEnabled(false);
  m_pDottedLine->SetVisible(true);
  m_pCheckBox->SetVisible(true);

  // A node built with a parent node copies the parent's indent visibility and indents one level
  // deeper (a parent at 2 gives 18). It is not linked to that parent here; PlaceChild does the
  // linking.
  const CTreeNodeUI* pParentNode = AsNode(pParent);
  if (pParentNode != nullptr) {
    m_pDottedLine->SetVisible(pParentNode->m_pDottedLine->IsVisible());
    SetIndentWidth(pParentNode->GetIndentWidth() + kLevelIndent);
  }

  // The order of adding sets the order from left to right: indent, check box, text, folder button.
  m_pHoriz->Add(m_pDottedLine);
  m_pHoriz->Add(m_pCheckBox);
  m_pHoriz->Add(m_pItemButton);
  m_pHoriz->Add(m_pFolderButton);
  CListContainerElementUI::Add(m_pHoriz);
}

CTreeNodeUI::~CTreeNodeUI() {
  // Whichever of a parent and a child goes first unlinks the other.
  DetachFromParent();
  // Moving the vector out empties it, and each child's parent pointer is cleared before the
  // delete, so the child's own DetachFromParent does not touch this node's vector.
  const std::vector<CTreeNodeUI*> children = std::move(m_aChildNodes);
  for (CTreeNodeUI* pChild : children) {
    pChild->m_pParentNode = nullptr;
    // A tree view's list owns its nodes; a sub-tree built outside any tree view has no
    // other owner than its root, so it goes with it (a skin's node that no tree took).
    if (pChild->m_pTreeView == nullptr) delete pChild;
  }
}

LPCTSTR CTreeNodeUI::GetClassName() const { return L"TreeNodeUI"; }

LPVOID CTreeNodeUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && NameIs(pstrName, kInterfaceName)) return static_cast<CTreeNodeUI*>(this);
  return CListContainerElementUI::GetInterface(pstrName);
}

void CTreeNodeUI::SetToolTip(LPCTSTR pstrText) { m_pHoriz->SetToolTip(pstrText); }

// The weak pointer expires once the node, and with it m_pLife, is destroyed.
std::weak_ptr<const bool> CTreeNodeUI::GetLifeToken() const { return m_pLife; }

// Returns true only if the node survived, still has a tree view, and still sits at its own index
// in the view's list. A false result tells HandleEvent to stop there.
bool CTreeNodeUI::NotifyAndStay(LPCTSTR pstrType) {
  const std::weak_ptr<const bool> life = m_pLife;
  // Taking the focus reports "killfocus" for the control that had it: its handler,
  // like the press notification's, may remove this node.
  SetFocus();
  if (life.expired() || m_pTreeView == nullptr) return false;
  if (m_pManager != nullptr) m_pManager->SendNotify(this, pstrType);
  if (life.expired() || m_pTreeView == nullptr) return false;
  // A handler may have moved the node to another row without removing it.
  return m_pTreeView->GetList()->GetItemAt(GetIndex()) == this;
}

void CTreeNodeUI::HandleEvent(UIEventRecord& event) {
  // While the node's mouse is off, mouse events go to its owner instead.
  if (!IsMouseEnabled() && IsMouseEvent(event.Type)) {
    PassToOwner(event);
    return;
  }
  switch (event.Type) {
    case UIEVENT_DBLCLICK:
      if (!IsEnabled()) break;
      CListItemState::InvalidateVisiblePart(*this);
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"treeitemdbclick");
      return;
    case UIEVENT_BUTTONDOWN:
      // When the node is still in place, the event continues to the base element, which handles
      // selection.
      if (IsEnabled() && !NotifyAndStay(L"TreeNodeLButtonDown")) return;
      break;
    case UIEVENT_BUTTONUP:
      if (IsEnabled() && !NotifyAndStay(L"TreeNodeLButtonUp")) return;
      break;
    case UIEVENT_MOUSEMOVE:
      if (IsEnabled() && !NotifyAndStay(L"TreeNodeLButtonMove")) return;
      break;
    case UIEVENT_MOUSEENTER:
      if (!IsEnabled()) {
        ApplyTextColor(m_pItemButton->GetDisabledTextColor());
      } else if (IsSelected() && m_dwSelItemHotTextColor != 0) {
        ApplyTextColor(m_dwSelItemHotTextColor);
      } else {
        ApplyTextColor(m_dwItemHotTextColor);
      }
      return;
    case UIEVENT_MOUSELEAVE:
      if (!IsEnabled()) {
        ApplyTextColor(m_pItemButton->GetDisabledTextColor());
      } else if (IsSelected()) {
        // A selected node with no selected colour keeps whatever colour it has.
        if (m_dwSelItemTextColor != 0) ApplyTextColor(m_dwSelItemTextColor);
      } else {
        ApplyTextColor(m_dwItemTextColor);
      }
      return;
    case UIEVENT_RBUTTONDOWN:
      // The right-click notification is sent even for a disabled node.
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"treeitemrclick");
      return;
    default:
      break;
  }
  CListContainerElementUI::HandleEvent(event);
}

const CAttributeTable<CTreeNodeUI>::Entry CTreeNodeUI::kAttributes[] = {
    {L"text", [](CTreeNodeUI& c, LPCTSTR v) { c.SetItemText(v); }},
    {L"horizattr", [](CTreeNodeUI& c, LPCTSTR v) { c.m_pHoriz->SetAttributeList(v); }},
    {L"dotlineattr", [](CTreeNodeUI& c, LPCTSTR v) { c.m_pDottedLine->SetAttributeList(v); }},
    {L"itemattr", [](CTreeNodeUI& c, LPCTSTR v) { c.m_pItemButton->SetAttributeList(v); }},
    {L"folderattr", [](CTreeNodeUI& c, LPCTSTR v) { c.m_pFolderButton->SetAttributeList(v); }},
    {L"checkboxattr", [](CTreeNodeUI& c, LPCTSTR v) { c.m_pCheckBox->SetAttributeList(v); }},
    {L"itemtextcolor", [](CTreeNodeUI& c, LPCTSTR v) { c.SetItemTextColor(CUIValueParser::ReadColor(v)); }},
    {L"itemhottextcolor", [](CTreeNodeUI& c, LPCTSTR v) { c.SetItemHotTextColor(CUIValueParser::ReadColor(v)); }},
    {L"selitemtextcolor", [](CTreeNodeUI& c, LPCTSTR v) { c.SetSelItemTextColor(CUIValueParser::ReadColor(v)); }},
    {L"selitemhottextcolor",
     [](CTreeNodeUI& c, LPCTSTR v) { c.SetSelItemHotTextColor(CUIValueParser::ReadColor(v)); }},
};

void CTreeNodeUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  const auto anyCase = CAttributeTable<CTreeNodeUI>::NameCase::Ignored;
  // Attribute names here match in any case.
  if (CAttributeTable<CTreeNodeUI>::Apply(kAttributes, *this, pstrName, pstrValue, anyCase)) return;
  CListContainerElementUI::SetAttribute(pstrName, pstrValue);
}

bool CTreeNodeUI::Select(bool bSelect) {
  // A disabled node refuses, and CListUI::SelectItem then leaves no row selected.
  if (!IsEnabled()) return false;
  // Coloured before the row tells its owner: the "itemselect" handler may remove it.
  ApplyTextColor(bSelect ? m_dwSelItemTextColor : m_dwItemTextColor);
  return CListContainerElementUI::Select(bSelect);
}

IContainerUI* CTreeNodeUI::GetRowLayout() { return m_pHoriz; }

void CTreeNodeUI::ApplyTextColor(DWORD dwColor) { m_pItemButton->SetTextColor(dwColor); }

void CTreeNodeUI::SetItemText(LPCTSTR pstrValue) { m_pItemButton->SetText(pstrValue); }

CUIString CTreeNodeUI::GetItemText() const { return m_pItemButton->GetText(); }

// Only the normal colour is applied at once; the other three colours take effect on the next
// enter, leave or selection.
void CTreeNodeUI::SetItemTextColor(DWORD dwColor) {
  m_dwItemTextColor = dwColor;
  ApplyTextColor(dwColor);
}

DWORD CTreeNodeUI::GetItemTextColor() const { return m_dwItemTextColor; }

void CTreeNodeUI::SetItemHotTextColor(DWORD dwColor) {
  // Setting the same value again skips the repaint.
  if (m_dwItemHotTextColor == dwColor) return;
  m_dwItemHotTextColor = dwColor;
  Invalidate();
}

DWORD CTreeNodeUI::GetItemHotTextColor() const { return m_dwItemHotTextColor; }

void CTreeNodeUI::SetSelItemTextColor(DWORD dwColor) {
  if (m_dwSelItemTextColor == dwColor) return;
  m_dwSelItemTextColor = dwColor;
  Invalidate();
}

DWORD CTreeNodeUI::GetSelItemTextColor() const { return m_dwSelItemTextColor; }

void CTreeNodeUI::SetSelItemHotTextColor(DWORD dwColor) {
  if (m_dwSelItemHotTextColor == dwColor) return;
  m_dwSelItemHotTextColor = dwColor;
  Invalidate();
}

DWORD CTreeNodeUI::GetSelItemHotTextColor() const { return m_dwSelItemHotTextColor; }

void CTreeNodeUI::SetVisibleFolderButton(bool bVisible) { m_pFolderButton->SetVisible(bVisible); }

bool CTreeNodeUI::GetVisibleFolderButton() const { return m_pFolderButton->IsVisible(); }

void CTreeNodeUI::SetVisibleCheckBox(bool bVisible) { m_pCheckBox->SetVisible(bVisible); }

bool CTreeNodeUI::GetVisibleCheckBox() const { return m_pCheckBox->IsVisible(); }

int CTreeNodeUI::GetIndentWidth() const { return m_pDottedLine->GetFixedWidth(); }

// The indent grows one level per depth: a root at 2, its child at 18, its grandchild at 34.
void CTreeNodeUI::SetIndentWidth(int cx) {
  m_pDottedLine->SetFixedWidth(cx);
  // A sub-tree built before it was placed moves along with its root.
  for (CTreeNodeUI* pChild : m_aChildNodes) pChild->SetIndentWidth(cx + kLevelIndent);
}

// A node moving from another parent leaves that parent's list first. It joins this node's
// item-button group and tree view; only the child's own tree-view pointer is set here.
void CTreeNodeUI::PlaceChild(CTreeNodeUI* pChild) {
  if (pChild->m_pParentNode != nullptr && pChild->m_pParentNode != this) pChild->DetachFromParent();
  pChild->m_pParentNode = this;
  pChild->m_pDottedLine->SetVisible(true);
  pChild->SetIndentWidth(GetIndentWidth() + kLevelIndent);
  pChild->m_pItemButton->SetGroup(m_pItemButton->GetGroup());
  pChild->SetTreeView(m_pTreeView);
}

void CTreeNodeUI::HideIfFolded(CTreeNodeUI* pChild) const {
  // The node's own flag: a tree that is hidden as a whole hides no more of its rows.
  if (IsCollapsed() || !m_bVisible) pChild->SetVisible(false);
}

bool CTreeNodeUI::IsJoinable(const CTreeNodeUI* pChild) const {
  // A node of a tree view stays where it is: listed twice, it would be deleted twice.
  return pChild != nullptr && pChild != this && pChild->GetNodeIndex() < 0;
}

bool CTreeNodeUI::AddChildNode(CControlUI* pControl) {
  CTreeNodeUI* pChild = AsNode(pControl);
  if (!IsJoinable(pChild)) return false;
  // Right after the sub-tree as it is before the child joins it.
  const int iInsert = m_pTreeView != nullptr ? GetLastNode()->GetNodeIndex() + 1 : -1;
  PlaceChild(pChild);
  if (m_pTreeView != nullptr) {
    if (iInsert <= 0 || m_pTreeView->AddNodeAt(pChild, iInsert) < 0) {
      pChild->m_pParentNode = nullptr;
      return false;
    }
    HideIfFolded(pChild);
  }
  // Without a tree view the child is only linked into the tree, with no list row.
  m_aChildNodes.push_back(pChild);
  return true;
}

bool CTreeNodeUI::Add(CControlUI* pControl) {
  if (AsNode(pControl) != nullptr) return AddChildNode(pControl);
  return CListContainerElementUI::Add(pControl);
}

bool CTreeNodeUI::AddAt(CControlUI* pControl, int iIndex) {
  CTreeNodeUI* pChild = AsNode(pControl);
  if (!IsJoinable(pChild)) return false;
  // A negative or out-of-range index appends the child.
  const bool bBefore = iIndex >= 0 && iIndex < GetCountChild();
  int iInsert = -1;
  if (m_pTreeView != nullptr) {
    // Before the child that held the index, else after the whole sub-tree, never
    // between this node and its first descendant.
    iInsert = bBefore ? m_aChildNodes[iIndex]->GetNodeIndex() : GetLastNode()->GetNodeIndex() + 1;
  }
  PlaceChild(pChild);
  if (m_pTreeView != nullptr) {
    if (iInsert <= 0 || m_pTreeView->AddNodeAt(pChild, iInsert) < 0) {
      pChild->m_pParentNode = nullptr;
      return false;
    }
    HideIfFolded(pChild);
  }
  if (bBefore) {
    m_aChildNodes.insert(m_aChildNodes.begin() + iIndex, pChild);
  } else {
    m_aChildNodes.push_back(pChild);
  }
  return true;
}

// Only direct children are found. In a tree view the view's RemoveNode does the work; otherwise
// the child is only unlinked, not deleted.
bool CTreeNodeUI::Remove(CControlUI* pControl) {
  auto it = std::find(m_aChildNodes.begin(), m_aChildNodes.end(), pControl);
  if (it == m_aChildNodes.end()) return false;
  CTreeNodeUI* pChild = *it;
  if (m_pTreeView != nullptr) return m_pTreeView->RemoveNode(pChild);
  m_aChildNodes.erase(it);
  pChild->m_pParentNode = nullptr;
  return true;
}

void CTreeNodeUI::DetachFromParent() {
  if (m_pParentNode == nullptr) return;
  std::vector<CTreeNodeUI*>& siblings = m_pParentNode->m_aChildNodes;
  // Every occurrence of this node among its siblings is removed.
  siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
  m_pParentNode = nullptr;
}

int CTreeNodeUI::GetCountChild() const { return static_cast<int>(m_aChildNodes.size()); }

CTreeNodeUI* CTreeNodeUI::GetChildNode(int iIndex) const {
  if (iIndex < 0 || iIndex >= GetCountChild()) return nullptr;
  return m_aChildNodes[iIndex];
}

bool CTreeNodeUI::IsHasChild() const { return !m_aChildNodes.empty(); }

CTreeNodeUI* CTreeNodeUI::GetParentNode() const { return m_pParentNode; }

// Follows the last child at each level down; a node with no children returns itself. This is the
// last row of the node's sub-tree in the view's depth-first order.
CTreeNodeUI* CTreeNodeUI::GetLastNode() {
  CTreeNodeUI* pNode = this;
  while (pNode->IsHasChild()) pNode = pNode->m_aChildNodes.back();
  return pNode;
}

int CTreeNodeUI::GetNodeIndex() const {
  if (m_pTreeView == nullptr) return -1;
  // The row's own index is kept by the list; searching is for a node moved behind
  // the list's back.
  const int iIndex = GetIndex();
  if (m_pTreeView->GetItemAt(iIndex) == this) return iIndex;
  return m_pTreeView->GetList()->GetItemIndex(const_cast<CTreeNodeUI*>(this));
}

CTreeViewUI* CTreeNodeUI::GetTreeView() const { return m_pTreeView; }

void CTreeNodeUI::SetTreeView(CTreeViewUI* pTreeView) { m_pTreeView = pTreeView; }

// The nodes are collected in preorder, the order in which their rows sit in the view's list.
void CTreeNodeUI::CollectSubtree(std::vector<CTreeNodeUI*>& nodes) {
  nodes.push_back(this);
  for (CTreeNodeUI* pChild : m_aChildNodes) pChild->CollectSubtree(nodes);
}

bool CTreeNodeUI::IsCollapsed() const { return m_pFolderButton->IsSelected(); }

CHorizontalLayoutUI* CTreeNodeUI::GetPartsRow() const { return m_pHoriz; }

CCheckBoxUI* CTreeNodeUI::GetFolderButton() const { return m_pFolderButton; }

CLabelUI* CTreeNodeUI::GetDottedLine() const { return m_pDottedLine; }

CCheckBoxUI* CTreeNodeUI::GetCheckBox() const { return m_pCheckBox; }

COptionUI* CTreeNodeUI::GetItemButton() const { return m_pItemButton; }

}  // namespace SkinUI
