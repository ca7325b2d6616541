/*
 * Gives ScriptedOleControl a full IShockwaveFlash table in which every method returns E_NOTIMPL
 * and reads none of its arguments, so the control can be handed out as the Flash interface while
 * no property or call on it does anything. The IUnknown and IDispatch entries are not here:
 * ScriptedOleControl, which derives from this stub, declares its own overrides of QueryInterface,
 * AddRef, Release and the four IDispatch methods. The stub holds no state and has no constructor
 * of its own, so no order of calls matters and a call's result never depends on earlier calls.
 */
#pragma once
// The Flash interface with every method refused: the host only holds it.
#include "platform/com/browser/ShockwaveFlash.h"
#include "tests/ui/controls/support/DispatchStub.h"

namespace oletest {

// DispatchStub is given IShockwaveFlash as its parameter. Every override below leaves its
// parameters unnamed because none is read, so a null or stale pointer the host passes in is never
// dereferenced here.
class ShockwaveFlashStub : public DispatchStub<IShockwaveFlash> {
 public:
  // IShockwaveFlash
  HRESULT STDMETHODCALLTYPE get_ReadyState(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_TotalFrames(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Playing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Playing(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Quality(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Quality(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ScaleMode(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ScaleMode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AlignMode(int*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AlignMode(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BackgroundColor(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BackgroundColor(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Loop(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Loop(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Movie(BSTR*) override { return E_NOTIMPL; }
  // Setters drop their value. A BSTR passed in stays owned by the caller under COM's rule for
  // in-parameters, so nothing is freed here. get_Movie allocates no string, so the caller has
  // nothing to free either.
  HRESULT STDMETHODCALLTYPE put_Movie(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FrameNum(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FrameNum(LONG) override { return E_NOTIMPL; }
  // Methods with several arguments, such as SetZoomRect and Pan, ignore all of them alike, so no
  // range of values is checked and none is stored.
  HRESULT STDMETHODCALLTYPE SetZoomRect(LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Zoom(int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Pan(LONG, LONG, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Play() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Stop() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Back() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Forward() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE Rewind() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE StopPlay() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE GotoFrame(LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE CurrentFrame(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE IsPlaying(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE PercentLoaded(LONG*) override { return E_NOTIMPL; }
  // FrameLoaded writes no VARIANT_BOOL for any frame number, negative or past the end.
  HRESULT STDMETHODCALLTYPE FrameLoaded(LONG, VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE FlashVersion(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_WMode(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_WMode(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SAlign(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SAlign(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Menu(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Menu(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Base(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Base(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Scale(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Scale(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_DeviceFont(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_DeviceFont(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_EmbedMovie(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_EmbedMovie(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_BGColor(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_BGColor(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Quality2(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Quality2(BSTR) override { return E_NOTIMPL; }
  // LoadMovie, like the T-prefixed calls below, takes a BSTR and other arguments and ignores every
  // one of them. The result is E_NOTIMPL for any input.
  HRESULT STDMETHODCALLTYPE LoadMovie(int, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TGotoFrame(BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TGotoLabel(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TCurrentFrame(BSTR, LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TCurrentLabel(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TPlay(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TStopPlay(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetVariable(BSTR, BSTR) override { return E_NOTIMPL; }
  // GetVariable and TCurrentLabel allocate no result string. A caller that frees the out BSTR
  // after the failure frees only what it put there itself.
  HRESULT STDMETHODCALLTYPE GetVariable(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TSetProperty(BSTR, int, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TGetProperty(BSTR, int, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TCallFrame(BSTR, int) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TCallLabel(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TSetPropertyNum(BSTR, int, double) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TGetPropertyNum(BSTR, int, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE TGetPropertyAsNumber(BSTR, int, double*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SWRemote(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SWRemote(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_FlashVars(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_FlashVars(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowScriptAccess(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AllowScriptAccess(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_MovieData(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_MovieData(BSTR) override { return E_NOTIMPL; }
  // get_InlineData hands out no interface and takes no reference, and put_InlineData neither
  // AddRefs nor Releases what it is given, so the caller's reference count on that object is
  // unchanged by either call.
  HRESULT STDMETHODCALLTYPE get_InlineData(IUnknown**) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_InlineData(IUnknown*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_SeamlessTabbing(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_SeamlessTabbing(VARIANT_BOOL) override { return E_NOTIMPL; }
  // EnforceLocalSecurity and DisableLocalSecurity both fail and keep no mode between them, so
  // calling them in either order leaves the stub as it was.
  HRESULT STDMETHODCALLTYPE EnforceLocalSecurity() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_Profile(VARIANT_BOOL*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_Profile(VARIANT_BOOL) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ProfileAddress(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ProfileAddress(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_ProfilePort(LONG*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_ProfilePort(LONG) override { return E_NOTIMPL; }
  // CallFunction leaves its result BSTR unset, so there is nothing to release after the failure.
  HRESULT STDMETHODCALLTYPE CallFunction(BSTR, BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE SetReturnValue(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE DisableLocalSecurity() override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowNetworking(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AllowNetworking(BSTR) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE get_AllowFullScreen(BSTR*) override { return E_NOTIMPL; }
  HRESULT STDMETHODCALLTYPE put_AllowFullScreen(BSTR) override { return E_NOTIMPL; }

 protected:
  // The destructor is protected and not virtual, so code outside the hierarchy cannot delete the
  // object through a ShockwaveFlashStub pointer. Its lifetime belongs to ScriptedOleControl, whose
  // own destructor is private and runs from its Release.
  ~ShockwaveFlashStub() = default;
};

}  // namespace oletest
