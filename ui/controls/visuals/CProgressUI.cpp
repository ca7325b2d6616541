/*
 * A progress bar built on a label. It stores a min, a max and a value. At paint time
 * DrawStateImages turns the value's share of the range into a destination rectangle for the
 * foreground image, filling from the left when horizontal and from the bottom when vertical.
 * Setters repaint only when something changes.
 */
#include "ui/controls/visuals/CProgressUI.h"

#include <cwchar>

#include "ui/core/types/CUIValueParser.h"

namespace SkinUI {

namespace {

bool IsTrue(LPCTSTR pstrValue) { return wcscmp(pstrValue, L"true") == 0; }

}  // namespace

CProgressUI::CProgressUI()
    : m_bHorizontal(true), m_bStretchForeImage(true), m_nMax(100), m_nMin(0), m_nValue(0) {
  // By default the label text is centred on one line and the bar is 12 pixels high.
  m_uTextStyle = DT_CENTER | DT_SINGLELINE;
  m_cxyFixed.cy = 12;
}

CProgressUI::~CProgressUI() = default;

LPCTSTR CProgressUI::GetClassName() const { return L"ProgressUI"; }

LPVOID CProgressUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) return static_cast<CProgressUI*>(this);
  return CLabelUI::GetInterface(pstrName);
}

bool CProgressUI::IsHorizontal() const { return m_bHorizontal; }

void CProgressUI::SetHorizontal(bool bHorizontal) {
  if (m_bHorizontal == bHorizontal) return;
  m_bHorizontal = bHorizontal;
  Invalidate();
}

bool CProgressUI::IsStretchForeImage() const { return m_bStretchForeImage; }

void CProgressUI::SetStretchForeImage(bool bStretchForeImage) {
  if (m_bStretchForeImage == bStretchForeImage) return;
  m_bStretchForeImage = bStretchForeImage;
  Invalidate();
}

int CProgressUI::GetMinValue() const { return m_nMin; }

void CProgressUI::SetMinValue(int nMin) {
  if (m_nMin == nMin) return;
  m_nMin = nMin;
  Invalidate();
}

int CProgressUI::GetMaxValue() const { return m_nMax; }

void CProgressUI::SetMaxValue(int nMax) {
  if (m_nMax == nMax) return;
  m_nMax = nMax;
  Invalidate();
}

int CProgressUI::GetValue() const { return m_nValue; }

void CProgressUI::SetValue(int nValue) {
  // A value outside the current range is dropped, not clamped. To accept a value beyond 0..100,
  // min and max need to be set first.
  if (nValue == m_nValue || !IsInRange(nValue)) return;
  m_nValue = nValue;
  Invalidate();
}

// The span is never less than 1, so the paint division cannot be by zero.
int CProgressUI::GetSpan() const { return m_nMax > m_nMin ? m_nMax - m_nMin : 1; }

bool CProgressUI::IsInRange(int nValue) const { return nValue >= m_nMin && nValue <= m_nMax; }

const CAttributeTable<CProgressUI>::Entry CProgressUI::kAttributes[] = {
    {L"hor", [](CProgressUI& c, LPCTSTR v) { c.SetHorizontal(IsTrue(v)); }},
    {L"min", [](CProgressUI& c, LPCTSTR v) { c.SetMinValue(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"max", [](CProgressUI& c, LPCTSTR v) { c.SetMaxValue(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"value", [](CProgressUI& c, LPCTSTR v) { c.SetValue(CUIValueParser::ReadDecimal(v, nullptr)); }},
    {L"isstretchfore", [](CProgressUI& c, LPCTSTR v) { c.SetStretchForeImage(IsTrue(v)); }},
};

void CProgressUI::SetAttribute(LPCTSTR pstrName, LPCTSTR pstrValue) {
  if (CAttributeTable<CProgressUI>::Apply(kAttributes, *this, pstrName, pstrValue)) return;
  CLabelUI::SetAttribute(pstrName, pstrValue);
}

void CProgressUI::DrawStateImages(HDC hDC) {
  // The stored values are clamped here at paint. A min and max of 5 and 5 become a max of 6, and a
  // value left outside the range by SetMinValue or SetMaxValue is pulled to the nearer end.
  if (m_nMin >= m_nMax) m_nMax = m_nMin + 1;
  if (m_nValue > m_nMax) m_nValue = m_nMax;
  if (m_nValue < m_nMin) m_nValue = m_nMin;

  // Relative to the control, as image descriptions place pictures.
  const int cx = m_rcItem.right - m_rcItem.left;
  const int cy = m_rcItem.bottom - m_rcItem.top;
  const int nSpan = GetSpan();
  RECT rc = {0, 0, cx, cy};
  if (m_bHorizontal) {
    // Example: a value of 30 in 0..100 on a control 200 pixels wide fills from 0 to 60.
    rc.right = (m_nValue - m_nMin) * cx / nSpan;
  } else {
    // Example: a value of 25 in 0..100 with height 12 gives a top of 12*75/100 = 9, so rows 9 to
    // 12 are filled.
    rc.top = cy * (m_nMax - m_nValue) / nSpan;
  }
  // Without a foreground image the clamping above still happens, but nothing is drawn.
  if (m_diFore.GetAttributeString().IsEmpty()) return;

  if (m_bStretchForeImage) {
    m_sForeImageModify.Format(L"dest='%d,%d,%d,%d'", rc.left, rc.top, rc.right, rc.bottom);
  } else {
    // With a source equal to the destination, the matching part of the image shows at its own
    // scale instead of the whole image being squeezed into the filled part.
    m_sForeImageModify.Format(L"dest='%d,%d,%d,%d' source='%d,%d,%d,%d'", rc.left, rc.top, rc.right, rc.bottom,
                              rc.left, rc.top, rc.right, rc.bottom);
  }
  DrawImageModified(hDC, m_diFore, m_sForeImageModify);
}

}  // namespace SkinUI
