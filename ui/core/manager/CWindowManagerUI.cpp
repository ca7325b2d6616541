/*
 * Runs one skinned window: it owns the control tree and every per-window table the controls rely
 * on (name map, fonts, images, default attribute lists, option groups, timers, queued
 * notifications), and holds the process-wide instance, GDI+ token and plugin list. Init binds it
 * to its window and thread and lists it, so TranslateWindowMessage can offer it queued messages.
 * AttachRoot then takes the tree, creates the shadow and fills the name map. ReapObjects clears a
 * dying control from every table, while replaced roots and detached controls wait for
 * WM_DELAYED_CLEANUP. Fonts, default attribute lists and default colours fall back along the
 * resource-parent chain.
 */
#include "ui/core/manager/CWindowManagerUI.h"

#include <cstddef>
#include <cwchar>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include "platform/gdi/objects/ScopedSelectObject.h"
#include "platform/gdiplus/Startup.h"
#include "ui/core/render/CImageLoader.h"
#include "ui/core/render/CSkinFolder.h"
#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerList.h"
#include "ui/core/render/CSkinRenderer.h"
#include "ui/core/manager/UITimerRecord.h"

namespace SkinUI {

// Process-wide: set by SetInstance and shared by every manager.
HINSTANCE CWindowManagerUI::m_hInstance = nullptr;
ULONG_PTR CWindowManagerUI::m_gdiplusToken = 0;
// Control plugins are one list for the whole process, returned by GetControlPlugins.
CUIPtrArray CWindowManagerUI::m_aPlugins;

namespace {

// The framework's share of the process start-up, done by the first manager.
void StartFrameworkOnce() {
  // call_once makes managers built on several threads at once still run this a single time.
  static std::once_flag once;
  std::call_once(once, [] {
    ::InitCommonControls();
    // Stays loaded: the renderer looks its blending functions up in it.
    ::LoadLibraryW(L"msimg32.dll");
  });
}

// The stock GUI font's description with its character set made DEFAULT_CHARSET. It is the base of
// the default font and of every skin font.
LOGFONTW StockGuiLogFont() {
  LOGFONTW lf = {};
  ::GetObjectW(::GetStockObject(DEFAULT_GUI_FONT), sizeof(LOGFONTW), &lf);
  lf.lfCharSet = DEFAULT_CHARSET;
  return lf;
}

typedef BOOL(WINAPI* PFNSETLAYEREDWINDOWATTRIBUTES)(HWND, COLORREF, BYTE, DWORD);

// Looked up on the first call and cached. It is null when the lookup fails, and SetOpacity then
// only stores the value.
PFNSETLAYEREDWINDOWATTRIBUTES LayeredAttributesFunction() {
  static const PFNSETLAYEREDWINDOWATTRIBUTES fn = [] {
    HMODULE hUser32 = ::LoadLibraryW(L"User32.dll");
    if (hUser32 == nullptr) return PFNSETLAYEREDWINDOWATTRIBUTES(nullptr);
    return reinterpret_cast<PFNSETLAYEREDWINDOWATTRIBUTES>(::GetProcAddress(hUser32, "SetLayeredWindowAttributes"));
  }();
  return fn;
}

// Removes only the first occurrence and reports whether there was one; callers that need every
// copy gone loop until false.
bool RemoveFirst(CUIPtrArray& array, LPVOID p) {
  const int index = array.Find(p);
  if (index < 0) return false;
  return array.RemoveAt(index);
}

bool IsDecimalDigit(TCHAR ch) { return ch >= L'0' && ch <= L'9'; }

// Reads digits up to the first non-digit: "12ab" gives 12, and text not starting with a digit
// gives 0.
UINT LeadingNumber(LPCTSTR text) {
  UINT value = 0;
  for (; IsDecimalDigit(*text); ++text) value = value * 10 + static_cast<UINT>(*text - L'0');
  return value;
}

}  // namespace

// Window handle, root and focus start empty. The default colours set here are what the
// GetDefault...Color getters return while no resource parent is set.
CWindowManagerUI::CWindowManagerUI()
    : m_hWndPaint(nullptr),
      m_nOpacity(255),
      m_bUseGdiplusText(false),
      m_painter(*this),
      m_tooltip(*this),
      m_input(*this, m_tooltip),
      m_rtCaret{0, 0, 0, 0},
      m_bCaretActive(false),
      m_bCaretShowing(false),
      m_currentCaretObject(nullptr),
      m_pRoot(nullptr),
      m_pFocus(nullptr),
      m_szMinWindow{0, 0},
      m_szMaxWindow{0, 0},
      m_szInitWindowSize{0, 0},
      m_rcSizeBox{0, 0, 0, 0},
      m_szRoundCorner{0, 0},
      m_rcCaption{0, 0, 0, 0},
      m_uTimerID(0x1000),
      m_bFirstLayout(true),
      m_bUpdateNeeded(false),
      m_bFocusNeeded(false),
      m_bUsedVirtualWnd(false),
      m_mNameHash(CUIStringMap::DEFAULT_BUCKETS),
      m_mOptionGroup(CUIStringMap::DEFAULT_BUCKETS),
      m_pParentResourcePM(nullptr),
      m_dwDefaultDisabledColor(0xFFA7A6AA),
      m_dwDefaultFontColor(0xFF000001),
      m_dwDefaultLinkFontColor(0xFF0000FF),
      m_dwDefaultLinkHoverFontColor(0xFFD3215F),
      m_dwDefaultSelectedBkColor(0xFFBAE4FF) {
  // Made before its window, often on another thread: owned by the thread that first works
  // with it, and by the window's from Init on.
  m_windowThread.Detach();
  // Common controls and the blending library are set up once per process, by whichever manager
  // comes first.
  StartFrameworkOnce();
  const LOGFONTW lf = StockGuiLogFont();
  m_DefaultFontInfo.hFont = ::CreateFontIndirectW(&lf);
  m_DefaultFontInfo.sFontName = lf.lfFaceName;
  // iSize keeps -lfHeight, the sign SkinLogFont writes back as lfHeight = -nSize.
  m_DefaultFontInfo.iSize = -lf.lfHeight;
  m_DefaultFontInfo.bBold = lf.lfWeight >= FW_BOLD;
  m_DefaultFontInfo.bUnderline = lf.lfUnderline != 0;
  m_DefaultFontInfo.bItalic = lf.lfItalic != 0;
}

CWindowManagerUI::~CWindowManagerUI() {
  // Once its window is gone, a manager may be let go on any thread (the object of a window
  // closed on its own thread, freed by whoever held it); while the window lives, only there.
  if (::IsWindow(m_hWndPaint)) m_windowThread.Check("CWindowManagerUI::~CWindowManagerUI");
  m_windowThread.Detach();
  // Queued controls and undelivered notifications are freed first; the tree goes with the root
  // below.
  DeleteDelayedControls();
  FreeAsyncNotifications();
  // Without buckets the name map answers no lookup, so the controls reaping
  // themselves below find nothing to remove.
  m_mNameHash.Resize(0);
  m_pRoot.reset();

  // The default font belongs to this manager; custom fonts are freed by FontRecordDeleter as their
  // list is cleared.
  if (m_DefaultFontInfo.hFont != nullptr) ::DeleteObject(m_DefaultFontInfo.hFont);
  m_DefaultFontInfo.hFont = nullptr;
  RemoveAllFonts();
  RemoveAllImages();
  RemoveAllDefaultAttributeLists();
  RemoveAllOptionGroups();
  RemoveAllTimers();

  // The tooltip, the offscreen bitmap and the window DC are released after the tables.
  m_tooltip.Destroy();
  m_painter.DeleteOffscreen();
  m_dcPaint.Reset();

  // Leaving the list makes IsListed false for this manager, so a snapshot taken in
  // TranslateWindowMessage skips it.
  CWindowManagerList::Instance().Leave(this);
}

// --- Window, control tree, invalidation and layout ---

void CWindowManagerUI::Init(HWND hWnd) {
  // A DC of an earlier window is released before the new one is taken.
  m_dcPaint.Reset();
  m_hWndPaint = hWnd;
  // From here the thread checks expect the current thread, the one calling Init.
  m_windowThread.Rebind();
  m_dcPaint = platform::user::ScopedWindowDC(hWnd);
  // Listed managers are offered queued messages by TranslateWindowMessage.
  CWindowManagerList::Instance().Join(this);
}

HDC CWindowManagerUI::GetPaintDC() const { return m_dcPaint.Get(); }

HWND CWindowManagerUI::GetPaintWindow() const { return m_hWndPaint; }

// Focus and input references go first, since they may point into the tree being replaced.
bool CWindowManagerUI::AttachRoot(CControlUI* pControl) {
  SetFocus(nullptr);
  m_input.ForgetControls();
  // The old root may be running one of its own handlers, so it goes at the next
  // WM_APP+1; attaching the same root again must not queue it for deletion.
  if (m_pRoot.get() != pControl) {
    if (m_pRoot != nullptr) {
      m_aPostPaintControls.Empty();
      // Ownership moves to the cleanup queue, and post-paint entries of the old tree are dropped
      // with it.
      AddDelayedCleanup(m_pRoot.release());
    }
    m_pRoot.reset(pControl);
  }
  // The same flags as for a fresh window are raised again, whether the root changed or not.
  m_bUpdateNeeded = true;
  m_bFirstLayout = true;
  m_bFocusNeeded = true;
  m_bFirstFocusPending = true;
  // Create keeps an existing shadow, so attaching again adds no second pop-up.
  m_shadow.Create(this);
  return InitControls(pControl);
}

// Hands the manager to the subtree, with pParent or else the control's own parent, then walks
// every control to register its name. Returns false only for a null control.
bool CWindowManagerUI::InitControls(CControlUI* pControl, CControlUI* pParent) {
  if (pControl == nullptr) return false;
  pControl->SetManager(this, pParent != nullptr ? pParent : pControl->GetParent(), true);
  // FindControlFromNameHash returns null for each control, so the walk never stops early.
  pControl->FindControl(&CWindowManagerUI::FindControlFromNameHash, this, UIFIND_ALL);
  return true;
}

CControlUI* CWindowManagerUI::GetRoot() const { return m_pRoot.get(); }

// Only controls registered by InitControls and not reaped since are found.
CControlUI* CWindowManagerUI::FindControl(LPCTSTR pstrName) const {
  return static_cast<CControlUI*>(m_mNameHash.Find(pstrName));
}

// Walks the subtree, or the root's when pParent is null, and returns the first control whose name
// matches without regard to case. Returns null without a root or a name.
CControlUI* CWindowManagerUI::FindSubControlByName(CControlUI* pParent, LPCTSTR pstrName) const {
  if (pParent == nullptr) pParent = m_pRoot.get();
  if (pParent == nullptr || pstrName == nullptr) return nullptr;
  return pParent->FindControl(&CWindowManagerUI::FindControlFromName, const_cast<LPTSTR>(pstrName), UIFIND_ALL);
}

// Asks the tree for the topmost visible, hit-testable control whose rectangle holds pt; null
// without a root.
CControlUI* CWindowManagerUI::FindControlAt(POINT pt) const {
  if (m_pRoot == nullptr) return nullptr;
  return m_pRoot->FindControl(&CWindowManagerUI::FindControlFromPoint, &pt,
                              UIFIND_VISIBLE | UIFIND_HITTEST | UIFIND_TOP_FIRST);
}

CControlUI* CALLBACK CWindowManagerUI::FindControlFromNameHash(CControlUI* pThis, LPVOID pData) {
  CWindowManagerUI* pManager = static_cast<CWindowManagerUI*>(pData);
  const CUIString sName = pThis->GetName();
  // Unnamed controls are not registered.
  if (!sName.IsEmpty()) pManager->m_mNameHash.Set(sName, pThis);
  return nullptr;  // visit every control
}

CControlUI* CALLBACK CWindowManagerUI::FindControlFromPoint(CControlUI* pThis, LPVOID pData) {
  const POINT* pPoint = static_cast<const POINT*>(pData);
  const RECT& rc = pThis->GetPos();
  return ::PtInRect(&rc, *pPoint) ? pThis : nullptr;
}

CControlUI* CALLBACK CWindowManagerUI::FindControlFromName(CControlUI* pThis, LPVOID pData) {
  LPCTSTR pstrName = static_cast<LPCTSTR>(pData);
  const CUIString sName = pThis->GetName();
  if (sName.IsEmpty()) return nullptr;
  return _wcsicmp(sName, pstrName) == 0 ? pThis : nullptr;
}

// Clears every reference this manager keeps to a control that is going away: input, focus, caret,
// post-paint list, timers, name map and queued notifications.
void CWindowManagerUI::ReapObjects(CControlUI* pControl) {
  if (pControl == nullptr) return;
  m_input.Reap(pControl);
  if (pControl == m_pFocus) m_pFocus = nullptr;
  // The caret and the post-paint list would otherwise paint a dead control.
  if (pControl == m_currentCaretObject) m_currentCaretObject = nullptr;
  // AddPostPaint accepts duplicates, so every copy is removed.
  while (RemoveFirst(m_aPostPaintControls, pControl)) {
  }
  KillTimers(pControl);
  const CUIString sName = pControl->GetName();
  // Removed only when the entry is this control, so another control of the same name keeps its
  // entry.
  if (!sName.IsEmpty() && m_mNameHash.Find(sName, false) == pControl) m_mNameHash.Remove(sName);
  for (int i = 0; i < m_aAsyncNotify.GetSize(); ++i) {
    UINotifyRecord* pMsg = static_cast<UINotifyRecord*>(m_aAsyncNotify[i]);
    // The notification still goes out, to the notifiers only, since DeliverAsyncNotifications asks
    // for sender delegates only when there is a sender.
    if (pMsg->pSender == pControl) pMsg->pSender = nullptr;
  }
}

void CWindowManagerUI::NeedUpdate() {
  m_windowThread.Check("CWindowManagerUI::NeedUpdate");
  m_bUpdateNeeded = true;
}

// Clamps to the top-left corner and to a non-negative size: {-5, 10, -2, 20} becomes {0, 10, 0,
// 20}, which is empty and dropped.
void CWindowManagerUI::Invalidate(const RECT& rcItem) {
  m_windowThread.Check("CWindowManagerUI::Invalidate");
  RECT rc = rcItem;
  if (rc.left < 0) rc.left = 0;
  if (rc.top < 0) rc.top = 0;
  if (rc.right < rc.left) rc.right = rc.left;
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  // Nothing to paint again; the window layer would look the window up only to find so.
  if (::IsRectEmpty(&rc)) return;
  // The painter records the area for the next paint; InvalidateRect with FALSE asks for no
  // background erase.
  m_painter.AddDirtyRect(rc);
  ::InvalidateRect(m_hWndPaint, &rc, FALSE);
}

// Duplicates are accepted; RemovePostPaint takes them out one at a time.
bool CWindowManagerUI::AddPostPaint(CControlUI* pControl) { return m_aPostPaintControls.Add(pControl); }

bool CWindowManagerUI::RemovePostPaint(CControlUI* pControl) { return RemoveFirst(m_aPostPaintControls, pControl); }

// --- Window settings read from the skin ---

void CWindowManagerUI::SetInitSize(int cx, int cy) {
  m_szInitWindowSize.cx = cx;
  m_szInitWindowSize.cy = cy;
  // Only before a root is attached does this resize the window; later the size is just stored.
  if (m_pRoot == nullptr && m_hWndPaint != nullptr) {
    ::SetWindowPos(m_hWndPaint, nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOMOVE | SWP_NOACTIVATE);
  }
}

SIZE CWindowManagerUI::GetInitSize() const { return m_szInitWindowSize; }

void CWindowManagerUI::SetMinInfo(int cx, int cy) {
  m_szMinWindow.cx = cx;
  m_szMinWindow.cy = cy;
}

SIZE CWindowManagerUI::GetMinInfo() const { return m_szMinWindow; }

void CWindowManagerUI::SetMaxInfo(int cx, int cy) {
  m_szMaxWindow.cx = cx;
  m_szMaxWindow.cy = cy;
}

void CWindowManagerUI::SetSizeBox(const RECT& rcSizeBox) { m_rcSizeBox = rcSizeBox; }

const RECT& CWindowManagerUI::GetSizeBox() const { return m_rcSizeBox; }

void CWindowManagerUI::SetCaptionRect(const RECT& rcCaption) { m_rcCaption = rcCaption; }

const RECT& CWindowManagerUI::GetCaptionRect() const { return m_rcCaption; }

void CWindowManagerUI::SetRoundCorner(int cx, int cy) {
  m_szRoundCorner.cx = cx;
  m_szRoundCorner.cy = cy;
}

SIZE CWindowManagerUI::GetRoundCorner() const { return m_szRoundCorner; }

void CWindowManagerUI::SetOpaqueInset(const RECT& rcInset) { m_painter.SetOpaqueInset(rcInset); }

void CWindowManagerUI::SetOpacity(int nOpacity) {
  // The stored value is clamped to 0..255. Without a window or without the function, nothing else
  // happens.
  m_nOpacity = nOpacity < 0 ? 0 : (nOpacity > 255 ? 255 : nOpacity);
  if (m_hWndPaint == nullptr) return;
  PFNSETLAYEREDWINDOWATTRIBUTES fnSetLayeredWindowAttributes = LayeredAttributesFunction();
  if (fnSetLayeredWindowAttributes == nullptr) return;
  const DWORD dwStyle = static_cast<DWORD>(::GetWindowLongW(m_hWndPaint, GWL_EXSTYLE));
  DWORD dwNewStyle = dwStyle;
  if (nOpacity >= 0 && nOpacity < 256) {
    dwNewStyle |= WS_EX_LAYERED;
  } else {
    dwNewStyle &= ~static_cast<DWORD>(WS_EX_LAYERED);
  }
  // The style is written only when the layered bit actually changes.
  if (dwStyle != dwNewStyle) ::SetWindowLongW(m_hWndPaint, GWL_EXSTYLE, static_cast<LONG>(dwNewStyle));
  fnSetLayeredWindowAttributes(m_hWndPaint, 0, static_cast<BYTE>(nOpacity), LWA_ALPHA);
}

void CWindowManagerUI::SetLayered(bool bLayered) { m_painter.SetLayered(bLayered); }

bool CWindowManagerUI::IsLayered() const { return m_painter.IsLayered(); }

HBITMAP CWindowManagerUI::GetOffscreenBitmap() const { return m_painter.OffscreenBitmap(); }

void CWindowManagerUI::SetUseGdiplusText(bool bUse) { m_bUseGdiplusText = bUse; }

bool CWindowManagerUI::IsUseGdiplusText() const { return m_bUseGdiplusText; }

CShadowUI* CWindowManagerUI::GetShadow() { return &m_shadow; }

// --- Process-wide settings ---

bool CWindowManagerUI::SetInstance(HINSTANCE hInst) {
  m_hInstance = hInst;
  // GDI+ starts once per process; the token stays set afterwards, so later calls skip this.
  if (m_gdiplusToken == 0) {
    // Lives, like the token, as long as the process.
    static Gdiplus::GdiplusStartupInput* pInput = new Gdiplus::GdiplusStartupInput();
    Gdiplus::GdiplusStartup(&m_gdiplusToken, pInput, nullptr);
  }
  // The result is the class registration's: a second call returns false even though it has changed
  // the instance.
  return CShadowUI::RegisterShadowClass(hInst);
}

HINSTANCE CWindowManagerUI::GetInstance() { return m_hInstance; }

HINSTANCE CWindowManagerUI::GetResourceInstance() { return m_hInstance; }

// The directory of the module, with its trailing separator: a module at dir\app.exe gives dir\. It
// is empty without an instance, when the name cannot be read or fills the buffer, or when it has
// no separator.
CUIString CWindowManagerUI::GetInstancePath() {
  if (m_hInstance == nullptr) return CUIString();
  std::wstring path(4096, L'\0');
  const DWORD n = ::GetModuleFileNameW(m_hInstance, &path[0], static_cast<DWORD>(path.size()));
  // n equal to the buffer size means the name may have been cut short.
  if (n == 0 || n >= path.size()) return CUIString();
  path.resize(n);
  const size_t pos = platform::LastPathSeparator(path);
  if (pos == std::wstring::npos) return CUIString();
  return CUIString(path.c_str(), static_cast<int>(pos + 1));
}

void CWindowManagerUI::SetResourcePath(LPCTSTR pStrPath) { CSkinFolder::SetPath(pStrPath); }

const CUIString& CWindowManagerUI::GetResourcePath() { return CSkinFolder::GetPath(); }

const CUIString& CWindowManagerUI::GetResourceZip() { return CSkinFolder::GetZip(); }

bool CWindowManagerUI::IsCachedResourceZip() { return CSkinFolder::IsCachedZip(); }

HANDLE CWindowManagerUI::GetResourceZipHandle() { return CSkinFolder::GetZipHandle(); }

CUIPtrArray* CWindowManagerUI::GetControlPlugins() { return &m_aPlugins; }

void CWindowManagerUI::GetHSL(short* H, short* S, short* L) { CSkinRenderer::GetHSL(H, S, L); }

// --- Messages, input events and notifications ---

void CWindowManagerUI::SendNotify(CControlUI* pControl, LPCTSTR pstrMessage, WPARAM wParam, LPARAM lParam,
                                  bool bAsync) {
  UINotifyRecord Msg;
  Msg.pSender = pControl;
  Msg.sType = pstrMessage;
  Msg.wParam = wParam;
  Msg.lParam = lParam;
  SendNotifyRecord(Msg, bAsync);
}

// Stamps the mouse position, the tick count and, when virtual windows are in use, the sender's
// virtual window. It then delivers now, or queues a copy for DeliverAsyncNotifications.
void CWindowManagerUI::SendNotifyRecord(UINotifyRecord& Msg, bool bAsync) {
  m_windowThread.Check("CWindowManagerUI::SendNotifyRecord");
  Msg.ptMouse = m_input.GetMousePos();
  Msg.dwTimestamp = ::GetTickCount();
  if (m_bUsedVirtualWnd && Msg.pSender != nullptr) Msg.sVirtualWnd = Msg.pSender->GetVirtualWindow();
  if (!bAsync) {
    DeliverNotification(Msg, true);
    return;
  }
  std::unique_ptr<UINotifyRecord> pCopy(new UINotifyRecord(Msg));
  // The copy is released to the queue only once Add succeeds; otherwise unique_ptr frees it.
  if (m_aAsyncNotify.Add(pCopy.get())) pCopy.release();
}

// The sender's own delegates hear first, then each notifier in order.
void CWindowManagerUI::DeliverNotification(UINotifyRecord& Msg, bool bSenderDelegates) {
  if (bSenderDelegates && Msg.pSender != nullptr && Msg.pSender->OnNotifyDelegates.IsSet()) {
    Msg.pSender->OnNotifyDelegates.Invoke(&Msg);
  }
  // Expires once this manager is gone, so a listener that destroys it ends the loop before any
  // member is touched.
  const std::weak_ptr<const void> alive = Lifetime();
  // By index: a listener may add or remove listeners while it is notified.
  for (int i = 0; i < m_aNotifiers.GetSize(); ++i) {
    static_cast<INotifyUI*>(m_aNotifiers[i])->Notify(Msg);
    if (alive.expired()) return;
  }
}

// First in, first out. Each record leaves the queue before it is delivered, so a listener that
// queues more or delivers again does not see it twice. unique_ptr frees it even on the early
// return.
void CWindowManagerUI::DeliverAsyncNotifications() {
  const std::weak_ptr<const void> alive = Lifetime();
  while (!m_aAsyncNotify.IsEmpty()) {
    std::unique_ptr<UINotifyRecord> pMsg(static_cast<UINotifyRecord*>(m_aAsyncNotify[0]));
    m_aAsyncNotify.RemoveAt(0);
    DeliverNotification(*pMsg, pMsg->pSender != nullptr);
    if (alive.expired()) return;
  }
}

void CWindowManagerUI::FreeAsyncNotifications() {
  // Records never delivered are freed here, by the destructor among others.
  for (int i = 0; i < m_aAsyncNotify.GetSize(); ++i) delete static_cast<UINotifyRecord*>(m_aAsyncNotify[i]);
  m_aAsyncNotify.Empty();
}

bool CWindowManagerUI::AddNotifier(INotifyUI* pControl) { return m_aNotifiers.Add(pControl); }

bool CWindowManagerUI::RemoveNotifier(INotifyUI* pControl) { return RemoveFirst(m_aNotifiers, pControl); }

bool CWindowManagerUI::AddMessageFilter(IMessageFilterUI* pFilter) { return m_aMessageFilters.Add(pFilter); }

bool CWindowManagerUI::RemoveMessageFilter(IMessageFilterUI* pFilter) {
  return RemoveFirst(m_aMessageFilters, pFilter);
}

// Detaches the control from this manager and queues it once. Every call posts WM_DELAYED_CLEANUP,
// and the later posts find an empty list.
void CWindowManagerUI::AddDelayedCleanup(CControlUI* pControl) {
  if (pControl == nullptr) return;
  pControl->SetManager(this, nullptr, false);
  // Queued twice, it would be deleted twice.
  if (m_aDelayedCleanup.Find(pControl) < 0) m_aDelayedCleanup.Add(pControl);
  ::PostMessageW(m_hWndPaint, WM_DELAYED_CLEANUP, 0, 0);
}

void CWindowManagerUI::DeleteDelayedControls() {
  // By index: a destructor may queue further controls, which go in the same pass.
  for (int i = 0; i < m_aDelayedCleanup.GetSize(); ++i) delete static_cast<CControlUI*>(m_aDelayedCleanup[i]);
  m_aDelayedCleanup.Empty();
}

void CWindowManagerUI::SetCapture() { m_input.SetCapture(); }

void CWindowManagerUI::ReleaseCapture() { m_input.ReleaseCapture(); }

bool CWindowManagerUI::IsCaptured() const { return m_input.IsCaptured(); }

POINT CWindowManagerUI::GetMousePos() const { return m_input.GetMousePos(); }

void CWindowManagerUI::SetVirtualWndUsed(bool bUsed) { m_bUsedVirtualWnd = bUsed; }

// Bits: 0x01 left button, 0x02 right button, 0x04 Shift, 0x08 Ctrl, 0x20 Alt. A negative
// GetKeyState means the key is down, so Shift with the left button gives 0x05.
UINT CWindowManagerUI::GetKeyStateMask() {
  UINT uState = 0;
  if (::GetKeyState(VK_LBUTTON) < 0) uState |= 0x01;
  if (::GetKeyState(VK_RBUTTON) < 0) uState |= 0x02;
  if (::GetKeyState(VK_SHIFT) < 0) uState |= 0x04;
  if (::GetKeyState(VK_CONTROL) < 0) uState |= 0x08;
  if (::GetKeyState(VK_MENU) < 0) uState |= 0x20;
  return uState;
}

// --- Focus, keyboard navigation, timers and caret ---

bool CWindowManagerUI::IsTargetOrAncestor(HWND hTarget) const {
  // True for the paint window itself or any window below it in the GetParent chain; false before
  // Init.
  if (m_hWndPaint == nullptr) return false;
  if (hTarget == m_hWndPaint) return true;
  for (HWND hParent = ::GetParent(hTarget); hParent != nullptr; hParent = ::GetParent(hParent)) {
    if (hParent == m_hWndPaint) return true;
  }
  return false;
}

bool CWindowManagerUI::TranslateWindowMessage(const LPMSG pMsg) {
  if (pMsg == nullptr) return false;
  CWindowManagerList& list = CWindowManagerList::Instance();
  const DWORD dwThreadId = ::GetCurrentThreadId();
  // A child window's message may go to any manager whose window contains it; a top-level one goes
  // only to the manager of that very window.
  const bool bChild = (static_cast<DWORD>(::GetWindowLongW(pMsg->hwnd, GWL_STYLE)) & WS_CHILD) != 0;
  // What a manager is offered may create or destroy managers, so walk a snapshot
  // and look each manager up again before touching it. Managers of other threads
  // are never touched: their windows and controls belong to those threads.
  for (const CWindowManagerList::Entry& entry : list.Snapshot()) {
    if (entry.dwThreadId != dwThreadId || !list.IsListed(entry)) continue;
    CWindowManagerUI* pManager = entry.pManager;
    if (bChild ? !pManager->IsTargetOrAncestor(pMsg->hwnd) : pManager->GetPaintWindow() != pMsg->hwnd) continue;
    // The first accelerator or pre-message handler that takes the message ends the search.
    if (pManager->TranslateAccelerator(pMsg)) return true;
    LRESULT lRes = 0;
    // Looked up again, since the accelerators may have destroyed this manager.
    if (list.IsListed(entry) && pManager->PreMessageHandler(pMsg->message, pMsg->wParam, pMsg->lParam, lRes)) {
      return true;
    }
    if (!bChild) return false;  // only the first manager of the target itself
  }
  return false;
}

// An accelerator returning 0 has handled the message, and the rest are not asked.
bool CWindowManagerUI::TranslateAccelerator(LPMSG pMsg) {
  for (int i = 0; i < m_aTranslateAccelerator.GetSize(); ++i) {
    if (static_cast<ITranslateAccelerator*>(m_aTranslateAccelerator[i])->TranslateAccelerator(pMsg) == 0) return true;
  }
  return false;
}

bool CWindowManagerUI::AddPreMessageFilter(IMessageFilterUI* pFilter) { return m_aPreMessageFilters.Add(pFilter); }

bool CWindowManagerUI::RemovePreMessageFilter(IMessageFilterUI* pFilter) {
  return RemoveFirst(m_aPreMessageFilters, pFilter);
}

bool CWindowManagerUI::AddTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator) {
  return m_aTranslateAccelerator.Add(pTranslateAccelerator);
}

bool CWindowManagerUI::RemoveTranslateAccelerator(ITranslateAccelerator* pTranslateAccelerator) {
  return RemoveFirst(m_aTranslateAccelerator, pTranslateAccelerator);
}

// Matches control, user id and the current window. Killed records match too, so SetTimer can arm
// them again.
UITimerRecord* CWindowManagerUI::FindTimer(CControlUI* pControl, UINT nTimerID) const {
  for (const std::unique_ptr<UITimerRecord>& pTimer : m_aTimers) {
    if (pTimer->pSender == pControl && pTimer->hWnd == m_hWndPaint && pTimer->uUserId == nTimerID) {
      return pTimer.get();
    }
  }
  return nullptr;
}

bool CWindowManagerUI::IsTimerIdTaken(UINT uWinTimer) const {
  for (const std::unique_ptr<UITimerRecord>& pTimer : m_aTimers) {
    if (pTimer->hWnd == m_hWndPaint && pTimer->uWinTimer == uWinTimer) return true;
  }
  return false;
}

bool CWindowManagerUI::NextWin32TimerId(UINT& uWinTimer) {
  // Two timers under one Win32 id would restart each other and deliver their ticks
  // to one owner, so an id a listed timer holds (a killed one may be armed again)
  // is passed over.
  for (UINT tries = 0; tries < TIMER_ID_COUNT; ++tries) {
    // Wraps at TIMER_ID_COUNT: with m_uTimerID at 5 and 6 taken, the call hands out 7. It returns
    // false only when every id is held.
    m_uTimerID = (m_uTimerID + 1) % TIMER_ID_COUNT;
    if (!IsTimerIdTaken(m_uTimerID)) {
      uWinTimer = m_uTimerID;
      return true;
    }
  }
  return false;
}

bool CWindowManagerUI::SetTimer(CControlUI* pControl, UINT nTimerID, UINT uElapse) {
  m_windowThread.Check("CWindowManagerUI::SetTimer");
  if (pControl == nullptr || m_hWndPaint == nullptr) return false;
  // A running timer of the same control and id is refused; a killed one is armed again under its
  // old Win32 id with the new interval.
  if (UITimerRecord* pTimer = FindTimer(pControl, nTimerID)) {
    if (!pTimer->bKilled) return false;
    if (::SetTimer(m_hWndPaint, pTimer->uWinTimer, uElapse, nullptr) == 0) return false;
    pTimer->bKilled = false;
    return true;
  }
  UINT uWinTimer = 0;
  if (!NextWin32TimerId(uWinTimer)) return false;
  std::unique_ptr<UITimerRecord> pTimer(new UITimerRecord());
  pTimer->pSender = pControl;
  pTimer->uUserId = nTimerID;
  pTimer->hWnd = m_hWndPaint;
  pTimer->uWinTimer = uWinTimer;
  // Listed before the Win32 timer starts, so that a list that cannot grow leaves no
  // timer running without a record.
  m_aTimers.push_back(std::move(pTimer));
  if (::SetTimer(m_hWndPaint, uWinTimer, uElapse, nullptr) != 0) return true;
  // The record just pushed is dropped when Windows refuses the timer.
  m_aTimers.pop_back();
  return false;
}

// Stops the Win32 timer but keeps the record, marked killed, for a later SetTimer. Returns false
// when the timer is missing or already killed.
bool CWindowManagerUI::KillTimer(CControlUI* pControl, UINT nTimerID) {
  UITimerRecord* pTimer = FindTimer(pControl, nTimerID);
  if (pTimer == nullptr || pTimer->bKilled) return false;
  // Once the window is gone there is no Win32 timer left to stop.
  if (::IsWindow(m_hWndPaint)) ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
  pTimer->bKilled = true;
  return true;
}

void CWindowManagerUI::KillTimers(CControlUI* pControl) {
  // Backwards, so erasing an entry does not skip the next one.
  for (size_t i = m_aTimers.size(); i > 0; --i) {
    const UITimerRecord& timer = *m_aTimers[i - 1];
    if (timer.pSender != pControl || timer.hWnd != m_hWndPaint) continue;
    if (!timer.bKilled && ::IsWindow(m_hWndPaint)) ::KillTimer(timer.hWnd, timer.uWinTimer);
    m_aTimers.erase(m_aTimers.begin() + static_cast<std::ptrdiff_t>(i - 1));
  }
}

// Stops this window's running timers, then drops every record, those of other windows too.
void CWindowManagerUI::RemoveAllTimers() {
  for (const std::unique_ptr<UITimerRecord>& pTimer : m_aTimers) {
    if (pTimer->hWnd == m_hWndPaint && !pTimer->bKilled && ::IsWindow(m_hWndPaint)) {
      ::KillTimer(pTimer->hWnd, pTimer->uWinTimer);
    }
  }
  m_aTimers.clear();
}

void CWindowManagerUI::DispatchTimer(WPARAM wParam) {
  // WM_TIMER carries the Win32 id in wParam; only its low word is compared.
  const UINT uWinTimer = LOWORD(wParam);
  for (const std::unique_ptr<UITimerRecord>& pTimer : m_aTimers) {
    if (pTimer->bKilled || pTimer->hWnd != m_hWndPaint || pTimer->uWinTimer != uWinTimer) continue;
    UIEventRecord event;
    event.Type = UIEVENT_TIMER;
    event.pSender = pTimer->pSender;
    event.dwTimestamp = ::GetTickCount();
    event.wParam = pTimer->uUserId;
    // The handler may kill or start timers: nothing of the list is used afterwards.
    pTimer->pSender->DispatchEvent(event);
    // Returns at once: the handler may have changed m_aTimers, and the loop must not go on.
    return;
  }
}

CControlUI* CWindowManagerUI::GetCaretOwner() const { return m_currentCaretObject; }

// --- Fonts ---

LOGFONTW CWindowManagerUI::SkinLogFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  LOGFONTW lf = StockGuiLogFont();
  if (pStrFontName != nullptr) {
    // At most the field's length, and always terminated.
    wcsncpy(lf.lfFaceName, pStrFontName, LF_FACESIZE - 1);
    lf.lfFaceName[LF_FACESIZE - 1] = L'\0';
  }
  // A negative height asks GDI for that character height: size 12 gives -12.
  lf.lfHeight = -nSize;
  if (bBold) lf.lfWeight += FW_BOLD;
  if (bUnderline) lf.lfUnderline = TRUE;
  if (bItalic) lf.lfItalic = TRUE;
  return lf;
}

// Fills the text metrics once, on first use. tmHeight 0 marks them unfilled, and without a paint
// DC they stay so until a later call after Init.
void CWindowManagerUI::FillFontMetrics(UIFontRecord* pFontInfo) const {
  if (pFontInfo == nullptr || pFontInfo->tm.tmHeight != 0 || !m_dcPaint) return;
  const platform::gdi::ScopedSelectObject font(m_dcPaint.Get(), pFontInfo->hFont);
  ::GetTextMetricsW(m_dcPaint.Get(), &pFontInfo->tm);
}

HFONT CWindowManagerUI::AddFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  LOGFONTW lf = SkinLogFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
  // Skin fonts ask for ClearType; the default font does not.
  lf.lfQuality = CLEARTYPE_QUALITY;
  HFONT hFont = ::CreateFontIndirectW(&lf);
  if (hFont == nullptr) return nullptr;

  FontRecordPtr pFontInfo(new UIFontRecord());
  pFontInfo->hFont = hFont;
  pFontInfo->sFontName = pStrFontName;
  pFontInfo->iSize = nSize;
  pFontInfo->bBold = bBold;
  pFontInfo->bUnderline = bUnderline;
  pFontInfo->bItalic = bItalic;
  FillFontMetrics(pFontInfo.get());
  // A font's index for GetFont and GetFontInfo is its place in this list, in the order the fonts
  // were added.
  m_aCustomFonts.push_back(std::move(pFontInfo));
  return hFont;
}

void CWindowManagerUI::SetDefaultFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) {
  const LOGFONTW lf = SkinLogFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
  HFONT hFont = ::CreateFontIndirectW(&lf);
  // On failure the old default font stays.
  if (hFont == nullptr) return;
  if (m_DefaultFontInfo.hFont != nullptr) ::DeleteObject(m_DefaultFontInfo.hFont);
  m_DefaultFontInfo.hFont = hFont;
  m_DefaultFontInfo.sFontName = pStrFontName;
  m_DefaultFontInfo.iSize = nSize;
  m_DefaultFontInfo.bBold = bBold;
  m_DefaultFontInfo.bUnderline = bUnderline;
  m_DefaultFontInfo.bItalic = bItalic;
  // Cleared so that FillFontMetrics measures the new font.
  m_DefaultFontInfo.tm = TEXTMETRICW{};
  FillFontMetrics(&m_DefaultFontInfo);
}

// Own fonts by index first. An index out of range goes to the resource parent, and only without a
// parent to the default font.
HFONT CWindowManagerUI::GetFont(int index) {
  if (index >= 0 && static_cast<size_t>(index) < m_aCustomFonts.size()) return m_aCustomFonts[index]->hFont;
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetFont(index);
  return m_DefaultFontInfo.hFont;
}

UIFontRecord* CWindowManagerUI::GetFontInfo(int index) {
  // An index out of range gives the default font's record, the parent's when one is set, not the
  // parent's indexed fonts.
  if (index < 0 || static_cast<size_t>(index) >= m_aCustomFonts.size()) return GetDefaultFontInfo();
  UIFontRecord* pFontInfo = m_aCustomFonts[index].get();
  FillFontMetrics(pFontInfo);
  return pFontInfo;
}

// A handle not in this list is looked up in the parent; the last manager in the chain answers with
// its default font.
UIFontRecord* CWindowManagerUI::GetFontInfoByHandle(HFONT hFont) {
  for (const FontRecordPtr& pFontInfo : m_aCustomFonts) {
    if (pFontInfo->hFont != hFont) continue;
    FillFontMetrics(pFontInfo.get());
    return pFontInfo.get();
  }
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetFontInfoByHandle(hFont);
  FillFontMetrics(&m_DefaultFontInfo);
  return &m_DefaultFontInfo;
}

// All five properties must match; the parent chain is searched when this list has no match.
HFONT CWindowManagerUI::FindFont(LPCTSTR pStrFontName, int nSize, bool bBold, bool bUnderline, bool bItalic) const {
  for (const FontRecordPtr& pFontInfo : m_aCustomFonts) {
    if (pFontInfo->sFontName == pStrFontName && pFontInfo->iSize == nSize && pFontInfo->bBold == bBold &&
        pFontInfo->bUnderline == bUnderline && pFontInfo->bItalic == bItalic) {
      return pFontInfo->hFont;
    }
  }
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->FindFont(pStrFontName, nSize, bBold, bUnderline, bItalic);
  return nullptr;
}

UIFontRecord* CWindowManagerUI::GetDefaultFontInfo() {
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultFontInfo();
  FillFontMetrics(&m_DefaultFontInfo);
  return &m_DefaultFontInfo;
}

void CWindowManagerUI::RemoveAllFonts() { m_aCustomFonts.clear(); }

// Frees the font object as well as its record when the list lets go of it.
void CWindowManagerUI::FontRecordDeleter::operator()(UIFontRecord* pFontInfo) const {
  if (pFontInfo->hFont != nullptr) ::DeleteObject(pFontInfo->hFont);
  delete pFontInfo;
}

// --- Images ---

const UIImageRecord* CWindowManagerUI::AddImage(LPCTSTR bitmap, LPCTSTR type, DWORD mask) {
  if (bitmap == nullptr || *bitmap == L'\0') return nullptr;
  ImageRecordPtr pData;
  if (type != nullptr && *type != L'\0') {
    if (!IsDecimalDigit(*bitmap)) return nullptr;
    pData.reset(LoadImageData(MAKEINTRESOURCEW(LeadingNumber(bitmap)), type, mask));
  } else {
    pData.reset(LoadImageData(bitmap, nullptr, mask));
  }
  if (pData == nullptr) return nullptr;
  if (type != nullptr) pData->sResType = type;
  pData->dwMask = mask;
  // The first image of a name stays: a control may already draw it. The new one
  // is freed as it goes out of scope.
  const auto inserted = m_mImageHash.try_emplace(bitmap, std::move(pData));
  // A direct call for a cached name gives null; GetImageEx looks in the cache first.
  if (!inserted.second) return nullptr;
  return inserted.first->second.get();
}

// type and mask matter only for the first load of a name; later calls return the cached record
// whatever they pass.
const UIImageRecord* CWindowManagerUI::GetImageEx(LPCTSTR bitmap, LPCTSTR type, DWORD mask) {
  if (bitmap == nullptr) return nullptr;
  const auto found = m_mImageHash.find(bitmap);
  if (found != m_mImageHash.end()) return found->second.get();
  return AddImage(bitmap, type, mask);
}

void CWindowManagerUI::RemoveAllImages() { m_mImageHash.clear(); }

void CWindowManagerUI::ImageRecordDeleter::operator()(UIImageRecord* pData) const { FreeImageRecord(pData); }

// Null is accepted; the bitmap is freed before its record.
void CWindowManagerUI::FreeImageRecord(UIImageRecord* pData) {
  if (pData == nullptr) return;
  if (pData->hBitmap != nullptr) ::DeleteObject(pData->hBitmap);
  delete pData;
}

UIImageRecord* CWindowManagerUI::LoadImageData(LPCTSTR bitmap, LPCTSTR type, DWORD mask) {
  return CImageLoader::Load(bitmap, type, mask);
}

// --- Default attribute lists, option groups, resource parent, colours ---

void CWindowManagerUI::AddDefaultAttributeList(LPCTSTR pStrControlName, LPCTSTR pStrControlAttrList) {
  // A null name is ignored.
  if (pStrControlName == nullptr) return;
  // The first list of a name stays.
  m_DefaultAttrHash.try_emplace(pStrControlName, pStrControlAttrList);
}

LPCTSTR CWindowManagerUI::GetDefaultAttributeList(LPCTSTR pStrControlName) const {
  if (pStrControlName != nullptr) {
    const auto found = m_DefaultAttrHash.find(pStrControlName);
    // The pointer refers to the stored string and lasts until RemoveAllDefaultAttributeLists.
    if (found != m_DefaultAttrHash.end()) return found->second.GetData();
  }
  // Names not found here, null included, are asked of the resource parent.
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultAttributeList(pStrControlName);
  return nullptr;
}

void CWindowManagerUI::RemoveAllDefaultAttributeLists() { m_DefaultAttrHash.clear(); }

// A control already in the group gives false; a new group starts with room for six.
bool CWindowManagerUI::AddOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  if (pStrGroupName == nullptr) return false;
  CUIPtrArray* aOptionGroup = static_cast<CUIPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
  if (aOptionGroup != nullptr) {
    if (aOptionGroup->Find(pControl) >= 0) return false;
    aOptionGroup->Add(pControl);
    return true;
  }
  std::unique_ptr<CUIPtrArray> aNewGroup(new CUIPtrArray(6));
  aNewGroup->Add(pControl);
  if (m_mOptionGroup.Insert(pStrGroupName, aNewGroup.get())) aNewGroup.release();
  return true;
}

CUIPtrArray* CWindowManagerUI::GetOptionGroup(LPCTSTR pStrGroupName) const {
  return static_cast<CUIPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
}

void CWindowManagerUI::RemoveOptionGroup(LPCTSTR pStrGroupName, CControlUI* pControl) {
  CUIPtrArray* aOptionGroup = static_cast<CUIPtrArray*>(m_mOptionGroup.Find(pStrGroupName));
  if (aOptionGroup == nullptr) return;
  RemoveFirst(*aOptionGroup, pControl);
  if (!aOptionGroup->IsEmpty()) return;
  // The last control out takes the group with it: the array is freed and its name removed.
  delete aOptionGroup;
  m_mOptionGroup.Remove(pStrGroupName);
}

void CWindowManagerUI::RemoveAllOptionGroups() {
  for (int i = 0; i < m_mOptionGroup.GetSize(); ++i) {
    LPCTSTR key = m_mOptionGroup.GetKeyAt(i);
    // The arrays are owned through the map and freed before their keys are dropped.
    delete static_cast<CUIPtrArray*>(m_mOptionGroup.Find(key, false));
  }
  m_mOptionGroup.RemoveAll();
}

bool CWindowManagerUI::SetResourceParent(CWindowManagerUI* pParent) {
  // Refuses a parent whose chain reaches this manager, since the getters that ask the parent would
  // then recurse without end. With A's parent set to B, B.SetResourceParent(A) walks A, then B,
  // and returns false. Null is accepted and clears the parent.
  for (CWindowManagerUI* p = pParent; p != nullptr; p = p->m_pParentResourcePM) {
    if (p == this) return false;
  }
  m_pParentResourcePM = pParent;
  return true;
}

CWindowManagerUI* CWindowManagerUI::GetResourceParent() const { return m_pParentResourcePM; }

DWORD CWindowManagerUI::GetDefaultDisabledColor() const {
  // A resource parent's colour wins over this manager's own, which applies only without a parent.
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultDisabledColor();
  return m_dwDefaultDisabledColor;
}

// Stored even while a parent is set; it takes effect once there is none.
void CWindowManagerUI::SetDefaultDisabledColor(DWORD dwColor) { m_dwDefaultDisabledColor = dwColor; }

DWORD CWindowManagerUI::GetDefaultFontColor() const {
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultFontColor();
  return m_dwDefaultFontColor;
}

void CWindowManagerUI::SetDefaultFontColor(DWORD dwColor) { m_dwDefaultFontColor = dwColor; }

DWORD CWindowManagerUI::GetDefaultLinkFontColor() const {
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultLinkFontColor();
  return m_dwDefaultLinkFontColor;
}

void CWindowManagerUI::SetDefaultLinkFontColor(DWORD dwColor) { m_dwDefaultLinkFontColor = dwColor; }

DWORD CWindowManagerUI::GetDefaultLinkHoverFontColor() const {
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultLinkHoverFontColor();
  return m_dwDefaultLinkHoverFontColor;
}

void CWindowManagerUI::SetDefaultLinkHoverFontColor(DWORD dwColor) { m_dwDefaultLinkHoverFontColor = dwColor; }

DWORD CWindowManagerUI::GetDefaultSelectedBkColor() const {
  if (m_pParentResourcePM != nullptr) return m_pParentResourcePM->GetDefaultSelectedBkColor();
  return m_dwDefaultSelectedBkColor;
}

void CWindowManagerUI::SetDefaultSelectedBkColor(DWORD dwColor) { m_dwDefaultSelectedBkColor = dwColor; }

}  // namespace SkinUI
