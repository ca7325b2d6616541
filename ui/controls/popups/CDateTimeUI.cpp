/*
 * Keeps a SYSTEMTIME in step with the button's text and drives the picker window through the
 * update flag. Opening the picker resets the flag to DT_NONE. A closing key sets DT_DELETE or
 * DT_KEEP before the focus loss that follows, so EndPickingWithDate writes the picked date only
 * while the flag is still DT_NONE. UpdateText turns the flag into text, and SetText reads the text
 * back into m_sysTime. The picker window owns itself; the control only holds a pointer, which
 * PickerClosed or the destructor clears.
 */
#include "ui/controls/popups/CDateTimeUI.h"

#include <cwchar>

#include "platform/base/time/CivilDate.h"
#include "ui/controls/popups/CDateTimeWnd.h"
#include "ui/core/control/CMouseToParent.h"
#include "ui/controls/hosts/CNativeHostEvents.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

// The flag starts at DT_UPDATE so that the constructor's UpdateText writes today's date; it then
// drops to DT_NONE.
CDateTimeUI::CDateTimeUI() : m_sysTime{}, m_nDTUpdateFlag(DT_UPDATE), m_pWindow(nullptr) {
  ::GetLocalTime(&m_sysTime);
  UpdateText();
  m_nDTUpdateFlag = DT_NONE;
}

CDateTimeUI::~CDateTimeUI() {
  if (m_pWindow == nullptr) return;
  // The picker would otherwise write into a control that is gone.
  CDateTimeWnd* pWindow = m_pWindow;
  // The pointer is cleared and the window told to forget its owner first, so its OnDetached does
  // not call PickerClosed on this control while it is being destroyed.
  m_pWindow = nullptr;
  pWindow->ForgetOwner();
  ::DestroyWindow(pWindow->GetHWND());
}

LPCTSTR CDateTimeUI::GetClassName() const { return L"DateTimeUI"; }

const CAttributeTable<CDateTimeUI>::Entry CDateTimeUI::kAttributes[] = {
    {L"calendartitlebkcolor", [](CDateTimeUI& c, LPCTSTR v) { c.m_dwCalendarTitleBk = CUIValueParser::ReadColor(v); }},
    {L"calendartrailingtextcolor",
     [](CDateTimeUI& c, LPCTSTR v) { c.m_dwCalendarTrailingText = CUIValueParser::ReadColor(v); }},
};

void CDateTimeUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CDateTimeUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CButtonUI::SetAttribute(pstrName, pstrValue);
}

LPVOID CDateTimeUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CDateTimeUI*>(this);
  return CLabelUI::GetInterface(pstrName);
}

void CDateTimeUI::UpdateText() {
  if (m_nDTUpdateFlag == DT_DELETE) {
    SetText(L"");
    return;
  }
  // DT_NONE and DT_KEEP leave the text as it is.
  if (m_nDTUpdateFlag != DT_UPDATE) return;
  CUIString sText;
  // Years from 1601 on fill all four digits, which is the only width ReadDate accepts back.
  sText.SmallFormat(L"%4d-%02d-%02d", m_sysTime.wYear, m_sysTime.wMonth, m_sysTime.wDay);
  SetText(sText);
}

void CDateTimeUI::SetText(LPCTSTR pstrText) {
  SYSTEMTIME date{};
  // UpdateText's own SetText comes back through here, so the date is re-read from the text it just
  // wrote; any other text, including the empty one from DT_DELETE, makes the date now.
  if (ReadDate(pstrText, date)) {
    m_sysTime = date;
  } else {
    ::GetLocalTime(&m_sysTime);
  }
  CButtonUI::SetText(pstrText);
}

bool CDateTimeUI::ReadDate(LPCTSTR pstrText, SYSTEMTIME& date) {
  // Exactly ten characters with dashes at positions 4 and 7; each field must then be all digits.
  if (pstrText == nullptr || wcslen(pstrText) != 10 || pstrText[4] != L'-' || pstrText[7] != L'-') return false;
  int fields[3] = {0, 0, 0};
  const int starts[3] = {0, 5, 8};
  const int lengths[3] = {4, 2, 2};
  for (int f = 0; f < 3; ++f) {
    for (int i = 0; i < lengths[f]; ++i) {
      const wchar_t c = pstrText[starts[f] + i];
      if (c < L'0' || c > L'9') return false;
      // Digits accumulate left to right: the month field "07" gives 0, then 0*10+7 = 7.
      fields[f] = fields[f] * 10 + (c - L'0');
    }
  }
  const int year = fields[0], month = fields[1], day = fields[2];
  // Years before 1601 are refused, as is anything CivilDate::FromNumbers refuses.
  if (year < 1601 || !platform::CivilDate::FromNumbers(year, month, day)) return false;
  ::GetLocalTime(&date);
  date.wYear = static_cast<WORD>(year);
  date.wMonth = static_cast<WORD>(month);
  date.wDay = static_cast<WORD>(day);
  date.wDayOfWeek = 0;
  return true;
}

SYSTEMTIME CDateTimeUI::StartPicking() {
  m_nDTUpdateFlag = DT_NONE;
  // An emptied text starts the picker on the current day rather than on the date kept from before.
  if (m_sText.IsEmpty()) ::GetLocalTime(&m_sysTime);
  return m_sysTime;
}

void CDateTimeUI::EndPickingWith(int nState) {
  m_nDTUpdateFlag = nState;
  UpdateText();
}

void CDateTimeUI::EndPickingWithDate(const SYSTEMTIME& picked) {
  // A key that closed the picker first has already set DT_DELETE or DT_KEEP; the focus loss that
  // follows must not overwrite that choice.
  if (m_nDTUpdateFlag != DT_NONE) return;
  m_sysTime = picked;
  m_nDTUpdateFlag = DT_UPDATE;
  UpdateText();
}

void CDateTimeUI::PickerClosed() { m_pWindow = nullptr; }

void CDateTimeUI::OpenPicker() {
  // An open picker's object is reused; Init on it skips creation and only reloads the date and the
  // focus.
  if (m_pWindow == nullptr) m_pWindow = new CDateTimeWnd();
  m_pWindow->Init(this);
  m_pWindow->ShowWindow();
}

void CDateTimeUI::HandleEvent(UIEventRecord& event) {
  // Either helper may take the event first; the second is told whether the picker is open.
  if (CMouseToParent::Pass<CButtonUI>(*this, event)) return;
  if (CNativeHostEvents::Handle(*this, m_pWindow != nullptr, event)) return;
  switch (event.Type) {
    case UIEVENT_SETFOCUS:
      if (!IsEnabled()) break;
      // The focus coming back while a picker is open does not open another.
      if (m_pWindow != nullptr) return;
      OpenPicker();
      break;
    case UIEVENT_BUTTONDOWN:
    case UIEVENT_DBLCLICK:
    case UIEVENT_RBUTTONDOWN:
      if (!IsEnabled()) break;
      // The press is not passed on to the button, so any capture is dropped here.
      if (m_pManager != nullptr) m_pManager->ReleaseCapture();
      // No "click": the press opens the picker instead.
      if (IsFocused() || m_pWindow != nullptr) OpenPicker();
      return;
    default:
      break;
  }
  CButtonUI::HandleEvent(event);
}

}  // namespace SkinUI
