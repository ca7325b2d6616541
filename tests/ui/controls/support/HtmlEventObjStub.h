/*
 * Stands in for the page event object, answering every IHTMLEventObj property, getter and setter
 * alike, with E_NOTIMPL. It builds on DispatchStub<IHTMLEventObj>, so a scripted event object can
 * derive from it and override only the properties a test drives, keeping all others refused. None
 * of the methods writes its out parameter, so a caller must test the result before reading one.
 */
#pragma once
// The page event object with every method refused: the host reads it by name.
#include "platform/com/browser/HtmlEventObj.h"
#include "tests/ui/controls/support/DispatchStub.h"

namespace oletest {

// Declares only the IHTMLEventObj members; the IUnknown and IDispatch members are not declared in
// this class.
class HtmlEventObjStub : public DispatchStub<IHTMLEventObj> {
 public:
  // IHTMLEventObj
  HRESULT STDMETHODCALLTYPE get_srcElement(IHTMLElement**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_altKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ctrlKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_shiftKey(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_returnValue(VARIANT) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_returnValue(VARIANT*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_cancelBubble(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_cancelBubble(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_fromElement(IHTMLElement**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_toElement(IHTMLElement**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_keyCode(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_keyCode(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_button(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_type(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_qualifier(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_reason(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_x(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_y(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_clientX(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_clientY(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_offsetX(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_offsetY(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_screenX(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_screenY(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_srcFilter(IDispatch**) override { return E_NOTIMPL; }

 protected:
  // Protected, so only a derived class's destructor can run it; the stub is never destroyed
  // through its own type from outside the hierarchy.
  ~HtmlEventObjStub() = default;
};

}  // namespace oletest
