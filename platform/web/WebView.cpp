/*
 * Implements the facade's view object and how handles resolve to it. Create wraps the running
 * engine and a new mailbox in a WebView, registers its address in a process-wide set, and then
 * asks the engine for an engine view whose reports go to a ViewEvents object. That object shares
 * the view's frame store and script queue. A handle is the view's address cast, and Find and
 * Destroy accept only addresses still in the set, so a handle that names a gone view yields
 * nothing. The On* setters store callback and param pairs, and the matching Fire* methods call
 * them, doing nothing when none is set.
 */
#include "platform/web/WebView.h"

#include <mutex>
#include <set>

#include "platform/base/text/CodePage.h"
#include "platform/web/BoundFunctions.h"
#include "platform/web/EngineHost.h"
#include "platform/web/ScriptCall.h"
#include "platform/web/ViewEvents.h"
#include "platform/web/WebUrl.h"
#include "platform/web/WkeString.h"

namespace platform::web {

namespace {

// Live views. Reports may name a view destroyed since: they find nothing here.
struct Registry {
  std::mutex mutex;
  std::set<WebView*> views;
};

Registry& Views() {
  // The registry is allocated once and never deleted, so its mutex and set stay usable even for a
  // Find or Destroy made during static destruction.
  static Registry* registry = new Registry();
  return *registry;
}

}  // namespace

WebView::WebView(std::shared_ptr<WebEngine> engine, std::shared_ptr<ViewMailbox> mailbox)
    : engine_(std::move(engine)),
      mailbox_(std::move(mailbox)),
      frames_(std::make_shared<FrameStore>()),
      scripts_(std::make_shared<ScriptQueue>()) {}

WebView* WebView::Create() {
  std::shared_ptr<WebEngine> engine = EngineHost::Instance().Running();
  if (engine == nullptr) return nullptr;
  std::shared_ptr<ViewMailbox> mailbox = ViewMailbox::Create();
  if (mailbox == nullptr) return nullptr;
  std::unique_ptr<WebView> view(new WebView(engine, mailbox));
  // The events object is given the view's handle rather than the pointer, plus the same frame
  // store and script queue the view holds, so renderings and load numbers meet in shared objects.
  auto events = std::make_shared<ViewEvents>(view->Handle(), mailbox, view->frames_, view->scripts_, engine);
  {
    // The view is registered before the engine view exists, so a report that arrives during
    // CreateView already finds it.
    std::lock_guard<std::mutex> lock(Views().mutex);
    Views().views.insert(view.get());
  }
  view->engineView_ = engine->CreateView(events);
  // The engine view's id exists only after CreateView returns, so the events object learns it
  // afterwards.
  events->SetEngineView(view->engineView_);
  return view.release();
}

void WebView::Destroy(wkeWebView handle) {
  std::unique_ptr<WebView> view;
  {
    std::lock_guard<std::mutex> lock(Views().mutex);
    // The handle is only compared, never dereferenced: an unknown or already destroyed handle
    // returns here, so a second Destroy does nothing.
    auto found = Views().views.find(reinterpret_cast<WebView*>(handle));
    if (found == Views().views.end()) return;
    // The pointer leaves the set under the lock, but the unique_ptr deletes the view when the
    // function ends, after the lock is released, so the destructor's engine calls run without the
    // registry mutex.
    view.reset(*found);
    Views().views.erase(found);
  }
}

WebView* WebView::Find(wkeWebView handle) {
  if (handle == nullptr) return nullptr;
  std::lock_guard<std::mutex> lock(Views().mutex);
  auto found = Views().views.find(reinterpret_cast<WebView*>(handle));
  return found != Views().views.end() ? *found : nullptr;
}

WebView::~WebView() {
  mailbox_->Close();
  engine_->DestroyView(engineView_);
}

void WebView::SetUserAgent(const std::string& userAgent) { engine_->SetUserAgent(engineView_, userAgent); }

void WebView::Load(const std::wstring& url) {
  // BeginLoad runs before the engine load, and its number travels with the URL, so scripts
  // submitted from now on are queued behind this load.
  const unsigned load = scripts_->BeginLoad();
  engine_->Load(engineView_, load, EngineUrl(url));
}

void WebView::Resize(int width, int height) {
  // Negative sizes become 0, and an unchanged size never reaches the engine: Resize(-5, 300) on a
  // 0 x 300 view returns at the comparison.
  if (width < 0) width = 0;
  if (height < 0) height = 0;
  if (width == width_ && height == height_) return;
  width_ = width;
  height_ = height;
  engine_->Resize(engineView_, width, height);
}

void WebView::Paint(void* bits, int pitch) {
  // CopyTo returns the serial of the rendering it copied; keeping it makes IsDirty false until the
  // frame store's serial moves on.
  paintedSerial_ = frames_->CopyTo(static_cast<uint8_t*>(bits), width_, height_, pitch);
}

bool WebView::IsDirty() const { return frames_->Serial() != paintedSerial_; }

void WebView::RunScript(const std::string& script) {
  // The queue decides when each text runs; the lambda only forwards it to this view's engine view.
  scripts_->Submit(script, [this](const std::string& text) { engine_->RunScript(engineView_, text); });
}

void WebView::OnTitleChanged(wkeTitleChangedCallback callback, void* param) { title_ = {callback, param}; }
void WebView::OnURLChanged(wkeURLChangedCallback callback, void* param) { url_ = {callback, param}; }
void WebView::OnNavigation(wkeNavigationCallback callback, void* param) { navigation_ = {callback, param}; }
void WebView::OnCreateView(wkeCreateViewCallback callback, void* param) { createView_ = {callback, param}; }
void WebView::OnDocumentReady(wkeDocumentReadyCallback callback, void* param) {
  documentReady_ = {callback, param};
}
void WebView::OnLoadingFinish(wkeLoadingFinishCallback callback, void* param) {
  loadingFinish_ = {callback, param};
}
void WebView::OnFrameReady(wkeFrameReadyCallback callback, void* param) { frameReady_ = {callback, param}; }

bool WebView::FireNavigation(const std::string& url) {
  // With no callback set, every navigation goes ahead.
  if (navigation_.callback == nullptr) return true;
  wkeStringTag text(url);
  return navigation_.callback(Handle(), navigation_.param, WKE_NAVIGATION_TYPE_OTHER, &text);
}

void WebView::FireCreateView(const std::string& url) {
  if (createView_.callback == nullptr) return;
  wkeStringTag text(url);
  // Zeroed features report no position, size or bars to the program.
  const wkeWindowFeatures features = {};
  wkeWebView opened = createView_.callback(Handle(), createView_.param, WKE_NAVIGATION_TYPE_LINKCLICK, &text,
                                           &features);
  // The engine opens no window of its own: a view the program gives shows the page.
  if (WebView* target = Find(opened)) target->Load(codepage::Utf8ToWide(url));
}

void WebView::FireTitleChanged(const std::string& title) {
  if (title_.callback == nullptr) return;
  wkeStringTag text(title);
  title_.callback(Handle(), title_.param, &text);
}

void WebView::FireURLChanged(const std::string& url) {
  if (url_.callback == nullptr) return;
  wkeStringTag text(url);
  url_.callback(Handle(), url_.param, &text);
}

void WebView::FireDocumentReady() {
  if (documentReady_.callback != nullptr) documentReady_.callback(Handle(), documentReady_.param);
}

void WebView::FireLoadingFinish(const std::string& url, LoadResult result, const std::string& reason) {
  if (loadingFinish_.callback == nullptr) return;
  wkeStringTag urlText(url);
  wkeStringTag reasonText(reason);
  loadingFinish_.callback(Handle(), loadingFinish_.param, &urlText, static_cast<wkeLoadingResult>(result),
                          &reasonText);
}

// A paint since the rendering came (the window was exposed) has shown it already.
void WebView::FireFrameReady() {
  if (frameReady_.callback == nullptr || !IsDirty()) return;
  frameReady_.callback(Handle(), frameReady_.param);
}

ScriptValue WebView::FireNativeCall(const std::string& name, std::vector<ScriptValue> args) {
  // Looked up now: a name bound after the page loaded, or bound again, is the one called.
  jsNativeFunction function = BoundFunctions::Instance().Find(name);
  // An unbound name answers with a default ScriptValue, and no ScriptCall is made.
  if (function == nullptr) return ScriptValue();
  // The ScriptCall carries the handle and arguments that jsGetWebView, jsArg and jsToTempStringW
  // read while the function runs.
  ScriptCall call(Handle(), std::move(args));
  return call.Run(function);
}

}  // namespace platform::web
