/*
 * Implements the backend by posting lambdas to an XThread that drives XDesktop over the single
 * XConnection. Each call captures its arguments by value and goes through Post, where ThreadTurns
 * may hold it until the calling thread's turn ends. Calls that need an answer first end the turn,
 * then Ask with a time limit and fall back to a default on timeout. Presents copy pixels into the
 * PresentQueue on the caller's thread and post only a notice. Open builds the connection, queue,
 * desktop and thread in that order, and the destructor stops the thread before freeing the desktop
 * and connection.
 */
#include "platform/backend/x11/X11Backend.h"

#include "platform/backend/x11/XHeaders.h"

#include "platform/backend/x11/PixelImage.h"
#include "platform/backend/x11/PresentQueue.h"
#include "platform/backend/x11/XConnection.h"
#include "platform/backend/x11/XDesktop.h"
#include "platform/backend/x11/XSurface.h"
#include "platform/backend/x11/XThread.h"
#include "platform/base/text/CodePage.h"

namespace platform::x11 {
namespace {

// Set by Open once everything runs; cleared by the destructor only while it still points at that
// backend.
std::atomic<X11Backend*> g_instance{nullptr};
const std::chrono::milliseconds kLookupLimit(3000);
// Another program's clipboard answer passes through two X clients and the server; on a
// busy machine that alone can take a second.
const std::chrono::milliseconds kClipboardLimit(3000);

// A region copied for the X thread.
struct OwnedRegion {
  OwnedRegion() { pixman_region32_init(&region); }
  ~OwnedRegion() { pixman_region32_fini(&region); }
  OwnedRegion(const OwnedRegion&) = delete;
  OwnedRegion& operator=(const OwnedRegion&) = delete;
  pixman_region32_t region;
};

}  // namespace

X11Backend::X11Backend() = default;

std::unique_ptr<X11Backend> X11Backend::Open(std::string* error) {
  std::unique_ptr<XConnection> connection(XConnection::Open(error));
  if (!connection) return nullptr;
  std::unique_ptr<X11Backend> backend(new X11Backend);
  backend->connection_ = std::move(connection);
  backend->presents_ = std::make_unique<PresentQueue>();
  X11Backend* self = backend.get();
  // The monitor callback swaps the list under monitorsMutex_, which Monitors() takes too when read
  // from other threads.
  backend->desktop_ = std::make_unique<XDesktop>(
      *backend->connection_, *backend->presents_, backend->sink_,
      [self](std::vector<backend::MonitorDesc> monitors) {
        std::lock_guard<std::mutex> lock(self->monitorsMutex_);
        self->monitors_ = std::move(monitors);
      });
  // Asked once here, before any window: the layer reads monitors from the start.
  backend->monitors_ = backend->desktop_->QueryMonitors();
  backend->thread_ = std::make_unique<XThread>();
  XDesktop* desktop = backend->desktop_.get();
  // XThread gets the display's file descriptor and two XDesktop callbacks; the desktop outlives
  // them because the destructor stops the thread first.
  backend->thread_->Start(ConnectionNumber(backend->connection_->display()), [desktop] { return desktop->Pump(); },
                          [desktop] { return desktop->HeldMapsWaitMs(); });
  // Published last, so Instance never returns a half-built backend.
  g_instance.store(self);
  return backend;
}

X11Backend::~X11Backend() {
  X11Backend* self = this;
  // compare_exchange leaves g_instance alone when it already names another backend.
  g_instance.compare_exchange_strong(self, nullptr);
  // The thread stops first: the lambdas it runs use raw desktop and connection pointers.
  if (thread_) thread_->Stop();
  desktop_.reset();
  connection_.reset();
}

X11Backend* X11Backend::Instance() { return g_instance.load(); }

void X11Backend::Post(std::function<void()> command) {
  // Hold copies the command, so it is still whole when posted here.
  if (turns_.Hold(command)) return;
  thread_->Post(std::move(command));
}

void X11Backend::EndTurn() {
  ThreadTurns::Turn turn;
  if (!turns_.End(&turn)) return;
  XDesktop* desktop = desktop_.get();
  // The turn is copied into the lambda, and its commands run later on the X thread, behind
  // everything posted before.
  thread_->Post([desktop, turn] { RunTurn(*desktop, turn); });
}

void X11Backend::RunTurn(XDesktop& desktop, const ThreadTurns::Turn& turn) {
  // Painted windows go before the commands, so an activation that waited for a first paint runs
  // after that window's map is released.
  desktop.Painted(turn.painted);
  for (const std::function<void()>& command : turn.held) command();
}

// A thread that waits for messages has finished its turn.
void X11Backend::ThreadWaits() { EndTurn(); }

bool X11Backend::Flush(std::chrono::milliseconds limit) {
  // Asked once the program's thread is through with the test's call: what every thread
  // held back for the end of its turn goes first, as it would have.
  const std::vector<ThreadTurns::Turn> turns = turns_.EndAll();
  XConnection* connection = connection_.get();
  XDesktop* desktop = desktop_.get();
  // The turns run inside the asked lambda, after everything already posted; XSync then waits until
  // the server has handled it all.
  return thread_->Ask<bool>([connection, desktop, turns] {
    for (const ThreadTurns::Turn& turn : turns) RunTurn(*desktop, turn);
    desktop->SendHeldMaps(true);
    XSync(connection->display(), False);
    return true;
  }, limit).value_or(false);
}

bool X11Backend::Drain(std::chrono::milliseconds limit) {
  // The second question is taken only after the loop has pumped once past the first.
  const auto nothing = [] { return true; };
  // && skips the second Ask when the first timed out.
  return thread_->Ask<bool>(nothing, limit).value_or(false) && thread_->Ask<bool>(nothing, limit).value_or(false);
}

unsigned long X11Backend::NativeWindow(HWND hwnd) {
  EndTurn();
  XDesktop* desktop = desktop_.get();
  // Returns 0 when the X thread does not answer within kLookupLimit.
  return thread_->Ask<unsigned long>([desktop, hwnd] { return desktop->WindowOf(hwnd); }, kLookupLimit).value_or(0);
}

bool X11Backend::WindowManagerPresent() {
  EndTurn();
  XDesktop* desktop = desktop_.get();
  // Each fact is read on the X thread; a timeout reads as false.
  return thread_->Ask<bool>([desktop] { return desktop->Facts().windowManager; }, kLookupLimit).value_or(false);
}

bool X11Backend::Composited() {
  EndTurn();
  XDesktop* desktop = desktop_.get();
  return thread_->Ask<bool>([desktop] { return desktop->Facts().composited; }, kLookupLimit).value_or(false);
}

void X11Backend::InjectInputMethodCommit(const std::string& utf8) {
  XDesktop* desktop = desktop_.get();
  // Goes through Post, so a commit made mid-turn queues behind held commands like any other call.
  Post([desktop, utf8] { desktop->CommitText(utf8); });
}

X11Backend::PresentCounts X11Backend::Presented(HWND hwnd) {
  // Static: read from XSurface by handle, without asking the X thread.
  const ImageUploader::Counts counts = XSurface::Sent(hwnd);
  return PresentCounts{counts.puts, counts.pixels, counts.sharedPuts};
}

void X11Backend::SetEventSink(backend::EventSink* sink) { sink_.store(sink); }

std::vector<backend::MonitorDesc> X11Backend::Monitors() const {
  std::lock_guard<std::mutex> lock(monitorsMutex_);
  return monitors_;
}

backend::SurfaceId X11Backend::CreateSurface(const backend::SurfaceDesc& desc) {
  // Ids start at 1 and only grow, so 0 never names a surface; Hold takes 0 to mean no activation.
  const backend::SurfaceId id = nextId_.fetch_add(1);
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, desc] { desktop->Create(id, desc); });
  return id;
}

void X11Backend::DestroySurface(backend::SurfaceId id) {
  // Drop and Gone run on the caller's thread before the destroy is posted, and Gone empties any
  // held activation of the window.
  presents_->Drop(id);
  turns_.Gone(id);
  XDesktop* desktop = desktop_.get();
  Post([desktop, id] { desktop->Destroy(id); });
}

void X11Backend::SetShowState(backend::SurfaceId id, backend::ShowState state) {
  // Hidden clears the wait for a first paint; any other state marks the window shown, and waiting
  // for a paint when it was not shown before.
  if (state == backend::ShowState::Hidden) {
    turns_.Gone(id);
  } else {
    turns_.Shown(id);
  }
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, state] { desktop->SetShowState(id, state); });
}

void X11Backend::MoveSurface(backend::SurfaceId id, const RECT& screenRect) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, screenRect] { desktop->Move(id, screenRect); });
}

void X11Backend::Restack(const std::vector<backend::SurfaceId>& topToBottom) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, topToBottom] { desktop->Restack(topToBottom); });
}

void X11Backend::SetTopmost(backend::SurfaceId id, bool topmost) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, topmost] { desktop->SetTopmost(id, topmost); });
}

void X11Backend::Activate(backend::SurfaceId id, bool byUser) {
  XDesktop* desktop = desktop_.get();
  std::function<void()> command = [desktop, id, byUser] { desktop->Activate(id, byUser); };
  // Only an activation passes its surface to Hold and so can start holding a turn; when not held
  // it is posted directly, skipping Post's second Hold.
  if (turns_.Hold(command, id)) return;
  thread_->Post(std::move(command));
}

void X11Backend::Present(backend::SurfaceId id, cairo_surface_t* image, bool perPixelAlpha,
                         const pixman_region32_t* painted) {
  // Copied over the window's kept picture here, on the owner thread; the X thread is
  // told only when something changed and it was not told already. The window's first
  // paint since it was shown lets its map go at the end of the thread's turn.
  turns_.Presented(id);
  // Put is false when nothing changed or the X thread was already told, and then nothing is
  // posted.
  if (!presents_->Put(id, image, perPixelAlpha, painted)) return;
  XDesktop* desktop = desktop_.get();
  Post([desktop, id] { desktop->Present(id); });
}

void X11Backend::SetShape(backend::SurfaceId id, const pixman_region32_t* shape) {
  // The region is copied now because the caller's may change before the X thread runs; shared_ptr
  // keeps that one copy for as long as the lambda lives, and a null shape stays null.
  std::shared_ptr<OwnedRegion> copy;
  if (shape) {
    copy = std::make_shared<OwnedRegion>();
    pixman_region32_copy(&copy->region, const_cast<pixman_region32_t*>(shape));
  }
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, copy] { desktop->SetShape(id, copy ? &copy->region : nullptr); });
}

void X11Backend::SetClickThrough(backend::SurfaceId id, bool clickThrough) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, clickThrough] { desktop->SetClickThrough(id, clickThrough); });
}

void X11Backend::SetOpacity(backend::SurfaceId id, BYTE alpha) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, alpha] { desktop->SetOpacity(id, alpha); });
}

void X11Backend::SetTitle(backend::SurfaceId id, const std::wstring& title) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, title] { desktop->SetTitle(id, title); });
}

void X11Backend::SetIcon(backend::SurfaceId id, cairo_surface_t* icon, bool big) {
  // Copied with perPixelAlpha true, so the icon keeps its alpha; the shared_ptr lets the copyable
  // lambda own the image and move it out when it runs.
  auto copy = std::make_shared<PixelImage>(PixelImage::Copy(icon, true));
  XDesktop* desktop = desktop_.get();
  Post([desktop, id, copy, big] { desktop->SetIcon(id, std::move(*copy), big); });
}

void X11Backend::GrabPointer(backend::SurfaceId id) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, id] { desktop->GrabPointer(id); });
}

void X11Backend::UngrabPointer() {
  XDesktop* desktop = desktop_.get();
  Post([desktop] { desktop->UngrabPointer(); });
}

void X11Backend::SetCursorShape(backend::CursorShape shape) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, shape] { desktop->SetCursorShape(shape); });
}

HWND X11Backend::FindForeignWindow(const std::wstring& title) {
  EndTurn();
  XDesktop* desktop = desktop_.get();
  // Converted to UTF-8 on the caller's thread; a timeout gives nullptr.
  const std::string utf8 = platform::codepage::WideToUtf8(title);
  return thread_->Ask<HWND>([desktop, utf8] { return desktop->FindForeignWindow(utf8); }, kLookupLimit)
      .value_or(nullptr);
}

bool X11Backend::RestoreForeignWindow(HWND foreign) {
  // A handle that is not foreign fails at once, without asking the X thread.
  if (!IsForeignHandle(foreign)) return false;
  EndTurn();
  XDesktop* desktop = desktop_.get();
  const Window window = Window(NativeIdOf(foreign));
  return thread_->Ask<bool>([desktop, window] { return desktop->RestoreForeignWindow(window); }, kLookupLimit)
      .value_or(false);
}

void X11Backend::SetCompositionSpot(HWND window, POINT screen) {
  XDesktop* desktop = desktop_.get();
  Post([desktop, window, screen] { desktop->SetCompositionSpot(window, screen); });
}


void X11Backend::OfferText(const std::wstring& text) {
  XDesktop* desktop = desktop_.get();
  const std::string utf8 = platform::codepage::WideToUtf8(text);
  Post([desktop, utf8] { desktop->Clipboard().Offer(utf8); });
}

bool X11Backend::ReadForeignText(std::wstring* text) {
  typedef std::pair<bool, std::string> Answer;
  // The promise is shared by the posted lambda and the clipboard callback, so it lives until the
  // answer is set, even after this call has returned on a timeout.
  auto promise = std::make_shared<std::promise<Answer>>();
  std::future<Answer> answer = promise->get_future();
  XDesktop* desktop = desktop_.get();
  Post([desktop, promise] {
    desktop->Clipboard().Read([promise](bool foreign, const std::string& utf8) {
      promise->set_value(Answer(foreign, utf8));
    });
  });
  // Cleared first, so every early return leaves the text empty.
  text->clear();
  // Another program that does not answer within the limit has given nothing.
  if (answer.wait_for(kClipboardLimit) != std::future_status::ready) return true;
  try {
    // get rethrows future_error when the promise was destroyed without a value.
    const Answer got = answer.get();
    *text = platform::codepage::Utf8ToWide(got.second);
    return got.first;
  } catch (const std::future_error&) {
    return false;  // the X thread stopped before it came to the question
  }
}

}  // namespace platform::x11
