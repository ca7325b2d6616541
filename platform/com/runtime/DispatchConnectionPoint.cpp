/*
 * Keeps a map from cookie to IDispatch sink. Advise fills it, Unadvise and Detach empty it, and
 * Fire walks it to call each sink's Invoke as a method with the caller's DISPPARAMS. The reference
 * count starts at one, and the object deletes itself when Release brings it to zero. The container
 * pointer is borrowed; once Detach clears it, GetConnectionPointContainer answers E_UNEXPECTED.
 */
#include "platform/com/runtime/DispatchConnectionPoint.h"

#include <utility>

namespace platform::com {

// The container is stored without a reference being taken on it.
DispatchConnectionPoint::DispatchConnectionPoint(IConnectionPointContainer* pContainer, const IID& iid)
    : container_(pContainer), iid_(iid) {}

HRESULT DispatchConnectionPoint::QueryInterface(REFIID riid, void** ppvObject) {
  if (ppvObject == nullptr) return E_POINTER;
  *ppvObject = nullptr;
  if (riid != IID_IUnknown && riid != IID_IConnectionPoint) return E_NOINTERFACE;
  *ppvObject = static_cast<IConnectionPoint*>(this);
  AddRef();
  return S_OK;
}

ULONG DispatchConnectionPoint::AddRef() { return ++refs_; }

ULONG DispatchConnectionPoint::Release() {
  // The count is kept in a local because after delete this no member may be read.
  const ULONG left = --refs_;
  if (left == 0) delete this;
  return left;
}

HRESULT DispatchConnectionPoint::GetConnectionInterface(IID* pIID) {
  if (pIID == nullptr) return E_POINTER;
  *pIID = iid_;
  return S_OK;
}

HRESULT DispatchConnectionPoint::GetConnectionPointContainer(IConnectionPointContainer** ppCPC) {
  if (ppCPC == nullptr) return E_POINTER;
  *ppCPC = nullptr;
  if (container_ == nullptr) return E_UNEXPECTED;
  *ppCPC = ComPtr<IConnectionPointContainer>(container_).Detach();
  return S_OK;
}

HRESULT DispatchConnectionPoint::Advise(IUnknown* pUnkSink, DWORD* pdwCookie) {
  if (pdwCookie == nullptr) return E_POINTER;
  *pdwCookie = 0;
  if (pUnkSink == nullptr) return E_POINTER;
  ComPtr<IDispatch> sink;
  // The null check on the result, besides the HRESULT, refuses a QueryInterface that succeeds yet
  // writes no pointer.
  if (FAILED(pUnkSink->QueryInterface(IID_IDispatch, sink.PutVoid())) || !sink) return CONNECT_E_CANNOTCONNECT;
  *pdwCookie = nextCookie_++;
  sinks_[*pdwCookie] = sink;
  return S_OK;
}

HRESULT DispatchConnectionPoint::Unadvise(DWORD dwCookie) {
  const auto found = sinks_.find(dwCookie);
  if (found == sinks_.end()) return CONNECT_E_NOCONNECTION;
  // The sink may hold the last reference on its owner: it goes after the map is sound.
  ComPtr<IDispatch> sink = std::move(found->second);
  sinks_.erase(found);
  return S_OK;
}

HRESULT DispatchConnectionPoint::EnumConnections(IEnumConnections** ppEnum) {
  if (ppEnum != nullptr) *ppEnum = nullptr;
  return E_NOTIMPL;
}

std::vector<HRESULT> DispatchConnectionPoint::Fire(DISPID dispid, DISPPARAMS* params) {
  // Held for the whole call, since a handler may release the owner and with it the owner's hold on
  // this point.
  ComPtr<DispatchConnectionPoint> self(this);
  std::vector<ComPtr<IDispatch>> sinks;
  // The sinks are copied before any is invoked, so an Unadvise or Detach from inside a handler
  // changes sinks_ but not this loop. The map's order makes answers follow cookie order: with
  // sinks 1 and 3, answers[0] comes from 1.
  for (const auto& entry : sinks_) sinks.push_back(entry.second);
  std::vector<HRESULT> answers;
  for (const ComPtr<IDispatch>& sink : sinks) {
    // No result, EXCEPINFO or argument index is asked for, so each sink's HRESULT is all that is
    // recorded.
    answers.push_back(
        sink->Invoke(dispid, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, params, nullptr, nullptr, nullptr));
  }
  return answers;
}

void DispatchConnectionPoint::Detach() {
  container_ = nullptr;
  // Moving the sinks out leaves the map empty before they are released at the end of the function,
  // so a release that calls back in finds no sinks.
  std::map<DWORD, ComPtr<IDispatch>> sinks = std::move(sinks_);
  // A moved-from map is only valid but unspecified, so it is emptied explicitly.
  sinks_.clear();
}

// No reference is added, so the pointer is good only while the sink stays advised.
IDispatch* DispatchConnectionPoint::Sink(DWORD dwCookie) const {
  const auto found = sinks_.find(dwCookie);
  return found == sinks_.end() ? nullptr : found->second.Get();
}

}  // namespace platform::com
