/*
 * Keeps an ordered list of child controls and the rules that tie them to the container. Adding
 * hands each child to the host and matches it to the container's visibility; removing deletes it
 * at once or through the host's cleanup queue while auto destroy is on. Layout puts each visible
 * non-float child over the inset rectangle and each float child at its fixed offset, and
 * UpdateScrollBars shows, sizes and hides the vertical bar against the height the content needs.
 * Scrolling moves the bars and then shifts every non-float child by the change. Hit testing asks
 * the bars before the children, and painting draws them after; skin attributes go through a table
 * before falling to the base control.
 */
#include "ui/core/control/CContainerUI.h"

#include <cstdlib>
#include <cwchar>
#include <memory>

#include "ui/core/control/CScrollBarUI.h"
#include "ui/core/render/CSkinClip.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// A row of a list answers this interface; FindSelectable looks for nothing else.
const wchar_t kListItemInterface[] = L"ListItem";

// The low word of a wheel event's wParam: a line up or down (SB_LINEUP, SB_LINEDOWN).
const WORD kWheelLineUp = 0;
const WORD kWheelLineDown = 1;

// Move, leave, enter, hover, the buttons, double click, context menu and wheel.
bool IsMouseEvent(int type) { return type >= UIEVENT_MOUSEMOVE && type <= UIEVENT_SCROLLWHEEL; }

}  // namespace

// Children start owned and deleted through the host's queue; there are no scroll bars until
// EnableScrollBar or a scroll bar attribute makes them, and a step size of 0 lets the vertical
// line step come from the default font.
CContainerUI::CContainerUI()
    : m_rcInset{0, 0, 0, 0},
      m_iChildPadding(0),
      m_bAutoDestroy(true),
      m_bDelayedDestroy(true),
      m_bMouseChildEnabled(true),
      m_bScrollProcess(false),
      m_nScrollStepSize(0),
      m_pVerticalScrollBar(nullptr),
      m_pHorizontalScrollBar(nullptr) {}

CContainerUI::~CContainerUI() {
  // Children go with their container at once, never through the manager's queue.
  m_bDelayedDestroy = false;
  // RemoveAll deletes children only while auto destroy is on; whichever bars exist are deleted
  // regardless, as the container owns them.
  RemoveAll();
  delete m_pVerticalScrollBar;
  delete m_pHorizontalScrollBar;
}

LPCTSTR CContainerUI::GetClassName() const { return L"ContainerUI"; }

LPVOID CContainerUI::GetInterface(LPCTSTR pstrName) {
  // "IContainer" yields the interface view and kInterfaceName the class itself; a null or other
  // name goes to the base control.
  if (pstrName != nullptr) {
    if (wcscmp(pstrName, L"IContainer") == 0) return static_cast<IContainerUI*>(this);
    if (wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CContainerUI*>(this);
  }
  return CControlUI::GetInterface(pstrName);
}

CControlUI* CContainerUI::GetItemAt(int iIndex) const {
  // An index out of range gives null rather than failing, which RemoveAt relies on to reject it.
  if (iIndex < 0 || iIndex >= m_items.GetSize()) return nullptr;
  return static_cast<CControlUI*>(m_items[iIndex]);
}

int CContainerUI::GetItemIndex(CControlUI* pControl) const {
  // Callers read a negative result as "not a direct child".
  if (pControl == nullptr) return -1;
  return m_items.Find(pControl);
}

// The target index counts places after the child is taken out: with four children, moving the one
// at 1 to index 9 leaves three, clamps 9 to 3 and puts it last.
bool CContainerUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int iOld = GetItemIndex(pControl);
  if (iOld < 0) return false;
  RequestLayout();
  m_items.RemoveAt(iOld);
  // An index outside the list would lose the child: it goes to the nearest end.
  if (iIndex < 0) iIndex = 0;
  if (iIndex > m_items.GetSize()) iIndex = m_items.GetSize();
  return m_items.InsertAt(iIndex, pControl);
}

int CContainerUI::GetCount() const { return m_items.GetSize(); }

void CContainerUI::PrepareChild(CControlUI* pControl) {
  // The host initializes the child with this container as its parent before the child joins the
  // list.
  if (m_pHost != nullptr) m_pHost->InitControls(pControl, this);
  // A hidden container marks the new child as having a hidden parent; a visible one only asks for
  // layout and leaves the child's parent flag as it is.
  if (IsVisible()) {
    RequestLayout();
  } else {
    pControl->SetParentVisible(false);
  }
}

bool CContainerUI::Add(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  PrepareChild(pControl);
  return m_items.Add(pControl);
}

bool CContainerUI::AddAt(CControlUI* pControl, int iIndex) {
  if (pControl == nullptr) return false;
  PrepareChild(pControl);
  // The index reaches InsertAt unclamped, unlike SetItemIndex, so an index out of range is settled
  // by the array.
  return m_items.InsertAt(iIndex, pControl);
}

CControlUI* CContainerUI::AddOwned(std::unique_ptr<CControlUI> pControl) {
  // On refusal the unique_ptr still holds the control and deletes it on return; ownership is
  // released only after Add succeeded.
  if (!IsAutoDestroy() || !Add(pControl.get())) return nullptr;
  return pControl.release();
}

CControlUI* CContainerUI::AddOwnedAt(std::unique_ptr<CControlUI> pControl, int iIndex) {
  if (!IsAutoDestroy() || !AddAt(pControl.get(), iIndex)) return nullptr;
  return pControl.release();
}

void CContainerUI::DestroyChild(CControlUI* pControl) {
  // With delayed destroy and a host, the host's cleanup queue takes the child; with no host, or
  // with delayed destroy off as in the destructor, it is deleted here.
  if (m_bDelayedDestroy && m_pHost != nullptr) {
    m_pHost->AddDelayedCleanup(pControl);
  } else {
    delete pControl;
  }
}

bool CContainerUI::Remove(CControlUI* pControl) {
  const int iIndex = GetItemIndex(pControl);
  // A control that is not a direct child is left alone and false returned.
  if (iIndex < 0) return false;
  RequestLayout();
  // Out of the list first: a child's destructor may look at its old parent.
  m_items.RemoveAt(iIndex);
  // With auto destroy off the child is only dropped from the list and stays with the caller.
  if (m_bAutoDestroy) DestroyChild(pControl);
  return true;
}

bool CContainerUI::RemoveAt(int iIndex) {
  CControlUI* pControl = GetItemAt(iIndex);
  if (pControl == nullptr) return false;
  // Going through Remove looks the index up again but keeps the destroy rules in one place.
  return Remove(pControl);
}

void CContainerUI::RemoveAll() {
  // Detach the list before deleting, so that nothing a destructor does can reach a
  // child that is already gone.
  CUIPtrArray items(m_items);
  m_items.Empty();
  if (m_bAutoDestroy) {
    for (int i = 0; i < items.GetSize(); ++i) DestroyChild(static_cast<CControlUI*>(items[i]));
  }
  // Layout is requested even when the list was already empty.
  RequestLayout();
}

void CContainerUI::SetManager(IControlHost* pHost, CControlUI* pParent, bool bInit) {
  // Children and both bars take the new host, with this container as their parent, before the
  // container takes it itself; bInit is passed through unchanged.
  for (int i = 0; i < m_items.GetSize(); ++i) {
    static_cast<CControlUI*>(m_items[i])->SetManager(pHost, this, bInit);
  }
  if (m_pVerticalScrollBar != nullptr) m_pVerticalScrollBar->SetManager(pHost, this, bInit);
  if (m_pHorizontalScrollBar != nullptr) m_pHorizontalScrollBar->SetManager(pHost, this, bInit);
  CControlUI::SetManager(pHost, pParent, bInit);
}

void CContainerUI::SetPos(RECT rc) {
  // The base sets m_rcItem first, and everything below is measured from it.
  CControlUI::SetPos(rc);
  if (m_items.IsEmpty()) return;
  // This rectangle subtracts the inset only, not the bars as GetInnerRect does: with m_rcItem
  // {0,0,200,100} and an inset of 5 all round, every non-float child gets {5,5,195,95}, each one
  // over the others.
  RECT rcInner = m_rcItem;
  rcInner.left += m_rcInset.left;
  rcInner.top += m_rcInset.top;
  rcInner.right -= m_rcInset.right;
  rcInner.bottom -= m_rcInset.bottom;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    // Hidden children keep their last position.
    if (!pControl->IsVisible()) continue;
    if (pControl->IsFloat()) {
      SetFloatPos(i);
    } else {
      pControl->SetPos(rcInner);
    }
  }
}

void CContainerUI::SetVisible(bool bVisible) {
  // Unchanged visibility stops here, so children are not told again.
  if (m_bVisible == bVisible) return;
  CControlUI::SetVisible(bVisible);
  // Children are told the container's resulting IsVisible(), not the requested flag.
  for (int i = 0; i < m_items.GetSize(); ++i) static_cast<CControlUI*>(m_items[i])->SetParentVisible(IsVisible());
}

void CContainerUI::SetParentVisible(bool bVisible) {
  // Unlike SetVisible there is no early return: children are told every time.
  CControlUI::SetParentVisible(bVisible);
  for (int i = 0; i < m_items.GetSize(); ++i) static_cast<CControlUI*>(m_items[i])->SetParentVisible(IsVisible());
}

void CContainerUI::SetEnabled(bool bEnable) {
  if (m_bEnabled == bEnable) return;
  // The flag is set here rather than through the base, and each child gets the same flag, so
  // enabling the container also enables children that were disabled on their own.
  m_bEnabled = bEnable;
  for (int i = 0; i < m_items.GetSize(); ++i) static_cast<CControlUI*>(m_items[i])->SetEnabled(bEnable);
  Invalidate();
}

void CContainerUI::SetMouseEnabled(bool bEnable) {
  // The bars follow the container's mouse flag; children keep theirs.
  if (m_pVerticalScrollBar != nullptr) m_pVerticalScrollBar->SetMouseEnabled(bEnable);
  if (m_pHorizontalScrollBar != nullptr) m_pHorizontalScrollBar->SetMouseEnabled(bEnable);
  CControlUI::SetMouseEnabled(bEnable);
}

// A bar that exists but is hidden takes no room and gives no scroll position.
bool CContainerUI::IsBarShown(const CScrollBarUI* pBar) const { return pBar != nullptr && pBar->IsVisible(); }

RECT CContainerUI::GetInnerRect() const {
  RECT rc = m_rcItem;
  rc.left += m_rcInset.left;
  rc.top += m_rcInset.top;
  rc.right -= m_rcInset.right;
  rc.bottom -= m_rcInset.bottom;
  // With m_rcItem {0,0,200,100}, an inset of 5 all round and a shown vertical bar 12 wide, the
  // result is {5,5,183,95}.
  if (IsBarShown(m_pVerticalScrollBar)) rc.right -= m_pVerticalScrollBar->GetFixedWidth();
  if (IsBarShown(m_pHorizontalScrollBar)) rc.bottom -= m_pHorizontalScrollBar->GetFixedHeight();
  return rc;
}

CControlUI* CContainerUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
  if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
  const bool bHitTest = (uFlags & UIFIND_HITTEST) != 0;
  if (bHitTest) {
    // A hit test needs pData to point at a POINT inside the container; otherwise nothing here or
    // below it is found.
    if (pData == nullptr || !::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))) return nullptr;
  }
  CControlUI* pResult = nullptr;
  // With mousechild off a hit test reaches only the bars and the container itself, never its
  // children.
  if (bHitTest && !m_bMouseChildEnabled) {
    if (m_pVerticalScrollBar != nullptr) pResult = m_pVerticalScrollBar->FindControl(Proc, pData, uFlags);
    if (pResult == nullptr && m_pHorizontalScrollBar != nullptr) {
      pResult = m_pHorizontalScrollBar->FindControl(Proc, pData, uFlags);
    }
    if (pResult == nullptr) pResult = CControlUI::FindControl(Proc, pData, uFlags);
    return pResult;
  }

  // Bars are asked before everything else because they sit over the content they scroll.
  if (m_pVerticalScrollBar != nullptr) pResult = m_pVerticalScrollBar->FindControl(Proc, pData, uFlags);
  if (pResult != nullptr) return pResult;
  if (m_pHorizontalScrollBar != nullptr) pResult = m_pHorizontalScrollBar->FindControl(Proc, pData, uFlags);
  if (pResult != nullptr) return pResult;

  // UIFIND_ME_FIRST lets the container match before its children; without it the container is
  // tried last.
  if ((uFlags & UIFIND_ME_FIRST) != 0) {
    pResult = CControlUI::FindControl(Proc, pData, uFlags);
    if (pResult != nullptr) return pResult;
  }

  const RECT rcInner = GetInnerRect();
  const int nCount = m_items.GetSize();
  const bool bTopFirst = (uFlags & UIFIND_TOP_FIRST) != 0;
  // Top first walks the list from the end, so the child added last, which is painted last, wins a
  // hit test.
  for (int n = 0; n < nCount; ++n) {
    const int i = bTopFirst ? nCount - 1 - n : n;
    pResult = static_cast<CControlUI*>(m_items[i])->FindControl(Proc, pData, uFlags);
    if (pResult == nullptr) continue;
    // A child scrolled out of the inner rectangle cannot be hit there.
    if (!bHitTest || pResult->IsFloat() || ::PtInRect(&rcInner, *static_cast<const POINT*>(pData))) {
      return pResult;
    }
  }

  if ((uFlags & UIFIND_ME_FIRST) == 0) return CControlUI::FindControl(Proc, pData, uFlags);
  return nullptr;
}

void CContainerUI::HandleEvent(UIEventRecord& event) {
  // A container with the mouse off passes mouse events up to its parent, or to the base handling
  // when it has none.
  if (!m_bMouseEnabled && IsMouseEvent(event.Type)) {
    if (m_pParent != nullptr) {
      m_pParent->HandleEvent(event);
    } else {
      CControlUI::HandleEvent(event);
    }
    return;
  }
  // Focus changes only set the flag; the base handler does not see them.
  if (event.Type == UIEVENT_SETFOCUS) {
    m_bFocused = true;
    return;
  }
  if (event.Type == UIEVENT_KILLFOCUS) {
    m_bFocused = false;
    return;
  }
  // Keys and the wheel scroll the vertical bar while it is shown and enabled; the horizontal bar
  // takes them only when the vertical one cannot, and then Up and Down move it left and right.
  if (m_pVerticalScrollBar != nullptr && m_pVerticalScrollBar->IsVisible() && m_pVerticalScrollBar->IsEnabled()) {
    if (event.Type == UIEVENT_KEYDOWN) {
      switch (event.chKey) {
        case VK_PRIOR: ScrollPageUp(); return;
        case VK_NEXT: ScrollPageDown(); return;
        case VK_END: ScrollToBottom(); return;
        case VK_HOME: ScrollToTop(); return;
        case VK_UP: ScrollLineUp(); return;
        case VK_DOWN: ScrollLineDown(); return;
        default: break;
      }
    } else if (event.Type == UIEVENT_SCROLLWHEEL) {
      // The low word of wParam picks a line up or down; other values fall to the base handler.
      switch (LOWORD(event.wParam)) {
        case kWheelLineUp: ScrollLineUp(); return;
        case kWheelLineDown: ScrollLineDown(); return;
        default: break;
      }
    }
  } else if (m_pHorizontalScrollBar != nullptr && m_pHorizontalScrollBar->IsVisible() &&
             m_pHorizontalScrollBar->IsEnabled()) {
    if (event.Type == UIEVENT_KEYDOWN) {
      switch (event.chKey) {
        case VK_PRIOR: ScrollPageLeft(); return;
        case VK_NEXT: ScrollPageRight(); return;
        case VK_END: ScrollToRight(); return;
        case VK_HOME: ScrollToLeft(); return;
        case VK_UP: ScrollLineLeft(); return;
        case VK_DOWN: ScrollLineRight(); return;
        default: break;
      }
    } else if (event.Type == UIEVENT_SCROLLWHEEL) {
      switch (LOWORD(event.wParam)) {
        case kWheelLineUp: ScrollLineLeft(); return;
        case kWheelLineDown: ScrollLineRight(); return;
        default: break;
      }
    }
  }
  // Anything not used for scrolling reaches the base handler.
  CControlUI::HandleEvent(event);
}

void CContainerUI::Paint(HDC hDC, const RECT& rcPaint) {
  RECT rcTemp = {0, 0, 0, 0};
  // Nothing is drawn when the paint area misses the container.
  if (!::IntersectRect(&rcTemp, &rcPaint, &m_rcItem)) return;

  CSkinClip clip;
  CSkinRenderer::SetClip(hDC, rcTemp, clip);
  // Own background first, then the children, then the bars, so the bars sit over the content.
  CControlUI::Paint(hDC, rcPaint);
  if (!m_items.IsEmpty()) PaintChildren(hDC, rcPaint);

  if (IsBarShown(m_pVerticalScrollBar) && ::IntersectRect(&rcTemp, &rcPaint, &m_pVerticalScrollBar->GetPos())) {
    m_pVerticalScrollBar->Paint(hDC, rcPaint);
  }
  if (IsBarShown(m_pHorizontalScrollBar) && ::IntersectRect(&rcTemp, &rcPaint, &m_pHorizontalScrollBar->GetPos())) {
    m_pHorizontalScrollBar->Paint(hDC, rcPaint);
  }
}

void CContainerUI::PaintChildren(HDC hDC, const RECT& rcPaint) {
  RECT rcTemp = {0, 0, 0, 0};
  const RECT rcInner = GetInnerRect();
  // When the paint area misses the inner rectangle only float children can need drawing, and they
  // stay under the container's clip set in Paint.
  if (!::IntersectRect(&rcTemp, &rcPaint, &rcInner)) {
    // Only float children can show outside the inner rectangle.
    for (int i = 0; i < m_items.GetSize(); ++i) {
      CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
      if (!pControl->IsVisible() || !pControl->IsFloat()) continue;
      if (!::IntersectRect(&rcTemp, &rcPaint, &pControl->GetPos())) continue;
      // A float child must also overlap the container itself to be drawn.
      if (!::IntersectRect(&rcTemp, &m_rcItem, &pControl->GetPos())) continue;
      pControl->Paint(hDC, rcPaint);
    }
    return;
  }

  CSkinClip childClip;
  // The clip is now the paint area cut to the inner rectangle.
  CSkinRenderer::SetClip(hDC, rcTemp, childClip);
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    if (!pControl->IsVisible()) continue;
    if (!::IntersectRect(&rcTemp, &rcPaint, &pControl->GetPos())) continue;
    if (pControl->IsFloat()) {
      if (!::IntersectRect(&rcTemp, &m_rcItem, &pControl->GetPos())) continue;
      // A float child may stick out of the inset area, not out of the container.
      CSkinRenderer::UseOldClipBegin(hDC, childClip);
      pControl->Paint(hDC, rcPaint);
      CSkinRenderer::UseOldClipEnd(hDC, childClip);
    } else {
      // A non-float child scrolled entirely out of the inner rectangle is skipped.
      if (!::IntersectRect(&rcTemp, &rcInner, &pControl->GetPos())) continue;
      pControl->Paint(hDC, rcPaint);
    }
  }
}

RECT CContainerUI::GetInset() const { return m_rcInset; }

void CContainerUI::SetInset(RECT rcInset) {
  m_rcInset = rcInset;
  RequestLayout();
}

int CContainerUI::GetChildPadding() const { return m_iChildPadding; }

void CContainerUI::SetChildPadding(int iPadding) {
  m_iChildPadding = iPadding;
  RequestLayout();
}

bool CContainerUI::IsAutoDestroy() const { return m_bAutoDestroy; }

void CContainerUI::SetAutoDestroy(bool bAuto) { m_bAutoDestroy = bAuto; }

bool CContainerUI::IsDelayedDestroy() const { return m_bDelayedDestroy; }

void CContainerUI::SetDelayedDestroy(bool bDelayed) { m_bDelayedDestroy = bDelayed; }

bool CContainerUI::IsMouseChildEnabled() const { return m_bMouseChildEnabled; }

void CContainerUI::SetMouseChildEnabled(bool bEnable) { m_bMouseChildEnabled = bEnable; }

int CContainerUI::FindSelectable(int iIndex, bool bForward) const {
  const int nCount = m_items.GetSize();
  if (nCount == 0) return -1;
  // The start is clamped into the list, so -1 starts at 0 and a large index at the last item.
  if (iIndex < 0) iIndex = 0;
  if (iIndex >= nCount) iIndex = nCount - 1;
  auto selectable = [this](int i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    // A row counts only when it answers "ListItem" and is both visible and enabled.
    return pControl->GetInterface(kListItemInterface) != nullptr && pControl->IsVisible() && pControl->IsEnabled();
  };
  if (bForward) {
    // Forward search does not wrap: nothing at or after the start gives -1.
    for (int i = iIndex; i < nCount; ++i) {
      if (selectable(i)) return i;
    }
    return -1;
  }
  for (int i = iIndex; i >= 0; --i) {
    if (selectable(i)) return i;
  }
  // A backward search that finds nothing falls back to a forward search from 0: with five items
  // and only item 3 selectable, FindSelectable(1, false) checks 1 and 0, then returns 3.
  return FindSelectable(0, true);
}

SIZE CContainerUI::GetScrollPos() const {
  SIZE sz = {0, 0};
  // A hidden bar reports 0 on its axis.
  if (IsBarShown(m_pVerticalScrollBar)) sz.cy = m_pVerticalScrollBar->GetScrollPos();
  if (IsBarShown(m_pHorizontalScrollBar)) sz.cx = m_pHorizontalScrollBar->GetScrollPos();
  return sz;
}

SIZE CContainerUI::GetScrollRange() const {
  SIZE sz = {0, 0};
  if (IsBarShown(m_pVerticalScrollBar)) sz.cy = m_pVerticalScrollBar->GetScrollRange();
  if (IsBarShown(m_pHorizontalScrollBar)) sz.cx = m_pHorizontalScrollBar->GetScrollRange();
  return sz;
}

void CContainerUI::SetScrollPos(SIZE szPos) {
  int cx = 0;
  int cy = 0;
  if (IsBarShown(m_pVerticalScrollBar)) {
    const int iLastScrollPos = m_pVerticalScrollBar->GetScrollPos();
    m_pVerticalScrollBar->SetScrollPos(szPos.cy);
    // The change is measured from what the bar reports after setting, so whatever the bar makes of
    // the request is what moves the children: from 40, a request of 100 that the bar keeps moves
    // each child up by 60.
    cy = m_pVerticalScrollBar->GetScrollPos() - iLastScrollPos;
  }
  if (IsBarShown(m_pHorizontalScrollBar)) {
    const int iLastScrollPos = m_pHorizontalScrollBar->GetScrollPos();
    m_pHorizontalScrollBar->SetScrollPos(szPos.cx);
    cx = m_pHorizontalScrollBar->GetScrollPos() - iLastScrollPos;
  }
  // No movement on either axis means no shift and no repaint.
  if (cx == 0 && cy == 0) return;
  for (int i = 0; i < m_items.GetSize(); ++i) {
    CControlUI* pControl = static_cast<CControlUI*>(m_items[i]);
    // Float children stay where SetFloatPos put them; hidden ones are not moved.
    if (!pControl->IsVisible() || pControl->IsFloat()) continue;
    RECT rc = pControl->GetPos();
    rc.left -= cx;
    rc.right -= cx;
    rc.top -= cy;
    rc.bottom -= cy;
    pControl->SetPos(rc);
  }
  Invalidate();
}

void CContainerUI::SetScrollStepSize(int nSize) {
  // Zero or a negative size is ignored, so once set the step cannot go back to the font-derived
  // one.
  if (nSize > 0) m_nScrollStepSize = nSize;
}

int CContainerUI::GetScrollStepSize() const { return m_nScrollStepSize; }

int CContainerUI::VerticalLineStep() const {
  if (m_nScrollStepSize > 0) return m_nScrollStepSize;
  if (m_pHost == nullptr) return 8;
  // With a step size of 0 and a default font 16 high, the line step is 24.
  return 8 + m_pHost->GetDefaultFontInfo()->tm.tmHeight;
}

// The horizontal line step is 8 when no step size is set; the font plays no part.
int CContainerUI::HorizontalLineStep() const { return m_nScrollStepSize > 0 ? m_nScrollStepSize : 8; }

void CContainerUI::ScrollLineUp() {
  SIZE sz = GetScrollPos();
  sz.cy -= VerticalLineStep();
  SetScrollPos(sz);
}

void CContainerUI::ScrollLineDown() {
  SIZE sz = GetScrollPos();
  sz.cy += VerticalLineStep();
  SetScrollPos(sz);
}

void CContainerUI::ScrollPageUp() {
  SIZE sz = GetScrollPos();
  // A page is the item height less the vertical inset and a shown horizontal bar: 300 high with
  // insets of 10 and 10 and a bar 12 high gives 268.
  int iOffset = m_rcItem.bottom - m_rcItem.top - m_rcInset.top - m_rcInset.bottom;
  if (IsBarShown(m_pHorizontalScrollBar)) iOffset -= m_pHorizontalScrollBar->GetFixedHeight();
  sz.cy -= iOffset;
  SetScrollPos(sz);
}

// The same page height as ScrollPageUp, added instead of subtracted.
void CContainerUI::ScrollPageDown() {
  SIZE sz = GetScrollPos();
  int iOffset = m_rcItem.bottom - m_rcItem.top - m_rcInset.top - m_rcInset.bottom;
  if (IsBarShown(m_pHorizontalScrollBar)) iOffset -= m_pHorizontalScrollBar->GetFixedHeight();
  sz.cy += iOffset;
  SetScrollPos(sz);
}

void CContainerUI::ScrollToTop() {
  SIZE sz = GetScrollPos();
  // Only the vertical position changes; the horizontal one is kept.
  sz.cy = 0;
  SetScrollPos(sz);
}

void CContainerUI::ScrollToBottom() {
  SIZE sz = GetScrollPos();
  // The bottom is the vertical range, the highest position the bar holds.
  sz.cy = GetScrollRange().cy;
  SetScrollPos(sz);
}

void CContainerUI::ScrollLineLeft() {
  SIZE sz = GetScrollPos();
  sz.cx -= HorizontalLineStep();
  SetScrollPos(sz);
}

void CContainerUI::ScrollLineRight() {
  SIZE sz = GetScrollPos();
  sz.cx += HorizontalLineStep();
  SetScrollPos(sz);
}

void CContainerUI::ScrollPageLeft() {
  SIZE sz = GetScrollPos();
  // A page is the item width less the horizontal inset and a shown vertical bar.
  int iOffset = m_rcItem.right - m_rcItem.left - m_rcInset.left - m_rcInset.right;
  if (IsBarShown(m_pVerticalScrollBar)) iOffset -= m_pVerticalScrollBar->GetFixedWidth();
  sz.cx -= iOffset;
  SetScrollPos(sz);
}

void CContainerUI::ScrollPageRight() {
  SIZE sz = GetScrollPos();
  int iOffset = m_rcItem.right - m_rcItem.left - m_rcInset.left - m_rcInset.right;
  if (IsBarShown(m_pVerticalScrollBar)) iOffset -= m_pVerticalScrollBar->GetFixedWidth();
  sz.cx += iOffset;
  SetScrollPos(sz);
}

void CContainerUI::ScrollToLeft() {
  SIZE sz = GetScrollPos();
  sz.cx = 0;
  SetScrollPos(sz);
}

void CContainerUI::ScrollToRight() {
  SIZE sz = GetScrollPos();
  sz.cx = GetScrollRange().cx;
  SetScrollPos(sz);
}

void CContainerUI::EnableScrollBar(bool bEnableVertical, bool bEnableHorizontal) {
  // A new bar gets the container as owner, the current host with a null parent, and the host's
  // default "VScrollBar" list if there is one.
  if (bEnableVertical && m_pVerticalScrollBar == nullptr) {
    m_pVerticalScrollBar = new CScrollBarUI;
    m_pVerticalScrollBar->SetOwner(this);
    m_pVerticalScrollBar->SetManager(m_pHost, nullptr, false);
    if (m_pHost != nullptr) {
      LPCTSTR pDefaultAttributes = m_pHost->GetDefaultAttributeList(L"VScrollBar");
      if (pDefaultAttributes != nullptr) m_pVerticalScrollBar->SetAttributeList(pDefaultAttributes);
    }
  } else if (!bEnableVertical && m_pVerticalScrollBar != nullptr) {
    // Turning a bar off deletes it, together with whatever style it had.
    delete m_pVerticalScrollBar;
    m_pVerticalScrollBar = nullptr;
  }

  if (bEnableHorizontal && m_pHorizontalScrollBar == nullptr) {
    // The horizontal bar is made horizontal before its default "HScrollBar" list is applied.
    m_pHorizontalScrollBar = new CScrollBarUI;
    m_pHorizontalScrollBar->SetHorizontal(true);
    m_pHorizontalScrollBar->SetOwner(this);
    m_pHorizontalScrollBar->SetManager(m_pHost, nullptr, false);
    if (m_pHost != nullptr) {
      LPCTSTR pDefaultAttributes = m_pHost->GetDefaultAttributeList(L"HScrollBar");
      if (pDefaultAttributes != nullptr) m_pHorizontalScrollBar->SetAttributeList(pDefaultAttributes);
    }
  } else if (!bEnableHorizontal && m_pHorizontalScrollBar != nullptr) {
    delete m_pHorizontalScrollBar;
    m_pHorizontalScrollBar = nullptr;
  }

  // Layout is requested whether or not anything changed.
  RequestLayout();
}

CScrollBarUI* CContainerUI::GetVerticalScrollBar() const { return m_pVerticalScrollBar; }

CScrollBarUI* CContainerUI::GetHorizontalScrollBar() const { return m_pHorizontalScrollBar; }

void CContainerUI::SetFloatPos(int iIndex) {
  CControlUI* pControl = GetItemAt(iIndex);
  if (pControl == nullptr || !pControl->IsVisible() || !pControl->IsFloat()) return;

  const SIZE szXY = pControl->GetFixedXY();
  const SIZE sz = {pControl->GetFixedWidth(), pControl->GetFixedHeight()};
  RECT rcCtrl = {0, 0, 0, 0};
  // A non-negative offset counts from the left or top edge, a negative one from the right or
  // bottom: in a container spanning 0 to 200, x -10 and width 50 give 140 to 190.
  if (szXY.cx >= 0) {
    rcCtrl.left = m_rcItem.left + szXY.cx;
    rcCtrl.right = m_rcItem.left + szXY.cx + sz.cx;
  } else {
    rcCtrl.left = m_rcItem.right + szXY.cx - sz.cx;
    rcCtrl.right = m_rcItem.right + szXY.cx;
  }
  if (szXY.cy >= 0) {
    rcCtrl.top = m_rcItem.top + szXY.cy;
    rcCtrl.bottom = m_rcItem.top + szXY.cy + sz.cy;
  } else {
    rcCtrl.top = m_rcItem.bottom + szXY.cy - sz.cy;
    rcCtrl.bottom = m_rcItem.bottom + szXY.cy;
  }

  if (pControl->IsRelativePos()) {
    const UIRelativePos tRelativePos = pControl->GetRelativePos();
    const SIZE szParent = {m_rcItem.right - m_rcItem.left, m_rcItem.bottom - m_rcItem.top};
    // Until a parent size has been recorded (width 0) the child is placed by its offsets alone.
    if (tRelativePos.szParent.cx != 0) {
      const int nIncrementX = szParent.cx - tRelativePos.szParent.cx;
      const int nIncrementY = szParent.cy - tRelativePos.szParent.cy;
      // The change in container size moves and grows the child by the percentages: recorded width
      // 200, now 300, gives 100; a move of 50% shifts it 50 to the right, and a zoom of 0 keeps
      // its width.
      rcCtrl.left += nIncrementX * tRelativePos.nMoveXPercent / 100;
      rcCtrl.top += nIncrementY * tRelativePos.nMoveYPercent / 100;
      rcCtrl.right = rcCtrl.left + sz.cx + nIncrementX * tRelativePos.nZoomXPercent / 100;
      rcCtrl.bottom = rcCtrl.top + sz.cy + nIncrementY * tRelativePos.nZoomYPercent / 100;
    }
    // The current container size is recorded in the child on each placement.
    pControl->SetRelativeParentSize(szParent);
  }
  pControl->SetPos(rcCtrl);
}

void CContainerUI::UpdateScrollBars(RECT rc, int /*cxRequired*/, int cyRequired) {
  // The horizontal bar sits in a strip just below rc, the inner area the caller laid out;
  // cxRequired plays no part.
  if (IsBarShown(m_pHorizontalScrollBar)) {
    m_pHorizontalScrollBar->SetPos(
        RECT{rc.left, rc.bottom, rc.right, rc.bottom + m_pHorizontalScrollBar->GetFixedHeight()});
  }
  if (m_pVerticalScrollBar == nullptr) return;

  const int cyInner = rc.bottom - rc.top;
  // Content taller than rc with the bar hidden shows the bar with the excess as its range: rc 200
  // high and 350 required give 150.
  if (cyRequired > cyInner && !m_pVerticalScrollBar->IsVisible()) {
    m_pVerticalScrollBar->SetVisible(true);
    m_pVerticalScrollBar->SetScrollRange(cyRequired - cyInner);
    m_pVerticalScrollBar->SetScrollPos(0);
    // Lay the content out again around the bar that has just taken its room.
    m_bScrollProcess = true;
    SetPos(m_rcItem);
    m_bScrollProcess = false;
    return;
  }
  if (!m_pVerticalScrollBar->IsVisible()) return;

  const int cyScroll = cyRequired - cyInner;
  // Content that fits hides the bar and lays out again, but not while m_bScrollProcess is set by
  // the relayout above.
  if (cyScroll <= 0 && !m_bScrollProcess) {
    m_pVerticalScrollBar->SetVisible(false);
    m_pVerticalScrollBar->SetScrollPos(0);
    m_pVerticalScrollBar->SetScrollRange(0);
    SetPos(m_rcItem);
    return;
  }

  // The vertical bar sits in a strip just right of rc.
  m_pVerticalScrollBar->SetPos(
      RECT{rc.right, rc.top, rc.right + m_pVerticalScrollBar->GetFixedWidth(), rc.bottom});
  // An unchanged range needs no further work.
  if (m_pVerticalScrollBar->GetScrollRange() == cyScroll) return;
  const int iLastScrollPos = m_pVerticalScrollBar->GetScrollPos();
  m_pVerticalScrollBar->SetScrollRange(std::abs(cyScroll));
  if (m_pVerticalScrollBar->GetScrollRange() == 0) {
    m_pVerticalScrollBar->SetVisible(false);
    m_pVerticalScrollBar->SetScrollPos(0);
  }
  // When the new range left the bar below its old position, the children are laid out again to
  // follow it.
  if (m_pVerticalScrollBar->GetScrollPos() < iLastScrollPos) SetPos(m_rcItem);
}

CControlUI* CContainerUI::FindChildByName(LPCTSTR pstrName) const {
  // The search is the host's; without a host nothing is found.
  if (m_pHost == nullptr) return nullptr;
  return m_pHost->FindSubControlByName(const_cast<CContainerUI*>(this), pstrName);
}

// Names are matched exactly; a value is read by the handler for its own attribute.
const CAttributeTable<CContainerUI>::Entry CContainerUI::kAttributes[] = {
    {L"inset", [](CContainerUI& c, LPCTSTR v) { c.SetInset(CUIValueParser::ReadRect(v)); }},
    {L"mousechild", [](CContainerUI& c, LPCTSTR v) { c.SetMouseChildEnabled(CUIValueParser::IsTrue(v)); }},
    {L"vscrollbar",
     [](CContainerUI& c, LPCTSTR v) {
       // The horizontal bar is kept as it is; "vscrollbar" only turns the vertical bar on or off.
       c.EnableScrollBar(CUIValueParser::IsTrue(v), c.m_pHorizontalScrollBar != nullptr);
     }},
    {L"vscrollbarstyle",
     [](CContainerUI& c, LPCTSTR v) {
       // The style turns the bar on, and its value is then applied as an attribute list after the
       // default list a new bar got, so it overrides it.
       c.EnableScrollBar(true, c.m_pHorizontalScrollBar != nullptr);
       if (c.m_pVerticalScrollBar != nullptr) c.m_pVerticalScrollBar->SetAttributeList(v);
     }},
    {L"hscrollbar",
     [](CContainerUI& c, LPCTSTR v) {
       c.EnableScrollBar(c.m_pVerticalScrollBar != nullptr, CUIValueParser::IsTrue(v));
     }},
    {L"hscrollbarstyle",
     [](CContainerUI& c, LPCTSTR v) {
       c.EnableScrollBar(c.m_pVerticalScrollBar != nullptr, true);
       if (c.m_pHorizontalScrollBar != nullptr) c.m_pHorizontalScrollBar->SetAttributeList(v);
     }},
    {L"childpadding", [](CContainerUI& c, LPCTSTR v) { c.SetChildPadding(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"scrollstepsize",
     [](CContainerUI& c, LPCTSTR v) { c.SetScrollStepSize(CUIValueParser::ReadDecimal(v, nullptr)); }},
};

void CContainerUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Names the table lacks go to the base control.
  if (CAttributeTable<CContainerUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CControlUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
