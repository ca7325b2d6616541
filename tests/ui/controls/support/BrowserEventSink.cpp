/*
 * Records every event the browser fires into the sink's events list and answers the queries made
 * while the sink is attached. IUnknown, IDispatch and DWebBrowserEvents2 all resolve to the one
 * IDispatch view, and type information is reported as absent.
 */
#include "tests/ui/controls/support/BrowserEventSink.h"

#include "platform/com/browser/WebBrowser.h"

namespace oletest {

HRESULT BrowserEventSink::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  // Every accepted IID gets the same pointer, and the AddRef shows up in refs.
  if (riid != IID_IUnknown && riid != IID_IDispatch && riid != DIID_DWebBrowserEvents2) return E_NOINTERFACE;
  *ppvObject = static_cast<IDispatch*>(this);
  AddRef();
  return S_OK;
}

HRESULT BrowserEventSink::GetTypeInfoCount(UINT* pctinfo) {
  if (pctinfo == nullptr) return E_POINTER;
  *pctinfo = 0;
  return S_OK;
}

// The arguments stand last first: (pDisp, URL, ...) are the last two.
HRESULT BrowserEventSink::Invoke(DISPID dispid, REFIID, LCID, WORD, DISPPARAMS* params, VARIANT*, EXCEPINFO*,
                                 UINT*) {
  Event event{dispid, L"", 0, nullptr};
  const UINT count = params == nullptr ? 0 : params->cArgs;
  if (count >= 2) {
    const VARIANT& browser = params->rgvarg[count - 1];
    if (browser.vt == VT_DISPATCH) event.browser = browser.pdispVal;
    const VARIANT& url = params->rgvarg[count - 2];
    // A URL is kept only when it arrives as a by-reference VARIANT holding a BSTR; otherwise url
    // stays empty.
    if (url.vt == (VT_VARIANT | VT_BYREF) && url.pvarVal->vt == VT_BSTR) event.url = url.pvarVal->bstrVal;
  }
  // With five arguments stored last first, rgvarg[1] is the fourth argument, the failure's status
  // code.
  if (dispid == DISPID_NAVIGATEERROR && count == 5 && params->rgvarg[1].vt == (VT_VARIANT | VT_BYREF)) {
    event.status = params->rgvarg[1].pvarVal->lVal;
  }
  events.push_back(event);
  return S_OK;
}

}  // namespace oletest
