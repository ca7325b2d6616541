/*
 * Keeps a tree of CTreeNodeUI rows in a list without a header, each sub-tree right after its root.
 * AddNode and AddNodeAt bind each node's and parts' notifications to the handlers here, list the
 * node, then recurse into its children so the depth-first order holds. RemoveNode unlinks a
 * sub-tree from its parent and from the view before the list deletes its rows. The folder and
 * check handlers turn a part's "selectchanged" into SetItemExpand or SetItemCheckBox on that
 * part's node.
 */
#include "ui/controls/lists/CTreeViewUI.h"

#include <cwchar>
#include <memory>

#include "ui/controls/buttons/CCheckBoxUI.h"
#include "ui/controls/lists/CListBodyUI.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/controls/lists/CTreeNodeUI.h"
#include "ui/core/control/ControlAs.h"
#include "ui/core/types/CDelegate.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

bool NameIs(LPCTSTR pstrName, LPCTSTR pstrExpected) { return _wcsicmp(pstrName, pstrExpected) == 0; }

bool IsTrueInAnyCase(LPCTSTR pstrValue) { return _wcsicmp(pstrValue, L"true") == 0; }

CTreeNodeUI* AsNode(CControlUI* pControl) { return ControlAs<CTreeNodeUI>(pControl); }

typedef CDelegate<CTreeViewUI, CTreeViewUI> TreeDelegate;

}  // namespace

// A minimum width of 0 means Bind leaves each node's own minimum width alone.
CTreeViewUI::CTreeViewUI() : m_uItemMinWidth(0), m_bVisibleFolderBtn(true), m_bVisibleCheckBtn(false) {
  m_pHeader->SetVisible(false);
}

CTreeViewUI::~CTreeViewUI() = default;

LPCTSTR CTreeViewUI::GetClassName() const { return L"TreeViewUI"; }

LPVOID CTreeViewUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && NameIs(pstrName, kInterfaceName)) return static_cast<CTreeViewUI*>(this);
  return CListUI::GetInterface(pstrName);
}

void CTreeViewUI::Notify(UINotifyRecord&) {}

CTreeNodeUI* CTreeViewUI::NodeAt(int iIndex) const { return AsNode(GetItemAt(iIndex)); }

// A part sits in the node's parts row and the parts row in the node, hence two steps up; a control
// without a parent gives null at once.
CTreeNodeUI* CTreeViewUI::NodeOfPart(CControlUI* pPart) {
  if (pPart == nullptr || pPart->GetParent() == nullptr) return nullptr;
  return AsNode(pPart->GetParent()->GetParent());
}

// Only part visibility and minimum width are kept for nodes bound later; the color setters below
// reach only the rows present when they are called.
void CTreeViewUI::Bind(CTreeNodeUI* pNode) {
  pNode->OnNotifyDelegates.Add(TreeDelegate(this, &CTreeViewUI::OnDBClickItem));
  pNode->GetFolderButton()->OnNotifyDelegates.Add(TreeDelegate(this, &CTreeViewUI::OnFolderChanged));
  pNode->GetCheckBox()->OnNotifyDelegates.Add(TreeDelegate(this, &CTreeViewUI::OnCheckBoxChanged));
  pNode->SetVisibleFolderButton(m_bVisibleFolderBtn);
  pNode->SetVisibleCheckBox(m_bVisibleCheckBtn);
  if (m_uItemMinWidth > 0) pNode->SetMinWidth(static_cast<int>(m_uItemMinWidth));
}

bool CTreeViewUI::IsListed(CTreeNodeUI* pNode) const {
  return pNode->GetTreeView() != nullptr && pNode->GetNodeIndex() >= 0;
}

bool CTreeViewUI::AddNode(CControlUI* pControl) {
  CTreeNodeUI* pNode = AsNode(pControl);
  // A node listed twice would be deleted twice.
  if (pNode == nullptr || IsListed(pNode)) return false;
  Bind(pNode);
  if (!CListUI::Add(pNode)) return false;
  // Each child's own AddNode appends it and then its sub-tree, so a root R with children A
  // (holding A1) and B lands as R, A, A1, B. The children's results are not checked.
  for (int i = 0; i < pNode->GetCountChild(); ++i) AddNode(pNode->GetChildNode(i));
  pNode->SetTreeView(this);
  // A node that comes with children starts collapsed, and its folder button says so,
  // so that the first toggle opens it.
  if (pNode->IsHasChild() && !pNode->IsCollapsed()) pNode->GetFolderButton()->SetSelected(true);
  // Hides the direct children only; a child with children of its own was made collapsed by its own
  // AddNode, which already hid its rows.
  SetItemExpand(false, pNode);
  return true;
}

int CTreeViewUI::AddNodeAt(CControlUI* pControl, int iIndex) {
  CTreeNodeUI* pNode = AsNode(pControl);
  if (pNode == nullptr || IsListed(pNode)) return -1;
  Bind(pNode);
  if (!CListUI::AddAt(pNode, iIndex)) return -1;
  pNode->SetTreeView(this);
  int iNext = iIndex + 1;
  // Each recursive call returns the row after the sub-tree it inserted: a node with children A
  // (holding A1) and B, inserted at 5, puts A at 6, A1 at 7, B at 8 and returns 9. The walk stops
  // at the first child that fails, and -1 goes up. Unlike AddNode, nothing here collapses the
  // node.
  for (int i = 0; i < pNode->GetCountChild() && iNext >= 0; ++i) iNext = AddNodeAt(pNode->GetChildNode(i), iNext);
  return iNext;
}

bool CTreeViewUI::AddNodeBefore(CControlUI* pControl, CControlUI* pIndexNode) {
  if (pControl == nullptr || pIndexNode == nullptr) return false;
  const int iIndex = m_pList->GetItemIndex(pIndexNode);
  if (iIndex < 0) return false;
  return AddNodeAt(pControl, iIndex) >= 0;
}

bool CTreeViewUI::RemoveNode(CTreeNodeUI* pNode) {
  // Only rows of this view's list can be removed.
  if (pNode == nullptr || m_pList->GetItemIndex(pNode) < 0) return false;
  std::vector<CTreeNodeUI*> subtree;
  pNode->CollectSubtree(subtree);
  pNode->DetachFromParent();
  // The root is the sub-tree's first row, so once the rows below are removed this index points at
  // the row that followed the sub-tree.
  const int iFirst = m_pList->GetItemIndex(pNode);

  // A selection inside the sub-tree goes silently; the nearest row before the
  // sub-tree takes it once every row is gone, so that the "itemselect" handler
  // finds the tree whole.
  bool bSelectionRemoved = false;
  // Clears the row and m_iCurSel directly rather than calling SelectItem.
  for (CTreeNodeUI* pRow : subtree) {
    if (m_iCurSel < 0 || GetItemAt(m_iCurSel) != pRow) continue;
    pRow->Select(false);
    m_iCurSel = -1;
    bSelectionRemoved = true;
  }
  // Unlinked before any is deleted, deepest last rows first.
  for (CTreeNodeUI* pRow : subtree) {
    while (pRow->IsHasChild()) pRow->GetChildNode(pRow->GetCountChild() - 1)->DetachFromParent();
    // A node outside a tree view deletes its child nodes when destroyed; with every child detached
    // first, deleting a row cannot also delete children the list still holds.
    pRow->SetTreeView(nullptr);
  }
  // Reverse depth-first order, so each row goes before the rows above it in the sub-tree.
  for (auto it = subtree.rbegin(); it != subtree.rend(); ++it) CListUI::Remove(*it);
  // The second false asks SelectItem not to take the focus.
  if (bSelectionRemoved) SelectItem(FindSelectable(iFirst, false), false);
  return true;
}

bool CTreeViewUI::RemoveAt(int iIndex) {
  CControlUI* pRow = GetItemAt(iIndex);
  if (pRow == nullptr) return false;
  CTreeNodeUI* pNode = AsNode(pRow);
  // A node row goes with its whole sub-tree; a row that is no tree node is removed alone.
  if (pNode != nullptr) return RemoveNode(pNode);
  return CListUI::RemoveAt(iIndex);
}

void CTreeViewUI::RemoveAll() { CListUI::RemoveAll(); }

bool CTreeViewUI::OnCheckBoxChanged(void* param) {
  const UINotifyRecord* pMsg = static_cast<const UINotifyRecord*>(param);
  if (pMsg->sType != L"selectchanged") return true;
  CCheckBoxUI* pCheckBox = static_cast<CCheckBoxUI*>(pMsg->pSender);
  CTreeNodeUI* pNode = NodeOfPart(pCheckBox);
  if (pNode != nullptr) SetItemCheckBox(pCheckBox->GetCheck(), pNode);
  return true;
}

bool CTreeViewUI::OnFolderChanged(void* param) {
  const UINotifyRecord* pMsg = static_cast<const UINotifyRecord*>(param);
  if (pMsg->sType != L"selectchanged") return true;
  CCheckBoxUI* pFolder = static_cast<CCheckBoxUI*>(pMsg->pSender);
  CTreeNodeUI* pNode = NodeOfPart(pFolder);
  // A selected folder button marks a collapsed node, so expansion is the inverse of its check.
  if (pNode != nullptr) SetItemExpand(!pFolder->GetCheck(), pNode);
  return true;
}

bool CTreeViewUI::OnDBClickItem(void* param) {
  const UINotifyRecord* pMsg = static_cast<const UINotifyRecord*>(param);
  // Unlike the two part handlers, this one returns false for other notification types and for
  // senders that are no tree node.
  if (_wcsicmp(pMsg->sType, L"treeitemdbclick") != 0) return false;
  CTreeNodeUI* pNode = AsNode(pMsg->pSender);
  if (pNode == nullptr) return false;
  // Taken before the toggle, because the toggle's notifications may delete the node.
  const std::weak_ptr<const bool> life = pNode->GetLifeToken();
  CCheckBoxUI* pFolder = pNode->GetFolderButton();
  pFolder->SetSelected(!pFolder->IsSelected());
  // The folder's "selectchanged" went to the window too, whose handler may have
  // taken the node away.
  if (life.expired() || pNode->GetTreeView() != this) return true;
  SetItemExpand(!pFolder->GetCheck(), pNode);
  return true;
}

bool CTreeViewUI::SetItemCheckBox(bool bSelected, CTreeNodeUI* pNode) {
  if (pNode != nullptr) {
    // A copy: the boxes' handlers may change the tree.
    const int nChildren = pNode->GetCountChild();
    std::vector<CTreeNodeUI*> children;
    for (int i = 0; i < nChildren; ++i) children.push_back(pNode->GetChildNode(i));
    for (CTreeNodeUI* pChild : children) {
      pChild->GetCheckBox()->SetCheck(bSelected);
      if (pChild->IsHasChild()) SetItemCheckBox(bSelected, pChild);
    }
    return true;
  }
  // Without a node, every node row is set, and each row's descendants are set again through the
  // recursion, since they are rows of the list too.
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow == nullptr) continue;
    pRow->GetCheckBox()->SetCheck(bSelected);
    if (pRow->IsHasChild()) SetItemCheckBox(bSelected, pRow);
  }
  return true;
}

void CTreeViewUI::SetItemExpand(bool bExpanded, CTreeNodeUI* pNode) {
  if (pNode != nullptr) {
    for (int i = 0; i < pNode->GetCountChild(); ++i) {
      CTreeNodeUI* pChild = pNode->GetChildNode(i);
      pChild->SetVisible(bExpanded);
      // A collapsed child keeps its sub-tree as it is.
      if (pChild->IsHasChild() && !pChild->IsCollapsed()) SetItemExpand(bExpanded, pChild);
    }
    return;
  }
  // Without a node, bExpanded does not set the folders: each row's folder button flips, and
  // bExpanded only decides the visibility of the children of rows that read as expanded after the
  // flip.
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow == nullptr) continue;
    CCheckBoxUI* pFolder = pRow->GetFolderButton();
    pFolder->SetSelected(!pFolder->IsSelected());
    if (pRow->IsHasChild() && !pRow->IsCollapsed()) SetItemExpand(bExpanded, pRow);
  }
}

void CTreeViewUI::SetVisibleFolderBtn(bool bVisible) {
  m_bVisibleFolderBtn = bVisible;
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetVisibleFolderButton(bVisible);
  }
}

bool CTreeViewUI::GetVisibleFolderBtn() const { return m_bVisibleFolderBtn; }

void CTreeViewUI::SetVisibleCheckBtn(bool bVisible) {
  m_bVisibleCheckBtn = bVisible;
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetVisibleCheckBox(bVisible);
  }
}

bool CTreeViewUI::GetVisibleCheckBtn() const { return m_bVisibleCheckBtn; }

// Unlike Bind, this reaches every row, node or not, and a width of 0 is applied too.
void CTreeViewUI::SetItemMinWidth(UINT uWidth) {
  m_uItemMinWidth = uWidth;
  for (int i = 0; i < GetCount(); ++i) GetItemAt(i)->SetMinWidth(static_cast<int>(uWidth));
  Invalidate();
}

UINT CTreeViewUI::GetItemMinWidth() const { return m_uItemMinWidth; }

void CTreeViewUI::SetItemTextColor(DWORD dwColor) {
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetItemTextColor(dwColor);
  }
}

void CTreeViewUI::SetItemHotTextColor(DWORD dwColor) {
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetItemHotTextColor(dwColor);
  }
}

void CTreeViewUI::SetSelItemTextColor(DWORD dwColor) {
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetSelItemTextColor(dwColor);
  }
}

void CTreeViewUI::SetSelItemHotTextColor(DWORD dwColor) {
  for (int i = 0; i < GetCount(); ++i) {
    CTreeNodeUI* pRow = NodeAt(i);
    if (pRow != nullptr) pRow->SetSelItemHotTextColor(dwColor);
  }
}

// The two visibility flags are true only for "true" in any case; any other value gives false.
const CAttributeTable<CTreeViewUI>::Entry CTreeViewUI::kAttributes[] = {
    {L"visiblefolderbtn", [](CTreeViewUI& c, LPCTSTR v) { c.SetVisibleFolderBtn(IsTrueInAnyCase(v)); }},
    {L"visiblecheckbtn", [](CTreeViewUI& c, LPCTSTR v) { c.SetVisibleCheckBtn(IsTrueInAnyCase(v)); }},
    {L"itemminwidth",
     [](CTreeViewUI& c, LPCTSTR v) { c.SetItemMinWidth(static_cast<UINT>(CUIValueParser::ReadDecimal(v, nullptr))); }},
    {L"itemtextcolor", [](CTreeViewUI& c, LPCTSTR v) { c.SetItemTextColor(CUIValueParser::ReadColor(v)); }},
    {L"itemhottextcolor", [](CTreeViewUI& c, LPCTSTR v) { c.SetItemHotTextColor(CUIValueParser::ReadColor(v)); }},
    {L"selitemtextcolor", [](CTreeViewUI& c, LPCTSTR v) { c.SetSelItemTextColor(CUIValueParser::ReadColor(v)); }},
    {L"selitemhottextcolor",
     [](CTreeViewUI& c, LPCTSTR v) { c.SetSelItemHotTextColor(CUIValueParser::ReadColor(v)); }},
};

void CTreeViewUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Names not in the table go on to CListUI.
  const auto anyCase = CAttributeTable<CTreeViewUI>::NameCase::Ignored;
  if (CAttributeTable<CTreeViewUI>::Apply(kAttributes, *this, pstrName, pstrValue, anyCase)) return;
  CListUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
