/*
 * Draws a soft shadow for a host window in a separate layered, click-through popup that the host
 * owns. Create enters the object in a process-wide map keyed by the host window, makes the popup
 * and subclasses the host with HostWindowProc, saving the original procedure; Detach undoes these
 * steps and destroys the popup. The setters check and store the shape (size, sharpness, darkness,
 * colour, offset, or an image with corners) and redraw at once while the popup is visible.
 * MakeShadowOfRegion turns the host's window region into row spans and paints premultiplied ARGB
 * pixels: a distance-faded kernel along the outline's ends, a solid inside, and a cleared hole
 * under the host.
 */
#include "ui/core/manager/CShadowUI.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "platform/gdi/objects/ScopedGdiObject.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace SkinUI {
namespace {

const wchar_t kShadowClassName[] = L"VelmoShadowWnd";

// Allocated once and never freed, so the lock still exists for calls made while static objects are
// being destroyed at exit.
std::mutex& RegistrationLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}

// One row of an outline: the columns from left up to right (exclusive). A row
// without any pixel has left above right.
struct Span {
  int left;
  int right;
  // Both the Span{width, 0} of a host row without pixels and a span eroded past its own width
  // count as empty.
  bool IsEmpty() const { return left >= right; }
};

// Writes into a bottom-up bitmap by rows counted from the top, ignoring whatever
// falls outside it.
class ShadowBitmap {
 public:
  ShadowBitmap(uint32_t* bits, int width, int height) : bits_(bits), width_(width), height_(height) {}

  // Rows are stored bottom-up: with height 100, row 0 is the last stored line, at offset 99 *
  // width.
  uint32_t* Row(int row) const { return bits_ + static_cast<size_t>(height_ - 1 - row) * width_; }

  // Clips the row and the column range; a range that is inverted after clipping writes nothing.
  void Fill(int row, int from, int to, uint32_t value) const {
    if (row < 0 || row >= height_) return;
    from = std::max(from, 0);
    to = std::min(to, width_);
    uint32_t* line = Row(row);
    for (int col = from; col < to; ++col) line[col] = value;
  }

  // Keeps the larger of each pixel and the kernel cell over it, centred on (col, row).
  void Stamp(int col, int row, const std::vector<uint32_t>& kernel, int radius) const {
    const int side = 2 * radius + 1;
    for (int k = 0; k < side; ++k) {
      const int y = row - radius + k;
      if (y < 0 || y >= height_) continue;
      uint32_t* line = Row(y);
      const uint32_t* cells = kernel.data() + static_cast<size_t>(k) * side;
      for (int l = 0; l < side; ++l) {
        const int x = col - radius + l;
        if (x < 0 || x >= width_) continue;
        // Taking the maximum lets overlapping stamps along an edge merge without darkening where
        // they overlap.
        if (line[x] < cells[l]) line[x] = cells[l];
      }
    }
  }

 private:
  uint32_t* bits_;
  int width_;
  int height_;
};

// Scans each host row with PtInRegion from the left and then from the right, so a span runs from a
// row's outermost pixel to its other outermost pixel and any gap between them counts as inside.
std::vector<Span> HostSpans(HRGN hRegion, int width, int height) {
  std::vector<Span> spans(static_cast<size_t>(height), Span{width, 0});
  for (int y = 0; y < height; ++y) {
    int left = 0;
    while (left < width && !::PtInRegion(hRegion, left, y)) ++left;
    if (left == width) continue;
    int right = width - 1;
    while (right > left && !::PtInRegion(hRegion, right, y)) --right;
    spans[static_cast<size_t>(y)] = Span{left, right + 1};
  }
  return spans;
}

// One round of erosion: each row keeps only what it shares with both neighbours,
// less one pixel at each end. The first and last entries are borders and stay.
std::vector<Span> Erode(const std::vector<Span>& spans) {
  std::vector<Span> result = spans;
  for (size_t i = 1; i + 1 < spans.size(); ++i) {
    // Example: neighbouring lefts 3, 2 and 4 give a new left of 5, and rights 40, 42 and 41 give a
    // new right of 39.
    result[i].left = std::max({spans[i - 1].left, spans[i].left, spans[i + 1].left}) + 1;
    result[i].right = std::min({spans[i - 1].right, spans[i].right, spans[i + 1].right}) - 1;
  }
  return result;
}

}  // namespace

// Set by the first successful class registration; after that RegisterShadowClass returns false
// without registering again.
bool CShadowUI::s_bHasInit = false;

// Nothing is drawn until ShowShadow(true) comes before Create, because Create returns early while
// the shadow is off.
CShadowUI::CShadowUI()
    : m_pManager(nullptr),
      m_hWnd(nullptr),
      m_OriParentProc(nullptr),
      m_Status(0),
      m_bIsImageMode(false),
      m_bIsShowShadow(false),
      m_nDarkness(150),
      m_nSharpness(5),
      m_nSize(0),
      m_nxOffset(0),
      m_nyOffset(0),
      m_WndSize(0),
      m_bUpdate(false),
      m_Color(0),
      m_rcShadowCorner{0, 0, 0, 0},
      m_hHost(nullptr) {}

CShadowUI::~CShadowUI() { Detach(); }

// A second call, or a call on an object that was never created, returns at once because m_hHost is
// null.
void CShadowUI::Detach() {
  if (m_hHost == nullptr) return;
  {
    std::lock_guard<std::mutex> lock(GetShadowMapLock());
    std::map<HWND, CShadowUI*>& map = GetShadowMap();
    auto it = map.find(m_hHost);
    // Erased already when the host is gone (WM_NCDESTROY).
    if (it == map.end() || it->second != this) return;
    map.erase(it);
  }
  // The saved procedure is put back only while HostWindowProc is still installed: writing it over
  // a later subclass would cut that subclass out of the chain.
  if (::IsWindow(m_hHost) &&
      ::GetWindowLongPtrW(m_hHost, GWLP_WNDPROC) == reinterpret_cast<LONG_PTR>(&CShadowUI::HostWindowProc)) {
    ::SetWindowLongPtrW(m_hHost, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_OriParentProc));
  }
  // The host, as the popup's owner, may already have destroyed it.
  if (m_hWnd != nullptr && ::IsWindow(m_hWnd)) ::DestroyWindow(m_hWnd);
  m_hWnd = nullptr;
  m_hHost = nullptr;
}

// The lock keeps two threads from both registering.
bool CShadowUI::RegisterShadowClass(HINSTANCE hInstance) {
  std::lock_guard<std::mutex> lock(RegistrationLock());
  if (s_bHasInit) return false;
  WNDCLASSEXW wcex = {};
  wcex.cbSize = sizeof(wcex);
  wcex.style = CS_HREDRAW | CS_VREDRAW;
  wcex.lpfnWndProc = ::DefWindowProcW;
  wcex.hInstance = hInstance;
  wcex.hCursor = ::LoadCursorW(nullptr, IDC_ARROW);
  wcex.hbrBackground = reinterpret_cast<HBRUSH>(static_cast<INT_PTR>(COLOR_WINDOW + 1));
  wcex.lpszClassName = kShadowClassName;
  if (::RegisterClassExW(&wcex) == 0) return false;
  s_bHasInit = true;
  return true;
}

// Like the registration lock, allocated and never freed; Create and Detach reach it only under
// GetShadowMapLock.
std::map<HWND, CShadowUI*>& CShadowUI::GetShadowMap() {
  static std::map<HWND, CShadowUI*>* map = new std::map<HWND, CShadowUI*>();
  return *map;
}

std::mutex& CShadowUI::GetShadowMapLock() {
  static std::mutex* lock = new std::mutex();
  return *lock;
}

// Does nothing while the shadow is off, when the manager is null or its paint window is gone, or
// when the host already has a shadow.
void CShadowUI::Create(CWindowManagerUI* pManager) {
  if (!m_bIsShowShadow || pManager == nullptr) return;
  HWND hParent = pManager->GetPaintWindow();
  if (!::IsWindow(hParent)) return;
  {
    // A second creation would subclass the host with its own procedure as the
    // saved one, and every host message would then recurse without end.
    std::lock_guard<std::mutex> lock(GetShadowMapLock());
    std::map<HWND, CShadowUI*>& map = GetShadowMap();
    // The check and the insertion happen under the same lock, so of two Create calls for one host
    // only the first goes on.
    if (map.find(hParent) != map.end()) return;
    map[hParent] = this;
  }
  m_pManager = pManager;
  m_hHost = hParent;

  const LONG lParentStyle = ::GetWindowLongW(hParent, GWL_STYLE);
  // Layered plus transparent lets mouse input pass through the popup; the host becomes its owner,
  // and the host's caption bits are copied.
  m_hWnd = ::CreateWindowExW(WS_EX_LAYERED | WS_EX_TRANSPARENT, kShadowClassName, nullptr,
                             WS_POPUP | WS_BORDER | WS_SYSMENU | (lParentStyle & WS_CAPTION), CW_USEDEFAULT, 0, 0, 0,
                             hParent, nullptr, CWindowManagerUI::GetInstance(), nullptr);

  // The status follows the host: a hidden host gives enabled only, a maximized or minimized one
  // adds parent-visible but leaves the popup hidden, and any other host has the popup shown
  // without activation and drawn at once.
  if ((lParentStyle & WS_VISIBLE) == 0) {
    m_Status = SS_ENABLED;
  } else if ((lParentStyle & (WS_MAXIMIZE | WS_MINIMIZE)) != 0) {
    m_Status = SS_ENABLED | SS_PARENTVISIBLE;
  } else {
    m_Status = SS_ENABLED | SS_VISABLE | SS_PARENTVISIBLE;
    ::ShowWindow(m_hWnd, SW_SHOWNA);
    Update(hParent);
  }

  // The original procedure is saved before it is replaced; Detach writes it back.
  m_OriParentProc = reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hParent, GWLP_WNDPROC));
  ::SetWindowLongPtrW(hParent, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CShadowUI::HostWindowProc));
}

void CShadowUI::ShowShadow(bool bShow) { m_bIsShowShadow = bShow; }

bool CShadowUI::IsShowShadow() const { return m_bIsShowShadow; }

namespace {

bool InRange(int value, int low, int high) { return value >= low && value <= high; }

}  // namespace

// For an owned popup GetParent returns the owner, so the shadow is redrawn against the host.
void CShadowUI::RedrawIfShown() {
  if (m_hWnd != nullptr && (m_Status & SS_VISABLE) != 0) Update(::GetParent(m_hWnd));
}

// Size and offsets are kept in signed chars and sharpness in an unsigned char, and the range
// checks keep them within those types; a rejected value leaves the old one in place.
bool CShadowUI::SetSize(int nSize) {
  if (!InRange(nSize, -20, 20)) return false;
  m_nSize = static_cast<signed char>(nSize);
  RedrawIfShown();
  return true;
}

bool CShadowUI::SetSharpness(unsigned int nSharpness) {
  if (nSharpness > 20) return false;
  m_nSharpness = static_cast<unsigned char>(nSharpness);
  RedrawIfShown();
  return true;
}

bool CShadowUI::SetDarkness(unsigned int nDarkness) {
  if (nDarkness > 255) return false;
  m_nDarkness = static_cast<unsigned char>(nDarkness);
  RedrawIfShown();
  return true;
}

bool CShadowUI::SetPosition(int nXOffset, int nYOffset) {
  if (!InRange(nXOffset, -20, 20) || !InRange(nYOffset, -20, 20)) return false;
  m_nxOffset = static_cast<signed char>(nXOffset);
  m_nyOffset = static_cast<signed char>(nYOffset);
  RedrawIfShown();
  return true;
}

bool CShadowUI::SetColor(COLORREF color) {
  m_Color = color;
  RedrawIfShown();
  return true;
}

// Switches to image mode, and CopyShadow then copies the image and corners instead of the drawn
// parameters.
bool CShadowUI::SetImage(LPCTSTR pszImage) {
  if (pszImage == nullptr) return false;
  m_bIsImageMode = true;
  m_sShadowImage = pszImage;
  RedrawIfShown();
  return true;
}

bool CShadowUI::SetShadowCorner(RECT rcCorner) {
  if (rcCorner.left < 0 || rcCorner.top < 0 || rcCorner.right < 0 || rcCorner.bottom < 0) return false;
  m_rcShadowCorner = rcCorner;
  RedrawIfShown();
  return true;
}

// The values passed the setters' own checks here, so the target's setters accept them and redraw
// the target if it is shown; the target still needs its own Create.
bool CShadowUI::CopyShadow(CShadowUI* pShadow) {
  if (pShadow == nullptr) return false;
  if (m_bIsImageMode) {
    pShadow->SetImage(m_sShadowImage);
    pShadow->SetShadowCorner(m_rcShadowCorner);
  } else {
    pShadow->SetSize(m_nSize);
    pShadow->SetSharpness(m_nSharpness);
    pShadow->SetDarkness(m_nDarkness);
    pShadow->SetColor(m_Color);
    pShadow->SetPosition(m_nxOffset, m_nyOffset);
  }
  pShadow->ShowShadow(m_bIsShowShadow);
  return true;
}

void CShadowUI::MakeShadow(uint32_t* pShadBits, HWND hParent, RECT* rcParent) {
  if (rcParent == nullptr) return;
  // A host without a window region keeps the empty region: no shadow at all.
  const platform::gdi::ScopedGdiObject<HRGN> region(::CreateRectRgn(0, 0, 0, 0));
  ::GetWindowRgn(hParent, region.Get());
  MakeShadowOfRegion(pShadBits, region.Get(), *rcParent);
}

void CShadowUI::MakeShadowOfRegion(uint32_t* pShadBits, HRGN hRegion, const RECT& rcParent) const {
  const int W = rcParent.right - rcParent.left;
  const int H = rcParent.bottom - rcParent.top;
  const int S = m_nSize;
  const int P = m_nSharpness;
  const int X = m_nxOffset;
  const int Y = m_nyOffset;
  // The bitmap extends S pixels past the host on each side: a 300 by 200 host with size 10 gives
  // 320 by 220, and a negative size shrinks it.
  const int SW = W + 2 * S;
  const int SH = H + 2 * S;
  // A size of -20 on a host 30 pixels wide gives SW = -10, so nothing is drawn.
  if (pShadBits == nullptr || W <= 0 || H <= 0 || SW <= 0 || SH <= 0) return;
  const ShadowBitmap bitmap(pShadBits, SW, SH);

  const std::vector<Span> host = HostSpans(hRegion, W, H);

  // Row r of the bitmap (or of the host, when the shadow is smaller) at index r + 1,
  // with an empty border row at each end.
  const int nRows = std::max(H, SH);
  // With the defaults, size 0 and sharpness 5, the outline below is eroded five times; once the
  // size reaches the sharpness, no erosion happens.
  std::vector<Span> spans(static_cast<size_t>(nRows) + 2, Span{W, 0});
  for (int r = 0; r < nRows; ++r) {
    // With S = 10, bitmap row 10 holds host row 0, with its columns shifted right by 10.
    const int h = r - S;
    if (h < 0 || h >= H) continue;
    spans[static_cast<size_t>(r) + 1] = Span{host[static_cast<size_t>(h)].left + S, host[static_cast<size_t>(h)].right + S};
  }
  // A sharp edge inside a small shadow: shrink the outline so that the fading ring
  // stamped around it still ends within the size.
  for (int round = 0; round < P - S; ++round) spans = Erode(spans);
  // Row r reads entry r + 1, so rows r - 1 and r + 1 can be read for every bitmap row, including
  // the rows at its ends.
  auto SpanOf = [&spans](int row) { return spans[static_cast<size_t>(row) + 1]; };

  // The kernel radius is the larger of sharpness and size, and c0 is the radius of the fully dark
  // core. With size 10, sharpness 5 and darkness 150: K = 10, c0 = 5, a cell at distance 8 gets (1
  // - 3/6) * 150 = 75, and cells beyond 10 stay 0.
  const int K = std::max(P, S);
  const int c0 = S > P ? S - P : 0;
  const int side = 2 * K + 1;
  std::vector<uint32_t> kernel(static_cast<size_t>(side) * side, 0);
  for (int i = 0; i < side; ++i) {
    for (int j = 0; j < side; ++j) {
      const double d = std::sqrt(static_cast<double>((i - K) * (i - K) + (j - K) * (j - K)));
      if (d > K) continue;
      const uint32_t alpha = d < c0 ? m_nDarkness : static_cast<uint32_t>((1 - (d - c0) / (P + 1)) * m_nDarkness);
      // Each cell holds its alpha in the top byte and the colour premultiplied by that alpha below
      // it, as per-pixel-alpha layered windows require.
      kernel[static_cast<size_t>(i) * side + j] = alpha << 24 | PreMultiply(m_Color, static_cast<unsigned char>(alpha));
    }
  }

  // The soft edge: the kernel stamped along the outline's left and right ends,
  // wherever a row reaches past its neighbours.
  for (int i = K; i < SH - K; ++i) {
    const Span cur = SpanOf(i);
    if (cur.IsEmpty()) continue;
    const Span up = SpanOf(i - 1);
    const Span down = SpanOf(i + 1);
    int j = cur.left;
    // Stamps from the left end up to one past the farther-right of the neighbours' lefts: a
    // straight vertical edge gets one stamp per row, while a row jutting past its neighbours gets
    // a stamp at each pixel of the step.
    for (; j < std::min(std::max(up.left, down.left) + 1, cur.right); ++j) bitmap.Stamp(j, i, kernel, K);
    // Starts no earlier than where the first loop stopped, so no pixel of a narrow row is stamped
    // twice.
    for (j = std::max(j, std::min(up.right, down.right) - 1); j < cur.right; ++j) bitmap.Stamp(j, i, kernel, K);
  }

  // The solid inside, cut away where the host lies once the offset moves the
  // shadow under it.
  const uint32_t clCenter = static_cast<uint32_t>(m_nDarkness) << 24 | PreMultiply(m_Color, m_nDarkness);
  // The filled rows widen from [K, SH - K) to take in rows the Y offset uncovers: with S = K = 10
  // and Y = 5, filling starts at row 5 instead of 10.
  const int iFirst = std::min(K, std::max(S - Y, 0));
  const int iEnd = std::max(SH - K, std::min(H + S - Y, H + 2 * S));
  for (int i = iFirst; i < iEnd && i < nRows; ++i) {
    const Span span = SpanOf(i);
    // h is the host row over bitmap row i after the Y shift; a row with no host row over it gets
    // its whole span solid.
    const int h = i - S + Y;
    if (h < 0 || h >= H) {
      bitmap.Fill(i, span.left, span.right, clCenter);
      continue;
    }
    // a and b are that host row's ends in bitmap columns after the X shift, and the pixels between
    // them are cleared to 0. With S = 10, X = 5 and a host row [0, 300), columns 5 to 305 are
    // cleared.
    const int a = host[static_cast<size_t>(h)].left + S - X;
    const int b = host[static_cast<size_t>(h)].right + S - X;
    bitmap.Fill(i, span.left, std::min(a, span.right), clCenter);
    bitmap.Fill(i, std::max(a, 0), std::min(b, SW), 0);
    bitmap.Fill(i, std::max(b, span.left), span.right, clCenter);
  }
}

// Scales each of the colour's three low bytes by nAlpha / 255 with integer division, keeping each
// byte in its position: a byte of 200 at alpha 150 becomes 117.
DWORD CShadowUI::PreMultiply(COLORREF cl, unsigned char nAlpha) {
  const DWORD b = (cl & 0xFF) * nAlpha / 255;
  const DWORD g = ((cl >> 8) & 0xFF) * nAlpha / 255;
  const DWORD r = ((cl >> 16) & 0xFF) * nAlpha / 255;
  return r << 16 | g << 8 | b;
}

}  // namespace SkinUI
