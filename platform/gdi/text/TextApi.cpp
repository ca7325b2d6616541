// Fonts and single-line text output.
#include <algorithm>
#include <cwchar>

#include "platform/gdi/drawing/DeviceContext.h"
#include "platform/gdi/drawing/DrawScope.h"
#include "platform/gdi/objects/FontObject.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/drawing/PixelFill.h"
#include "platform/gdi/text/TextRenderer.h"

using namespace platform::gdi;

namespace {

// Text calls measure and draw with the DC's selected font, or with the stock GUI font when none is
// selected. That way a size measured here matches what ExtTextOutW draws.
FontObject& FontOf(DeviceContext& dc) {
  return dc.State().font ? *dc.State().font : *FontObject::StockGuiFont();
}

// A negative count means the text is null-terminated: c = -1 with "abc" gives 3.
size_t CountOf(LPCWSTR text, int c) { return c < 0 ? std::wcslen(text) : static_cast<size_t>(c); }

}  // namespace

HFONT CreateFontIndirectW(const LOGFONTW* lplf) {
  if (!lplf) return nullptr;
  // The new FontObject is not freed here, and its handle is the only reference handed back.
  return (new FontObject(*lplf))->Handle();
}

HFONT CreateFontW(int cHeight, int cWidth, int cEscapement, int cOrientation, int cWeight, DWORD bItalic,
                  DWORD bUnderline, DWORD bStrikeOut, DWORD iCharSet, DWORD iOutPrecision, DWORD iClipPrecision,
                  DWORD iQuality, DWORD iPitchAndFamily, LPCWSTR pszFaceName) {
  // Value-initialised, so every field not set below is zero, including the face name's terminator.
  LOGFONTW logFont{};
  logFont.lfHeight = cHeight;
  logFont.lfWidth = cWidth;
  logFont.lfEscapement = cEscapement;
  logFont.lfOrientation = cOrientation;
  logFont.lfWeight = cWeight;
  logFont.lfItalic = bItalic ? 1 : 0;
  logFont.lfUnderline = bUnderline ? 1 : 0;
  logFont.lfStrikeOut = bStrikeOut ? 1 : 0;
  logFont.lfCharSet = static_cast<BYTE>(iCharSet);
  logFont.lfOutPrecision = static_cast<BYTE>(iOutPrecision);
  logFont.lfClipPrecision = static_cast<BYTE>(iClipPrecision);
  logFont.lfQuality = static_cast<BYTE>(iQuality);
  logFont.lfPitchAndFamily = static_cast<BYTE>(iPitchAndFamily);
  // At most LF_FACESIZE - 1 characters are copied, so the last element keeps its zero and a long
  // name ends truncated but terminated. A null face leaves the name empty.
  if (pszFaceName) std::wcsncpy(logFont.lfFaceName, pszFaceName, LF_FACESIZE - 1);
  return CreateFontIndirectW(&logFont);
}

BOOL GetTextMetricsW(HDC hdc, LPTEXTMETRICW lptm) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc || !lptm) return FALSE;
  *lptm = FontOf(*dc).Metrics();
  return TRUE;
}

BOOL GetTextExtentPoint32W(HDC hdc, LPCWSTR lpString, int c, LPSIZE psizl) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  // A negative count is refused here, whereas TextOutW clamps it. A null string passes only with a
  // zero count, which gives width 0 without measuring.
  if (!dc || !psizl || c < 0 || (!lpString && c > 0)) return FALSE;
  FontObject& font = FontOf(*dc);
  psizl->cx = c == 0 ? 0 : font.Extent(lpString, static_cast<size_t>(c));
  psizl->cy = font.Metrics().tmHeight;
  return TRUE;
}

int GetTextFaceW(HDC hdc, int c, LPWSTR lpName) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc) return 0;
  const std::wstring& face = FontOf(*dc).Face();
  // A null buffer asks for the size needed, terminator included: the face "Arial" gives 6.
  if (!lpName) return static_cast<int>(face.size() + 1);
  if (c <= 0) return 0;
  // Room is kept for the terminator: c = 4 with "Arial" writes "Ari" and returns 3, a count
  // without the terminator.
  size_t count = std::min(face.size(), static_cast<size_t>(c - 1));
  std::wmemcpy(lpName, face.data(), count);
  lpName[count] = 0;
  return static_cast<int>(count);
}

BOOL TextOutW(HDC hdc, int x, int y, LPCWSTR lpString, int c) {
  // A negative count becomes 0, so nothing is drawn and the call returns TRUE once the DC can be
  // drawn on.
  return ExtTextOutW(hdc, x, y, 0, nullptr, lpString, c < 0 ? 0 : static_cast<UINT>(c), nullptr);
}

BOOL ExtTextOutW(HDC hdc, int x, int y, UINT options, const RECT* lprect, LPCWSTR lpString, UINT c,
                 const INT* lpDx) {
  DeviceContext* dc = DeviceContext::FromHandle(hdc);
  if (!dc || (!lpString && c > 0)) return FALSE;
  FontObject& font = FontOf(*dc);
  DrawScope scope(*dc, true);
  // The opaque rectangle is filled before the zero-count return, so ETO_OPAQUE with no text still
  // paints the background.
  if (!scope.Ready()) return FALSE;
  if ((options & ETO_OPAQUE) && lprect) FillLogicalRect(scope, *lprect, OpaquePixel(dc->State().bkColor));
  if (c == 0) return TRUE;
  TextRun run{lpString, CountOf(lpString, static_cast<int>(c)), x, y, dc->State().textColor};
  run.clip = (options & ETO_CLIPPED) ? lprect : nullptr;
  // The cell is filled only when ETO_OPAQUE has not already painted the rectangle. FillCell trims
  // the cell to run.clip.
  if (dc->State().bkMode == OPAQUE && !(options & ETO_OPAQUE))
    TextRenderer::FillCell(scope, font, run, dc->State().bkColor);
  TextRenderer::Draw(scope, font, run);
  return TRUE;
}
