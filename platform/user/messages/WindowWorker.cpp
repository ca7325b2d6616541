#include "platform/user/messages/WindowWorker.h"

#include <pthread.h>

#include <algorithm>
#include <mutex>
#include <thread>

#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowClass.h"

namespace platform {

namespace {

const wchar_t kMailboxClass[] = L"WindowWorkerMailbox";
const UINT kJobEnded = WM_APP + 0x3A7;

std::atomic<int> g_outstanding{0};
// Names a run in its end message. Not its address: a run reaped while its message waits
// may leave its address to the next one, which the message would then be taken for.
std::atomic<LPARAM> g_lastRunId{0};

void NameThisThread(const std::string& name) {
  // The system refuses a name over 15 bytes rather than cutting it.
  ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
}

}  // namespace

struct WindowWorker::Run {
  LPARAM id = 0;
  HWND owner = nullptr;
  StopFlag stop{false};
  bool failed = false;  // the job's, read once it has ended
  std::atomic<bool> ended{false};  // the thread's very last step
  std::function<void()> done;
  std::thread thread;
};

int WindowWorker::Outstanding() { return g_outstanding.load(); }

// What the mailbox knows of its worker. The worker is meant to end on its owner's thread,
// yet a window's object is sometimes let go elsewhere once its window is gone (a test's
// thread); the lock keeps the mailbox from reaching a worker that is ending there.
struct WindowWorker::Link {
  std::mutex mutex;
  WindowWorker* worker = nullptr;
};

WindowWorker::WindowWorker(std::string threadName)
    : threadName_(std::move(threadName)), link_(std::make_shared<Link>()) {
  link_->worker = this;
  owner_.Detach();
}

WindowWorker::~WindowWorker() {
  std::vector<std::unique_ptr<Run>> runs;
  {
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->worker = nullptr;
    runs = std::move(runs_);
  }
  for (const auto& run : runs) run->stop = true;
  for (const auto& run : runs) {
    run->thread.join();
    --g_outstanding;
  }
  if (mailbox_ == nullptr) return;
  // What is still queued for the mailbox goes with it; from another thread than the
  // owner's, the mailbox is closed on its own thread.
  if (!::DestroyWindow(mailbox_)) ::PostMessageW(mailbox_, WM_CLOSE, 0, 0);
}

// From another thread than the owner's, Stop and Start are refused: the runs and the
// current job are the owner thread's alone, and a second thread would tear them.
void WindowWorker::Stop() {
  if (!owner_.Check("WindowWorker::Stop")) return;
  StopRuns();
}

void WindowWorker::StopRuns() {
  for (const auto& run : runs_) run->stop = true;
  current_ = nullptr;
}

void WindowWorker::WaitPumping() {
  bool quit = false;
  int quitCode = 0;
  while (Busy()) {
    MSG msg;
    if (!::GetMessageW(&msg, nullptr, 0, 0)) {
      quit = true;
      quitCode = static_cast<int>(msg.wParam);
      continue;
    }
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  if (quit) ::PostQuitMessage(quitCode);
}

bool WindowWorker::MakeMailbox() {
  if (mailbox_ != nullptr) return true;
  static const bool registered = [] {
    WNDCLASSW cls = {};
    cls.lpfnWndProc = &WindowWorker::MailboxProc;
    cls.lpszClassName = kMailboxClass;
    return ::RegisterClassW(&cls) != 0;
  }();
  if (!registered) return false;
  mailbox_ = ::CreateWindowExW(0, kMailboxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
  if (mailbox_ == nullptr) return false;
  // The mailbox's own reference, let go when it is destroyed.
  ::SetWindowLongPtrW(mailbox_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(new std::shared_ptr<Link>(link_)));
  return true;
}

// Jobs replaced one after another faster than the owner's thread reads its queue would
// otherwise keep a thread each until then.
void WindowWorker::ReapEnded() {
  std::vector<std::unique_ptr<Run>> kept;
  kept.reserve(runs_.size());
  for (auto& run : runs_) {
    if (run.get() != current_ && run->ended) {
      run->thread.join();
      --g_outstanding;
    } else {
      kept.push_back(std::move(run));
    }
  }
  runs_ = std::move(kept);
}

void WindowWorker::Launch(HWND owner, std::function<void(const StopFlag&)> job, std::function<void()> done) {
  if (!owner_.Check("WindowWorker::Start")) return;
  StopRuns();
  ReapEnded();
  if (!MakeMailbox()) return;
  auto run = std::make_unique<Run>();
  Run* raw = run.get();
  raw->id = ++g_lastRunId;
  raw->owner = owner;
  raw->done = std::move(done);
  ++g_outstanding;
  const HWND mailbox = mailbox_;
  raw->thread = std::thread([raw, id = raw->id, mailbox, name = threadName_, job = std::move(job)] {
    NameThisThread(name);
    try {
      job(raw->stop);
    } catch (...) {
      raw->failed = true;
    }
    // The last step: the run is joined on the owner's thread once this arrives, or by
    // the worker's end when the mailbox is gone first.
    ::PostMessageW(mailbox, kJobEnded, 0, id);
    raw->ended = true;
  });
  runs_.push_back(std::move(run));
  current_ = raw;
}

bool WindowWorker::TakeEnded(LPARAM ended, std::function<void()>& done) {
  const auto found = std::find_if(runs_.begin(), runs_.end(), [ended](const auto& run) { return run->id == ended; });
  if (found == runs_.end()) return false;
  std::unique_ptr<Run> run = std::move(*found);
  runs_.erase(found);
  run->thread.join();
  const bool wanted = run.get() == current_ && !run->stop && !run->failed && ::IsWindow(run->owner);
  if (run.get() == current_) current_ = nullptr;
  if (wanted) done = std::move(run->done);
  return true;
}

LRESULT CALLBACK WindowWorker::MailboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  auto* link = reinterpret_cast<std::shared_ptr<Link>*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  if (message == WM_NCDESTROY) {
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
    delete link;
    return 0;
  }
  if (message != kJobEnded) return ::DefWindowProcW(hwnd, message, wParam, lParam);
  if (link == nullptr) return 0;
  std::function<void()> done;
  bool taken = false;
  {
    std::lock_guard<std::mutex> lock((*link)->mutex);
    WindowWorker* worker = (*link)->worker;
    if (worker != nullptr) taken = worker->TakeEnded(lParam, done);
  }
  // Outside the lock: `done` may start the next job, or end the window and this worker
  // with it. The job counts until what it brought is shown.
  if (done) done();
  if (taken) --g_outstanding;
  return 0;
}

}  // namespace platform
