#include "platform/user/window/PostedPayload.h"

#include "platform/base/core/Error.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/ThreadQueue.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowHelpers.h"

using namespace platform::user;

namespace platform {

namespace {

// Counted under the window layer's lock. Never 0, which reads as "no payload".
LPARAM g_lastToken = 0;

LPARAM NextToken() {
  if (++g_lastToken <= 0) g_lastToken = 1;
  return g_lastToken;
}

// The queue a post to `hwnd` goes to; null, with the last error set, when it is refused.
ThreadQueue* ReceivingQueue(HWND hwnd) {
  if (hwnd == nullptr) return ThreadQueue::Current();
  WindowObject* w = FindWindowObject(hwnd);
  if (!w || IsDesktop(w) || w->state == WindowObject::State::Destroying) {
    SetLastError(ERROR_INVALID_WINDOW_HANDLE);
    return nullptr;
  }
  return w->queue;
}

}  // namespace

PostedPayload::~PostedPayload() {
  if (object_ != nullptr) free_(object_);
}

BOOL PostPayload(HWND hwnd, UINT message, WPARAM wParam, std::unique_ptr<PostedPayload> payload) {
  if (payload == nullptr) return PostMessageW(hwnd, message, wParam, 0);
  {
    Guard guard = UserLock::Acquire();
    if (ThreadQueue* queue = ReceivingQueue(hwnd)) {
      payload->SetToken(NextToken());
      const LPARAM token = payload->Token();
      queue->Post(MakeMessage(hwnd, message, wParam, token), std::move(payload));
      return TRUE;
    }
  }
  // Refused: freed here, with the lock let go.
  payload.reset();
  return FALSE;
}

std::unique_ptr<PostedPayload> TakePostedPayload(LPARAM lParam) {
  if (lParam == 0) return nullptr;
  Guard guard = UserLock::Acquire();
  ThreadQueue* queue = ThreadQueue::CurrentIfAny();
  return queue == nullptr ? nullptr : queue->TakeDelivered(lParam);
}

}  // namespace platform
