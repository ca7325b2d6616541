/*
 * Runs tasks on the thread that made the mailbox by waking a hidden message-only window with a
 * private message. Post queues tasks under a mutex and sends only one wake until RunPending
 * empties the queue. The window procedure finds the mailbox through the window's user data. Close
 * drops what is queued and destroys the window, after which posts do nothing.
 */
#include "platform/web/ViewMailbox.h"

#include "platform/base/process/Module.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Messages.h"
#include "platform/user/window/Styles.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowClass.h"

namespace platform::web {

namespace {

const wchar_t kClassName[] = L"WkeViewMailbox";
const UINT kRunTasks = WM_APP + 0x3A1;

bool RegisterMailboxClass(WNDPROC proc) {
  // A static local registers the class once per process; a failed registration stays false, so
  // every later Create returns null.
  static const bool registered = [proc] {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = proc;
    cls.lpszClassName = kClassName;
    return ::RegisterClassW(&cls) != 0;
  }();
  return registered;
}

}  // namespace

ViewMailbox::ViewMailbox() : owner_(::GetCurrentThreadId()) {}

std::shared_ptr<ViewMailbox> ViewMailbox::Create() {
  if (!RegisterMailboxClass(&ViewMailbox::WindowProc)) return nullptr;
  std::shared_ptr<ViewMailbox> mailbox(new ViewMailbox());
  // With HWND_MESSAGE as parent the window is never shown but still receives posted messages on
  // this thread.
  mailbox->hwnd_ = ::CreateWindowExW(0, kClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (mailbox->hwnd_ == nullptr) return nullptr;
  ::SetWindowLongPtrW(mailbox->hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(mailbox.get()));
  return mailbox;
}

ViewMailbox::~ViewMailbox() {
  // The last reference may go on the engine's thread, where the window cannot be
  // destroyed; Close on the owner thread has done it then.
  if (hwnd_ != nullptr && ::GetCurrentThreadId() == owner_) ::DestroyWindow(hwnd_);
}

void ViewMailbox::Post(std::function<void()> task) {
  HWND wake = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    tasks_.push_back(std::move(task));
    // Only the first post after a drain wakes the window: three posts while the owner is busy
    // queue three tasks behind one kRunTasks.
    if (!wakePosted_) {
      wakePosted_ = true;
      wake = hwnd_;
    }
  }
  if (wake != nullptr) ::PostMessageW(wake, kRunTasks, 0, 0);
}

void ViewMailbox::Close() {
  std::deque<std::function<void()>> dropped;
  HWND hwnd = nullptr;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (closed_) return;
    closed_ = true;
    // The dropped tasks are destroyed when the function returns, outside the lock.
    dropped.swap(tasks_);
    hwnd = hwnd_;
    hwnd_ = nullptr;
  }
  if (hwnd != nullptr) ::DestroyWindow(hwnd);
}

void ViewMailbox::RunPending() {
  // A task may close the mailbox and drop the view's last reference to it.
  std::shared_ptr<ViewMailbox> self = shared_from_this();
  for (;;) {
    std::function<void()> task;
    {
      std::lock_guard<std::mutex> lock(mutex_);
      if (closed_ || tasks_.empty()) {
        // Cleared under the lock, so a Post that comes after this sees false and posts a new wake.
        wakePosted_ = false;
        return;
      }
      task = std::move(tasks_.front());
      tasks_.pop_front();
    }
    // Runs outside the lock, so a task may Post or Close without deadlocking.
    task();
  }
}

LRESULT CALLBACK ViewMailbox::WindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message != kRunTasks) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  auto* mailbox = reinterpret_cast<ViewMailbox*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (mailbox != nullptr) mailbox->RunPending();
  return 0;
}

}  // namespace platform::web
