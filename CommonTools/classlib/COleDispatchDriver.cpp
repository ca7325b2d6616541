/*
 * Turns a VTS_ type list and variadic arguments into an IDispatch::Invoke call, then hands the
 * result back to the caller. InvokeHelper and SetProperty open the va_list and pass it to
 * InvokeHelperV. InvokeHelperV reads the arguments into a DispatchArguments, adds the named
 * DISPID_PROPERTYPUT argument for property writes, and invokes the held object. A DISP_E_EXCEPTION
 * becomes a COleDispatchException through ThrowRejection and any other failure a COleException,
 * while a success is moved into the caller's variable by StoreResult.
 */
#include "CommonTools/classlib/COleDispatchDriver.h"

#include <cstring>
#include <memory>
#include <vector>

#include "CommonTools/classlib/COleDispatchException.h"
#include "CommonTools/classlib/COleException.h"

namespace {

// The most arguments a call keeps without a heap block; the longest call made (a
// workbook's SaveAs) has eleven.
constexpr size_t kInlineArguments = 16;

// The arguments of one call, in rgvarg order (last argument first), kept in the object
// itself: a report makes a call or more a cell. The texts it made are freed afterwards;
// objects and variants the caller passed are only borrowed.
class DispatchArguments {
 public:
  DispatchArguments() = default;
  ~DispatchArguments() {
    for (size_t i = 0; i < count_; ++i) {
      if (!borrowed_[i]) VariantClear(&values_[i]);
    }
  }
  DispatchArguments(const DispatchArguments&) = delete;
  DispatchArguments& operator=(const DispatchArguments&) = delete;

  // Counts arguments up to the NUL ending the type list; more than kInlineArguments moves both
  // arrays to heap blocks. Every slot is initialised and count_ set before any read, so the
  // destructor clears all slots even when a read throws midway.
  void Read(const BYTE* types, va_list argList) {
    const size_t count = types ? std::strlen(reinterpret_cast<const char*>(types)) : 0;
    if (count > kInlineArguments) {
      moreValues_.resize(count);
      moreBorrowed_.reset(new bool[count]);
      values_ = moreValues_.data();
      borrowed_ = moreBorrowed_.get();
    }
    for (size_t i = 0; i < count; ++i) {
      VariantInit(&values_[i]);
      borrowed_[i] = false;
    }
    count_ = count;
    va_list args;
    // Reads from a copy, leaving the caller's list for the caller to end.
    va_copy(args, argList);
    try {
      // Argument i lands in slot count - 1 - i: with three types the first argument fills slot 2
      // and the last slot 0, the reversed order rgvarg expects.
      for (size_t i = 0; i < count; ++i) ReadOne(types[i], args, count - 1 - i);
    } catch (...) {
      va_end(args);
      throw;
    }
    va_end(args);
  }

  VARIANT* Values() { return count_ == 0 ? nullptr : values_; }
  UINT Count() const { return static_cast<UINT>(count_); }

 private:
  void ReadOne(BYTE type, va_list& args, size_t index) {
    VARIANT& value = values_[index];
    switch (type) {
      case VT_I2:
        value.vt = VT_I2;
        // A SHORT passed through "..." is promoted to int, so it is read as int and narrowed.
        value.iVal = static_cast<SHORT>(va_arg(args, int));
        return;
      case VT_I4:
        value.vt = VT_I4;
        value.lVal = va_arg(args, LONG);
        return;
      case VT_ERROR:
        value.vt = VT_ERROR;
        value.scode = va_arg(args, SCODE);
        return;
      case VT_BSTR: {
        const OLECHAR* text = va_arg(args, const OLECHAR*);
        // A null text becomes an empty string owned by this object and freed in the destructor.
        value.bstrVal = SysAllocString(text ? text : L"");
        if (!value.bstrVal) throw COleException(E_OUTOFMEMORY);
        // The type is set only after allocation succeeds, so a failed slot stays VT_EMPTY for the
        // destructor.
        value.vt = VT_BSTR;
        return;
      }
      case VT_DISPATCH:
        value.vt = VT_DISPATCH;
        value.pdispVal = va_arg(args, LPDISPATCH);
        // The pointer gets no AddRef, so marking it borrowed keeps the destructor from releasing
        // the caller's reference.
        borrowed_[index] = true;
        return;
      case VT_VARIANT:
        // A shallow copy: whatever the caller's variant points to stays the caller's to free.
        value = *va_arg(args, const VARIANT*);
        borrowed_[index] = true;
        return;
      default:
        throw COleException(E_INVALIDARG);
    }
  }

  VARIANT inlineValues_[kInlineArguments];
  bool inlineBorrowed_[kInlineArguments] = {};
  std::vector<VARIANT> moreValues_;
  std::unique_ptr<bool[]> moreBorrowed_;
  VARIANT* values_ = inlineValues_;
  bool* borrowed_ = inlineBorrowed_;
  size_t count_ = 0;
};

// Frees the BSTR and nulls the handle so nothing frees it twice; a null BSTR gives an empty text.
CStringW TakeText(BSTR& text) {
  CStringW result(text ? text : L"");
  SysFreeString(text);
  text = nullptr;
  return result;
}

[[noreturn]] void ThrowRejection(EXCEPINFO& info) {
  // The object may defer filling the description; this runs before the fields are read.
  if (info.pfnDeferredFillIn) info.pfnDeferredFillIn(&info);
  SysFreeString(info.bstrHelpFile);
  const CStringW source = TakeText(info.bstrSource);
  const CStringW description = TakeText(info.bstrDescription);
  throw COleDispatchException(info.wCode, info.scode, source, description);
}

// Moves the result into the caller's variable; a result of another type than asked for
// fails the call as the class library's type conversion would.
void StoreResult(VARIANT& result, VARTYPE vtRet, void* pvRet) {
  if (vtRet == VT_VARIANT) {
    *static_cast<VARIANT*>(pvRet) = result;
    VariantInit(&result);
    return;
  }
  if (vtRet == VT_I4 && result.vt == VT_I2) {
    *static_cast<LONG*>(pvRet) = result.iVal;
    return;
  }
  // 40000 as VT_I4 does not fit a SHORT, falls through to the type check and fails with
  // DISP_E_TYPEMISMATCH.
  if (vtRet == VT_I2 && result.vt == VT_I4 && result.lVal >= -32768 && result.lVal <= 32767) {
    *static_cast<SHORT*>(pvRet) = static_cast<SHORT>(result.lVal);
    return;
  }
  // The result is cleared before throwing so a string or reference inside it is not leaked.
  if (result.vt != vtRet) {
    VariantClear(&result);
    throw COleException(DISP_E_TYPEMISMATCH);
  }
  switch (vtRet) {
    case VT_I2:
      *static_cast<SHORT*>(pvRet) = result.iVal;
      return;
    case VT_I4:
      *static_cast<LONG*>(pvRet) = result.lVal;
      return;
    case VT_BSTR:
      *static_cast<CStringW*>(pvRet) = TakeText(result.bstrVal);
      // TakeText already freed the string; resetting the variant marks it empty.
      VariantInit(&result);
      return;
    case VT_DISPATCH:
      *static_cast<LPDISPATCH*>(pvRet) = result.pdispVal;
      // The call's reference passes to the caller; the reset keeps it from being released here.
      VariantInit(&result);
      return;
    default:
      VariantClear(&result);
      throw COleException(DISP_E_BADVARTYPE);
  }
}

}  // namespace

COleDispatchDriver::COleDispatchDriver(LPDISPATCH lpDispatch, BOOL bAutoRelease)
    : m_lpDispatch(lpDispatch), m_bAutoRelease(bAutoRelease) {}

COleDispatchDriver::~COleDispatchDriver() { ReleaseDispatch(); }

// A ProgID that does not resolve returns before anything is released, so the object held stays
// held.
BOOL COleDispatchDriver::CreateDispatch(LPCWSTR lpszProgID, SCODE* pError) {
  CLSID clsid{};
  const HRESULT hr = CLSIDFromProgID(lpszProgID, &clsid);
  if (FAILED(hr)) {
    if (pError) *pError = hr;
    return FALSE;
  }
  return CreateDispatch(clsid, pError);
}

BOOL COleDispatchDriver::CreateDispatch(REFCLSID clsid, SCODE* pError) {
  // Releasing first means a failed creation leaves the driver empty.
  ReleaseDispatch();
  LPDISPATCH dispatch = nullptr;
  const HRESULT hr = CoCreateInstance(clsid, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&dispatch));
  if (FAILED(hr) || !dispatch) {
    // A success that gives no interface is reported as E_NOINTERFACE.
    if (pError) *pError = FAILED(hr) ? hr : E_NOINTERFACE;
    return FALSE;
  }
  AttachDispatch(dispatch, TRUE);
  return TRUE;
}

void COleDispatchDriver::AttachDispatch(LPDISPATCH lpDispatch, BOOL bAutoRelease) {
  // The old object is released under the old auto-release setting before the new one replaces it.
  ReleaseDispatch();
  m_lpDispatch = lpDispatch;
  m_bAutoRelease = bAutoRelease;
}

LPDISPATCH COleDispatchDriver::DetachDispatch() {
  LPDISPATCH dispatch = m_lpDispatch;
  m_lpDispatch = nullptr;
  return dispatch;
}

void COleDispatchDriver::ReleaseDispatch() {
  // The pointer is cleared before Release runs; without auto-release the reference is only dropped
  // from the driver.
  LPDISPATCH dispatch = DetachDispatch();
  if (dispatch && m_bAutoRelease) dispatch->Release();
}

void COleDispatchDriver::InvokeHelper(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                      const BYTE* pbParamInfo, ...) {
  va_list argList;
  va_start(argList, pbParamInfo);
  // va_end has to run on the exception path as well, so the exception is caught, the list ended
  // and the exception rethrown.
  try {
    InvokeHelperV(dwDispID, wFlags, vtRet, pvRet, pbParamInfo, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void COleDispatchDriver::InvokeHelperV(DISPID dwDispID, WORD wFlags, VARTYPE vtRet, void* pvRet,
                                       const BYTE* pbParamInfo, va_list argList) {
  // An empty driver returns at once, leaving *pvRet untouched.
  if (!m_lpDispatch) return;
  DispatchArguments arguments;
  arguments.Read(pbParamInfo, argList);
  DISPID putId = DISPID_PROPERTYPUT;
  DISPPARAMS params{arguments.Values(), nullptr, arguments.Count(), 0};
  // A property write names its value DISPID_PROPERTYPUT; putId lives on the stack until Invoke
  // returns.
  if (wFlags & (DISPATCH_PROPERTYPUT | DISPATCH_PROPERTYPUTREF)) {
    params.rgdispidNamedArgs = &putId;
    params.cNamedArgs = 1;
  }
  VARIANT result;
  VariantInit(&result);
  EXCEPINFO info{};
  UINT argError = 0;
  const HRESULT hr = m_lpDispatch->Invoke(dwDispID, IID_NULL, 0, wFlags, &params,
                                          vtRet == VT_EMPTY ? nullptr : &result, &info, &argError);
  // Tested before FAILED because DISP_E_EXCEPTION is itself a failure code and carries the
  // object's own description in info.
  if (hr == DISP_E_EXCEPTION) ThrowRejection(info);
  if (FAILED(hr)) {
    VariantClear(&result);
    throw COleException(hr);
  }
  if (vtRet == VT_EMPTY) return;
  StoreResult(result, vtRet, pvRet);
}

void COleDispatchDriver::SetProperty(DISPID dwDispID, VARTYPE vtProp, ...) {
  const BYTE types[2] = {static_cast<BYTE>(vtProp), 0};
  // An object value is assigned by reference; any other type by value.
  const WORD flags = vtProp == VT_DISPATCH ? DISPATCH_PROPERTYPUTREF : DISPATCH_PROPERTYPUT;
  va_list argList;
  va_start(argList, vtProp);
  try {
    InvokeHelperV(dwDispID, flags, VT_EMPTY, nullptr, types, argList);
  } catch (...) {
    va_end(argList);
    throw;
  }
  va_end(argList);
}

void COleDispatchDriver::GetProperty(DISPID dwDispID, VARTYPE vtProp, void* pvProp) {
  InvokeHelper(dwDispID, DISPATCH_PROPERTYGET, vtProp, pvProp, reinterpret_cast<const BYTE*>(VTS_NONE));
}
