/*
 * A combo box control that keeps its rows as container children but holds them all at the empty
 * rectangle in its own window, drawing only the selected row onto its face. Activate creates a
 * CComboWnd, which borrows the rows into its own layout; OnDropDownClosed and the destructor end
 * that loan. Add, AddAt, SetItemIndex and the Remove family keep every row's index and m_iCurSel
 * in step. SelectItem is the one path that changes the selection and sends "itemselect". The face
 * image follows the disabled, pushed, hot and focused flags of m_uButtonState, in that priority.
 */
#include "ui/controls/popups/CComboUI.h"

#include <cwchar>

#include "ui/controls/popups/CComboWnd.h"
#include "ui/core/control/CMouseToParent.h"
#include "ui/controls/lists/IListItemUI.h"
#include "ui/core/control/CHotTracking.h"
#include "ui/core/control/UIButtonState.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

// Only a child that answers to this name gets an owner and an index. Any other child is kept as a
// plain control.
const wchar_t kListItem[] = L"ListItem";

IListItemUI* AsRow(CControlUI* pControl) {
  if (pControl == nullptr) return nullptr;
  return static_cast<IListItemUI*>(pControl->GetInterface(kListItem));
}

// The program's dark-teal look of every combo's rows.
ListItemInfo ComboLook() {
  ListItemInfo info;
  info.nFont = 1;
  info.uTextStyle = DT_VCENTER;
  info.dwTextColor = 0xFF59CCDA;
  info.dwBkColor = 0;
  info.dwSelectedTextColor = 0x59CCFFFF;
  info.dwSelectedBkColor = 0x007D9AA9;
  info.dwHotTextColor = 0x59CCFFFF;
  info.dwHotBkColor = 0x007D9AA9;
  info.dwDisabledTextColor = 0xFFCCCCCC;
  info.dwDisabledBkColor = 0xFFFFFFFF;
  info.dwLineColor = 0;
  return info;
}

}  // namespace

// A drop-box width of 0 makes the drop-down as wide as the combo. Its height is only handed to the
// rows' measuring when the drop-down is placed.
CComboUI::CComboUI()
    : CListItemStyleOwner(ComboLook()),
      m_pWindow(nullptr),
      m_iCurSel(-1),
      m_rcTextPadding{0, 0, 0, 0},
      m_szDropBox{0, 10},
      m_uButtonState(0) {}

CComboUI::~CComboUI() {
  // The drop-down holds the rows under its own manager: it gives them back before
  // the container deletes them.
  if (m_pWindow == nullptr) return;
  // m_pWindow is cleared, and OwnerGone drops the window's owner pointer, so the window's
  // OnDetached does not call OnDropDownClosed on this combo.
  CComboWnd* pWindow = m_pWindow;
  m_pWindow = nullptr;
  pWindow->OwnerGone();
}

LPCTSTR CComboUI::GetClassName() const { return L"ComboUI"; }

// Answers "Combo" and "IListOwner" with the matching casts of this; every other name goes to the
// container.
LPVOID CComboUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr) {
    if (wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CComboUI*>(this);
    if (wcscmp(pstrName, L"IListOwner") == 0) return static_cast<IListOwnerUI*>(this);
  }
  return CContainerUI::GetInterface(pstrName);
}

UINT CComboUI::GetBehaviorFlags() const { return UIFLAG_TABSTOP; }

bool CComboUI::Activate() {
  if (!CControlUI::Activate()) return false;
  // A second drop-down would take the rows from the first, which would then give
  // them back while the second still shows them.
  if (m_pWindow != nullptr) return false;
  // m_pWindow is set before Init. A failing Init calls OnDropDownClosed, which clears it again,
  // and the window object deletes itself, so nothing is left to free here.
  CComboWnd* pWindow = new CComboWnd;
  m_pWindow = pWindow;
  if (!pWindow->Init(this)) return false;
  // "dropdown" is sent only once the window exists.
  if (m_pManager != nullptr) m_pManager->SendNotify(this, L"dropdown");
  Invalidate();
  return true;
}

// Only PUSHED is cleared here; CAPTURED waits for the next button-up on the combo.
void CComboUI::OnDropDownClosed() {
  m_pWindow = nullptr;
  m_uButtonState &= ~UISTATE_PUSHED;
  Invalidate();
}

CUIString CComboUI::GetText() const {
  CControlUI* pControl = GetItemAt(m_iCurSel);
  if (pControl == nullptr) return CUIString();
  return pControl->GetText();
}

void CComboUI::SetPos(RECT rc) {
  // The rows take no room and no input in the combo's own window.
  const RECT rcNull = {0, 0, 0, 0};
  for (int i = 0; i < GetCount(); ++i) {
    CControlUI* pRow = GetItemAt(i);
    // A long drop-down parks most rows there already: only the ones it placed move.
    if (::EqualRect(&pRow->GetPos(), &rcNull) && !pRow->IsUpdateNeeded()) continue;
    pRow->SetPos(rcNull);
  }
  // The base control's SetPos is used rather than the container's, so the rows get no place on the
  // face.
  CControlUI::SetPos(rc);
}

void CComboUI::SetEnabled(bool bEnable) {
  CContainerUI::SetEnabled(bEnable);
  // Disabling drops every state flag, including pushed and hot. DrawStateImages then sets the
  // disabled flag.
  if (!IsEnabled()) m_uButtonState = 0;
}

SIZE CComboUI::MeasureSize(SIZE) {
  // Without a fixed height, the height is the default font's height plus 12. For example, a
  // 16-pixel font gives 28.
  if (m_cxyFixed.cy != 0) return m_cxyFixed;
  const int cyFont = m_pManager != nullptr ? m_pManager->GetDefaultFontInfo()->tm.tmHeight : 0;
  return SIZE{m_cxyFixed.cx, cyFont + 12};
}

// The rows are never painted from here; DrawText draws the selected one onto the face.
void CComboUI::Paint(HDC hDC, const RECT& rcPaint) { CControlUI::Paint(hDC, rcPaint); }

// --- Rows ---

bool CComboUI::Add(CControlUI* pControl) {
  if (pControl == nullptr) return false;
  // Add always replaces the row's fixed height with kRowHeight, and the row's index is its
  // position at the end.
  pControl->SetFixedHeight(kRowHeight);
  if (IListItemUI* pRow = AsRow(pControl)) {
    pRow->SetOwner(this);
    pRow->SetIndex(GetCount());
  }
  return CContainerUI::Add(pControl);
}

bool CComboUI::AddAt(CControlUI* pControl, int iIndex) {
  // Renumbering waits until the container has accepted the row. A selection at or after the
  // insertion point moves down by one; for example, selection 3 with an insert at 2 becomes 4.
  if (!CContainerUI::AddAt(pControl, iIndex)) return false;
  if (IListItemUI* pRow = AsRow(pControl)) {
    pRow->SetOwner(this);
    pRow->SetIndex(iIndex);
  }
  RenumberRows(iIndex + 1);
  if (m_iCurSel >= iIndex) ++m_iCurSel;
  return true;
}

void CComboUI::RenumberRows(int iFirst) {
  // A negative start is clamped to 0. Children that are not rows still use up an index but are not
  // told it.
  for (int i = iFirst < 0 ? 0 : iFirst; i < GetCount(); ++i) {
    if (IListItemUI* pRow = AsRow(GetItemAt(i))) pRow->SetIndex(i);
  }
}

bool CComboUI::SetItemIndex(CControlUI* pControl, int iIndex) {
  const int iOld = GetItemIndex(pControl);
  if (iOld < 0) return false;
  if (iOld == iIndex) return true;
  // The selected row object is kept so that its index can be read again after the move.
  // Renumbering starts at the lower of the two indices; for example, moving row 5 to 1 shifts rows
  // 1..4 to 2..5.
  IListItemUI* pSelected = AsRow(GetItemAt(m_iCurSel));
  if (!CContainerUI::SetItemIndex(pControl, iIndex)) return false;
  RenumberRows(iOld < iIndex ? iOld : iIndex);
  if (pSelected != nullptr) m_iCurSel = pSelected->GetIndex();
  return true;
}

bool CComboUI::RemoveRowAt(int iIndex) {
  CControlUI* pControl = GetItemAt(iIndex);
  if (pControl == nullptr || !CContainerUI::Remove(pControl)) return false;
  RenumberRows(iIndex);
  if (iIndex == m_iCurSel && m_iCurSel >= 0) {
    const int iSel = m_iCurSel;
    // m_iCurSel is cleared first so that SelectItem neither deselects whichever row now sits at
    // the old index nor returns early because that index matches.
    m_iCurSel = -1;
    SelectItem(FindSelectable(iSel, false), false);
  } else if (iIndex < m_iCurSel) {
    --m_iCurSel;
  }
  return true;
}

bool CComboUI::Remove(CControlUI* pControl) { return RemoveRowAt(GetItemIndex(pControl)); }

bool CComboUI::RemoveAt(int iIndex) { return RemoveRowAt(iIndex); }

// The rows are not deselected and no "itemselect" is sent before they go.
void CComboUI::RemoveAll() {
  m_iCurSel = -1;
  CContainerUI::RemoveAll();
}

// --- Selection ---

ListItemInfo* CComboUI::GetListInfo() { return &m_ListInfo; }

int CComboUI::GetCurSel() const { return m_iCurSel; }

bool CComboUI::SelectItem(int iIndex, bool bTakeFocus) {
  // Picking the current index again returns true without a notification.
  if (iIndex == m_iCurSel) return true;
  const int iOld = m_iCurSel;
  if (iOld >= 0) {
    IListItemUI* pOld = AsRow(GetItemAt(iOld));
    if (pOld == nullptr) return false;
    pOld->Select(false);
    m_iCurSel = -1;
  }
  // A negative index or an empty combo ends with the old row deselected, no selection and false.
  if (iIndex < 0 || GetCount() == 0) return false;
  if (iIndex >= GetCount()) iIndex = GetCount() - 1;
  CControlUI* pControl = GetItemAt(iIndex);
  IListItemUI* pRow = AsRow(pControl);
  // A hidden or disabled target, or one that is not a row, also leaves no selection.
  if (pRow == nullptr || !pControl->IsVisible() || !pControl->IsEnabled()) return false;
  m_iCurSel = iIndex;
  // While the drop-down is open, the row takes the focus in the drop-down's window even if no
  // focus was asked for.
  if (m_pWindow != nullptr || bTakeFocus) pControl->SetFocus();
  pRow->Select(true);
  if (m_pManager != nullptr) {
    m_pManager->SendNotify(this, L"itemselect", static_cast<WPARAM>(m_iCurSel), static_cast<LPARAM>(iOld));
  }
  Invalidate();
  return true;
}

// Keys never ask for focus. With the drop-down closed, the focus stays on the combo.
void CComboUI::SelectForKey(int iIndex) { SelectItem(iIndex, false); }

// --- Input ---

void CComboUI::HandleEvent(UIEventRecord& event) {
  if (CMouseToParent::Pass<CContainerUI>(*this, event)) return;
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
    case UIEVENT_KILLFOCUS:
      Invalidate();
      break;
    case UIEVENT_BUTTONDOWN:
      if (!IsEnabled()) return;
      Activate();
      // PUSHED lasts until the drop-down closes, and CAPTURED until the button goes up on the
      // combo. Both are set even when Activate refused.
      m_uButtonState |= UISTATE_PUSHED | UISTATE_CAPTURED;
      return;
    case UIEVENT_BUTTONUP:
      if ((m_uButtonState & UISTATE_CAPTURED) == 0) return;
      m_uButtonState &= ~UISTATE_CAPTURED;
      Invalidate();
      return;
    case UIEVENT_MOUSEMOVE:
    case UIEVENT_CONTEXTMENU:
    case UIEVENT_SCROLLWHEEL:
      // The wheel never changes a combo's selection: it would change a form's value
      // while the user only scrolls the page.
      return;
    case UIEVENT_KEYDOWN:
      switch (event.chKey) {
        case VK_UP:
        case VK_PRIOR:
          // VK_PRIOR moves the same single step as VK_UP. With no selection, the search starts at
          // -2.
          SelectForKey(FindSelectable(m_iCurSel - 1, false));
          return;
        case VK_DOWN:
        case VK_NEXT:
          // With no selection, down searches from index 0. VK_NEXT moves only one step, like
          // VK_DOWN.
          SelectForKey(FindSelectable(m_iCurSel + 1, true));
          return;
        case VK_HOME:
          SelectForKey(FindSelectable(0, false));
          return;
        case VK_END:
          SelectForKey(FindSelectable(GetCount() - 1, true));
          return;
        case VK_F4:
          // F4 opens the drop-down the same way a click does.
          Activate();
          return;
        default:
          break;
      }
      break;
    case UIEVENT_MOUSEENTER:
      // The hot state is set only when the entry point lies inside the face's rectangle.
      if (::PtInRect(&m_rcItem, event.ptMouse)) CHotTracking::Set(*this, m_uButtonState, true);
      return;
    case UIEVENT_MOUSELEAVE:
      CHotTracking::Set(*this, m_uButtonState, false);
      return;
    default:
      break;
  }
  CControlUI::HandleEvent(event);
}

// --- Face ---

void CComboUI::DrawStateImages(HDC hDC) {
  SetStateFlag(m_uButtonState, UISTATE_FOCUSED, IsFocused());
  if (!IsEnabled()) m_uButtonState |= UISTATE_DISABLED;
  CImageAttribute* pImage = nullptr;
  if ((m_uButtonState & UISTATE_DISABLED) != 0) {
    pImage = &m_diDisabled;
  } else if ((m_uButtonState & UISTATE_PUSHED) != 0) {
    pImage = &m_diPushed;
  } else if ((m_uButtonState & UISTATE_HOT) != 0) {
    pImage = &m_diHot;
  } else if ((m_uButtonState & UISTATE_FOCUSED) != 0) {
    pImage = &m_diFocused;
  }
  // When the state's image does not draw, the normal image is drawn in its place.
  if (pImage != nullptr && DrawImage(hDC, *pImage)) return;
  DrawImage(hDC, m_diNormal);
}

void CComboUI::DrawText(HDC hDC) {
  CControlUI* pControl = GetItemAt(m_iCurSel);
  if (pControl == nullptr) return;
  RECT rcText = m_rcItem;
  rcText.left += m_rcTextPadding.left;
  rcText.top += m_rcTextPadding.top;
  rcText.right -= m_rcTextPadding.right;
  rcText.bottom -= m_rcTextPadding.bottom;
  // A row draws its own text into the padded rectangle. Any other child is moved there, painted
  // and put back to the position it had, normally the empty one.
  if (IListItemUI* pRow = AsRow(pControl)) {
    pRow->DrawItemText(hDC, rcText);
    return;
  }
  const RECT rcOld = pControl->GetPos();
  pControl->SetPos(rcText);
  pControl->Paint(hDC, rcText);
  pControl->SetPos(rcOld);
}

// --- Settings ---

void CComboUI::SetDropBoxAttributeList(LPCTSTR pstrList) { m_sDropBoxAttributes = pstrList; }

void CComboUI::SetDropBoxSize(SIZE szDropBox) { m_szDropBox = szDropBox; }

void CComboUI::SetTextPadding(RECT rc) {
  // Equal padding causes no repaint.
  if (::EqualRect(&m_rcTextPadding, &rc)) return;
  m_rcTextPadding = rc;
  Invalidate();
}

void CComboUI::OnItemStyleChanged(ListItemInfo::Change change) {
  // The face is always repainted because it shows the selected row in the rows' look. An open
  // drop-down is laid out again only on Relayout and otherwise just repainted.
  Invalidate();
  CVerticalLayoutUI* pDropDown = m_pWindow != nullptr ? m_pWindow->GetLayout() : nullptr;
  if (pDropDown == nullptr) return;
  if (change == ListItemInfo::Change::Relayout) {
    pDropDown->RequestLayout();
    return;
  }
  pDropDown->Invalidate();
}

// "dropbox" is an attribute list that the drop-down applies to its layout when built. In
// "dropboxsize", a positive width replaces the combo's width for the drop-down.
const CAttributeTable<CComboUI>::Entry CComboUI::kAttributes[] = {
    {L"textpadding", [](CComboUI& c, LPCTSTR v) { c.SetTextPadding(CUIValueParser::ReadRect(v)); }},
    {L"dropbox", [](CComboUI& c, LPCTSTR v) { c.SetDropBoxAttributeList(v); }},
    {L"dropboxsize", [](CComboUI& c, LPCTSTR v) { c.SetDropBoxSize(CUIValueParser::ReadSize(v)); }},
};

void CComboUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Row-look attributes are tried first and the combo's own table second, so the container never
  // sees either kind.
  if (ApplyItemAttribute(pstrName, pstrValue)) return;
  if (CAttributeTable<CComboUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CContainerUI::SetAttribute(pstrName, pstrValue);
}

}  // namespace SkinUI
