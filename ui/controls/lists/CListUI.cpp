/*
 * Keeps a list made of two children of its own, a header of columns above a body that scrolls the
 * rows, and sorts every control given to its container operations into one of them by kind. Row
 * indices are pushed into the rows after each insertion, move or removal, and the selection index
 * is adjusted in the same step so it stays on its row. SetPos records each column's rectangle in
 * m_ListInfo, and the rows read their cells' positions from there. Keys and the wheel move the
 * selection through the body's FindSelectable, while scrolling, padding and scroll bars are
 * forwarded to the body.
 */
#include "ui/controls/lists/CListUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/controls/lists/CListBodyUI.h"
#include "ui/controls/lists/CListHeaderUI.h"
#include "ui/core/control/CMouseToParent.h"
#include "ui/controls/lists/IListItemUI.h"
#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// The low word of a wheel event's wParam.
const WORD kWheelLineUp = 0;
// HandleEvent compares the wheel's low word against these two values; any other value falls
// through to the base layout.
const WORD kWheelLineDown = 1;

// Matches the four scroll-bar names exactly and case-sensitively; a null name never matches.
bool IsScrollBarAttribute(LPCTSTR pstrName) {
  if (pstrName == nullptr) return false;
  for (LPCTSTR pstrBar : {L"vscrollbar", L"hscrollbar", L"vscrollbarstyle", L"hscrollbarstyle"}) {
    if (wcscmp(pstrName, pstrBar) == 0) return true;
  }
  return false;
}

// Gives null for a null control and for any control without the "ListItem" interface, so
// renumbering, selecting and expanding skip such rows.
IListItemUI* AsListItem(CControlUI* pControl) {
  if (pControl == nullptr) return nullptr;
  return static_cast<IListItemUI*>(pControl->GetInterface(L"ListItem"));
}

}  // namespace

// The body is created with this list as its owner, and the header starts out empty.
CListUI::CListUI()
    : m_bScrollSelect(false),
      m_iCurSel(-1),
      m_iExpandedItem(-1),
      m_pCallback(nullptr),
      m_pList(new CListBodyUI(this)),
      m_pHeader(new CListHeaderUI) {
  // The base Add is used because this class's Add would route the header through AddAt and put the
  // body into itself as a row; the header goes first so it sits above the body.
  CVerticalLayoutUI::Add(m_pHeader);
  CVerticalLayoutUI::Add(m_pList);
}

CListUI::~CListUI() = default;

LPCTSTR CListUI::GetClassName() const { return L"ListUI"; }

// Three names are answered here, the list's own, "IList" and "IListOwner"; a null name or any
// other name goes to the base layout.
LPVOID CListUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr) {
    if (wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CListUI*>(this);
    if (wcscmp(pstrName, L"IList") == 0) return static_cast<IListUI*>(this);
    if (wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  }
  return CVerticalLayoutUI::GetInterface(pstrName);
}

UINT CListUI::GetBehaviorFlags() const { return UIFLAG_TABSTOP; }

// A column is recognised only by its class name containing "ListHeaderItemUI". Everything that is
// neither a header nor a column is a row. Callers check for null before calling.
CListUI::Kind CListUI::KindOf(CControlUI* pControl) {
  if (ControlAs<CListHeaderUI>(pControl) != nullptr) return Kind::Header;
  if (wcsstr(pControl->GetClassName(), L"ListHeaderItemUI") != nullptr) return Kind::Column;
  return Kind::Row;
}

// The cap keeps every rcColumn index that SetPos writes below kListMaxColumns. Without a header
// the count is 0.
void CListUI::UpdateColumnCount() {
  m_ListInfo.nColumns = m_pHeader != nullptr ? std::min(m_pHeader->GetCount(), kListMaxColumns) : 0;
}

void CListUI::SetPos(RECT rc) {
  CVerticalLayoutUI::SetPos(rc);
  // Without a header the column rectangles are not refreshed; Remove has already set the count to
  // 0.
  if (m_pHeader == nullptr) return;
  UpdateColumnCount();

  // A hidden header still places its columns, at no height, so that the rows' cells
  // keep lining up with them.
  const bool bHidden = !m_pHeader->IsVisible();
  if (bHidden) {
    // The columns are marked as having a visible parent so the header's SetPos places them; the
    // loop further down clears the mark again.
    for (int i = 0; i < m_pHeader->GetCount(); ++i) m_pHeader->GetItemAt(i)->SetParentVisible(true);
    m_pHeader->SetPos(RECT{m_rcItem.left, 0, m_rcItem.right, 0});
  }
  // A shown header was placed by the body already, scrolled with the rows; only the
  // hidden one, placed just now, still starts at the list's left edge.
  const int cxScroll = bHidden ? m_pList->GetScrollPos().cx : 0;
  for (int i = 0; i < m_ListInfo.nColumns; ++i) {
    CControlUI* pColumn = m_pHeader->GetItemAt(i);
    // Hidden and floating columns are skipped, and their rcColumn entries keep whatever was
    // recorded before.
    if (!pColumn->IsVisible() || pColumn->IsFloat()) continue;
    if (cxScroll > 0) {
      RECT rcColumn = pColumn->GetPos();
      ::OffsetRect(&rcColumn, -cxScroll, 0);
      pColumn->SetPos(rcColumn);
    }
    // For example, a column at 10..110 with cxScroll 30 is recorded at -20..80, so the cells
    // scroll along with the rows.
    m_ListInfo.rcColumn[i] = pColumn->GetPos();
  }
  if (bHidden) {
    for (int i = 0; i < m_pHeader->GetCount(); ++i) m_pHeader->GetItemAt(i)->SetParentVisible(false);
  }
  // Once more, so that the rows take the columns just recorded.
  m_pList->SetPos(m_pList->GetPos());
}

// --- Container operations ---

CControlUI* CListUI::GetItemAt(int iIndex) const { return m_pList->GetItemAt(iIndex); }

// Only the body's rows are counted and indexed here; the header and the body themselves are not.
int CListUI::GetCount() const { return m_pList->GetCount(); }

// The index is relative to the place the control's kind lives in: the list's own children for a
// header, the header for a column, the body for a row.
int CListUI::GetItemIndex(CControlUI* pControl) const {
  if (pControl == nullptr) return -1;
  switch (KindOf(pControl)) {
    case Kind::Header:
      return CVerticalLayoutUI::GetItemIndex(pControl);
    case Kind::Column:
      return m_pHeader != nullptr ? m_pHeader->GetItemIndex(pControl) : -1;
    case Kind::Row:
    default:
      return m_pList->GetItemIndex(pControl);
  }
}

// The range is clamped to 0 and to the body's last row, and an empty range does nothing. A row
// that is not a list item keeps its old index.
void CListUI::RenumberRows(int iFirst, int iLast) {
  iLast = std::min(iLast, m_pList->GetCount() - 1);
  for (int i = std::max(iFirst, 0); i <= iLast; ++i) {
    IListItemUI* pItem = AsListItem(m_pList->GetItemAt(i));
    if (pItem != nullptr) pItem->SetIndex(i);
  }
}

// Headers and columns are moved only inside their own container; rows need their indices and the
// selection fixed afterwards.
bool CListUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  if (pControl == nullptr) return false;
  switch (KindOf(pControl)) {
    case Kind::Header:
      return CVerticalLayoutUI::SetItemIndex(pControl, iIndex);
    case Kind::Column:
      return m_pHeader != nullptr && m_pHeader->SetItemIndex(pControl, iIndex);
    case Kind::Row:
    default:
      break;
  }
  const int iOld = m_pList->GetItemIndex(pControl);
  // A control that is not a row of the body cannot be moved.
  if (iOld < 0) return false;
  if (iOld == iIndex) return true;
  // The selected row is held by pointer across the move. For example, with rows A..E and D
  // selected at 3, moving B from 1 to 4 gives A C D E B, renumbers rows 1..4, and D reports 2.
  IListItemUI* pSelected = m_iCurSel >= 0 ? AsListItem(m_pList->GetItemAt(m_iCurSel)) : nullptr;
  if (!m_pList->SetItemIndex(pControl, iIndex)) return false;
  RenumberRows(std::min(iOld, iIndex), std::max(iOld, iIndex));
  if (pSelected != nullptr) m_iCurSel = pSelected->GetIndex();
  return true;
}

// A header goes to the front of the list's own children, a column is appended to the header, and a
// row is given its owner and takes the current row count as its index before it is appended.
bool CListUI::Add(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  switch (KindOf(pControl)) {
    case Kind::Header:
      return AddAt(pControl, 0);
    case Kind::Column: {
      if (m_pHeader == nullptr || !m_pHeader->Add(pControl)) return false;
      UpdateColumnCount();
      return true;
    }
    case Kind::Row:
    default:
      break;
  }
  IListItemUI* pItem = AsListItem(pControl);
  if (pItem != nullptr) {
    pItem->SetOwner(this);
    pItem->SetIndex(GetCount());
  }
  return m_pList->Add(pControl);
}

bool CListUI::AddAt(CControlUI* pControl, int iIndex) {
  if (pControl == nullptr) return false;
  switch (KindOf(pControl)) {
    case Kind::Header: {
      // A header already among the list's children would be owned twice.
      if (CVerticalLayoutUI::GetItemIndex(pControl) >= 0) return false;
      CListHeaderUI* pHeader = ControlAs<CListHeaderUI>(pControl);
      if (m_pHeader == nullptr) {
        m_pHeader = pHeader;
      } else if (m_pHeader->GetCount() == 0) {
        // An empty header gives way to the new one.
        CVerticalLayoutUI::Remove(m_pHeader);
        m_pHeader = pHeader;
      }
      UpdateColumnCount();
      return CVerticalLayoutUI::AddAt(pControl, 0);
    }
    case Kind::Column: {
      if (m_pHeader == nullptr || !m_pHeader->AddAt(pControl, iIndex)) return false;
      UpdateColumnCount();
      return true;
    }
    case Kind::Row:
    default:
      break;
  }
  // The body inserts the row first, so a refused insertion changes no index.
  if (!m_pList->AddAt(pControl, iIndex)) return false;
  IListItemUI* pItem = AsListItem(pControl);
  if (pItem != nullptr) {
    pItem->SetOwner(this);
    pItem->SetIndex(iIndex);
  }
  // Every later row moves down by one.
  RenumberRows(iIndex + 1, m_pList->GetCount() - 1);
  // A selection at or after the insertion point moves down with its row: selection 2 plus an
  // insert at 2 gives 3. With no selection (-1) and a non-negative index, nothing changes.
  if (m_iCurSel >= iIndex) m_iCurSel += 1;
  return true;
}

bool CListUI::Remove(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  switch (KindOf(pControl)) {
    case Kind::Header:
      if (!CVerticalLayoutUI::Remove(pControl)) return false;
      // The list no longer has that header; its columns went with it.
      if (pControl == m_pHeader) {
        m_pHeader = nullptr;
        UpdateColumnCount();
      }
      return true;
    case Kind::Column:
      if (m_pHeader == nullptr || !m_pHeader->Remove(pControl)) return false;
      UpdateColumnCount();
      return true;
    case Kind::Row:
    default:
      break;
  }
  // A control that is not among the body's rows is refused.
  const int iIndex = m_pList->GetItemIndex(pControl);
  if (iIndex < 0) return false;
  return RemoveRowAt(iIndex);
}

bool CListUI::RemoveAt(int iIndex) { return RemoveRowAt(iIndex); }

bool CListUI::RemoveRowAt(int iIndex) {
  if (!m_pList->RemoveAt(iIndex)) return false;
  RenumberRows(iIndex, m_pList->GetCount() - 1);
  // The index is cleared before SelectItem runs. Otherwise SelectItem would deselect whichever row
  // has now moved into the removed row's place.
  if (iIndex == m_iCurSel && m_iCurSel >= 0) {
    const int iOld = m_iCurSel;
    m_iCurSel = -1;
    // Last: the "itemselect" handler may rebuild or remove the list.
    SelectItem(FindSelectable(iOld, false), false);
    return true;
  }
  // Removing a row above the selection shifts it up by one: selection 5 with row 2 removed gives
  // 4.
  if (iIndex < m_iCurSel) m_iCurSel -= 1;
  return true;
}

// Both indices are cleared before the body empties, so neither can point at a row that is gone.
void CListUI::RemoveAll() {
  m_iCurSel = -1;
  m_iExpandedItem = -1;
  m_pList->RemoveAll();
}

// --- The body's scrolling and spacing ---

int CListUI::GetChildPadding() const { return m_pList->GetChildPadding(); }

void CListUI::SetChildPadding(int iPadding) { m_pList->SetChildPadding(iPadding); }

bool CListUI::IsDelayedDestroy() const { return m_pList->IsDelayedDestroy(); }

void CListUI::SetDelayedDestroy(bool bDelayed) { m_pList->SetDelayedDestroy(bDelayed); }

// SelectForNavigation treats a negative result from the body's search as nothing to select.
int CListUI::FindSelectable(int iIndex, bool bForward) const { return m_pList->FindSelectable(iIndex, bForward); }

void CListUI::SetScrollStepSize(int nSize) { m_pList->SetScrollStepSize(nSize); }

int CListUI::GetScrollStepSize() const { return m_pList->GetScrollStepSize(); }

SIZE CListUI::GetScrollPos() const { return m_pList->GetScrollPos(); }

SIZE CListUI::GetScrollRange() const { return m_pList->GetScrollRange(); }

void CListUI::SetScrollPos(SIZE szPos) { m_pList->SetScrollPos(szPos); }

void CListUI::ScrollLineUp() { m_pList->ScrollLineUp(); }

void CListUI::ScrollLineDown() { m_pList->ScrollLineDown(); }

void CListUI::ScrollPageUp() { m_pList->ScrollPageUp(); }

void CListUI::ScrollPageDown() { m_pList->ScrollPageDown(); }

void CListUI::ScrollToTop() { m_pList->ScrollToTop(); }

void CListUI::ScrollToBottom() { m_pList->ScrollToBottom(); }

void CListUI::ScrollLineLeft() { m_pList->ScrollLineLeft(); }

void CListUI::ScrollLineRight() { m_pList->ScrollLineRight(); }

void CListUI::ScrollPageLeft() { m_pList->ScrollPageLeft(); }

void CListUI::ScrollPageRight() { m_pList->ScrollPageRight(); }

void CListUI::ScrollToLeft() { m_pList->ScrollToLeft(); }

void CListUI::ScrollToRight() { m_pList->ScrollToRight(); }

void CListUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
  m_pList->EnableScrollBar(bEnableVertical, bEnableHorizontal);
}

CScrollBarUI* CListUI::GetVerticalScrollBar() const { return m_pList->GetVerticalScrollBar(); }

CScrollBarUI* CListUI::GetHorizontalScrollBar() const { return m_pList->GetHorizontalScrollBar(); }

// --- Selection, keys and wheel ---

ListItemInfo* CListUI::GetListInfo() { return &m_ListInfo; }

int CListUI::GetCurSel() const { return m_iCurSel; }

// Choosing the row already selected returns true and sends no notification. Otherwise the old row
// is deselected first, so a negative index only clears the selection and returns false.
bool CListUI::SelectItem(int iIndex, bool bTakeFocus) {
  if (iIndex == m_iCurSel) return true;
  const int iOld = m_iCurSel;
  if (m_iCurSel >= 0) {
    IListItemUI* pOld = AsListItem(GetItemAt(m_iCurSel));
    if (pOld != nullptr) pOld->Select(false);
    m_iCurSel = -1;
  }
  if (iIndex < 0) return false;
  CControlUI* pControl = GetItemAt(iIndex);
  IListItemUI* pItem = AsListItem(pControl);
  if (pItem == nullptr) return false;
  // m_iCurSel is set before Select and EnsureVisible because EnsureVisible does nothing while the
  // selection is negative.
  m_iCurSel = iIndex;
  // A row that refuses to be selected, such as a disabled tree node, leaves the list with no
  // selection at all, because the old row is already deselected.
  if (!pItem->Select(true)) {
    m_iCurSel = -1;
    return false;
  }
  EnsureVisible(iIndex);
  if (bTakeFocus) pControl->SetFocus();
  if (m_pManager != nullptr) {
    m_pManager->SendNotify(this, L"itemselect", static_cast<WPARAM>(iIndex), static_cast<LPARAM>(iOld));
  }
  return true;
}

// The visible area is the body's rectangle minus its inset and, when shown, the horizontal bar's
// height.
void CListUI::EnsureVisible(int iIndex) {
  if (m_iCurSel < 0) return;
  CControlUI* pRow = GetItemAt(iIndex);
  if (pRow == nullptr) return;
  const RECT rcRow = pRow->GetPos();
  RECT rcArea = m_pList->GetPos();
  const RECT rcInset = m_pList->GetInset();
  rcArea.left += rcInset.left;
  rcArea.top += rcInset.top;
  rcArea.right -= rcInset.right;
  rcArea.bottom -= rcInset.bottom;
  const CScrollBarUI* pHorizontal = m_pList->GetHorizontalScrollBar();
  if (pHorizontal != nullptr && pHorizontal->IsVisible()) rcArea.bottom -= pHorizontal->GetFixedHeight();
  // A row whose bottom lies exactly on the area's bottom gets dy 0 here, and Scroll then does
  // nothing.
  if (rcRow.top >= rcArea.top && rcRow.bottom < rcArea.bottom) return;
  int dy = 0;
  // For example, with an area of 100..300, a row at 80..100 gives dy -20 (scroll up), and a row at
  // 280..320 gives dy 20 (scroll down).
  if (rcRow.top < rcArea.top) dy = rcRow.top - rcArea.top;
  if (rcRow.bottom > rcArea.bottom) dy = rcRow.bottom - rcArea.bottom;
  Scroll(0, dy);
}

// The move is relative to the body's current scroll position; a zero move is skipped.
void CListUI::Scroll(int dx, int dy) {
  if (dx == 0 && dy == 0) return;
  const SIZE sz = m_pList->GetScrollPos();
  m_pList->SetScrollPos(SIZE{sz.cx + dx, sz.cy + dy});
}

void CListUI::SelectForNavigation(int iIndex) {
  // Nothing selectable that way: the selection stays where it is.
  if (iIndex < 0) return;
  SelectItem(iIndex, true);
}

void CListUI::HandleEvent(UIEventRecord& event) {
  if (CMouseToParent::Pass<CVerticalLayoutUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
      // Only the flag is updated; the event does not reach the base layout.
      m_bFocused = true;
      return;
    case UIEVENT_KILLFOCUS:
      m_bFocused = false;
      return;
    case UIEVENT_KEYDOWN:
      switch (event.chKey) {
        case VK_RETURN:
          // Enter activates the selected row; with no selection it does nothing.
          if (m_iCurSel >= 0 && GetItemAt(m_iCurSel) != nullptr) GetItemAt(m_iCurSel)->Activate();
          return;
        case VK_PRIOR:
          // Page keys scroll the body and leave the selection where it is.
          ScrollPageUp();
          return;
        case VK_NEXT:
          ScrollPageDown();
          return;
        case VK_END:
          // Backwards: a disabled last row leaves End to the last enabled one.
          SelectForNavigation(FindSelectable(GetCount() - 1, false));
          return;
        case VK_HOME:
          SelectForNavigation(FindSelectable(0, false));
          return;
        case VK_UP:
          SelectForNavigation(FindSelectable(m_iCurSel - 1, false));
          return;
        case VK_DOWN:
          // With no selection, Down starts its search at row 0 (-1 + 1).
          SelectForNavigation(FindSelectable(m_iCurSel + 1, true));
          return;
        default:
          break;
      }
      break;
    case UIEVENT_SCROLLWHEEL:
      switch (LOWORD(event.wParam)) {
        case kWheelLineUp:
          // With scroll-select on, the wheel moves the selection the same way Up and Down do,
          // instead of scrolling.
          if (m_bScrollSelect) {
            SelectForNavigation(FindSelectable(m_iCurSel - 1, false));
          } else {
            ScrollLineUp();
          }
          return;
        case kWheelLineDown:
          if (m_bScrollSelect) {
            SelectForNavigation(FindSelectable(m_iCurSel + 1, true));
          } else {
            ScrollLineDown();
          }
          return;
        default:
          break;
      }
      break;
    default:
      break;
  }
  // Other keys and any other wheel codes go to the base layout.
  CVerticalLayoutUI::HandleEvent(event);
}

// --- Header, callback and expanding ---

CListHeaderUI* CListUI::GetHeader() const { return m_pHeader; }

// This returns the body, the container that holds the rows.
CContainerUI* CListUI::GetList() const { return m_pList; }

IListTextCallbackUI* CListUI::GetTextCallback() const { return m_pCallback; }

void CListUI::SetTextCallback(IListTextCallbackUI* pCallback) { m_pCallback = pCallback; }

int CListUI::GetExpandedItem() const { return m_iExpandedItem; }

// In single-expand mode the row expanded before is collapsed first, even when bExpand is false or
// the new index turns out to be unusable.
bool CListUI::ExpandItem(int iIndex, bool bExpand) {
  if (m_iExpandedItem >= 0 && !m_ListInfo.bMultiExpandable) {
    IListItemUI* pExpanded = AsListItem(GetItemAt(m_iExpandedItem));
    if (pExpanded != nullptr) pExpanded->Expand(false);
    m_iExpandedItem = -1;
  }
  if (bExpand) {
    CControlUI* pControl = GetItemAt(iIndex);
    // A missing or hidden row cannot be expanded.
    if (pControl == nullptr || !pControl->IsVisible()) return false;
    IListItemUI* pItem = AsListItem(pControl);
    if (pItem == nullptr) return false;
    m_iExpandedItem = iIndex;
    // A row that refuses to expand leaves no row recorded as expanded.
    if (!pItem->Expand(true)) {
      m_iExpandedItem = -1;
      return false;
    }
  }
  // The layout is redone after any change, including a plain collapse.
  RequestLayout();
  return true;
}

// --- The rows' look ---

bool CListUI::IsScrollSelect() const { return m_bScrollSelect; }

void CListUI::SetScrollSelect(bool bScrollSelect) { m_bScrollSelect = bScrollSelect; }

bool CListUI::IsMultiExpandable() const { return m_ListInfo.bMultiExpandable; }

void CListUI::SetMultiExpanding(bool bMultiExpandable) { m_ListInfo.bMultiExpandable = bMultiExpandable; }

void CListUI::OnItemStyleChanged(ListItemInfo::Change change) {
  if (change == ListItemInfo::Change::Relayout) {
    RequestLayout();
    return;
  }
  Invalidate();
}

// Any "header" value other than "hidden" shows the header. Both header attributes do nothing once
// the header has been removed.
const CAttributeTable<CListUI>::Entry CListUI::kAttributes[] = {
    {L"header",
     [](CListUI& c, LPCTSTR v) {
       if (c.m_pHeader != nullptr) c.m_pHeader->SetVisible(wcscmp(v, L"hidden") != 0);
     }},
    {L"headerbkimage",
     [](CListUI& c, LPCTSTR v) {
       if (c.m_pHeader != nullptr) c.m_pHeader->SetBkImage(v);
     }},
    {L"scrollselect", [](CListUI& c, LPCTSTR v) { c.SetScrollSelect(CUIValueParser::IsTrue(v)); }},
    {L"multiexpanding", [](CListUI& c, LPCTSTR v) { c.SetMultiExpanding(CUIValueParser::IsTrue(v)); }},
};

void CListUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Item-look attributes are checked first, so one of their names takes precedence over a list
  // attribute or base attribute of the same name.
  if (ApplyItemAttribute(pstrName, pstrValue)) return;
  if (IsScrollBarAttribute(pstrName)) {
    // The body's bars: the container's own handling would read the list's, which
    // it has none of, and drop one bar while making the other or lose the style.
    m_pList->SetAttribute(pstrName, pstrValue);
    return;
  }
  if (CAttributeTable<CListUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CVerticalLayoutUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
