/*
 * Declares the two COM interfaces between a windowless text control and its host. The host creates
 * the services through CreateTextServices, then forwards window messages, drawing and sizing
 * requests through ITextServices. The services call back into ITextHost for geometry, formats,
 * caret, timers, capture, scroll bars and notifications. Settings flow through property bits: the
 * services read them with TxGetPropertyBits and are told which ones changed through
 * OnTxPropertyBitsChange. Both interfaces are ended through IUnknown's Release, never deleted
 * directly.
 */
#pragma once
// The windowless text services and their host: the two interfaces through which a
// control without a window of its own has its text edited, laid out and drawn. The
// methods are in their published order; the services call the host back for its
// rectangle, formats, caret, timers, capture, scroll bars and notifications.
#include "platform/base/text/Bstr.h"
#include "platform/com/ole/OleTypes.h"
#include "platform/com/runtime/Unknown.h"
#include "platform/textservices/RichEdit.h"

// Property bits the host reports (TxGetPropertyBits) and announces changes of
// (OnTxPropertyBitsChange).
#define TXTBIT_RICHTEXT 0x00000001
// These are states. The services ask for them as one mask and read them all again when a change
// mask names any of them.
#define TXTBIT_MULTILINE 0x00000002
#define TXTBIT_READONLY 0x00000004
#define TXTBIT_SHOWACCELERATOR 0x00000008
#define TXTBIT_USEPASSWORD 0x00000010
#define TXTBIT_HIDESELECTION 0x00000020
#define TXTBIT_SAVESELECTION 0x00000040
#define TXTBIT_AUTOWORDSEL 0x00000080
#define TXTBIT_VERTICAL 0x00000100
// This bit and every bit from TXTBIT_VIEWINSETCHANGE upward names a change, not a state.
#define TXTBIT_SELBARCHANGE 0x00000200
#define TXTBIT_WORDWRAP 0x00000400
#define TXTBIT_ALLOWBEEP 0x00000800
#define TXTBIT_DISABLEDRAG 0x00001000
// The change bits travel in OnTxPropertyBitsChange's mask. The services answer each one by asking
// the host again for the matching value.
#define TXTBIT_VIEWINSETCHANGE 0x00002000
#define TXTBIT_BACKSTYLECHANGE 0x00004000
#define TXTBIT_MAXLENGTHCHANGE 0x00008000
#define TXTBIT_SCROLLBARCHANGE 0x00010000
#define TXTBIT_CHARFORMATCHANGE 0x00020000
#define TXTBIT_PARAFORMATCHANGE 0x00040000
#define TXTBIT_EXTENTCHANGE 0x00080000
#define TXTBIT_CLIENTRECTCHANGE 0x00100000

// TxDraw's view, TxGetNaturalSize's mode.
#define TXTVIEW_ACTIVE 0
// The view id passed as TxDraw's last argument.
#define TXTVIEW_INACTIVE (-1)
// The only mode TextServices::TxGetNaturalSize accepts: the height the text needs for the width
// offered.
#define TXTNS_FITTOCONTENT 1

// With the opaque style, TxDraw fills the area with the host's window colour before drawing the
// text. The transparent style leaves what is already there.
enum TXTBACKSTYLE { TXTBACK_TRANSPARENT = 0, TXTBACK_OPAQUE = 1 };

// TextServices::QueryInterface answers only this IID and IID_IUnknown.
extern const IID IID_ITextServices;
extern const IID IID_ITextHost;

// The host forwards window messages through TxSendMessage and asks for drawing, sizes and the
// cursor through the other methods.
struct ITextServices : IUnknown {
  // S_OK when the message was handled, S_FALSE when not; its result in *plresult.
  virtual HRESULT STDMETHODCALLTYPE TxSendMessage(UINT msg, WPARAM wparam, LPARAM lparam, LRESULT* plresult) = 0;
  // Draws into hdcDraw. lprcBounds places the text, and lprcUpdate, when given, limits what is
  // painted.
  virtual HRESULT STDMETHODCALLTYPE TxDraw(DWORD dwDrawAspect, LONG lindex, void* pvAspect, DVTARGETDEVICE* ptd,
                                           HDC hdcDraw, HDC hicTargetDev, LPCRECTL lprcBounds, LPCRECTL lprcWBounds,
                                           LPRECT lprcUpdate, BOOL(CALLBACK* pfnContinue)(DWORD), DWORD dwContinue,
                                           LONG lViewId) = 0;
  // Each value comes back through its own pointer.
  virtual HRESULT STDMETHODCALLTYPE TxGetHScroll(LONG* plMin, LONG* plMax, LONG* plPos, LONG* plPage,
                                                 BOOL* pfEnabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxGetVScroll(LONG* plMin, LONG* plMax, LONG* plPos, LONG* plPage,
                                                 BOOL* pfEnabled) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnTxSetCursor(DWORD dwDrawAspect, LONG lindex, void* pvAspect,
                                                  DVTARGETDEVICE* ptd, HDC hdcDraw, HDC hicTargetDev,
                                                  LPCRECT lprcClient, INT x, INT y) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxQueryHitPoint(DWORD dwDrawAspect, LONG lindex, void* pvAspect,
                                                    DVTARGETDEVICE* ptd, HDC hdcDraw, HDC hicTargetDev,
                                                    LPCRECT lprcClient, INT x, INT y, DWORD* pHitResult) = 0;
  // Activation hands over the client rectangle directly. Deactivation lets the services give up
  // capture and timers.
  virtual HRESULT STDMETHODCALLTYPE OnTxInPlaceActivate(LPCRECT prcClient) = 0;
  virtual HRESULT STDMETHODCALLTYPE OnTxInPlaceDeactivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnTxUIActivate() = 0;
  virtual HRESULT STDMETHODCALLTYPE OnTxUIDeactivate() = 0;
  // A BSTR handed back belongs to the caller, which frees it.
  virtual HRESULT STDMETHODCALLTYPE TxGetText(BSTR* pbstrText) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxSetText(LPCWSTR pszText) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxGetCurTargetX(LONG* px) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxGetBaseLinePos(LONG* pBaseLinePos) = 0;
  // The caller passes the width it offers in *pwidth and receives the fitting height in *pheight.
  virtual HRESULT STDMETHODCALLTYPE TxGetNaturalSize(DWORD dwAspect, HDC hdcDraw, HDC hicTargetDev,
                                                     DVTARGETDEVICE* ptd, DWORD dwMode, const SIZEL* psizelExtent,
                                                     LONG* pwidth, LONG* pheight) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxGetDropTarget(IDropTarget** ppDropTarget) = 0;
  // dwMask names the bits that changed, and dwBits holds their new values.
  virtual HRESULT STDMETHODCALLTYPE OnTxPropertyBitsChange(DWORD dwMask, DWORD dwBits) = 0;
  virtual HRESULT STDMETHODCALLTYPE TxGetCachedSize(DWORD* pdwWidth, DWORD* pdwHeight) = 0;

 protected:
  // Protected, so no caller can delete through an interface pointer; Release ends the object.
  ~ITextServices() = default;
};

// The services borrow the host's caret, timers, capture and scroll bars, and read its settings
// through the TxGet methods.
struct ITextHost : IUnknown {
  virtual HDC TxGetDC() = 0;
  virtual INT TxReleaseDC(HDC hdc) = 0;
  virtual BOOL TxShowScrollBar(INT fnBar, BOOL fShow) = 0;
  virtual BOOL TxEnableScrollBar(INT fuSBFlags, INT fuArrowflags) = 0;
  virtual BOOL TxSetScrollRange(INT fnBar, LONG nMinPos, INT nMaxPos, BOOL fRedraw) = 0;
  virtual BOOL TxSetScrollPos(INT fnBar, INT nPos, BOOL fRedraw) = 0;
  // A null rectangle stands for the whole client area.
  virtual void TxInvalidateRect(LPCRECT prc, BOOL fMode) = 0;
  virtual void TxViewChange(BOOL fUpdate) = 0;
  virtual BOOL TxCreateCaret(HBITMAP hbmp, INT xWidth, INT yHeight) = 0;
  virtual BOOL TxShowCaret(BOOL fShow) = 0;
  virtual BOOL TxSetCaretPos(INT x, INT y) = 0;
  // A timer's ticks arrive as WM_TIMER through TxSendMessage, with idTimer as wparam, until
  // TxKillTimer.
  virtual BOOL TxSetTimer(UINT idTimer, UINT uTimeout) = 0;
  virtual void TxKillTimer(UINT idTimer) = 0;
  virtual void TxScrollWindowEx(INT dx, INT dy, LPCRECT lprcScroll, LPCRECT lprcClip, HRGN hrgnUpdate,
                                LPRECT lprcUpdate, UINT fuScroll) = 0;
  // While captured, mouse messages keep arriving after the pointer leaves the control.
  virtual void TxSetCapture(BOOL fCapture) = 0;
  virtual void TxSetFocus() = 0;
  virtual void TxSetCursor(HCURSOR hcur, BOOL fText) = 0;
  virtual BOOL TxScreenToClient(LPPOINT lppt) = 0;
  virtual BOOL TxClientToScreen(LPPOINT lppt) = 0;
  virtual HRESULT TxActivate(LONG* plOldState) = 0;
  virtual HRESULT TxDeactivate(LONG lNewState) = 0;
  virtual HRESULT TxGetClientRect(LPRECT prc) = 0;
  virtual HRESULT TxGetViewInset(LPRECT prc) = 0;
  // The structure stays the host's. The services read it at once and keep only what they derive
  // from it.
  virtual HRESULT TxGetCharFormat(const CHARFORMATW** ppCF) = 0;
  virtual HRESULT TxGetParaFormat(const PARAFORMAT** ppPF) = 0;
  virtual COLORREF TxGetSysColor(int nIndex) = 0;
  virtual HRESULT TxGetBackStyle(TXTBACKSTYLE* pstyle) = 0;
  virtual HRESULT TxGetMaxLength(DWORD* plength) = 0;
  virtual HRESULT TxGetScrollBars(DWORD* pdwScrollBar) = 0;
  virtual HRESULT TxGetPasswordChar(TCHAR* pch) = 0;
  virtual HRESULT TxGetAcceleratorPos(LONG* pcp) = 0;
  virtual HRESULT TxGetExtent(LPSIZEL lpExtent) = 0;
  virtual HRESULT OnTxCharFormatChange(const CHARFORMATW* pcf) = 0;
  virtual HRESULT OnTxParaFormatChange(const PARAFORMAT* ppf) = 0;
  virtual HRESULT TxGetPropertyBits(DWORD dwMask, DWORD* pdwBits) = 0;
  // iNotify is an EN_ code. pv points to the structure that code carries, or is null, as it is for
  // EN_CHANGE.
  virtual HRESULT TxNotify(DWORD iNotify, void* pv) = 0;
  virtual HIMC TxImmGetContext() = 0;
  virtual void TxImmReleaseContext(HIMC himc) = 0;
  virtual HRESULT TxGetSelectionBarWidth(LONG* lSelBarWidth) = 0;

 protected:
  ~ITextHost() = default;
};

// The one function the text-services libraries export: a new services object for the
// host, its IUnknown through *ppUnk. The services keep an uncounted pointer to the
// host, which owns them.
typedef HRESULT (*PCreateTextServices)(IUnknown* punkOuter, ITextHost* pITextHost, IUnknown** ppUnk);
// *ppUnk receives the new object's IUnknown, which is then queried for IID_ITextServices.
STDAPI CreateTextServices(IUnknown* punkOuter, ITextHost* pITextHost, IUnknown** ppUnk);
