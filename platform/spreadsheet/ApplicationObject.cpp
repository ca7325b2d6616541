/*
 * Serves the application object's two members: Workbooks returns a new WorkbooksObject over the
 * shared workbooks, and Quit closes them all. Every other id gives DISP_E_MEMBERNOTFOUND.
 */
#include "platform/spreadsheet/ApplicationObject.h"

#include "platform/spreadsheet/DispatchIds.h"
#include "platform/spreadsheet/WorkbooksObject.h"

namespace platform::spreadsheet {
HRESULT ApplicationObject::Call(DispatchCall& call) {
  HRESULT hr = S_OK;
  switch (call.Id()) {
    case dispid::kWorkbooks:
      if (FAILED(hr = call.Expect(DISPATCH_PROPERTYGET, 0, 0))) return hr;
      return call.Return(new WorkbooksObject(workbooks_));
    case dispid::kQuit:
      if (FAILED(hr = call.Expect(DISPATCH_METHOD, 0, 0))) return hr;
      workbooks_->CloseAll();
      return S_OK;
    default:
      return DISP_E_MEMBERNOTFOUND;
  }
}

}  // namespace platform::spreadsheet
