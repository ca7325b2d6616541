/*
 * Declares a page window whose event lookup is its only scripted member; it counts its own
 * references and holds one event object, and the window stub refuses everything else.
 */
#pragma once
// A page's window that leads to its event object.
#include "platform/com/runtime/ComPtr.h"
#include "tests/ui/controls/support/HtmlWindowStub.h"
#include "tests/ui/controls/support/ScriptRecord.h"
#include "tests/ui/controls/support/ScriptedEventObject.h"

namespace oletest {

class ScriptedHtmlWindow final : public HtmlWindowStub {
 public:
  ScriptedHtmlWindow();

  HRESULT STDMETHODCALLTYPE QueryInterface(REFIID riid, void** ppvObject) override;
  ULONG STDMETHODCALLTYPE AddRef() override;
  ULONG STDMETHODCALLTYPE Release() override;

  HRESULT STDMETHODCALLTYPE get_event(IHTMLEventObj** p) override;

 private:
  ~ScriptedHtmlWindow() = default;

  ScriptRecord::Alive alive_;
  // Starts at one: the creator holds the first reference.
  ULONG refs_ = 1;
  platform::com::ComPtr<ScriptedEventObject> event_;
};

}  // namespace oletest
