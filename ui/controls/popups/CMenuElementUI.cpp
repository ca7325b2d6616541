/*
 * Makes a list row behave as a menu item. Pointer entry and the Right key go to Enter, a button
 * release on an enabled leaf goes to Click, and an item whose children are items opens them in a
 * CMenuWnd. While m_pSubMenu is set those children belong to the sub-menu, so SetPos and Paint
 * skip them. A check state is kept not on the item but in the observer's check map under the
 * item's name, so items sharing a name share one state. Menus close through observer broadcasts of
 * kMenuCloseBelow and kMenuCloseAll tagged with this item's menu window.
 */
#include "ui/controls/popups/CMenuElementUI.h"

#include <algorithm>
#include <cwchar>

#include "ui/controls/popups/CMenuUI.h"
#include "ui/controls/popups/CMenuWnd.h"
#include "ui/controls/lists/IListOwnerUI.h"
#include "ui/controls/lists/ListItemInfo.h"
#include "ui/controls/popups/MenuClickedItemName.h"
#include "ui/controls/popups/ObserverImpl.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// The icon sits centred in a column this wide, this far from the item's left edge.
const int kIconColumn = 26;
const int kIconLeft = 10;
// The expand arrow sits centred in the last this many pixels of the item.
const int kArrowColumn = 20;
// Room a measured text leaves beside it.
const int kTextSlack = 20;

}  // namespace

// The fixed size starts at 130 by 30; MeasureSize keeps that width as the least and that height as
// the height.
CMenuElementUI::CMenuElementUI()
    : m_pSubMenu(nullptr),
      m_bLineType(false),
      m_dwLineColor(0xFFBCBFC4),
      m_rcLinePadding{29, 0, 7, 0},
      m_szIconSize{16, 16},
      m_bCheckItem(false),
      m_bShowExplandIcon(false) {
  m_cxyFixed.cx = kDefaultWidth;
  m_cxyFixed.cy = kDefaultHeight;
}

CMenuElementUI::~CMenuElementUI() {
  if (m_pSubMenu == nullptr) return;
  CMenuWnd* pSubMenu = m_pSubMenu;
  m_pSubMenu = nullptr;
  // The pointer is cleared before the sub-menu hears of it, so the item no longer refers to a
  // window being torn down.
  pSubMenu->OwnerGone();
}

LPCTSTR CMenuElementUI::GetClassName() const { return L"MenuElementUI"; }

LPVOID CMenuElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && _wcsicmp(pstrName, kInterfaceName) == 0) return static_cast<CMenuElementUI*>(this);
  return CListContainerElementUI::GetInterface(pstrName);
}

bool CMenuElementUI::HasSubItems() const {
  for (int i = 0; i < GetCount(); ++i) {
    // Only CMenuElementUI children count; other controls inside the row do not make it a parent.
    if (CMenuUI::IsMenuItem(GetItemAt(i))) return true;
  }
  return false;
}

HWND CMenuElementUI::MenuWindow() const { return m_pManager != nullptr ? m_pManager->GetPaintWindow() : nullptr; }

// --- Input ---

void CMenuElementUI::HandleEvent(UIEventRecord& event) {
  switch (event.Type) {
    case UIEVENT_MOUSEENTER:
      // The row handles the entry first, then Enter selects the item and opens or closes
      // sub-menus.
      CListContainerElementUI::HandleEvent(event);
      Enter();
      return;
    case UIEVENT_BUTTONUP:
      if (!IsEnabled()) break;
      CListContainerElementUI::HandleEvent(event);
      // A release on an item whose sub-menu is open does nothing more.
      if (m_pSubMenu != nullptr) return;
      if (HasSubItems()) {
        OpenSubMenu();
        return;
      }
      Click();
      return;
    case UIEVENT_KEYDOWN:
      // Only the Right key enters; other keys go to the row.
      if (event.chKey != VK_RIGHT) break;
      Enter();
      return;
    default:
      break;
  }
  CListContainerElementUI::HandleEvent(event);
}

void CMenuElementUI::Enter() {
  if (m_pSubMenu != nullptr) return;
  IListOwnerUI* pOwner = GetOwner();
  if (HasSubItems()) {
    if (pOwner != nullptr) pOwner->SelectItem(GetIndex(), true);
    OpenSubMenu();
    return;
  }
  // A sibling's sub-menu closes when the pointer moves on to a leaf.
  GetMenuObserver().Broadcast(kMenuCloseBelow, MenuWindow());
  if (pOwner != nullptr) pOwner->SelectItem(GetIndex(), true);
}

void CMenuElementUI::Click() {
  // For a plain item both check calls do nothing, so the click posts 0.
  SetChecked(!GetChecked());
  ObserverImpl& observer = GetMenuObserver();
  // The opener hears of the click before any menu window closes: the posts keep
  // their order.
  if (CWindowManagerUI* pOpener = observer.GetManager()) {
    // The name is stored before the post, for the opener to read when WM_MENUCLICK arrives; lParam
    // carries the new check state.
    SetMenuClickedItemName(GetName());
    ::PostMessageW(pOpener->GetPaintWindow(), CMenuWnd::WM_MENUCLICK, 0, GetChecked() ? 1 : 0);
  }
  // Sent after the post, so the opener's message comes before any of the closing.
  observer.Broadcast(kMenuCloseAll, MenuWindow());
}

void CMenuElementUI::OpenSubMenu() {
  if (m_pSubMenu != nullptr) return;
  bool bAny = false;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pChild = GetItemAt(i);
    if (!CMenuUI::IsMenuItem(pChild)) continue;
    // Sub-items hidden when they were added to the menu are shown again for the sub-menu.
    pChild->SetVisible(true);
    pChild->SetParentVisible(true);
    bAny = true;
  }
  // No item children means no window.
  if (!bAny) return;
  m_pSubMenu = new CMenuWnd;
  GetMenuObserver().Broadcast(kMenuCloseBelow, MenuWindow());
  m_pSubMenu->Init(this, L"", POINT{0, 0}, nullptr, nullptr, CMenuWnd::ALIGN_DEFAULT);
}

// --- Layout ---

void CMenuElementUI::SetPos(RECT rc) {
  if (m_pSubMenu == nullptr) {
    CListContainerElementUI::SetPos(rc);
    return;
  }
  // The sub-items show in the sub-menu meanwhile: only the item's own cells follow it.
  const RECT rcOld = m_rcItem;
  // The control's SetPos rather than the row's, so the children are not laid out again here.
  CControlUI::SetPos(rc);
  const int dx = rc.left - rcOld.left;
  const int dy = rc.top - rcOld.top;
  // An item moving from top 30 to top 60 gives dy = 30, and each shown non-item child moves 30
  // down.
  if (dx == 0 && dy == 0) return;
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pChild = GetItemAt(i);
    if (CMenuUI::IsMenuItem(pChild) || !pChild->IsVisible()) continue;
    RECT rcChild = pChild->GetPos();
    ::OffsetRect(&rcChild, dx, dy);
    pChild->SetPos(rcChild);
  }
}

SIZE CMenuElementUI::MeasureSize(SIZE szAvailable) {
  SIZE sz = {0, 0};
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pChild = GetItemAt(i);
    // Hidden children take no room; the widest child gives the width and the heights add up.
    if (!pChild->IsVisible()) continue;
    const SIZE szChild = pChild->MeasureSize(szAvailable);
    sz.cx = std::max(sz.cx, szChild.cx);
    sz.cy += szChild.cy;
  }
  const ListItemInfo* pInfo = m_state.GetInfo();
  // Only when no shown child gave a height does the text's size count.
  if (sz.cy == 0 && pInfo != nullptr && m_pManager != nullptr) {
    const RECT& rcPadding = pInfo->rcTextPadding;
    // The bottom of 9999 leaves the height free for DT_CALCRECT to set.
    RECT rcText = {rcPadding.left, 0, std::max(m_cxyFixed.cx, szAvailable.cx) - rcPadding.right, 9999};
    // Measuring no text leaves the rectangle as wide as offered, which would make a
    // separator as wide as the screen.
    if (m_sText.IsEmpty()) rcText.right = rcText.left;
    const UINT uStyle = pInfo->uTextStyle | DT_CALCRECT;
    if (pInfo->bShowHtml) {
      int nLinks = 0;
      CSkinRenderer::DrawMarkupText(m_pManager->GetPaintDC(), m_pManager, rcText, m_sText, 0, nullptr, nullptr, nLinks,
                                    uStyle);
    } else {
      CSkinRenderer::DrawPlainText(m_pManager->GetPaintDC(), m_pManager, rcText, m_sText, 0, pInfo->nFont, uStyle);
    }
    // A text measuring 60 wide with padding 10 and 10 gives 60+10+10+20 = 100, which the fixed
    // width of 130 then raises to 130.
    sz.cx = rcText.right - rcText.left + rcPadding.left + rcPadding.right + kTextSlack;
    sz.cy = rcText.bottom - rcText.top + rcPadding.top + rcPadding.bottom;
  }
  if (m_cxyFixed.cy != 0) sz.cy = m_cxyFixed.cy;
  sz.cx = std::max(sz.cx, m_cxyFixed.cx);
  // Written back as the fixed size, so the width never shrinks between calls.
  m_cxyFixed = sz;
  return sz;
}

// --- Drawing ---

void CMenuElementUI::Paint(HDC hDC, const RECT& rcPaint) {
  // m_rcPaint keeps the overlap; an item outside the painted area draws nothing.
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  if (m_bLineType) {
    DrawSeparator(hDC);
    return;
  }
  DrawItemBackground(hDC, m_rcItem);
  DrawItemText(hDC, m_rcItem);
  DrawIcon(hDC);
  DrawExplandIcon(hDC);
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pChild = GetItemAt(i);
    // Sub-items are skipped, whether shown in the sub-menu or hidden.
    if (CMenuUI::IsMenuItem(pChild) || !pChild->IsVisible()) continue;
    pChild->Paint(hDC, rcPaint);
  }
}

void CMenuElementUI::DrawSeparator(HDC hDC) {
  // The line lies halfway down: a height of 6 puts it at top + 3.
  const int y = m_rcItem.top + m_cxyFixed.cy / 2;
  // With the default padding of 29 and 7, a 130 wide item at left 0 draws from 29 to 123.
  const RECT rcLine = {m_rcItem.left + m_rcLinePadding.left, y, m_rcItem.right - m_rcLinePadding.right, y};
  CSkinRenderer::DrawLine(hDC, rcLine, 1, m_dwLineColor);
}

void CMenuElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  m_state.DrawItemText(*this, hDC, rcItem);
}

void CMenuElementUI::DrawIcon(HDC hDC) {
  if (!m_diIcon.IsUsable()) return;
  // A check item shows its icon as the tick.
  if (m_bCheckItem && !GetChecked()) return;
  RECT rc;
  // A 16 pixel icon: (26-16)/2 + 10 = 15, so it spans 15 to 31.
  rc.left = (kIconColumn - m_szIconSize.cx) / 2 + kIconLeft;
  rc.right = rc.left + m_szIconSize.cx;
  // A 30 high item and a 16 high icon give top 7.
  rc.top = (m_cxyFixed.cy - m_szIconSize.cy) / 2;
  rc.bottom = rc.top + m_szIconSize.cy;
  DrawImageInRect(hDC, m_diIcon, rc);
}

void CMenuElementUI::DrawExplandIcon(HDC hDC) {
  if (!m_bShowExplandIcon) return;
  // Without an arrow of its own the item takes the manager's "ExplandIcon" default, kept in
  // m_diExpland so later paints skip the lookup.
  if (m_diExpland.GetAttributeString().IsEmpty() && m_pManager != nullptr) {
    LPCTSTR pstrArrow = m_pManager->GetDefaultAttributeList(L"ExplandIcon");
    if (pstrArrow != nullptr) m_diExpland.SetAttributeString(pstrArrow);
  }
  if (!m_diExpland.LoadImage(m_pManager)) return;
  const UIImageRecord* pImage = m_diExpland.GetImageInfo();
  if (pImage == nullptr) return;
  RECT rc;
  // Width 130 and an 8 wide arrow: 130 + 6 - 20 = 116, so it spans 116 to 124, centred in the last
  // 20 pixels.
  rc.left = m_cxyFixed.cx + (kArrowColumn - pImage->nWidth) / 2 - kArrowColumn;
  rc.right = rc.left + pImage->nWidth;
  rc.top = (m_cxyFixed.cy - pImage->nHeight) / 2;
  rc.bottom = rc.top + pImage->nHeight;
  DrawImageInRect(hDC, m_diExpland, rc);
}

// --- Check state and settings ---

bool CMenuElementUI::GetChecked() const {
  if (!m_bCheckItem) return false;
  const MenuCheckInfo* pCheckInfo = GetMenuObserver().GetCheckInfo();
  if (pCheckInfo == nullptr) return false;
  // A name missing from the map reads as unchecked.
  auto it = pCheckInfo->find(GetName());
  return it != pCheckInfo->end() && it->second;
}

void CMenuElementUI::SetChecked(bool bCheck) {
  if (!m_bCheckItem) return;
  MenuCheckInfo* pCheckInfo = GetMenuObserver().GetCheckInfo();
  if (pCheckInfo == nullptr) return;
  (*pCheckInfo)[GetName()] = bCheck;
}

void CMenuElementUI::SetCheckItem(bool bCheckItem) { m_bCheckItem = bCheckItem; }

void CMenuElementUI::SetLineType() {
  m_bLineType = true;
  // A height the skin chose, other than the default, stays; the default or none becomes 6.
  if (m_cxyFixed.cy == 0 || m_cxyFixed.cy == kDefaultHeight) m_cxyFixed.cy = kSeparatorHeight;
  SetMouseChildEnabled(false);
  SetMouseEnabled(false);
  // Disabled as well, so a separator cannot be selected or clicked.
  SetEnabled(false);
}

void CMenuElementUI::SetLineColor(DWORD dwColor) { m_dwLineColor = dwColor; }

void CMenuElementUI::SetLinePadding(RECT rc) { m_rcLinePadding = rc; }

void CMenuElementUI::SetIcon(LPCTSTR pstrIcon) { m_diIcon.SetAttributeString(pstrIcon); }

void CMenuElementUI::SetIconSize(SIZE szIcon) { m_szIconSize = szIcon; }

void CMenuElementUI::SetShowExplandIcon(bool bShow) { m_bShowExplandIcon = bShow; }

const CAttributeTable<CMenuElementUI>::Entry CMenuElementUI::kAttributes[] = {
    {L"icon", [](CMenuElementUI& c, LPCTSTR v) { c.SetIcon(v); }},
    {L"iconsize", [](CMenuElementUI& c, LPCTSTR v) { c.SetIconSize(CUIValueParser::ReadSize(v)); }},
    {L"checkitem", [](CMenuElementUI& c, LPCTSTR v) { c.SetCheckItem(CUIValueParser::IsTrue(v)); }},
    {L"ischeck",
     [](CMenuElementUI& c, LPCTSTR v) {
       // The caller's map wins over the skin.
       const MenuCheckInfo* pCheckInfo = GetMenuObserver().GetCheckInfo();
       // SetChecked needs m_bCheckItem, so this takes effect only when "checkitem" was applied
       // earlier.
       if (pCheckInfo != nullptr && pCheckInfo->find(c.GetName()) == pCheckInfo->end()) {
         c.SetChecked(CUIValueParser::IsTrue(v));
       }
     }},
    {L"linetype",
     [](CMenuElementUI& c, LPCTSTR v) {
       if (CUIValueParser::IsTrue(v)) c.SetLineType();
     }},
    {L"expland", [](CMenuElementUI& c, LPCTSTR v) { c.SetShowExplandIcon(CUIValueParser::IsTrue(v)); }},
    {L"linecolor", [](CMenuElementUI& c, LPCTSTR v) { c.SetLineColor(CUIValueParser::ReadColor(v)); }},
    {L"linepadding", [](CMenuElementUI& c, LPCTSTR v) { c.SetLinePadding(CUIValueParser::ReadRect(v)); }},
    {L"height", [](CMenuElementUI& c, LPCTSTR v) { c.SetFixedHeight(CUIValueParser::ReadDecimal(v, nullptr)); }},
};

void CMenuElementUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Names the table does not know go on to the row.
  if (CAttributeTable<CMenuElementUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CListContainerElementUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
