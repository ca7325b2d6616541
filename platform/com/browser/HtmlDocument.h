/*
 * Declares the COM interfaces a host uses to work on a loaded page. IHTMLDocument2 extends
 * IHTMLDocument, and its get_parentWindow returns the IHTMLWindow2 from HtmlWindow.h, whose
 * get_document leads back to IHTMLDocument2. ICustomDoc is not part of that chain: a host gets it
 * from the document with QueryInterface and passes its own IDocHostUIHandler to SetUIHandler. Each
 * interface is a pure vtable. Callers reach these methods through pointers obtained with the
 * matching IID, and they manage lifetime only with AddRef and Release.
 */
#pragma once
// A page's document as its host reaches it: IHTMLDocument2 (over IHTMLDocument) leads
// to the page's window, and ICustomDoc lets the host put its own UI handler in place
// of the browser's.
#include "platform/com/browser/DocHostUIHandler.h"
#include "platform/com/browser/HtmlWindow.h"

// SAFEARRAY is only forward-declared and typedef'd because write and writeln take it by pointer.
// Repeating a typedef of the same type is legal C++, so this does not clash with another header
// that declares it the same way.
struct tagSAFEARRAY;
typedef struct tagSAFEARRAY SAFEARRAY;
// These element, selection and style sheet interfaces appear here only behind pointers. Incomplete
// types are therefore enough, and no header for them has to be included.
struct IHTMLElement;
struct IHTMLElementCollection;
struct IHTMLSelectionObject;
struct IHTMLStyleSheet;
struct IHTMLStyleSheetsCollection;

// Declared extern so that every translation unit including this header shares one definition of
// each IID. The IID passed to QueryInterface must match the interface type the result is cast to.
extern const IID IID_IHTMLDocument;
extern const IID IID_IHTMLDocument2;
extern const IID IID_ICustomDoc;

// IHTMLDocument adds only get_Script, which returns the page's script object as an IDispatch.
// Because IHTMLDocument2 derives from it, get_Script holds the same slot, right after IDispatch's
// methods, in both vtables.
struct IHTMLDocument : IDispatch {
  virtual HRESULT STDMETHODCALLTYPE get_Script(IDispatch** p) = 0;

 protected:
  ~IHTMLDocument() = default;
};

// Member order is the vtable layout the browser implements. Each method's slot is its position
// after IHTMLDocument's methods, so adding, removing or reordering any declaration here sends
// calls to the wrong function. Methods the program never calls must stay declared for the same
// reason.
struct IHTMLDocument2 : IHTMLDocument {
  virtual HRESULT STDMETHODCALLTYPE get_all(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_body(IHTMLElement** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_activeElement(IHTMLElement** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_images(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_applets(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_links(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_forms(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_anchors(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_title(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_title(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_scripts(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_designMode(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_designMode(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_selection(IHTMLSelectionObject** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_readyState(BSTR* p) = 0;
  // IHTMLFramesCollection2, and the IHTMLLocation used by get_location, come in through
  // HtmlWindow.h. That header must therefore be included before these declarations.
  virtual HRESULT STDMETHODCALLTYPE get_frames(IHTMLFramesCollection2** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_embeds(IHTMLElementCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_plugins(IHTMLElementCollection** p) = 0;
  // Colors and event handlers travel as VARIANT. Each get_ form fills a caller-supplied VARIANT,
  // which by COM convention the caller clears with VariantClear afterwards.
  virtual HRESULT STDMETHODCALLTYPE put_alinkColor(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_alinkColor(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_bgColor(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_bgColor(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_fgColor(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_fgColor(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_linkColor(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_linkColor(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_vlinkColor(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_vlinkColor(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_referrer(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_location(IHTMLLocation** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_lastModified(BSTR* p) = 0;
  // A BSTR passed in stays owned by the caller. A BSTR returned through an out-pointer becomes the
  // caller's, and the caller frees it with SysFreeString.
  virtual HRESULT STDMETHODCALLTYPE put_URL(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_URL(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_domain(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_domain(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_cookie(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_cookie(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_expando(VARIANT_BOOL v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_expando(VARIANT_BOOL* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_charset(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_charset(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_defaultCharset(BSTR v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_defaultCharset(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_mimeType(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_fileSize(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_fileCreatedDate(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_fileModifiedDate(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_fileUpdatedDate(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_security(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_protocol(BSTR* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_nameProp(BSTR* p) = 0;
  // write and writeln take their input as a SAFEARRAY pointer rather than a BSTR, which is why the
  // SAFEARRAY type is declared above.
  virtual HRESULT STDMETHODCALLTYPE write(SAFEARRAY* psarray) = 0;
  virtual HRESULT STDMETHODCALLTYPE writeln(SAFEARRAY* psarray) = 0;
  virtual HRESULT STDMETHODCALLTYPE open(BSTR url, VARIANT name, VARIANT features, VARIANT replace,
                                         IDispatch** pomWindowResult) = 0;
  virtual HRESULT STDMETHODCALLTYPE close() = 0;
  virtual HRESULT STDMETHODCALLTYPE clear() = 0;
  // The queryCommand methods and execCommand name the command as a BSTR and report through
  // VARIANT_BOOL. True is VARIANT_TRUE (-1) and false is VARIANT_FALSE (0), so test a result
  // against VARIANT_FALSE rather than comparing it with 1.
  virtual HRESULT STDMETHODCALLTYPE queryCommandSupported(BSTR cmdID, VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE queryCommandEnabled(BSTR cmdID, VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE queryCommandState(BSTR cmdID, VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE queryCommandIndeterm(BSTR cmdID, VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE queryCommandText(BSTR cmdID, BSTR* pcmdText) = 0;
  virtual HRESULT STDMETHODCALLTYPE queryCommandValue(BSTR cmdID, VARIANT* pcmdValue) = 0;
  virtual HRESULT STDMETHODCALLTYPE execCommand(BSTR cmdID, VARIANT_BOOL showUI, VARIANT value,
                                                VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE execCommandShowHelp(BSTR cmdID, VARIANT_BOOL* pfRet) = 0;
  virtual HRESULT STDMETHODCALLTYPE createElement(BSTR eTag, IHTMLElement** newElem) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onhelp(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onhelp(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onclick(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onclick(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ondblclick(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ondblclick(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onkeyup(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onkeyup(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onkeydown(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onkeydown(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onkeypress(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onkeypress(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onmouseup(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onmouseup(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onmousedown(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onmousedown(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onmousemove(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onmousemove(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onmouseout(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onmouseout(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onmouseover(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onmouseover(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onreadystatechange(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onreadystatechange(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onafterupdate(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onafterupdate(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onrowexit(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onrowexit(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onrowenter(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onrowenter(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_ondragstart(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_ondragstart(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onselectstart(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onselectstart(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE elementFromPoint(LONG x, LONG y, IHTMLElement** elementHit) = 0;
  // get_parentWindow is the link from the document to its IHTMLWindow2. By COM convention the
  // returned pointer is already AddRef'd for the caller, who must Release it.
  virtual HRESULT STDMETHODCALLTYPE get_parentWindow(IHTMLWindow2** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_styleSheets(IHTMLStyleSheetsCollection** p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onbeforeupdate(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onbeforeupdate(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE put_onerrorupdate(VARIANT v) = 0;
  virtual HRESULT STDMETHODCALLTYPE get_onerrorupdate(VARIANT* p) = 0;
  virtual HRESULT STDMETHODCALLTYPE toString(BSTR* String) = 0;
  virtual HRESULT STDMETHODCALLTYPE createStyleSheet(BSTR bstrHref, LONG lIndex, IHTMLStyleSheet** ppnewStyleSheet) = 0;

 protected:
  // The protected, non-virtual destructor stops code from deleting the object through an interface
  // pointer. The object's lifetime belongs to the AddRef and Release calls on the object behind
  // the pointer.
  ~IHTMLDocument2() = default;
};

// ICustomDoc derives directly from IUnknown, not IDispatch, so it has no IDispatch entry points. A
// host reaches it only by calling QueryInterface with IID_ICustomDoc on the document.
struct ICustomDoc : IUnknown {
  virtual HRESULT STDMETHODCALLTYPE SetUIHandler(IDocHostUIHandler* pUIHandler) = 0;

 protected:
  ~ICustomDoc() = default;
};
