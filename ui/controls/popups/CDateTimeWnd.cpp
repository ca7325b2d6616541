/*
 * Runs the picker's own window. Init creates it once as a child of the owner's paint window at the
 * owner's position, then hands it the owner's date and the focus. HandleMessage routes key
 * releases, focus loss and reflected colour requests. Each way of closing tells the owner first
 * and then posts WM_CLOSE, so the owner's text is settled before the window goes; OnDetached tells
 * the owner and deletes the object. m_pOwner is null after ForgetOwner, and each use of it here
 * checks for that.
 */
#include "ui/controls/popups/CDateTimeWnd.h"

#include "ui/controls/popups/CDateTimeUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {
namespace {

// The host window's manager sends a child's colour requests back to it at the message
// + 0x2000.
const UINT kReflectedColorEdit = WM_CTLCOLOREDIT + 0x2000;
const UINT kReflectedColorStatic = WM_CTLCOLORSTATIC + 0x2000;

// Drops the alpha byte: 0xFF336699 gives RGB(0x33, 0x66, 0x99).
COLORREF ToColorRef(DWORD argb) { return RGB((argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF); }

// Only a full alpha byte counts as a filled face.
bool IsOpaque(DWORD argb) { return (argb >> 24) == 0xFF; }

}  // namespace

CDateTimeWnd::CDateTimeWnd() : m_pOwner(nullptr), m_bInit(false) {}

CDateTimeWnd::~CDateTimeWnd() = default;

LPCTSTR CDateTimeWnd::GetWindowClassName() const { return L"DateTimeWnd"; }

LPCTSTR CDateTimeWnd::GetSuperclassName() const { return DATETIMEPICK_CLASSW; }

void CDateTimeWnd::ForgetOwner() { m_pOwner = nullptr; }

void CDateTimeWnd::Init(CDateTimeUI* pOwner) {
  m_pOwner = pOwner;
  CWindowManagerUI* pManager = pOwner->GetManager();
  if (m_hWnd == nullptr) {
    // If creation fails the picker stays unshown and m_bInit stays false.
    if (CreateInRect(pManager->GetPaintWindow(), nullptr, WS_CHILD, 0, pOwner->GetPos()) == nullptr) return;
    SendMessage(WM_SETFONT, reinterpret_cast<WPARAM>(pManager->GetFont(pOwner->GetFont())), TRUE);
    // Only on creation, so the colours are set once; m_pOwner is already set, which the colour
    // code needs.
    GiveCalendarColours();
  }
  // StartPicking resets the owner's update state before the picker shows, so a state from an
  // earlier close does not carry over.
  SYSTEMTIME date = pOwner->StartPicking();
  SendMessage(DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&date));
  ::ShowWindow(m_hWnd, SW_SHOWNOACTIVATE);
  ::SetFocus(m_hWnd);
  m_bInit = true;
}

int CDateTimeWnd::ClosingStateOf(WPARAM vk) {
  if (vk == VK_DELETE || vk == VK_BACK) return CDateTimeUI::DT_DELETE;
  if (vk == VK_ESCAPE) return CDateTimeUI::DT_KEEP;
  return CDateTimeUI::DT_NONE;
}

LRESULT CDateTimeWnd::HandleMessage(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  switch (uMsg) {
    case WM_NOTIFY:
      ::SetFocus(m_hWnd);
      break;
    case WM_KILLFOCUS: return OnKillFocus(uMsg, wParam, lParam);
    case WM_KEYUP: {
      const int nState = ClosingStateOf(wParam);
      if (nState == CDateTimeUI::DT_NONE) break;
      // Default handling runs first, then the owner learns the state; the close is posted, so the
      // window outlives this message.
      const LRESULT lRes = CWindowWnd::HandleMessage(uMsg, wParam, lParam);
      if (m_pOwner != nullptr) m_pOwner->EndPickingWith(nState);
      PostMessage(WM_CLOSE);
      return lRes;
    }
    case kReflectedColorEdit:
    case kReflectedColorStatic: return OnColor(reinterpret_cast<HDC>(wParam));
    default: break;
  }
  return CWindowWnd::HandleMessage(uMsg, wParam, lParam);
}

LRESULT CDateTimeWnd::OnKillFocus(UINT uMsg, WPARAM wParam, LPARAM lParam) {
  POINT pt = {0, 0};
  ::GetCursorPos(&pt);
  const HWND hCalendar = reinterpret_cast<HWND>(SendMessage(DTM_GETMONTHCAL));
  if (hCalendar != nullptr) {
    // The focus went into the open calendar: the picker stays.
    MCHITTESTINFO info = {};
    info.cbSize = sizeof(info);
    info.pt = pt;
    ::ScreenToClient(hCalendar, &info.pt);
    ::SendMessageW(hCalendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&info));
    // While the calendar is open this never closes the picker; 1 is returned only for the title's
    // previous and next buttons.
    return info.uHit == MCHT_TITLEBTNPREV || info.uHit == MCHT_TITLEBTNNEXT ? 1 : 0;
  }
  RECT rcWnd = {0, 0, 0, 0};
  ::GetWindowRect(m_hWnd, &rcWnd);
  // A pointer over the picker itself, such as on its drop button, keeps it open.
  if (::PtInRect(&rcWnd, pt)) return 0;
  const LRESULT lRes = CWindowWnd::HandleMessage(uMsg, wParam, lParam);
  if (m_pOwner != nullptr) {
    SYSTEMTIME picked = {};
    SendMessage(DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&picked));
    m_pOwner->EndPickingWithDate(picked);
  }
  PostMessage(WM_CLOSE);
  return lRes;
}

// The calendar in the skin's colours rather than the desktop's light grey: a face the
// control does not fill leaves the calendar as the system draws it.
void CDateTimeWnd::GiveCalendarColours() {
  if (m_pOwner == nullptr || !IsOpaque(m_pOwner->GetBkColor())) return;
  const struct {
    int part;
    DWORD argb;
  } colours[] = {
      {MCSC_BACKGROUND, m_pOwner->GetBkColor()},
      {MCSC_MONTHBK, m_pOwner->GetBkColor()},
      {MCSC_TEXT, m_pOwner->GetTextColor()},
      {MCSC_TITLETEXT, m_pOwner->GetTextColor()},
      {MCSC_TITLEBK, m_pOwner->GetCalendarTitleBkColor()},
      {MCSC_TRAILINGTEXT, m_pOwner->GetCalendarTrailingTextColor()},
  };
  for (const auto& colour : colours) {
    // A zero colour is skipped and that part keeps the system colour, so a fully transparent black
    // cannot be given.
    if (colour.argb != 0) SendMessage(DTM_SETMCCOLOR, colour.part, static_cast<LPARAM>(ToColorRef(colour.argb)));
  }
}

LRESULT CDateTimeWnd::OnColor(HDC hDC) {
  // A face the control does not fill, seen through, has no colour the picker could take.
  if (m_pOwner == nullptr || !IsOpaque(m_pOwner->GetBkColor())) return 0;
  if (m_pOwner->GetTextColor() != 0) ::SetTextColor(hDC, ToColorRef(m_pOwner->GetTextColor()));
  // The brush is made at the first request and reused for each later one, so a later change of the
  // owner's face does not show.
  if (!m_bkBrush) m_bkBrush.Reset(::CreateSolidBrush(ToColorRef(m_pOwner->GetBkColor())));
  return reinterpret_cast<LRESULT>(m_bkBrush.Get());
}

void CDateTimeWnd::OnDetached(HWND) {
  if (m_pOwner != nullptr) m_pOwner->PickerClosed();
  delete this;
}

}  // namespace SkinUI
