/*
 * Implements the one-text row. Events go to the shared row state first. Its size comes from the
 * owner's font and padding plus the measured text. Painting draws the state background and then
 * the text. The text's width is cached together with the text's hash and length, the font handle,
 * style, markup flag and height, and it is measured again only when one of these differs.
 */
#include "ui/controls/lists/CListLabelElementUI.h"

#include <cwchar>

#include "ui/controls/lists/ListItemInfo.h"
#include "ui/core/manager/CWindowManagerUI.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/render/UIFontRecord.h"

namespace SkinUI {

CListLabelElementUI::CListLabelElementUI() = default;

CListLabelElementUI::~CListLabelElementUI() = default;

LPCTSTR CListLabelElementUI::GetClassName() const { return L"ListLabelElementUI"; }

LPVOID CListLabelElementUI::GetInterface(LPCTSTR pstrName) {
  if (pstrName != nullptr && wcscmp(pstrName, kInterfaceName) == 0) {
    return static_cast<CListLabelElementUI*>(this);
  }
  return CListElementUI::GetInterface(pstrName);
}

void CListLabelElementUI::HandleEvent(UIEventRecord& event) {
  // When the row's mouse is off, mouse events are handed to PassToOwner instead of selecting or
  // hovering this row.
  if (!IsMouseEnabled() && IsMouseEvent(event)) {
    PassToOwner(event);
    return;
  }
  if (m_state.HandleMouse(*this, *this, event)) return;
  CListElementUI::HandleEvent(event);
}

SIZE CListLabelElementUI::MeasureSize(SIZE) {
  const ListItemInfo* pInfo = m_state.GetInfo();
  if (pInfo == nullptr) return SIZE{0, 0};
  SIZE sz = m_cxyFixed;
  if (sz.cy == 0) {
    const int cyFont = m_pManager != nullptr ? m_pManager->GetFontInfo(pInfo->nFont)->tm.tmHeight : 0;
    // For example, a font 16 high with a top and bottom padding of 2 gives a row height of 16 + 8
    // + 2 + 2 = 28.
    sz.cy = cyFont + 8 + pInfo->rcTextPadding.top + pInfo->rcTextPadding.bottom;
  }
  // A fixed width is kept as it is, and without a manager the width stays as fixed, 0 when none is
  // set.
  if (sz.cx != 0 || m_pManager == nullptr) return sz;

  // Alignment bits are cleared so that the measured rectangle starts at the left edge.
  const UINT uStyle = (pInfo->uTextStyle & ~(DT_CENTER | DT_RIGHT)) | DT_CALCRECT | DT_SINGLELINE;
  sz.cx = TextWidth(pInfo->bShowHtml, pInfo->nFont, uStyle, sz.cy) + pInfo->rcTextPadding.left +
          pInfo->rcTextPadding.right;
  return sz;
}

int CListLabelElementUI::TextWidth(bool html, int font, UINT style, int height) {
  // FNV-1a over the characters: with the length it tells a changed text.
  uint64_t hash = 1469598103934665603ull;
  const int length = m_sText.GetLength();
  for (LPCTSTR p = m_sText.GetData(); *p != L'\0'; ++p) hash = (hash ^ static_cast<uint32_t>(*p)) * 1099511628211ull;
  const UIFontRecord* record = m_pManager->GetFontInfo(font);
  const HFONT hFont = record != nullptr ? record->hFont : nullptr;
  const MeasuredText& last = m_measured;
  if (last.hash == hash && last.length == length && last.font == hFont &&
      last.style == style && last.html == html && last.height == height) {
    return last.width;
  }
  // The width of 9999 leaves one line room for its full length. The style arrives with DT_CALCRECT
  // from MeasureSize, and the width is read back from rcText, with colour 0.
  RECT rcText = {0, 0, 9999, height};
  if (html) {
    int nLinks = 0;
    CSkinRenderer::DrawMarkupText(m_pManager->GetPaintDC(), m_pManager, rcText, m_sText, 0, nullptr, nullptr, nLinks,
                                  style);
  } else {
    CSkinRenderer::DrawPlainText(m_pManager->GetPaintDC(), m_pManager, rcText, m_sText, 0, font, style);
  }
  m_measured = MeasuredText{hash, length, hFont, style, html, height, rcText.right - rcText.left};
  return m_measured.width;
}

void CListLabelElementUI::Paint(HDC hDC, const RECT& rcPaint) {
  // The overlap is kept in m_rcPaint, the area the background colour fills. A row outside the
  // update draws nothing.
  if (!::IntersectRect(&m_rcPaint, &rcPaint, &m_rcItem)) return;
  DrawItemBackground(hDC, m_rcItem);
  DrawItemText(hDC, m_rcItem);
}

void CListLabelElementUI::DrawItemBackground(HDC hDC, const RECT& rcItem) {
  ListItemInfo* pInfo = m_state.GetInfo();
  if (pInfo == nullptr) return;
  const DWORD dwColor = m_state.GetBkColor(*pInfo, IsEnabled());
  // Colour 0 means no fill, for example on the rows that alternate backgrounds leave bare.
  if (dwColor != 0) CSkinRenderer::DrawColor(hDC, m_rcPaint, AdjustColor(dwColor));
  // The bottom line is drawn only when neither a state picture nor the background picture was
  // drawn.
  if (m_state.DrawStateImage(*this, hDC, *pInfo, IsEnabled())) return;
  if (DrawImage(hDC, pInfo->diBk)) return;
  if (pInfo->dwLineColor != 0) CListItemState::DrawBottomLine(hDC, rcItem, pInfo->dwLineColor);
}

void CListLabelElementUI::DrawItemText(HDC hDC, const RECT& rcItem) {
  m_state.DrawItemText(*this, hDC, rcItem);
}

}  // namespace SkinUI
