// Text of the renderer: plain text through GDI (or GDI+ on layered windows and when
// the window asks for it) and markup text through the renderer's own layout.
#include "platform/gdi/objects/ScopedSelectObject.h"
#include "platform/gdiplus/GdiPlus.h"
#include "ui/core/render/IRenderResources.h"
#include "ui/core/render/CMarkupTextLayout.h"
#include "ui/core/render/CSkinRenderer.h"

namespace SkinUI {

namespace {

// Skin colours are 0xAARRGGBB while COLORREF is 0x00BBGGRR, so the bytes are reordered and alpha
// dropped: 0xFF102030 becomes RGB(0x10, 0x20, 0x30).
COLORREF ToColorRef(DWORD dwColor) {
  return RGB(static_cast<BYTE>(dwColor >> 16), static_cast<BYTE>(dwColor >> 8), static_cast<BYTE>(dwColor));
}

// Centre wins over far when a style has both; with neither the text sits near, matching DT_LEFT
// and DT_TOP being zero.
Gdiplus::StringAlignment Alignment(UINT uStyle, UINT uCenter, UINT uFar) {
  if ((uStyle & uCenter) != 0) return Gdiplus::StringAlignmentCenter;
  if ((uStyle & uFar) != 0) return Gdiplus::StringAlignmentFar;
  return Gdiplus::StringAlignmentNear;
}

void DrawGdiplusText(HDC hDC, IRenderResources* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor, int iFont,
                     UINT uStyle) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::Font font(hDC, pManager->GetFont(iFont));
  const Gdiplus::RectF rcLayout(static_cast<Gdiplus::REAL>(rc.left), static_cast<Gdiplus::REAL>(rc.top),
                                static_cast<Gdiplus::REAL>(rc.right - rc.left),
                                static_cast<Gdiplus::REAL>(rc.bottom - rc.top));
  // 254, not 255: the brush's alpha is forced below opaque, as text on layered
  // windows has always been drawn.
  Gdiplus::SolidBrush brush(Gdiplus::Color(254, static_cast<BYTE>(dwTextColor >> 16),
                                           static_cast<BYTE>(dwTextColor >> 8), static_cast<BYTE>(dwTextColor)));
  // The flags set below replace those the typographic format starts with, so clipping and wrapping
  // follow uStyle alone.
  Gdiplus::StringFormat format(Gdiplus::StringFormat::GenericTypographic());
  if ((uStyle & DT_END_ELLIPSIS) != 0) format.SetTrimming(Gdiplus::StringTrimmingEllipsisCharacter);
  INT nFlags = 0;
  if ((uStyle & DT_NOCLIP) != 0) nFlags |= Gdiplus::StringFormatFlagsNoClip;
  if ((uStyle & DT_SINGLELINE) != 0) nFlags |= Gdiplus::StringFormatFlagsNoWrap;
  format.SetFormatFlags(nFlags);
  format.SetAlignment(Alignment(uStyle, DT_CENTER, DT_RIGHT));
  format.SetLineAlignment(Alignment(uStyle, DT_VCENTER, DT_BOTTOM));

  // As with DrawTextW, DT_CALCRECT only measures and nothing is drawn. Each side of the measured
  // bounds is truncated and then grown by one pixel, so bounds of 52.7 by 15.2 give a 53 by 16
  // rectangle.
  if ((uStyle & DT_CALCRECT) != 0) {
    Gdiplus::RectF bounds;
    graphics.MeasureString(pstrText, -1, &font, rcLayout, &format, &bounds);
    rc.bottom = rc.top + static_cast<LONG>(bounds.Height) + 1;
    rc.right = rc.left + static_cast<LONG>(bounds.Width) + 1;
    return;
  }
  graphics.DrawString(pstrText, -1, &font, rcLayout, &format, &brush);
}

}  // namespace

void CSkinRenderer::DrawPlainText(HDC hDC, IRenderResources* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                                  int iFont, UINT uStyle) {
  // With no text or no resources nothing is drawn and rc is left as it was, even under
  // DT_CALCRECT.
  if (pstrText == nullptr || pManager == nullptr) return;
  if (pManager->IsLayered() || pManager->IsUseGdiplusText()) {
    DrawGdiplusText(hDC, pManager, rc, pstrText, dwTextColor, iFont, uStyle);
    return;
  }
  ::SetBkMode(hDC, TRANSPARENT);
  ::SetTextColor(hDC, ToColorRef(dwTextColor));
  // The window's font iFont is selected into hDC for DrawTextW. DT_NOPREFIX is always added, so an
  // ampersand in skin text is shown rather than turned into an underline.
  const platform::gdi::ScopedSelectObject font(hDC, pManager->GetFont(iFont));
  ::DrawTextW(hDC, pstrText, -1, &rc, uStyle | DT_NOPREFIX);
}

void CSkinRenderer::DrawMarkupText(HDC hDC, IRenderResources* pManager, RECT& rc, LPCTSTR pstrText, DWORD dwTextColor,
                                   RECT* prcLinks, CUIString* sLinks, int& nLinkRects, UINT uStyle) {
  // All markup parsing, drawing and link collection happen in the layout: the constructor only
  // takes the inputs and Run does the work.
  CMarkupTextLayout layout(hDC, pManager, rc, pstrText, dwTextColor, prcLinks, sLinks, nLinkRects, uStyle);
  layout.Run();
}

}  // namespace SkinUI
