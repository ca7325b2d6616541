/*
 * Implements a multi-column row whose cell texts come from the owning list's text callback, one
 * cell for each column rectangle in the list's look. With markup on, each paint collects the
 * cells' links into fixed arrays, and the cursor, click and hover handling test against those
 * arrays, so links are known only after the row has painted. Besides the row state's owner, the
 * row keeps the list's "IList" interface, for the callback, for event forwarding and for its
 * height.
 */
#include "ui/controls/lists/CListTextElementUI.h"

#include <cwchar>

#include "ui/controls/lists/IListTextCallbackUI.h"
#include "ui/controls/lists/IListUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"

namespace SkinUI {

CListTextElementUI::CListTextElementUI() : m_nLinks(0), m_rcLinks{}, m_nHoverLink(-1), m_pOwnerList(nullptr) {}

CListTextElementUI::~CListTextElementUI() = default;

LPCTSTR CListTextElementUI::GetClassName() const { return L"ListTextElementUI"; }

LPVOID CListTextElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) {
    return static_cast<CListTextElementUI*>(this);
  }
  return CListLabelElementUI::GetInterface(pstrName);
}

UINT CListTextElementUI::GetBehaviorFlags() const {
  // Set-cursor events come only to a row that has links to show the hand over.
  if (IsEnabled() && m_nLinks > 0) return CListItemState::kRowBehaviorFlags | UIFLAG_SETCURSOR;
  return CListItemState::kRowBehaviorFlags;
}

void CListTextElementUI::SetOwner(CControlUI* pOwner) {
  CListLabelElementUI::SetOwner(pOwner);
  m_pOwnerList = pOwner != nullptr ? static_cast<IListUI*>(pOwner->GetInterface(L"IList")) : nullptr;
}

RECT CListTextElementUI::GetLinkRect(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_nLinks) return RECT{0, 0, 0, 0};
  return m_rcLinks[iIndex];
}

CUIString CListTextElementUI::GetLinkText(int iIndex) const {
  if (iIndex < 0 || iIndex >= m_nLinks) return CUIString();
  return m_sLinks[iIndex];
}

int CListTextElementUI::FindLink(POINT pt) const {
  for (int i = 0; i < m_nLinks; ++i) {
    if (::PtInRect(&m_rcLinks[i], pt)) return i;
  }
  return -1;
}

bool CListTextElementUI::HandleLinkEvent(UIEventRecord& event) {
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      // Outside every link the event goes on to the base, so the normal cursor applies.
      if (FindLink(event.ptMouse) < 0) return false;
      ::SetCursor(::LoadCursorW(nullptr, IDC_HAND));
      return true;
    case UIEVENT_BUTTONUP: {
      if (!IsEnabled()) return false;
      const int iLink = FindLink(event.ptMouse);
      if (iLink < 0) return false;
      // The link's slot number goes out as the notification's WPARAM. GetLinkText and GetLinkRect
      // take that same number.
      if (m_pManager != nullptr) m_pManager->SendNotify(this, L"link", static_cast<WPARAM>(iLink));
      return true;
    }
    case UIEVENT_MOUSEMOVE: {
      if (m_nLinks == 0) return false;
      const int iLink = FindLink(event.ptMouse);
      // Only moving from one link to another, or into or out of a link, repaints; moves within the
      // same link cost nothing.
      if (iLink != m_nHoverLink) {
        CListItemState::InvalidateVisiblePart(*this);
        m_nHoverLink = iLink;
      }
      // Returning false lets the move reach the row state as well.
      return false;
    }
    case UIEVENT_MOUSELEAVE:
      if (m_nLinks > 0 && m_nHoverLink != -1) {
        CListItemState::InvalidateVisiblePart(*this);
        m_nHoverLink = -1;
      }
      return false;
    default:
      return false;
  }
}

void CListTextElementUI::HandleEvent(UIEventRecord& event) {
  if (!IsMouseEnabled() && IsMouseEvent(event)) {
    // When the row's mouse is off, mouse events go straight to the owning list. With no list, the
    // label's own hand-off applies.
    if (m_pOwnerList != nullptr) {
      m_pOwnerList->HandleEvent(event);
    } else {
      CListLabelElementUI::HandleEvent(event);
    }
    return;
  }
  if (HandleLinkEvent(event)) return;
  CListLabelElementUI::HandleEvent(event);
}

SIZE CListTextElementUI::MeasureSize(SIZE szAvailable) {
  if (m_pOwnerList == nullptr) return CControlUI::MeasureSize(szAvailable);
  SIZE sz = m_cxyFixed;
  // A fixed height wins. Otherwise only the height is worked out, as the label row does, and the
  // width stays as fixed.
  if (sz.cy != 0) return sz;
  const ListItemInfo* pInfo = m_pOwnerList->GetListInfo();
  const int cyFont = m_pManager != nullptr ? m_pManager->GetFontInfo(pInfo->nFont)->tm.tmHeight : 0;
  sz.cy = cyFont + 8 + pInfo->rcTextPadding.top + pInfo->rcTextPadding.bottom;
  return sz;
}

void CListTextElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  const ListItemInfo* pInfo = m_state.GetInfo();
  if (pInfo == nullptr || m_pManager == nullptr) return;
  const DWORD dwColor = m_state.GetTextColor(*pInfo, IsEnabled());
  IListTextCallbackUI* pCallback = m_pOwnerList != nullptr ? m_pOwnerList->GetTextCallback() : nullptr;
  const UINT uStyle = pInfo->uTextStyle | DT_SINGLELINE;
  // Links are gathered anew on each paint.
  m_nLinks = 0;
  for (int i = 0; i < pInfo->nColumns && i < kListMaxColumns; ++i) {
    RECT rcCell = {pInfo->rcColumn[i].left + pInfo->rcTextPadding.left, rcItem.top + pInfo->rcTextPadding.top,
                   pInfo->rcColumn[i].right - pInfo->rcTextPadding.right, rcItem.bottom - pInfo->rcTextPadding.bottom};
    // The row keeps no texts of its own: a cell without a callback stays empty.
    if (pCallback == nullptr) continue;
    LPCTSTR pstrText = pCallback->GetItemText(this, m_state.GetIndex(), i);
    if (pstrText == nullptr || *pstrText == L'\0') continue;
    if (!pInfo->bShowHtml) {
      CSkinRenderer::DrawPlainText(hDC, m_pManager, rcCell, pstrText, dwColor, pInfo->nFont, uStyle);
      continue;
    }
    // nFree is the room left in the link arrays. It is given as the capacity, and m_nLinks then
    // grows by the value left in it; for example, with 3 slots free and a cell with 2 links,
    // m_nLinks grows by 2.
    int nFree = kMaxLinks - m_nLinks;
    // Once the arrays are full, the cell is still drawn with null arrays, and its links are not
    // kept.
    RECT* prcLinks = nFree > 0 ? &m_rcLinks[m_nLinks] : nullptr;
    CUIString* psLinks = nFree > 0 ? &m_sLinks[m_nLinks] : nullptr;
    CSkinRenderer::DrawMarkupText(hDC, m_pManager, rcCell, pstrText, dwColor, prcLinks, psLinks, nFree, uStyle);
    if (prcLinks != nullptr) m_nLinks += nFree;
  }
  // Slots past the links found are cleared, so none keeps a rectangle or text from an earlier
  // paint.
  for (int i = m_nLinks; i < kMaxLinks; ++i) {
    m_rcLinks[i] = RECT{0, 0, 0, 0};
    m_sLinks[i].Empty();
  }
}

}  // namespace SkinUI
