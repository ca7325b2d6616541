/*
 * Makes the scripted control stand in as the web browser class for a scope: the browser script is
 * set and registered, and OLE is initialised on the given GUI thread. The destructor reverses
 * both, in reverse order.
 */
#include "tests/ui/controls/support/ScriptedBrowserScope.h"

#include "platform/com/runtime/ClassRegistry.h"
#include "platform/com/runtime/OleApartment.h"
#include "platform/com/browser/WebBrowser.h"
#include "tests/ui/controls/support/ScriptedOleControl.h"

namespace oletest {

ScriptedBrowserScope::ScriptedBrowserScope(platform::headless::GuiThread& ui) : ui_(ui) {
  ScriptedOleControl::ResetScript();
  ScriptedOleControl::Script().browser = true;
  ScriptedOleControl::Register(CLSID_WebBrowser);
  ui_.Call([] { ::OleInitialize(nullptr); });
}

ScriptedBrowserScope::~ScriptedBrowserScope() {
  ui_.Call([] { ::OleUninitialize(); });
  platform::com::ClassRegistry::Unregister(CLSID_WebBrowser);
}

}  // namespace oletest
