/*
 * Registers the application class with the COM class registry under kClassId and kProgId, with a
 * factory that makes a new ApplicationObject for each request; Unregister removes the class again.
 */
#include "platform/spreadsheet/SpreadsheetApplication.h"

#include "platform/com/runtime/ClassRegistry.h"
#include "platform/spreadsheet/ApplicationObject.h"

namespace platform::spreadsheet {

const CLSID SpreadsheetApplication::kClassId = {0x00024500, 0x0000, 0x0000,
                                                {0xC0, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x46}};
const wchar_t SpreadsheetApplication::kProgId[] = L"Excel.Application";

bool SpreadsheetApplication::Register() {
  return com::ClassRegistry::Register(kClassId, kProgId, [](REFIID riid, void** object) {
    // The Release after the query gives up the factory's own hold, leaving the caller's interface
    // as what keeps the object.
    ApplicationObject* application = new ApplicationObject();
    const HRESULT hr = application->QueryInterface(riid, object);
    application->Release();
    return hr;
  });
}

bool SpreadsheetApplication::Unregister() { return com::ClassRegistry::Unregister(kClassId); }

}  // namespace platform::spreadsheet
