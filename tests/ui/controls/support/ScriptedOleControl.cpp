/*
 * Plays an OLE control whose answers come from a process-wide ControlScript: which interfaces
 * QueryInterface gives out, its colour, misc status, InitNew and accelerator results, and whether
 * it acts as a browser or Flash object. Register puts CreateScripted into the class registry. Each
 * control built copies the script, becomes Last() and counts towards Made(), so a test sets
 * Script() before the host creates it. Host calls are appended to ScriptRecord as text. DoVerb
 * drives activation through ActivateInPlace and ActivateUI, which negotiate with the site and may
 * make a child window; InPlaceDeactivate and Close unwind it.
 */
#include "tests/ui/controls/support/ScriptedOleControl.h"

#include "platform/com/browser/WebBrowser.h"

namespace oletest {

using platform::com::ClassRegistry;
using platform::com::ComPtr;

namespace {

// Copied into each control as it is built, so changing it afterwards does not affect controls
// already made.
ControlScript g_script;
// The newest control still alive; a destructor clears it only if it still points at that control.
ScriptedOleControl* g_last = nullptr;
// Counts constructions since the last ResetScript, not the controls alive now.
int g_made = 0;

const wchar_t kOwnWindowClass[] = L"ScriptedOleWindow";

// The control's own window fills itself with the colour kept in its user data.
LRESULT CALLBACK OwnWindowProc(HWND hWnd, UINT uMsg, WPARAM wParam, LPARAM lParam) {
  // Only painting is handled; every other message takes the default path.
  if (uMsg != WM_PAINT) return ::DefWindowProcW(hWnd, uMsg, wParam, lParam);
  PAINTSTRUCT ps = {};
  HDC hdc = ::BeginPaint(hWnd, &ps);
  RECT rc = {};
  ::GetClientRect(hWnd, &rc);
  // The colour is read from the window's user data, which CreateOwnWindow sets; before that the
  // value is zero, which paints black.
  HBRUSH brush = ::CreateSolidBrush(static_cast<COLORREF>(::GetWindowLongPtrW(hWnd, GWLP_USERDATA)));
  ::FillRect(hdc, &rc, brush);
  ::DeleteObject(brush);
  ::EndPaint(hWnd, &ps);
  return 0;
}

// Runs on every own-window creation; the result is not checked, so a repeated registration that
// fails leaves the first one in use.
void RegisterOwnWindowClass() {
  WNDCLASSW wc = {};
  wc.lpfnWndProc = OwnWindowProc;
  wc.lpszClassName = kOwnWindowClass;
  ::RegisterClassW(&wc);
}

// QueryInterface adds the caller's reference and Release drops the one from construction. On
// success the caller alone holds the control; for an interface it does not answer, the control is
// destroyed at once.
HRESULT CreateScripted(REFIID riid, void** object) {
  auto* control = new ScriptedOleControl(g_script);
  const HRESULT hr = control->QueryInterface(riid, object);
  control->Release();
  return hr;
}

}  // namespace

ControlScript& ScriptedOleControl::Script() { return g_script; }

// A null ProgID is registered as an empty one.
void ScriptedOleControl::Register(const CLSID& clsid, const wchar_t* progId) {
  ClassRegistry::Register(clsid, progId != nullptr ? progId : L"", CreateScripted);
}

ScriptedOleControl* ScriptedOleControl::Last() { return g_last; }

int ScriptedOleControl::Made() { return g_made; }

// Restores the default script and forgets the last control and the count; registered classes and
// live controls are untouched.
void ScriptedOleControl::ResetScript() {
  g_script = ControlScript();
  g_last = nullptr;
  g_made = 0;
}

ScriptedOleControl::ScriptedOleControl(const ControlScript& script) : script_(script) {
  g_last = this;
  ++g_made;
  // Connection points exist only for the roles the script names: browser events for a browser,
  // Flash events for Flash, and a document only for a browser that has one. Each point gets the
  // container unheld, so it does not keep this control alive.
  if (script_.browser) {
    browserEvents_ = ComPtr<ScriptedConnectionPoint>::Adopt(
        new ScriptedConnectionPoint(static_cast<IConnectionPointContainer*>(this), DIID_DWebBrowserEvents2));
    if (script_.hasDocument) {
      document_ = ComPtr<ScriptedDocument>::Adopt(new ScriptedDocument(script_.documentHasCustomDoc));
    }
  }
  if (script_.flash) {
    flashEvents_ = ComPtr<ScriptedConnectionPoint>::Adopt(
        new ScriptedConnectionPoint(static_cast<IConnectionPointContainer*>(this), DIID__IShockwaveFlashEvents));
  }
}

ScriptedOleControl::~ScriptedOleControl() {
  // Destroys the child window if it still exists, for instance when the control is released
  // without being deactivated.
  if (ownWindow != nullptr && ::IsWindow(ownWindow)) ::DestroyWindow(ownWindow);
  // A control built later keeps its place as Last().
  if (g_last == this) g_last = nullptr;
}

HRESULT ScriptedOleControl::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  // viewLevel n answers the view interfaces up to the nth: 1 gives IViewObject, 2 adds
  // IViewObject2, and 3 adds IViewObjectEx. With level 2, a request for IViewObjectEx matches no
  // branch and returns E_NOINTERFACE.
  const int view = script_.viewLevel;
  IOleInPlaceObjectWindowless* pInPlace = this;
  IViewObjectEx* pView = this;
  // IUnknown is always answered through the IOleObject base, even when IOleObject itself is
  // scripted off, so the object's identity stays the same pointer.
  if (riid == IID_IUnknown || (riid == IID_IOleObject && script_.answersOleObject)) {
    *ppvObject = static_cast<IOleObject*>(this);
  } else if (riid == IID_IOleControl) {
    *ppvObject = static_cast<IOleControl*>(this);
  } else if (riid == IID_IPersistStreamInit && script_.persistStreamInit) {
    *ppvObject = static_cast<IPersistStreamInit*>(this);
  } else if ((riid == IID_IViewObjectEx && view >= 3) || (riid == IID_IViewObject2 && view >= 2) ||
             (riid == IID_IViewObject && view >= 1)) {
    *ppvObject = riid == IID_IViewObjectEx  ? static_cast<void*>(pView)
                 : riid == IID_IViewObject2 ? static_cast<void*>(static_cast<IViewObject2*>(pView))
                                            : static_cast<void*>(static_cast<IViewObject*>(pView));
  } else if (riid == IID_IOleInPlaceObjectWindowless && script_.windowless) {
    *ppvObject = pInPlace;
  } else if (riid == IID_IOleInPlaceObject) {
    *ppvObject = static_cast<IOleInPlaceObject*>(pInPlace);
  } else if (riid == IID_IOleInPlaceActiveObject) {
    *ppvObject = static_cast<IOleInPlaceActiveObject*>(this);
  } else if (riid == IID_IObjectWithSite && script_.objectWithSite) {
    *ppvObject = static_cast<IObjectWithSite*>(this);
  } else if (riid == IID_IConnectionPointContainer && (script_.browser || script_.flash)) {
    *ppvObject = static_cast<IConnectionPointContainer*>(this);
  } else if ((riid == IID_IWebBrowser2 || riid == IID_IWebBrowserApp || riid == IID_IWebBrowser) && script_.browser) {
    *ppvObject = static_cast<IWebBrowser2*>(this);
  } else if (riid == IID_IShockwaveFlash && script_.flash) {
    *ppvObject = static_cast<IShockwaveFlash*>(this);
  } else if (riid == IID_IDispatch && (script_.browser || script_.flash)) {
    *ppvObject = script_.browser ? static_cast<IDispatch*>(static_cast<IWebBrowser2*>(this))
                                 : static_cast<IDispatch*>(static_cast<IShockwaveFlash*>(this));
  }
  // A refused interface leaves the count unchanged and the out pointer null.
  if (*ppvObject == nullptr) return E_NOINTERFACE;
  AddRef();
  return S_OK;
}

ULONG ScriptedOleControl::AddRef() { return ++refs_; }

ULONG ScriptedOleControl::Release() {
  const ULONG left = --refs_;
  // Deleting on zero also runs the destructor, which destroys any child window.
  if (left == 0) delete this;
  return left;
}

// --- IOleControl ---

HRESULT ScriptedOleControl::GetControlInfo(CONTROLINFO*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::OnMnemonic(MSG*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::OnAmbientPropertyChange(DISPID) { return S_OK; }

HRESULT ScriptedOleControl::FreezeEvents(BOOL) { return S_OK; }

// --- IOleObject ---

HRESULT ScriptedOleControl::SetClientSite(IOleClientSite* pClientSite) {
  // Holding the new site releases any old one; a null site just lets the old one go.
  ScriptRecord::Add(pClientSite != nullptr ? "SetClientSite(site)" : "SetClientSite(null)");
  clientSite_ = ComPtr<IOleClientSite>(pClientSite);
  return S_OK;
}

HRESULT ScriptedOleControl::GetClientSite(IOleClientSite** ppClientSite) {
  if (ppClientSite == nullptr) return E_POINTER;
  *ppClientSite = ComPtr<IOleClientSite>(clientSite_).Detach();
  return S_OK;
}

HRESULT ScriptedOleControl::SetHostNames(LPCOLESTR szContainerApp, LPCOLESTR szContainerObj) {
  ScriptRecord::Add("SetHostNames(" + Narrow(szContainerApp) + "," + Narrow(szContainerObj) + ")");
  return S_OK;
}

HRESULT ScriptedOleControl::Close(DWORD dwSaveOption) {
  ScriptRecord::Add("Close(" + std::to_string(dwSaveOption) + ")");
  // Deactivation runs first, so the site hears OnInPlaceDeactivate before the document is let go.
  if (inPlaceActive_) InPlaceDeactivate();
  // The browser's document lets its UI handler go with the browser.
  document_.Reset();
  return S_OK;
}

HRESULT ScriptedOleControl::SetMoniker(DWORD, IMoniker*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetMoniker(DWORD, DWORD, IMoniker** ppmk) {
  if (ppmk != nullptr) *ppmk = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::InitFromData(IDataObject*, BOOL, DWORD) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetClipboardData(DWORD, IDataObject** ppDataObject) {
  if (ppDataObject != nullptr) *ppDataObject = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::DoVerb(LONG iVerb, LPMSG, IOleClientSite* pActiveSite, LONG, HWND hwndParent,
                                   LPCRECT lprcPosRect) {
  // Recorded before any check, so even a rejected call shows up. OLEIVERB_INPLACEACTIVATE (-5)
  // with a rectangle reads "DoVerb(-5,<rect text>)", with ",no parent" added when no parent window
  // is given.
  ScriptRecord::Add("DoVerb(" + std::to_string(iVerb) + "," + (lprcPosRect ? RectText(*lprcPosRect) : "null") +
                    (hwndParent != nullptr ? "" : ",no parent") + ")");
  if (pActiveSite == nullptr) return E_INVALIDARG;
  if (iVerb == OLEIVERB_INPLACEACTIVATE) return ActivateInPlace(pActiveSite);
  if (iVerb == OLEIVERB_UIACTIVATE) return ActivateUI(pActiveSite);
  // Other verbs, such as showing and hiding, are refused.
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::ActivateInPlace(IOleClientSite* pActiveSite) {
  // A second activation does nothing; it records nothing and asks the site nothing.
  if (inPlaceActive_) return S_OK;
  ComPtr<IOleInPlaceSite> site;
  if (FAILED(pActiveSite->QueryInterface(IID_IOleInPlaceSite, site.PutVoid())) || !site) return E_NOINTERFACE;
  HRESULT hr = site->CanInPlaceActivate();
  ScriptRecord::Add("site.CanInPlaceActivate");
  // Only S_OK lets activation go on; an S_FALSE from the site turns into E_FAIL.
  if (hr != S_OK) return E_FAIL;

  bool bWindowless = false;
  ComPtr<IOleInPlaceSiteWindowless> windowlessSite;
  // Windowless activation is tried only when the script allows it and the site offers the
  // windowless interface; otherwise the windowed path runs.
  if (script_.windowless &&
      SUCCEEDED(pActiveSite->QueryInterface(IID_IOleInPlaceSiteWindowless, windowlessSite.PutVoid())) &&
      windowlessSite) {
    ScriptRecord::Add("site.CanWindowlessActivate");
    bWindowless = windowlessSite->CanWindowlessActivate() == S_OK;
  }
  if (bWindowless) {
    BOOL noRedraw = FALSE;
    // The site's answer on redraw is not read.
    hr = windowlessSite->OnInPlaceActivateEx(&noRedraw, ACTIVATE_WINDOWLESS);
    ScriptRecord::Add("site.OnInPlaceActivateEx(windowless)");
  } else {
    hr = site->OnInPlaceActivate();
    ScriptRecord::Add("site.OnInPlaceActivate");
  }
  // A site that refuses leaves the control inactive with no site held.
  if (FAILED(hr)) return hr;
  inPlaceSite_ = site;
  inPlaceActive_ = true;

  // The site's window becomes the parent of the control's own window; the result is not checked.
  site->GetWindow(&siteWindow);
  ScriptRecord::Add("site.GetWindow");
  RECT pos = {}, clip = {};
  OLEINPLACEFRAMEINFO info = {};
  info.cb = sizeof(info);
  ComPtr<IOleInPlaceUIWindow> document;
  // The frame is kept for ActivateUI, and the document window is dropped at once. The position is
  // only recorded: the own window uses objectRect as last set by SetObjectRects.
  hr = site->GetWindowContext(frame_.Put(), document.Put(), &pos, &clip, &info);
  ScriptRecord::Add("site.GetWindowContext(" + RectText(pos) + ")");
  // A windowless control draws through Draw and has no window of its own.
  if (!bWindowless) CreateOwnWindow();
  return S_OK;
}

HRESULT ScriptedOleControl::ActivateUI(IOleClientSite* pActiveSite) {
  HRESULT hr = ActivateInPlace(pActiveSite);
  // If the control is already UI-active, the in-place result is returned and OnUIActivate is not
  // sent again.
  if (FAILED(hr) || uiActive_) return hr;
  uiActive_ = true;
  inPlaceSite_->OnUIActivate();
  ScriptRecord::Add("site.OnUIActivate");
  // Skipped when the site gave no frame.
  if (frame_) frame_->SetActiveObject(static_cast<IOleInPlaceActiveObject*>(this), nullptr);
  return S_OK;
}

void ScriptedOleControl::CreateOwnWindow() {
  RegisterOwnWindowClass();
  // Placed at objectRect in the site window's client coordinates; the colour goes into the user
  // data that the paint handler reads.
  ownWindow = ::CreateWindowExW(0, kOwnWindowClass, L"", WS_CHILD | WS_VISIBLE, objectRect.left, objectRect.top,
                                objectRect.right - objectRect.left, objectRect.bottom - objectRect.top, siteWindow,
                                nullptr, nullptr, nullptr);
  ::SetWindowLongPtrW(ownWindow, GWLP_USERDATA, static_cast<LONG_PTR>(script_.color));
}

HRESULT ScriptedOleControl::EnumVerbs(IEnumOLEVERB** ppEnumOleVerb) {
  if (ppEnumOleVerb != nullptr) *ppEnumOleVerb = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::Update() { return S_OK; }

HRESULT ScriptedOleControl::IsUpToDate() { return S_OK; }

HRESULT ScriptedOleControl::GetUserClassID(CLSID*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetUserType(DWORD, LPOLESTR* pszUserType) {
  if (pszUserType != nullptr) *pszUserType = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::SetExtent(DWORD dwDrawAspect, SIZEL* psizel) {
  if (psizel == nullptr) return E_POINTER;
  // Records the aspect and the size as given without keeping them; GetExtent still refuses.
  ScriptRecord::Add("SetExtent(" + std::to_string(dwDrawAspect) + "," + std::to_string(psizel->cx) + "," +
                    std::to_string(psizel->cy) + ")");
  return S_OK;
}

HRESULT ScriptedOleControl::GetExtent(DWORD, SIZEL*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::Advise(IAdviseSink*, DWORD*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::Unadvise(DWORD) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::EnumAdvise(IEnumSTATDATA** ppenumAdvise) {
  if (ppenumAdvise != nullptr) *ppenumAdvise = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::GetMiscStatus(DWORD dwAspect, DWORD* pdwStatus) {
  // Recorded even when the out pointer is null.
  ScriptRecord::Add("GetMiscStatus(" + std::to_string(dwAspect) + ")");
  if (pdwStatus == nullptr) return E_POINTER;
  *pdwStatus = script_.miscStatus;
  return S_OK;
}

HRESULT ScriptedOleControl::SetColorScheme(LOGPALETTE*) { return E_NOTIMPL; }

// --- IPersistStreamInit ---

HRESULT ScriptedOleControl::GetClassID(CLSID*) { return E_NOTIMPL; }

// S_FALSE: there is nothing to save.
HRESULT ScriptedOleControl::IsDirty() { return S_FALSE; }

HRESULT ScriptedOleControl::Load(LPSTREAM) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::Save(LPSTREAM, BOOL) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetSizeMax(ULARGE_INTEGER*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::InitNew() {
  ScriptRecord::Add("InitNew");
  // The scripted result lets a test make initialisation fail.
  return script_.initNewResult;
}

// --- IViewObjectEx ---

HRESULT ScriptedOleControl::Draw(DWORD dwDrawAspect, LONG, void*, DVTARGETDEVICE*, HDC, HDC hdcDraw,
                                 LPCRECTL lprcBounds, LPCRECTL, BOOL(STDMETHODCALLTYPE*)(ULONG_PTR), ULONG_PTR) {
  // Only the content aspect, with a target and bounds, is drawn; draws counts the calls that get
  // this far.
  if (dwDrawAspect != DVASPECT_CONTENT || hdcDraw == nullptr || lprcBounds == nullptr) return E_INVALIDARG;
  ++draws;
  // The RECTL bounds are converted to a RECT for FillRect.
  const RECT rc = {lprcBounds->left, lprcBounds->top, lprcBounds->right, lprcBounds->bottom};
  HBRUSH brush = ::CreateSolidBrush(script_.color);
  ::FillRect(hdcDraw, &rc, brush);
  ::DeleteObject(brush);
  return S_OK;
}

HRESULT ScriptedOleControl::GetColorSet(DWORD, LONG, void*, DVTARGETDEVICE*, HDC, LOGPALETTE** ppColorSet) {
  if (ppColorSet != nullptr) *ppColorSet = nullptr;
  return S_FALSE;
}

HRESULT ScriptedOleControl::Freeze(DWORD, LONG, void*, DWORD*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::Unfreeze(DWORD) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::SetAdvise(DWORD, DWORD, IAdviseSink*) { return S_OK; }

HRESULT ScriptedOleControl::GetAdvise(DWORD*, DWORD*, IAdviseSink** ppAdvSink) {
  if (ppAdvSink != nullptr) *ppAdvSink = nullptr;
  return S_OK;
}

HRESULT ScriptedOleControl::GetExtent(DWORD, LONG, DVTARGETDEVICE*, LPSIZEL) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetRect(DWORD, LPRECTL) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetViewStatus(DWORD* pdwStatus) {
  if (pdwStatus != nullptr) *pdwStatus = 0;
  return S_OK;
}

// Only the left half of the bounds counts as a hit. With bounds (10,20)-(110,70), leftHalf.right =
// 10 + 100/2 = 60, so (59,30) hits and (60,30) is outside, since PtInRect excludes the right edge.
HRESULT ScriptedOleControl::QueryHitPoint(DWORD, LPCRECT pRectBounds, POINT ptlLoc, LONG, DWORD* pHitResult) {
  if (pRectBounds == nullptr || pHitResult == nullptr) return E_POINTER;
  RECT leftHalf = *pRectBounds;
  leftHalf.right = leftHalf.left + (leftHalf.right - leftHalf.left) / 2;
  *pHitResult = ::PtInRect(&leftHalf, ptlLoc) ? HITRESULT_HIT : HITRESULT_OUTSIDE;
  return S_OK;
}

HRESULT ScriptedOleControl::QueryHitRect(DWORD, LPCRECT, LPCRECT, LONG, DWORD*) { return E_NOTIMPL; }

HRESULT ScriptedOleControl::GetNaturalExtent(DWORD, LONG, DVTARGETDEVICE*, HDC, DVEXTENTINFO*, LPSIZEL) {
  return E_NOTIMPL;
}

// --- IOleWindow ---

HRESULT ScriptedOleControl::GetWindow(HWND* phwnd) {
  if (phwnd == nullptr) return E_POINTER;
  *phwnd = ownWindow;
  // A windowless or inactive control has no own window, so the caller gets null and E_FAIL.
  return ownWindow != nullptr ? S_OK : E_FAIL;
}

HRESULT ScriptedOleControl::ContextSensitiveHelp(BOOL) { return S_OK; }

// --- IOleInPlaceObjectWindowless ---

HRESULT ScriptedOleControl::InPlaceDeactivate() {
  // When the control is not active there is nothing to undo, and the site is not told.
  if (!inPlaceActive_) return S_OK;
  inPlaceActive_ = false;
  // The UI state is dropped with it; OnUIDeactivate is not sent.
  uiActive_ = false;
  if (ownWindow != nullptr) {
    ::DestroyWindow(ownWindow);
    ownWindow = nullptr;
  }
  // State is cleared before the site is told, so a call back into the control during
  // OnInPlaceDeactivate finds it inactive; the moved pointer keeps the site alive for that call.
  ComPtr<IOleInPlaceSite> site = std::move(inPlaceSite_);
  frame_.Reset();
  site->OnInPlaceDeactivate();
  ScriptRecord::Add("site.OnInPlaceDeactivate");
  return S_OK;
}

HRESULT ScriptedOleControl::UIDeactivate() { return S_OK; }

HRESULT ScriptedOleControl::SetObjectRects(LPCRECT lprcPosRect, LPCRECT lprcClipRect) {
  if (lprcPosRect == nullptr || lprcClipRect == nullptr) return E_POINTER;
  ScriptRecord::Add("SetObjectRects(" + RectText(*lprcPosRect) + ")");
  // Stored even when there is no window, so a window made later starts at this rectangle.
  objectRect = *lprcPosRect;
  if (ownWindow != nullptr) {
    ::MoveWindow(ownWindow, objectRect.left, objectRect.top, objectRect.right - objectRect.left,
                 objectRect.bottom - objectRect.top, TRUE);
  }
  return S_OK;
}

HRESULT ScriptedOleControl::ReactivateAndUndo() { return E_NOTIMPL; }

HRESULT ScriptedOleControl::OnWindowMessage(UINT msg, WPARAM, LPARAM, LRESULT* plResult) {
  // Each message is kept in order and its own number is echoed as the result, so a test sees which
  // message reached the control: WM_LBUTTONDOWN (0x201) yields 0x201.
  messages.push_back(msg);
  if (plResult != nullptr) *plResult = static_cast<LRESULT>(msg);
  return S_OK;
}

HRESULT ScriptedOleControl::GetDropTarget(IDropTarget** ppDropTarget) {
  if (ppDropTarget != nullptr) *ppDropTarget = nullptr;
  return E_NOTIMPL;
}

// --- IOleInPlaceActiveObject ---

HRESULT ScriptedOleControl::TranslateAccelerator(LPMSG lpmsg) {
  if (lpmsg == nullptr) return E_POINTER;
  // Messages are kept in order; the answer comes from the script, so a test decides whether the
  // control consumed the key.
  translated.push_back(lpmsg->message);
  return script_.translateResult;
}

HRESULT ScriptedOleControl::OnFrameWindowActivate(BOOL) { return S_OK; }

HRESULT ScriptedOleControl::OnDocWindowActivate(BOOL) { return S_OK; }

HRESULT ScriptedOleControl::ResizeBorder(LPCRECT, IOleInPlaceUIWindow*, BOOL) { return S_OK; }

HRESULT ScriptedOleControl::EnableModeless(BOOL) { return S_OK; }

// --- IObjectWithSite ---

HRESULT ScriptedOleControl::SetSite(IUnknown* pUnkSite) {
  ScriptRecord::Add(pUnkSite != nullptr ? "SetSite(site)" : "SetSite(null)");
  site_ = ComPtr<IUnknown>(pUnkSite);
  return S_OK;
}

HRESULT ScriptedOleControl::GetSite(REFIID riid, void** ppvSite) {
  if (ppvSite == nullptr) return E_POINTER;
  *ppvSite = nullptr;
  // With no site held, the call returns E_FAIL and a null out pointer.
  if (!site_) return E_FAIL;
  return site_->QueryInterface(riid, ppvSite);
}

// --- IConnectionPointContainer ---

HRESULT ScriptedOleControl::EnumConnectionPoints(IEnumConnectionPoints** ppEnum) {
  if (ppEnum != nullptr) *ppEnum = nullptr;
  return E_NOTIMPL;
}

HRESULT ScriptedOleControl::FindConnectionPoint(REFIID riid, IConnectionPoint** ppCP) {
  if (ppCP == nullptr) return E_POINTER;
  *ppCP = nullptr;
  // Only the points made at construction are found; any other interface, or a role the script left
  // off, gives CONNECT_E_NOCONNECTION.
  if (browserEvents_ && riid == DIID_DWebBrowserEvents2) {
    *ppCP = ComPtr<IConnectionPoint>(browserEvents_.Get()).Detach();
  } else if (flashEvents_ && riid == DIID__IShockwaveFlashEvents) {
    *ppCP = ComPtr<IConnectionPoint>(flashEvents_.Get()).Detach();
  }
  return *ppCP != nullptr ? S_OK : CONNECT_E_NOCONNECTION;
}

// --- IDispatch ---

HRESULT ScriptedOleControl::GetTypeInfoCount(UINT* pctinfo) {
  // There is no type information, so GetTypeInfo is refused.
  if (pctinfo != nullptr) *pctinfo = 0;
  return S_OK;
}

HRESULT ScriptedOleControl::GetTypeInfo(UINT, LCID, ITypeInfo**) { return E_NOTIMPL; }

// There are no names and no members, so dispatch calls on the browser or Flash interface fail.
HRESULT ScriptedOleControl::GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) { return DISP_E_UNKNOWNNAME; }

HRESULT ScriptedOleControl::Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) {
  return DISP_E_MEMBERNOTFOUND;
}

// --- IWebBrowser2 ---

HRESULT ScriptedOleControl::Navigate(BSTR URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                     VARIANT* Headers) {
  // Only absent or VT_EMPTY extra arguments are accepted. The URL is kept (null as empty) together
  // with the calling thread, so a test can check which thread navigated.
  for (const VARIANT* empty : {Flags, TargetFrameName, PostData, Headers}) {
    if (empty != nullptr && empty->vt != VT_EMPTY) return E_INVALIDARG;
  }
  navigated.push_back(URL != nullptr ? URL : L"");
  navigatingThreads.push_back(GetCurrentThreadId());
  return S_OK;
}

HRESULT ScriptedOleControl::Navigate2(VARIANT* URL, VARIANT* Flags, VARIANT* TargetFrameName, VARIANT* PostData,
                                      VARIANT* Headers) {
  // Only a string URL is accepted; the "2:" prefix tells these calls apart from Navigate, so "x"
  // is kept as "2:x".
  if (URL == nullptr || URL->vt != VT_BSTR) return E_INVALIDARG;
  for (const VARIANT* none : {Flags, TargetFrameName, PostData, Headers}) {
    if (none != nullptr && none->vt != VT_EMPTY) return E_INVALIDARG;
  }
  navigated.push_back(std::wstring(L"2:") + (URL->bstrVal != nullptr ? URL->bstrVal : L""));
  navigatingThreads.push_back(GetCurrentThreadId());
  return S_OK;
}

HRESULT ScriptedOleControl::get_Document(IDispatch** ppDisp) {
  if (ppDisp == nullptr) return E_POINTER;
  *ppDisp = nullptr;
  // With no document (not a browser, none scripted, or after Close), the call returns S_FALSE with
  // a null pointer.
  if (!document_) return S_FALSE;
  // Going through IHTMLDocument2 picks the document's IDispatch base among its several bases.
  IHTMLDocument2* pDocument = document_.Get();
  *ppDisp = ComPtr<IDispatch>(pDocument).Detach();
  return S_OK;
}

}  // namespace oletest
