/*
 * Implements a test ITextHost that logs, in order and as short strings in calls, the requests the
 * text services make to show, enable, scroll, redraw, place the caret, time, capture, focus and
 * notify. View changes are only counted. It answers the services' queries from public fields that
 * a test sets before creating them: client rectangle, character and paragraph formats, back style,
 * maximum length, scroll bars, password character and property bits. The default character format
 * is a 14-pixel face at 96 DPI, and LineHeight measures that font so tests can predict line
 * heights.
 */
#include "tests/platform/textservices/RecordingTextHost.h"

#include <cwchar>
#include <string>

#include "platform/gdi/Gdi.h"
#include "platform/user/window/Cursor.h"

namespace textservicestest {
namespace {

// Names a scroll-bar constant for the call log; any value other than the three known ones is
// written as "bar" and its number, e.g. 5 gives "bar5".
std::string Bar(INT bar) {
  switch (bar) {
    case SB_VERT: return "vert";
    case SB_HORZ: return "horz";
    case SB_BOTH: return "both";
    default: return "bar" + std::to_string(bar);
  }
}

}  // namespace

// yHeight is in twips: 14 * 1440 / 96 = 210, the twip size of a 14-pixel font at 96 DPI, which
// LineHeight turns back into pixels. The mask lists the members the services may take from this
// format.
RecordingTextHost::RecordingTextHost() {
  charFormat.cbSize = sizeof(charFormat);
  charFormat.dwMask = CFM_SIZE | CFM_FACE | CFM_COLOR | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE;
  charFormat.yHeight = 14 * 1440 / 96;
  charFormat.crTextColor = RGB(0, 0, 0);
  std::wcscpy(charFormat.szFaceName, L"微软雅黑");
  paraFormat.cbSize = sizeof(paraFormat);
  paraFormat.dwMask = PFM_ALIGNMENT;
  paraFormat.wAlignment = PFA_LEFT;
}

// Builds the font the format describes on a memory DC and returns its tmHeight. MulDiv(210, 96,
// 1440) = 14, and the negative lfHeight asks for a 14-pixel character height. The font is selected
// out before the DC and the font are deleted.
int RecordingTextHost::LineHeight() const {
  LOGFONTW lf{};
  lf.lfHeight = -MulDiv(charFormat.yHeight, 96, 1440);
  std::wcscpy(lf.lfFaceName, charFormat.szFaceName);
  HFONT font = CreateFontIndirectW(&lf);
  HDC dc = CreateCompatibleDC(nullptr);
  HGDIOBJ old = SelectObject(dc, font);
  TEXTMETRICW tm{};
  GetTextMetricsW(dc, &tm);
  SelectObject(dc, old);
  DeleteDC(dc);
  DeleteObject(font);
  return tm.tmHeight;
}

// Only IUnknown and ITextHost are answered; any other IID leaves the out pointer null and fails. A
// successful answer adds a reference, as COM requires.
HRESULT RecordingTextHost::QueryInterface(REFIID riid, void** ppvObject) {
  *ppvObject = nullptr;
  if (!IsEqualIID(riid, IID_IUnknown) && !IsEqualIID(riid, IID_ITextHost)) return E_NOINTERFACE;
  *ppvObject = static_cast<ITextHost*>(this);
  AddRef();
  return S_OK;
}

// references only counts. Release never frees the object, which belongs to whoever made it, so
// tests can check that the services leave the count at zero.
ULONG RecordingTextHost::AddRef() { return ULONG(++references); }

ULONG RecordingTextHost::Release() { return ULONG(--references); }

BOOL RecordingTextHost::TxShowScrollBar(INT fnBar, BOOL fShow) {
  calls.push_back("showbar " + Bar(fnBar) + (fShow ? " on" : " off"));
  return TRUE;
}

// Only ESB_DISABLE_BOTH is logged as disabled; any other arrow flags read as enabled.
BOOL RecordingTextHost::TxEnableScrollBar(INT fuSBFlags, INT fuArrowflags) {
  calls.push_back("enablebar " + Bar(fuSBFlags) + (fuArrowflags == ESB_DISABLE_BOTH ? " disabled" : " enabled"));
  return TRUE;
}

BOOL RecordingTextHost::TxSetScrollRange(INT fnBar, LONG nMinPos, INT nMaxPos, BOOL) {
  calls.push_back("range " + Bar(fnBar) + " " + std::to_string(nMinPos) + "-" + std::to_string(nMaxPos));
  return TRUE;
}

BOOL RecordingTextHost::TxSetScrollPos(INT fnBar, INT nPos, BOOL) {
  calls.push_back("scrollpos " + Bar(fnBar) + " " + std::to_string(nPos));
  return TRUE;
}

// A null rectangle means the whole client area and logs "redraw"; any rectangle logs "redraw
// part".
void RecordingTextHost::TxInvalidateRect(LPCRECT prc, BOOL) { calls.push_back(prc ? "redraw part" : "redraw"); }

// View changes are counted, not logged, so they never appear in calls.
void RecordingTextHost::TxViewChange(BOOL) { ++viewChanges; }

BOOL RecordingTextHost::TxCreateCaret(HBITMAP, INT xWidth, INT yHeight) {
  calls.push_back("caret.create " + std::to_string(xWidth) + "x" + std::to_string(yHeight));
  return TRUE;
}

BOOL RecordingTextHost::TxShowCaret(BOOL fShow) {
  calls.push_back(fShow ? "caret.show" : "caret.hide");
  return TRUE;
}

BOOL RecordingTextHost::TxSetCaretPos(INT x, INT y) {
  calls.push_back("caret.pos " + std::to_string(x) + "," + std::to_string(y));
  return TRUE;
}

BOOL RecordingTextHost::TxSetTimer(UINT, UINT) {
  calls.push_back("timer.set");
  return TRUE;
}

void RecordingTextHost::TxKillTimer(UINT) { calls.push_back("timer.kill"); }

void RecordingTextHost::TxScrollWindowEx(INT, INT, LPCRECT, LPCRECT, HRGN, LPRECT, UINT) {
  calls.push_back("scrollwindow");
}

void RecordingTextHost::TxSetCapture(BOOL fCapture) { calls.push_back(fCapture ? "capture" : "release"); }

void RecordingTextHost::TxSetFocus() { calls.push_back("focus"); }

// The system I-beam cursor handle is shared, so comparing with a fresh LoadCursorW result tells
// the I-beam apart from any other cursor.
void RecordingTextHost::TxSetCursor(HCURSOR hcur, BOOL) {
  calls.push_back(hcur == LoadCursorW(nullptr, IDC_IBEAM) ? "cursor ibeam" : "cursor other");
}

HRESULT RecordingTextHost::TxGetClientRect(LPRECT prc) {
  *prc = client;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetViewInset(LPRECT prc) {
  *prc = RECT{0, 0, 0, 0};
  return S_OK;
}

HRESULT RecordingTextHost::TxGetCharFormat(const CHARFORMATW** ppCF) {
  *ppCF = &charFormat;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetParaFormat(const PARAFORMAT** ppPF) {
  *ppPF = &paraFormat;
  return S_OK;
}

COLORREF RecordingTextHost::TxGetSysColor(int nIndex) { return GetSysColor(nIndex); }

HRESULT RecordingTextHost::TxGetBackStyle(TXTBACKSTYLE* pstyle) {
  *pstyle = backStyle;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetMaxLength(DWORD* plength) {
  *plength = maxLength;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetScrollBars(DWORD* pdwScrollBar) {
  *pdwScrollBar = scrollBars;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetPasswordChar(TCHAR* pch) {
  *pch = passwordChar;
  return S_OK;
}

// -1 reports that there is no accelerator character.
HRESULT RecordingTextHost::TxGetAcceleratorPos(LONG* pcp) {
  *pcp = -1;
  return S_OK;
}

HRESULT RecordingTextHost::TxGetExtent(LPSIZEL lpExtent) {
  *lpExtent = SIZEL{0, 0};
  return S_OK;
}

// Answers only the bits the services ask about, so a bit set in bits but outside dwMask is not
// reported.
HRESULT RecordingTextHost::TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) {
  *pdwBits = bits & dwMask;
  return S_OK;
}

// EN_CHANGE gets its own text; any other code is logged by its number.
HRESULT RecordingTextHost::TxNotify(DWORD iNotify, void*) {
  calls.push_back(iNotify == EN_CHANGE ? "notify change" : "notify " + std::to_string(iNotify));
  return S_OK;
}

HRESULT RecordingTextHost::TxGetSelectionBarWidth(LONG* lSelBarWidth) {
  *lSelBarWidth = 0;
  return S_OK;
}

}  // namespace textservicestest
