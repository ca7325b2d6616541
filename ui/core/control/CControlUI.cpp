/*
 * Implements the base control: geometry and layout requests, visibility and focus state, the
 * rarely set texts, event routing and the fixed order of painting. Setters store a value, then
 * either repaint the control's own rectangle through Invalidate, or ask for layout through
 * RequestLayout (a floating control places itself) or RequestParentLayout (the parent places it).
 * Both reach the window only through the host, which SetManager must supply first. Paint stores
 * the damaged part of the control in m_rcPaint and runs the draw steps that subclasses override.
 * Events pass the event delegates in DispatchEvent, then climb the parent chain through
 * HandleEvent.
 */
#include "ui/core/control/CControlUI.h"

#include <cwchar>

#include "ui/core/control/CControlUIAttributes.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/types/CUIRect.h"

namespace SkinUI {
namespace {

// Each step is a virtual call: controls override what they draw themselves.
void DrawSteps(CControlUI& control, HDC hDC) {
  // Order matters: each step paints over the earlier ones on the same DC, so the border lands on
  // top of images and text.
  control.DrawBackgroundColor(hDC);
  control.DrawBackgroundImage(hDC);
  control.DrawStateImages(hDC);
  control.DrawText(hDC);
  control.DrawBorder(hDC);
}

}  // namespace

// A new control is visible, enabled, takes mouse and keyboard input, needs an update and may grow
// to 9999 in each direction; it has no host or parent until SetManager.
CControlUI::CControlUI()
    : m_pHost(nullptr),
      m_pManager(nullptr),
      m_pParent(nullptr),
      m_bUpdateNeeded(true),
      m_bMenuUsed(false),
      m_rcItem{0, 0, 0, 0},
      m_rcPadding{0, 0, 0, 0},
      m_cXY{0, 0},
      m_cxyFixed{0, 0},
      m_cxyMin{0, 0},
      m_cxyMax{9999, 9999},
      m_bVisible(true),
      m_bInternVisible(true),
      m_bEnabled(true),
      m_bMouseEnabled(true),
      m_bKeyboardEnabled(true),
      m_bFocused(false),
      m_bFloat(false),
      m_bSetPos(false),
      m_chShortcut(0),
      m_pTag(0),
      m_cxyBorderRound{0, 0},
      m_rcPaint{0, 0, 0, 0} {}

// The destroy delegates run first, while the control is still whole; then a host, if any, is given
// this pointer through ReapObjects.
CControlUI::~CControlUI() {
  if (OnDestroyDelegates.IsSet()) OnDestroyDelegates.Invoke(this);
  if (m_pHost != nullptr) m_pHost->ReapObjects(this);
}

CUIString CControlUI::GetName() const { return m_sName; }

void CControlUI::SetName(LPCTSTR pstrName) { m_sName = pstrName; }

LPCTSTR CControlUI::GetClassName() const { return L"ControlUI"; }

LPVOID CControlUI::GetInterface(LPCTSTR pstrName) {
  // A null name returns null before wcscmp is reached.
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return this;
  return nullptr;
}

UINT CControlUI::GetBehaviorFlags() const { return 0; }

// Visible means both the control's own flag and the flag set by its parent.
bool CControlUI::Activate() { return IsVisible() && IsEnabled(); }

CWindowManagerUI* CControlUI::GetManager() const { return m_pManager; }

// The manager is read from the host, so a null host clears both. Init runs only with bInit and a
// parent, so a root control attached without a parent is not initialised here.
void CControlUI::SetManager(IControlHost* pHost, CControlUI* pParent, bool bInit) {
  m_pHost = pHost;
  m_pManager = pHost != nullptr ? pHost->GetWindowManager() : nullptr;
  m_pParent = pParent;
  if (bInit && m_pParent != nullptr) Init();
}

CControlUI* CControlUI::GetParent() const { return m_pParent; }

CUIString CControlUI::GetText() const { return m_sText; }

void CControlUI::SetText(LPCTSTR pstrText) {
  // An equal text changes nothing and repaints nothing.
  if (m_sText == pstrText) return;
  m_sText = pstrText;
  Invalidate();
}

const RECT& CControlUI::GetPos() const { return m_rcItem; }

// Narrows rc level by level, e.g. {0,0,200,50} under a parent at {0,0,100,100} becomes
// {0,0,100,50}. Returns false at the first empty intersection, leaving rc empty.
bool CControlUI::ClipByAncestors(RECT& rc) const {
  for (const CControlUI* pParent = m_pParent; pParent != nullptr; pParent = pParent->GetParent()) {
    const RECT rcTemp = rc;
    const RECT& rcParent = pParent->GetPos();
    if (!::IntersectRect(&rc, &rcTemp, &rcParent)) return false;
  }
  return true;
}

void CControlUI::SetPos(RECT rc) {
  // Inverted rectangles are collapsed, not rejected: left 50 with right 40 becomes right 50, zero
  // width.
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;

  // The old rectangle is kept so that the area the control leaves is repainted along with the area
  // it moves to; a control never placed has an empty old rectangle, so only the new one is used.
  CUIRect invalidateRc = m_rcItem;
  if (::IsRectEmpty(&invalidateRc)) invalidateRc = rc;

  m_rcItem = rc;
  // Without a host only the rectangle is stored: no size delegates, float bookkeeping or repaint.
  if (m_pHost == nullptr) return;

  // m_bSetPos blocks re-entry: a size delegate that calls SetPos again stores the position without
  // running the delegates a second time.
  if (!m_bSetPos) {
    m_bSetPos = true;
    if (OnSizeDelegates.IsSet()) OnSizeDelegates.Invoke(this);
    m_bSetPos = false;
  }

  if (m_bFloat && m_pParent != nullptr) {
    // Keep the float offset measured from the same parent edge it was written
    // against, so that the parent's layout puts the control back where it is now.
    const RECT& rcParent = m_pParent->GetPos();
    // E.g. parent left 100, control left 130 and cx 10 gives cx 30; with cx -20, control right 480
    // and parent right 500, cx stays measured from the right as -20.
    m_cXY.cx = m_cXY.cx >= 0 ? m_rcItem.left - rcParent.left : m_rcItem.right - rcParent.right;
    m_cXY.cy = m_cXY.cy >= 0 ? m_rcItem.top - rcParent.top : m_rcItem.bottom - rcParent.bottom;
    // The current size becomes the fixed size, so the next layout keeps it.
    m_cxyFixed.cx = m_rcItem.right - m_rcItem.left;
    m_cxyFixed.cy = m_rcItem.bottom - m_rcItem.top;
  }

  // Placing the control satisfies any pending layout request.
  m_bUpdateNeeded = false;

  // Damage covers the old and new positions, clipped to the ancestors; a control moved wholly
  // outside them repaints nothing.
  invalidateRc.Join(m_rcItem);
  if (!ClipByAncestors(invalidateRc)) return;
  m_pHost->Invalidate(invalidateRc);
}

int CControlUI::GetWidth() const { return m_rcItem.right - m_rcItem.left; }

int CControlUI::GetHeight() const { return m_rcItem.bottom - m_rcItem.top; }

int CControlUI::GetX() const { return m_rcItem.left; }

int CControlUI::GetY() const { return m_rcItem.top; }

RECT CControlUI::GetPadding() const { return m_rcPadding; }

// A padding change asks the parent to lay out again rather than repainting in place.
void CControlUI::SetPadding(RECT rcPadding) {
  m_rcPadding = rcPadding;
  RequestParentLayout();
}

SIZE CControlUI::GetFixedXY() const { return m_cXY; }

void CControlUI::SetFixedXY(SIZE szXY) {
  m_cXY = szXY;
  // A floating control asks for its own layout; one in the flow asks its parent. Every size and
  // limit setter below uses the same split.
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CControlUI::GetFixedWidth() const { return m_cxyFixed.cx; }

void CControlUI::SetFixedWidth(int cx) {
  // Negative widths are ignored; unlike the limit setters, an unchanged width still requests
  // layout.
  if (cx < 0) return;
  m_cxyFixed.cx = cx;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CControlUI::GetFixedHeight() const { return m_cxyFixed.cy; }

void CControlUI::SetFixedHeight(int cy) {
  // Negative heights are ignored; an unchanged height still requests layout.
  if (cy < 0) return;
  m_cxyFixed.cy = cy;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

namespace {

// The minimum and maximum setters share one rule: a negative or unchanged value
// changes nothing; a change asks for the layout the control's placement needs.
bool StoreLimit(LONG& field, int value) {
  if (value < 0 || field == value) return false;
  field = value;
  return true;
}

}  // namespace

int CControlUI::GetMinWidth() const { return m_cxyMin.cx; }

void CControlUI::SetMinWidth(int cx) {
  if (!StoreLimit(m_cxyMin.cx, cx)) return;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CControlUI::GetMaxWidth() const { return m_cxyMax.cx; }

void CControlUI::SetMaxWidth(int cx) {
  if (!StoreLimit(m_cxyMax.cx, cx)) return;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CControlUI::GetMinHeight() const { return m_cxyMin.cy; }

void CControlUI::SetMinHeight(int cy) {
  if (!StoreLimit(m_cxyMin.cy, cy)) return;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

int CControlUI::GetMaxHeight() const { return m_cxyMax.cy; }

void CControlUI::SetMaxHeight(int cy) {
  if (!StoreLimit(m_cxyMax.cy, cy)) return;
  if (m_bFloat) {
    RequestLayout();
  } else {
    RequestParentLayout();
  }
}

void CControlUI::SetRelativePos(int nMoveXPercent, int nMoveYPercent, int nZoomXPercent, int nZoomYPercent) {
  // Only the values are stored; no layout or repaint is requested here.
  m_tRelativePos.bRelative = true;
  m_tRelativePos.nMoveXPercent = nMoveXPercent;
  m_tRelativePos.nMoveYPercent = nMoveYPercent;
  m_tRelativePos.nZoomXPercent = nZoomXPercent;
  m_tRelativePos.nZoomYPercent = nZoomYPercent;
}

// The parent size is kept apart and leaves bRelative as it was.
void CControlUI::SetRelativeParentSize(SIZE sz) { m_tRelativePos.szParent = sz; }

UIRelativePos CControlUI::GetRelativePos() const { return m_tRelativePos; }

bool CControlUI::IsRelativePos() const { return m_tRelativePos.bRelative; }

// A control that never set a tooltip reads an empty string without creating the rare block.
CUIString CControlUI::GetToolTip() const { return m_pRare != nullptr ? m_pRare->sToolTip : CUIString(); }

void CControlUI::SetToolTip(LPCTSTR pstrText) {
  // Clearing a tooltip that was never set allocates nothing. Each "<n>" becomes a line break, e.g.
  // "Save<n>Ctrl+S" shows on two lines.
  if (m_pRare == nullptr && (pstrText == nullptr || *pstrText == L'\0')) return;
  CUIString text(pstrText);
  text.Replace(L"<n>", L"\r\n");
  WriteRare().sToolTip = text;
}

void CControlUI::SetToolTipWidth(int nWidth) { WriteRare().nTooltipWidth = nWidth; }

int CControlUI::GetToolTipWidth() const {
  // Before any rare field is written this answers 300, the same value a new RarelySet starts with.
  return m_pRare != nullptr ? m_pRare->nTooltipWidth : DEFAULT_TOOLTIP_WIDTH;
}

TCHAR CControlUI::GetShortcut() const { return m_chShortcut; }

void CControlUI::SetShortcut(TCHAR ch) { m_chShortcut = ch; }

bool CControlUI::IsContextMenuUsed() const { return m_bMenuUsed; }

void CControlUI::SetContextMenuUsed(bool bMenuUsed) { m_bMenuUsed = bMenuUsed; }

const CUIString& CControlUI::GetUserData() const {
  // A reference is returned, so a static empty string answers when there is no rare block; once
  // created, the block lasts as long as the control.
  static const CUIString kNone;
  return m_pRare != nullptr ? m_pRare->sUserData : kNone;
}

void CControlUI::SetUserData(LPCTSTR pstrText) {
  if (m_pRare == nullptr && (pstrText == nullptr || *pstrText == L'\0')) return;
  WriteRare().sUserData = pstrText;
}

UINT_PTR CControlUI::GetTag() const { return m_pTag; }

void CControlUI::SetTag(UINT_PTR pTag) { m_pTag = pTag; }

bool CControlUI::IsVisible() const { return m_bVisible && m_bInternVisible; }

void CControlUI::SetVisible(bool bVisible) {
  // Every change drops the focus flag, and hiding the host's focused control clears the host's
  // focus. Layout is requested only when effective visibility changes: hiding a control its parent
  // already hid causes none.
  if (m_bVisible == bVisible) return;
  const bool bWasVisible = IsVisible();
  m_bVisible = bVisible;
  m_bFocused = false;
  if (!bVisible && m_pHost != nullptr && m_pHost->GetFocus() == this) m_pHost->SetFocus(nullptr);
  if (IsVisible() != bWasVisible) RequestParentLayout();
}

void CControlUI::SetParentVisible(bool bVisible) {
  // Unlike SetVisible, this neither requests layout nor clears m_bFocused; only the host's focus
  // moves away when hiding.
  m_bInternVisible = bVisible;
  if (!bVisible && m_pHost != nullptr && m_pHost->GetFocus() == this) m_pHost->SetFocus(nullptr);
}

bool CControlUI::IsEnabled() const { return m_bEnabled; }

void CControlUI::SetEnabled(bool bEnable) {
  // Enabling or disabling only repaints; the size does not change, so no layout is requested.
  if (m_bEnabled == bEnable) return;
  m_bEnabled = bEnable;
  Invalidate();
}

bool CControlUI::IsMouseEnabled() const { return m_bMouseEnabled; }

void CControlUI::SetMouseEnabled(bool bEnable) { m_bMouseEnabled = bEnable; }

bool CControlUI::IsKeyboardEnabled() const { return m_bKeyboardEnabled; }

void CControlUI::SetKeyboardEnabled(bool bEnable) { m_bKeyboardEnabled = bEnable; }

bool CControlUI::IsFocused() const { return m_bFocused; }

void CControlUI::SetFocus() {
  // Asks the host; m_bFocused itself is set in HandleEvent on UIEVENT_SETFOCUS, not here.
  if (m_pHost != nullptr) m_pHost->SetFocus(this);
}

bool CControlUI::IsFloat() const { return m_bFloat; }

void CControlUI::SetFloat(bool bFloat) {
  if (m_bFloat == bFloat) return;
  // Switching between float and flow changes who places the control, so the parent lays out again.
  m_bFloat = bFloat;
  RequestParentLayout();
}

CControlUI* CControlUI::FindControl(FINDCONTROLPROC Proc, LPVOID pData, UINT uFlags) {
  // The flags filter before Proc is called. With UIFIND_HITTEST, pData must point to a POINT in
  // the same coordinates as m_rcItem, and a control with mouse input disabled is never returned.
  if ((uFlags & UIFIND_VISIBLE) != 0 && !IsVisible()) return nullptr;
  if ((uFlags & UIFIND_ENABLED) != 0 && !IsEnabled()) return nullptr;
  if ((uFlags & UIFIND_HITTEST) != 0) {
    if (!m_bMouseEnabled || pData == nullptr) return nullptr;
    if (!::PtInRect(&m_rcItem, *static_cast<const POINT*>(pData))) return nullptr;
  }
  return Proc(this, pData);
}

void CControlUI::Init() {
  // OnInit runs before the delegates, so they see a control already set up.
  OnInit();
  if (OnInitDelegates.IsSet()) OnInitDelegates.Invoke(this);
}

void CControlUI::OnInit() {}

void CControlUI::DispatchEvent(UIEventRecord& event) {
  if (!OnEventDelegates.Invoke(&event)) return;
  HandleEvent(event);
}

void CControlUI::HandleEvent(UIEventRecord& event) {
  // Cursor, focus and timer events end here; a context menu ends here only when the menu flag is
  // set. Anything else goes to the parent's HandleEvent, which skips the parent's event delegates.
  switch (event.Type) {
    case UIEVENT_SETCURSOR:
      ::SetCursor(::LoadCursorW(nullptr, IDC_ARROW));
      return;
    case UIEVENT_SETFOCUS:
      m_bFocused = true;
      Invalidate();
      return;
    case UIEVENT_KILLFOCUS:
      m_bFocused = false;
      Invalidate();
      return;
    case UIEVENT_TIMER:
      // The timer event becomes a "timer" notification carrying wParam and lParam unchanged.
      if (m_pHost != nullptr) m_pHost->SendNotify(this, L"timer", event.wParam, event.lParam);
      return;
    case UIEVENT_CONTEXTMENU:
      if (IsContextMenuUsed()) {
        if (m_pHost != nullptr) m_pHost->SendNotify(this, L"menu", event.wParam, event.lParam);
        return;
      }
      break;
    default:
      break;
  }
  // Unhandled input goes up to the first ancestor that handles it.
  if (m_pParent != nullptr) m_pParent->HandleEvent(event);
}

void CControlUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  // Names missing from the shared table go to its hook, if one is installed.
  CControlUIAttributes::Apply(*this, pstrName, pstrValue);
}

// The fixed size is answered whatever space is offered.
SIZE CControlUI::MeasureSize(SIZE) { return m_cxyFixed; }

void CControlUI::Paint(HDC hDC, const RECT& rcPaint) {
  // m_rcPaint holds the overlap of the damage and the control for the draw steps; without overlap
  // nothing is drawn.
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  // Only when both radii are zero or less is the plain path taken; a radius in either direction
  // installs a rounded clip, and roundClip lives until the draw steps finish.
  if (m_cxyBorderRound.cx <= 0 && m_cxyBorderRound.cy <= 0) {
    DrawSteps(*this, hDC);
    return;
  }
  CSkinClip roundClip;
  CSkinRenderer::SetRoundClip(hDC, m_rcPaint, m_rcItem, m_cxyBorderRound.cx, m_cxyBorderRound.cy, roundClip);
  DrawSteps(*this, hDC);
}

void CControlUI::DrawBackgroundColor(HDC hDC) { m_paint.DrawBackgroundColor(hDC, m_rcItem, m_rcPaint); }

void CControlUI::DrawBackgroundImage(HDC hDC) { DrawImage(hDC, m_diBk); }

void CControlUI::DrawStateImages(HDC) {}

void CControlUI::DrawText(HDC) {}

bool CControlUI::TakesTyping() {
  // Any control that answers the "Edit" or "RichEdit" interface counts.
  return GetInterface(L"Edit") != nullptr || GetInterface(L"RichEdit") != nullptr;
}

void CControlUI::DrawBorder(HDC hDC) {
  // A window the keyboard has left shows no focus, as on the desktop: otherwise every
  // window marks the control it focused first and two marks show at once.
  const bool bKeyboardHere = m_pHost == nullptr || m_pHost->HoldsKeyboardFocus();
  // A field being typed in keeps its mark; anything else shows it only while the keyboard
  // moves about (a click on a tab, a panel or a name marks nothing).
  const bool bCued = m_pHost == nullptr || m_pHost->ShowsFocusCues() || TakesTyping();
  // The focus mark needs all three: the control has focus, its window holds the keyboard, and cues
  // apply.
  m_paint.DrawBorder(hDC, m_rcItem, m_cxyBorderRound, IsFocused() && bKeyboardHere && bCued);
}

void CControlUI::PaintOverlay(HDC, const RECT&) {}

void CControlUI::SetBkColor(DWORD dwBackColor) {
  // The paint settings report whether the value changed; only a change repaints, and the colour
  // and size setters below follow the same rule.
  if (m_paint.SetBkColor(dwBackColor)) Invalidate();
}

DWORD CControlUI::GetBkColor() const { return m_paint.GetBkColor(); }

void CControlUI::SetBkColor2(DWORD dwBackColor) {
  if (m_paint.SetBkColor2(dwBackColor)) Invalidate();
}

void CControlUI::SetBkColor3(DWORD dwBackColor) {
  if (m_paint.SetBkColor3(dwBackColor)) Invalidate();
}

void CControlUI::SetBorderColor(DWORD dwBorderColor) {
  if (m_paint.SetBorderColor(dwBorderColor)) Invalidate();
}

void CControlUI::SetFocusBorderColor(DWORD dwBorderColor) {
  if (m_paint.SetFocusBorderColor(dwBorderColor)) Invalidate();
}

DWORD CControlUI::GetFocusBorderColor() const { return m_paint.GetFocusBorderColor(); }

int CControlUI::GetBorderSize() const { return m_paint.GetBorderSize(); }

void CControlUI::SetColorHSL(bool bColorHSL) {
  if (m_paint.SetColorHSL(bColorHSL)) Invalidate();
}

void CControlUI::SetBorderSize(int nSize) {
  if (m_paint.SetBorderSize(nSize)) Invalidate();
}

void CControlUI::SetBorderSizes(int nLeft, int nTop, int nRight, int nBottom) {
  // Per-side sizes and the style repaint on every call, changed or not.
  m_paint.SetBorderSizes(RECT{nLeft, nTop, nRight, nBottom});
  Invalidate();
}

void CControlUI::SetLeftBorderSize(int nSize) {
  m_paint.SetLeftBorderSize(nSize);
  Invalidate();
}

void CControlUI::SetTopBorderSize(int nSize) {
  m_paint.SetTopBorderSize(nSize);
  Invalidate();
}

void CControlUI::SetRightBorderSize(int nSize) {
  m_paint.SetRightBorderSize(nSize);
  Invalidate();
}

void CControlUI::SetBottomBorderSize(int nSize) {
  m_paint.SetBottomBorderSize(nSize);
  Invalidate();
}

void CControlUI::SetBorderStyle(int nStyle) {
  m_paint.SetBorderStyle(nStyle);
  Invalidate();
}

void CControlUI::SetBorderRound(int cx, int cy) {
  // Stored as given; Paint reads the radii to choose between the plain and the clipped path.
  m_cxyBorderRound = SIZE{cx, cy};
  Invalidate();
}

void CControlUI::SetBkImage(LPCTSTR pStrImage) {
  // A null image compares as an empty string, so clearing an unset background repaints nothing;
  // the other image setters repaint on every call.
  if (m_diBk.GetAttributeString() == (pStrImage != nullptr ? pStrImage : L"")) return;
  m_diBk.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetForeImage(LPCTSTR pStrImage) {
  m_diFore.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetNormalImage(LPCTSTR pStrImage) {
  m_diNormal.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetHotImage(LPCTSTR pStrImage) {
  m_diHot.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetPushedImage(LPCTSTR pStrImage) {
  m_diPushed.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetFocusedImage(LPCTSTR pStrImage) {
  m_diFocused.SetAttributeString(pStrImage);
  Invalidate();
}

void CControlUI::SetDisabledImage(LPCTSTR pStrImage) {
  m_diDisabled.SetAttributeString(pStrImage);
  Invalidate();
}

bool CControlUI::DrawImage(HDC hDC, CImageAttribute& image) {
  // A failed load draws nothing and returns false. Drawing is clipped to m_rcPaint, so these
  // helpers belong in the draw steps that run inside Paint.
  if (!image.LoadImage(m_pHost)) return false;
  return CSkinRenderer::DrawImage(hDC, m_pHost, m_rcItem, m_rcPaint, image);
}

bool CControlUI::DrawImageInRect(HDC hDC, CImageAttribute& image, const RECT& rc) {
  if (!image.LoadImage(m_pHost)) return false;
  // An empty rc keeps the description's own placement; otherwise a copy takes rc as its
  // destination and the stored image stays untouched.
  if (::IsRectEmpty(&rc)) return CSkinRenderer::DrawImage(hDC, m_pHost, m_rcItem, m_rcPaint, image);
  CImageAttribute placed(image);
  placed.SetDest(rc);
  return CSkinRenderer::DrawImage(hDC, m_pHost, m_rcItem, m_rcPaint, placed);
}

bool CControlUI::DrawImageModified(HDC hDC, CImageAttribute& image, LPCTSTR pStrModify) {
  // Loaded first, so that the modified copy shares the picture of the description.
  if (!image.LoadImage(m_pHost)) return false;
  if (pStrModify == nullptr) return CSkinRenderer::DrawImage(hDC, m_pHost, m_rcItem, m_rcPaint, image);
  // The copy carries the modification, so the stored description draws unmodified next time.
  CImageAttribute modified(image);
  modified.ModifyAttribute(pStrModify);
  return CSkinRenderer::DrawImage(hDC, m_pHost, m_rcItem, m_rcPaint, modified);
}

DWORD CControlUI::AdjustColor(DWORD dwColor) const { return m_paint.AdjustColor(dwColor); }

void CControlUI::Invalidate() {
  // Nothing repaints without a host or while hidden, including hidden by a parent.
  if (m_pHost == nullptr || !IsVisible()) return;
  RECT rcInvalidate = m_rcItem;
  if (!ClipByAncestors(rcInvalidate)) return;
  m_pHost->Invalidate(rcInvalidate);
}

void CControlUI::RequestLayout() {
  // A hidden control asks for nothing; m_bUpdateNeeded stays set until the next SetPos clears it.
  if (!IsVisible()) return;
  m_bUpdateNeeded = true;
  Invalidate();
  if (m_pHost != nullptr) m_pHost->NeedUpdate();
}

void CControlUI::RequestParentLayout() {
  // The parent is both laid out again and repainted; a root control lays itself out. NeedUpdate is
  // sent even when RequestLayout returned early for a hidden control.
  if (m_pParent != nullptr) {
    m_pParent->RequestLayout();
    m_pParent->Invalidate();
  } else {
    RequestLayout();
  }
  if (m_pHost != nullptr) m_pHost->NeedUpdate();
}

bool CControlUI::IsUpdateNeeded() const { return m_bUpdateNeeded; }

CUIString CControlUI::GetVirtualWindow() const {
  // An unset or empty name is inherited from the nearest ancestor that has one; with none, the
  // result is empty.
  if (m_pRare != nullptr && !m_pRare->sVirtualWnd.IsEmpty()) return m_pRare->sVirtualWnd;
  if (m_pParent != nullptr) return m_pParent->GetVirtualWindow();
  return CUIString();
}

void CControlUI::SetVirtualWindow(LPCTSTR pstrValue) {
  WriteRare().sVirtualWnd = pstrValue;
  // A control named before it joins a window has no manager to tell yet.
  if (m_pHost != nullptr) m_pHost->SetVirtualWndUsed(true);
}

CControlUI::RarelySet& CControlUI::WriteRare() {
  // Created on first write and kept for the control's life, so readers test m_pRare for null
  // instead of allocating.
  if (m_pRare == nullptr) m_pRare = std::make_unique<RarelySet>();
  return *m_pRare;
}

bool CControlUI::StartTimer(UINT nTimerID, UINT uElapse) {
  // Without a host no timer starts and false is returned; otherwise the host's answer is returned.
  if (m_pHost == nullptr) return false;
  return m_pHost->SetTimer(this, nTimerID, uElapse);
}

}  // namespace SkinUI
