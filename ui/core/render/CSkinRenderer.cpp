// Clipping, colour adjustment and the filled and stroked shapes of the renderer.
#include "ui/core/render/CSkinRenderer.h"

#include <algorithm>

#include "platform/gdi/objects/ScopedCompatibleDC.h"
#include "platform/gdi/objects/ScopedGdiObject.h"
#include "platform/gdi/objects/ScopedSelectObject.h"
#include "platform/gdiplus/GdiPlus.h"

namespace SkinUI {

// With 180, 100 and 100, AdjustColor returns a colour untouched; GetHSL hands these values out.
short CSkinRenderer::m_H = 180;
short CSkinRenderer::m_S = 100;
short CSkinRenderer::m_L = 100;

namespace {

typedef BOOL(WINAPI* GradientFillProc)(HDC, PTRIVERTEX, ULONG, PVOID, ULONG, ULONG);
typedef BOOL(WINAPI* AlphaBlendProc)(HDC, int, int, int, int, HDC, int, int, int, int, BLENDFUNCTION);

// The blending calls of "msimg32.dll", looked up once; the library is loaded by the
// first window manager and stays.
struct BlendExports {
  GradientFillProc gradientFill = nullptr;
  AlphaBlendProc alphaBlend = nullptr;

  // GetModuleHandleW never loads a module, so if msimg32 is not already in the process both
  // pointers stay null and the callers fall back or skip the blend.
  BlendExports() {
    HMODULE module = ::GetModuleHandleW(L"msimg32.dll");
    if (module == nullptr) return;
    gradientFill =
        reinterpret_cast<GradientFillProc>(reinterpret_cast<void*>(::GetProcAddress(module, "GradientFill")));
    alphaBlend = reinterpret_cast<AlphaBlendProc>(reinterpret_cast<void*>(::GetProcAddress(module, "AlphaBlend")));
  }
};

// Built on the first call only; C++ runs a local static's construction once, even when threads
// race to it.
const BlendExports& Exports() {
  static const BlendExports exports;
  return exports;
}

Gdiplus::Color ToGdiplus(DWORD dwColor) { return Gdiplus::Color(static_cast<Gdiplus::ARGB>(dwColor)); }

float Channel(DWORD dwColor, int shift) {
  const int value = static_cast<int>((dwColor >> shift) & 0xFF);
  return static_cast<float>(std::min(255, std::max(0, value))) / 255.0f;
}

// t is wrapped once into 0..1; the channel ramps from p up to q over the first sixth, holds q up
// to one half, ramps back down to p by two thirds, then stays at p.
float HueComponent(float p, float q, float t) {
  if (t < 0.0f) t += 1.0f;
  if (t > 1.0f) t -= 1.0f;
  if (6.0f * t < 1.0f) return p + (q - p) * 6.0f * t;
  if (2.0f * t < 1.0f) return q;
  if (3.0f * t < 2.0f) return p + (q - p) * 6.0f * (2.0f / 3.0f - t);
  return p;
}

// Rounded rather than cut off: a byte that went through RgbToHsl comes back as k/255
// give or take a float's error, and truncating that would darken it by one.
DWORD ToByte(float value) {
  // 1.0 gives 255.5, clamped to 255; 0.5 gives 128.0, truncated to 128.
  const float scaled = value * 255.0f + 0.5f;
  if (scaled <= 0.0f) return 0;
  if (scaled >= 255.0f) return 255;
  return static_cast<DWORD>(scaled);
}

// 2^k bands of solid colour from the second colour (measured from the bottom or right
// edge) to the first, for a platform without GradientFill.
void FillGradientBands(HDC hDC, const RECT& rc, DWORD dwFirst, DWORD dwSecond, bool bVertical, int nSteps) {
  // The band count is the largest power of two not above nSteps, from 2 to 64 bands: nSteps of 20
  // gives shift 4 and 16 bands.
  int nShift = 1;
  if (nSteps >= 64) {
    nShift = 6;
  } else if (nSteps >= 32) {
    nShift = 5;
  } else if (nSteps >= 16) {
    nShift = 4;
  } else if (nSteps >= 8) {
    nShift = 3;
  } else if (nSteps >= 4) {
    nShift = 2;
  }
  const int nBands = 1 << nShift;
  const int nSize = bVertical ? rc.bottom - rc.top : rc.right - rc.left;
  for (int i = 0; i < nBands; ++i) {
    auto mix = [&](int shift) {
      const int first = static_cast<int>((dwFirst >> shift) & 0xFF);
      const int second = static_cast<int>((dwSecond >> shift) & 0xFF);
      // Band 0 is pure second colour and the last band still keeps one share of it: with four
      // bands, first 0 and second 255, the bands get 255, 191, 127 and 63.
      return static_cast<BYTE>((second * (nBands - i) + first * i) >> nShift);
    };
    // Edges count from the far edge: a size of 10 in four bands gives 0, 2, 5, 7 and 10; a band
    // that comes out empty is skipped.
    const int nFrom = nSize * i >> nShift;
    const int nTo = nSize * (i + 1) >> nShift;
    if (nTo <= nFrom) continue;
    RECT rcBand = rc;
    if (bVertical) {
      rcBand.bottom = rc.bottom - nFrom;
      rcBand.top = rc.bottom - nTo;
    } else {
      rcBand.right = rc.right - nFrom;
      rcBand.left = rc.right - nTo;
    }
    const platform::gdi::ScopedGdiObject<HBRUSH> brush(::CreateSolidBrush(RGB(mix(16), mix(8), mix(0))));
    ::FillRect(hDC, &rcBand, brush.Get());
  }
}

void FillGradient(HDC hDC, const RECT& rc, DWORD dwFirst, DWORD dwSecond, bool bVertical, int nSteps) {
  GradientFillProc gradientFill = Exports().gradientFill;
  if (gradientFill == nullptr) {
    FillGradientBands(hDC, rc, dwFirst, dwSecond, bVertical, nSteps);
    return;
  }
  // GetBValue reads bits 16 to 23, which hold red in AARRGGBB, so the swapped macros fill
  // TRIVERTEX's red, green and blue fields; shifting by 8 turns 0xFF into 0xFF00.
  TRIVERTEX triv[2] = {
      {rc.left, rc.top, static_cast<COLOR16>(GetBValue(dwFirst) << 8), static_cast<COLOR16>(GetGValue(dwFirst) << 8),
       static_cast<COLOR16>(GetRValue(dwFirst) << 8), 0xFF00},
      {rc.right, rc.bottom, static_cast<COLOR16>(GetBValue(dwSecond) << 8),
       static_cast<COLOR16>(GetGValue(dwSecond) << 8), static_cast<COLOR16>(GetRValue(dwSecond) << 8), 0xFF00}};
  GRADIENT_RECT grc = {0, 1};
  gradientFill(hDC, triv, 2, &grc, 1, bVertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

}  // namespace

// --- Clipping ---

void CSkinRenderer::SetClip(HDC hDC, const RECT& rc, CSkinClip& clip) {
  RECT rcClip = {0, 0, 0, 0};
  ::GetClipBox(hDC, &rcClip);
  // Only the outer clip's bounding box is saved, so an outer clip that is not a rectangle comes
  // back as its box.
  clip.hOldRgn.Reset(::CreateRectRgnIndirect(&rcClip));
  // The guard keeps the clip actually in force, so that UseOldClipEnd never widens
  // it beyond the outer clip.
  RECT rcInForce = {0, 0, 0, 0};
  ::IntersectRect(&rcInForce, &rc, &rcClip);
  // If rc misses the box, rcInForce is empty and nothing can be drawn while the guard lives.
  clip.hRgn.Reset(::CreateRectRgnIndirect(&rcInForce));
  ::ExtSelectClipRgn(hDC, clip.hRgn.Get(), RGN_AND);
  // Setting hDC marks the guard as filled; only then does the destructor restore anything.
  clip.hDC = hDC;
  clip.rcItem = rc;
}

void CSkinRenderer::SetRoundClip(HDC hDC, const RECT& rc, const RECT& rcItem, int cx, int cy, CSkinClip& clip) {
  RECT rcClip = {0, 0, 0, 0};
  ::GetClipBox(hDC, &rcClip);
  clip.hOldRgn.Reset(::CreateRectRgnIndirect(&rcClip));
  RECT rcInForce = {0, 0, 0, 0};
  ::IntersectRect(&rcInForce, &rc, &rcClip);
  clip.hRgn.Reset(::CreateRectRgnIndirect(&rcInForce));
  // CreateRoundRectRgn leaves out the right and bottom edges, hence the +1 on each, so rcItem's
  // last pixels are covered.
  const platform::gdi::ScopedGdiObject<HRGN> rgnItem(
      ::CreateRoundRectRgn(rcItem.left, rcItem.top, rcItem.right + 1, rcItem.bottom + 1, cx * 2, cy * 2));
  ::CombineRgn(clip.hRgn.Get(), clip.hRgn.Get(), rgnItem.Get(), RGN_AND);
  ::ExtSelectClipRgn(hDC, clip.hRgn.Get(), RGN_AND);
  clip.hDC = hDC;
  clip.rcItem = rc;
}

// SelectClipRgn replaces the clip rather than intersecting it, so this widens to the saved box;
// End reselects hRgn, which lies within that box.
void CSkinRenderer::UseOldClipBegin(HDC hDC, CSkinClip& clip) { ::SelectClipRgn(hDC, clip.hOldRgn.Get()); }

void CSkinRenderer::UseOldClipEnd(HDC hDC, CSkinClip& clip) { ::SelectClipRgn(hDC, clip.hRgn.Get()); }

// --- Colours ---

void CSkinRenderer::GetHSL(short* H, short* S, short* L) {
  if (H != nullptr) *H = m_H;
  if (S != nullptr) *S = m_S;
  if (L != nullptr) *L = m_L;
}

DWORD CSkinRenderer::AdjustColor(DWORD dwColor, short H, short S, short L) {
  // The early return also spares the colour a float round trip through HSL.
  if (H == 180 && S == 100 && L == 100) return dwColor;
  float fH = 0.0f;
  float fS = 0.0f;
  float fL = 0.0f;
  RgbToHsl(dwColor, &fH, &fS, &fL);
  // An H of 200 turns the hue 20 degrees forward. Only sums at or below zero are wrapped; for H up
  // to 360, a sum past 360 is brought back by HueComponent's wrap of t.
  fH += static_cast<float>(H - 180);
  if (fH <= 0.0f) fH += 360.0f;
  // Both scale by percent, 50 halving the value; above 100 a value can pass 1, and ToByte then
  // clamps each channel to 255.
  fS *= static_cast<float>(S) / 100.0f;
  fL *= static_cast<float>(L) / 100.0f;
  HslToRgb(&dwColor, fH, fS, fL);
  return dwColor;
}

void CSkinRenderer::RgbToHsl(DWORD dwColor, float* H, float* S, float* L) {
  const float R = Channel(dwColor, 0);
  const float G = Channel(dwColor, 8);
  const float B = Channel(dwColor, 16);
  const float mn = std::min(R, std::min(G, B));
  const float mx = std::max(R, std::max(G, B));
  const float l = (mn + mx) / 2.0f;
  float h = 0.0f;
  float s = 0.0f;
  if (mn != mx) {
    float f = 0.0f;
    float i = 0.0f;
    // The smallest channel picks the sector: pure red takes the green branch, 5 - (-1) = 6,
    // wrapped to 0 degrees; pure green gives 3 - 1 = 2, or 120 degrees.
    if (R == mn) {
      f = G - B;
      i = 3.0f;
    } else if (G == mn) {
      f = B - R;
      i = 5.0f;
    } else {
      f = R - G;
      i = 1.0f;
    }
    h = i - f / (mx - mn);
    if (h >= 6.0f) h -= 6.0f;
    h *= 60.0f;
    s = 2.0f * l <= 1.0f ? (mx - mn) / (mx + mn) : (mx - mn) / (2.0f - mx - mn);
  }
  if (H != nullptr) *H = h;
  if (S != nullptr) *S = s;
  if (L != nullptr) *L = l;
}

void CSkinRenderer::HslToRgb(DWORD* dwColor, float H, float S, float L) {
  if (dwColor == nullptr) return;
  const float q = 2.0f * L < 1.0f ? L * (1.0f + S) : L + S - L * S;
  const float p = 2.0f * L - q;
  const float h = H / 360.0f;
  // The h + 1/3 component is red and goes to the lowest byte, the order RgbToHsl reads; the top
  // byte of *dwColor is kept, so alpha survives.
  const DWORD low = ToByte(HueComponent(p, q, h + 1.0f / 3.0f));
  const DWORD middle = ToByte(HueComponent(p, q, h));
  const DWORD high = ToByte(HueComponent(p, q, h - 1.0f / 3.0f));
  *dwColor = (*dwColor & 0xFF000000) | (high << 16) | (middle << 8) | low;
}

// --- Shapes ---

void CSkinRenderer::DrawColor(HDC hDC, const RECT& rc, DWORD dwColor) {
  if ((dwColor & 0xFF000000) == 0) return;
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::SolidBrush brush(ToGdiplus(dwColor));
  graphics.FillRectangle(&brush, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                         static_cast<INT>(rc.right - rc.left), static_cast<INT>(rc.bottom - rc.top));
}

void CSkinRenderer::DrawGradient(HDC hDC, const RECT& rc, DWORD dwFirst, DWORD dwSecond, bool bVertical, int nSteps) {
  // One alpha for the whole gradient, the mean of the two: 0xFF and 0x80 give (255 + 128) / 2 =
  // 191.
  const int nAlpha = (static_cast<int>(dwFirst >> 24) + static_cast<int>(dwSecond >> 24)) / 2;
  if (nAlpha == 0) return;
  if (nAlpha == 255) {
    FillGradient(hDC, rc, dwFirst, dwSecond, bVertical, nSteps);
    return;
  }
  const int cx = rc.right - rc.left;
  const int cy = rc.bottom - rc.top;
  if (cx <= 0 || cy <= 0) return;
  // A translucent gradient is filled into an offscreen bitmap at 0, 0, then blended onto rc with
  // nAlpha as the constant alpha.
  const platform::gdi::ScopedCompatibleDC paintDC(hDC);
  const platform::gdi::ScopedGdiObject<HBITMAP> paintBitmap(::CreateCompatibleBitmap(hDC, cx, cy));
  const platform::gdi::ScopedSelectObject selection(paintDC.Get(), paintBitmap.Get());
  const RECT rcPaint = {0, 0, cx, cy};
  FillGradient(paintDC.Get(), rcPaint, dwFirst, dwSecond, bVertical, nSteps);
  AlphaBlendProc alphaBlend = Exports().alphaBlend;
  // Without AlphaBlend the offscreen fill is dropped and the target stays as it was.
  if (alphaBlend == nullptr) return;
  BLENDFUNCTION bf = {AC_SRC_OVER, 0, static_cast<BYTE>(nAlpha), AC_SRC_ALPHA};
  alphaBlend(hDC, rc.left, rc.top, cx, cy, paintDC.Get(), 0, 0, cx, cy, bf);
}

void CSkinRenderer::DrawLine(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor, int nStyle) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::Pen pen(ToGdiplus(dwPenColor), static_cast<Gdiplus::REAL>(nSize));
  pen.SetDashStyle(static_cast<Gdiplus::DashStyle>(nStyle));
  graphics.DrawLine(&pen, static_cast<INT>(rc.left), static_cast<INT>(rc.top), static_cast<INT>(rc.right),
                    static_cast<INT>(rc.bottom));
}

void CSkinRenderer::DrawRect(HDC hDC, const RECT& rc, int nSize, DWORD dwPenColor) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::Pen pen(ToGdiplus(dwPenColor), static_cast<Gdiplus::REAL>(nSize));
  pen.SetAlignment(Gdiplus::PenAlignmentInset);
  // The inset pen keeps the stroke inside; one pixel less on each extent puts the right and bottom
  // strokes on rc.right - 1 and rc.bottom - 1.
  graphics.DrawRectangle(&pen, static_cast<INT>(rc.left), static_cast<INT>(rc.top),
                         static_cast<INT>(rc.right - rc.left - 1), static_cast<INT>(rc.bottom - rc.top - 1));
}

void CSkinRenderer::DrawRoundRect(HDC hDC, const RECT& rc, int nSize, int cx, int cy, DWORD dwPenColor) {
  Gdiplus::Graphics graphics(hDC);
  Gdiplus::Pen pen(ToGdiplus(dwPenColor), static_cast<Gdiplus::REAL>(nSize));
  pen.SetAlignment(Gdiplus::PenAlignmentInset);
  const INT l = rc.left;
  const INT t = rc.top;
  const INT r = rc.right;
  const INT b = rc.bottom;
  const INT rx = cx * 2;
  const INT ry = cy * 2;
  Gdiplus::GraphicsPath path;
  path.AddLine(l, b - cy, l, t + cy);
  path.AddArc(l, t, rx, ry, 180.0f, 90.0f);
  path.AddLine(l + cx, t, r - cx, t);
  // The right and bottom arcs end at r - 1 and b - 1: for r of 100 and cx of 5, this arc's box
  // spans x from 89 to 99.
  path.AddArc(r - rx - 1, t, rx, ry, 270.0f, 90.0f);
  path.AddLine(r - 1, t + cy, r - 1, b - cy);
  path.AddArc(r - rx - 1, b - ry - 1, rx, ry, 0.0f, 90.0f);
  path.AddLine(r - cx, b - 1, l + cx, b - 1);
  path.AddArc(l, b - ry - 1, rx, ry, 90.0f, 90.0f);
  graphics.DrawPath(&pen, &path);
}

}  // namespace SkinUI
