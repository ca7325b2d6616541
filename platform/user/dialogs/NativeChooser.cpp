#include "platform/user/dialogs/NativeChooser.h"

#include <atomic>
#include <mutex>

#include "platform/base/process/Module.h"
#include "platform/user/dialogs/DialogModalLoop.h"
#include "platform/user/window/Focus.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Window.h"

namespace platform::user {
namespace {

std::mutex g_mutex;
std::shared_ptr<NativeChooser> g_chooser;

// Where the answer meets the waiting thread; shared, since a chooser may answer after
// the waiting thread gave up on a WM_QUIT.
struct Pending {
  std::mutex mutex;
  bool done = false;
  ChooserAnswer answer;
};

}  // namespace

void NativeChooser::Install(std::shared_ptr<NativeChooser> chooser) {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_chooser = std::move(chooser);
}

std::shared_ptr<NativeChooser> NativeChooser::Installed() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_chooser;
}

bool NativeChooser::Run(const ChooserRequest& request, void* ownerWindow, ChooserAnswer* answer) {
  std::shared_ptr<NativeChooser> chooser = Installed();
  if (!chooser) return false;
  const HWND ownerTop = DialogModalLoop::OwnerTop(static_cast<HWND>(ownerWindow));
  // A chooser asked for without an owner still came from the window the user works in:
  // the keyboard goes back there as it closes. Left to a window manager, it goes to
  // whatever stands first in the manager's own order, a toast shown meanwhile as well.
  const HWND returnTo = DialogModalLoop::AskingTop(static_cast<HWND>(ownerWindow));
  auto pending = std::make_shared<Pending>();
  const DWORD thread = GetCurrentThreadId();
  const bool shown = chooser->Begin(request, [pending, thread](ChooserAnswer chosen) {
    {
      std::lock_guard<std::mutex> lock(pending->mutex);
      pending->answer = std::move(chosen);
      pending->done = true;
    }
    PostThreadMessageW(thread, WM_NULL, 0, 0);  // wakes the loop below
  });
  if (!shown) return false;
  auto done = [&] {
    std::lock_guard<std::mutex> lock(pending->mutex);
    return pending->done;
  };
  const bool disabledOwner = ownerTop && IsWindowEnabled(ownerTop);
  if (disabledOwner) EnableWindow(ownerTop, FALSE);
  const std::optional<int> quitCode = DialogModalLoop::Pump(done);
  if (disabledOwner) EnableWindow(ownerTop, TRUE);
  if (returnTo) SetForegroundWindow(returnTo);
  if (quitCode) {
    PostQuitMessage(*quitCode);
    answer->cancelled = true;
    return true;
  }
  std::lock_guard<std::mutex> lock(pending->mutex);
  *answer = pending->answer;
  return true;
}

}  // namespace platform::user
