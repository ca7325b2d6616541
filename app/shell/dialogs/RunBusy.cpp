#include "app/shell/dialogs/RunBusy.h"

#include <atomic>
#include <exception>
#include <stdexcept>

#include "app/shell/dialogs/CLoadingGifNobackgroundWndUI.h"
#include "platform/user/messages/WindowWorker.h"

namespace {

const DWORD kBusyStyle = WS_POPUP | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_CAPTION | WS_SYSMENU;
const DWORD kBusyExStyle = WS_EX_WINDOWEDGE | WS_EX_ACCEPTFILES;

// Keeps the owner disabled while the job goes on after the busy window is gone.
class DisabledWhile {
 public:
  explicit DisabledWhile(HWND hwnd) : m_hwnd(hwnd) {
    if (m_hwnd != nullptr) ::EnableWindow(m_hwnd, FALSE);
  }
  ~DisabledWhile() {
    if (m_hwnd == nullptr) return;
    ::EnableWindow(m_hwnd, TRUE);
    ::SetFocus(m_hwnd);
  }
  DisabledWhile(const DisabledWhile&) = delete;
  DisabledWhile& operator=(const DisabledWhile&) = delete;

 private:
  HWND m_hwnd;
};

}  // namespace

UINT RunBusy(HWND hwndParent, int timeout, int showText, const std::function<void()>& job) {
  return RunBusyWithProgress(hwndParent, timeout, showText, [&job](const BusyProgress&) { job(); });
}

UINT RunBusyWithProgress(HWND hwndParent, int timeout, int showText,
                         const std::function<void(const BusyProgress&)>& job) {
  CLoadingGifNobackgroundWndUI busy(timeout, showText);
  const HWND hwndBusy = busy.Create(hwndParent, L"LoadGift", kBusyStyle, kBusyExStyle, CW_USEDEFAULT,
                                    CW_USEDEFAULT, CW_USEDEFAULT, CW_USEDEFAULT);
  busy.CenterWindow();
  const HWND hwndOwner = hwndBusy != nullptr ? ::GetWindow(hwndBusy, GW_OWNER) : nullptr;
  const BusyProgress progress(hwndBusy);
  std::exception_ptr error;
  std::atomic<bool> ended{false};
  // The job reads the locals above by reference: the wait below returns only once its
  // thread has ended and been joined, as the result is handed over then.
  platform::WindowWorker worker("busy job");
  // The job hands over nothing, even when it throws: what it makes is the caller's, read
  // once the wait below is over. The busy window closes with 2 as the job is handed over
  // on this thread; a job that ends before the modal loop starts still closes it, as the
  // handing over waits in the queue.
  worker.Start(
      hwndBusy,
      [&job, &progress, &error, &ended] {
        try {
          job(progress);
        } catch (...) {
          error = std::current_exception();
        }
        ended = true;
      },
      [hwndBusy] { ::PostMessageW(hwndBusy, WM_CLOSE, 2, 0); });
  if (!worker.Busy()) {
    if (hwndBusy != nullptr) ::DestroyWindow(hwndBusy);
    throw std::runtime_error("the busy job could not be started");
  }
  const UINT closed = busy.ShowModal();
  if (ended) {
    worker.WaitPumping();
  } else {
    DisabledWhile disabled(hwndOwner);
    worker.WaitPumping();
  }
  if (error) std::rethrow_exception(error);
  return closed;
}
