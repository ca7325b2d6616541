#include "platform/user/messages/WindowWorker.h"

#include <pthread.h>

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>

#include "platform/base/process/Module.h"
#include "platform/user/window/MessageQueue.h"
#include "platform/user/window/Window.h"
#include "platform/user/window/WindowClass.h"

namespace platform {

namespace {

const wchar_t kMailboxClass[] = L"WindowWorkerMailbox";
const wchar_t kKeeperMailboxClass[] = L"WindowWorkerKeeper";
const UINT kJobEnded = WM_APP + 0x3A7;

std::atomic<int> g_outstanding{0};
// Names a run in its end message. Not its address: a run reaped while its message waits
// may leave its address to the next one, which the message would then be taken for.
std::atomic<LPARAM> g_lastRunId{0};
std::atomic<WindowWorker::ThrowReporter> g_throwReporter{nullptr};

void NameThisThread(const std::string& name) {
  // The system refuses a name over 15 bytes rather than cutting it.
  ::pthread_setname_np(::pthread_self(), name.substr(0, 15).c_str());
}

bool RegisterMailboxClass(const wchar_t* name, WNDPROC proc) {
  WNDCLASSW cls = {};
  cls.lpfnWndProc = proc;
  cls.lpszClassName = name;
  return ::RegisterClassW(&cls) != 0;
}

}  // namespace

struct WindowWorker::Run {
  LPARAM id = 0;
  HWND owner = nullptr;
  StopFlag stop{false};
  std::atomic<bool> ended{false};  // the thread's very last step
  std::function<void()> done;
  HWND route = nullptr;
  std::function<void()> routed;
  std::thread thread;

  // Where the thread tells its end: the worker's mailbox, the keeper's once the worker
  // has gone, or nowhere.
  std::mutex mutex;
  HWND mailbox = nullptr;
  bool told = false;

  // The thread's last word; false when the mailbox could not take it.
  bool TellEnded() {
    std::lock_guard<std::mutex> lock(mutex);
    told = true;
    return mailbox == nullptr || ::PostMessageW(mailbox, kJobEnded, 0, id);
  }
  // On the owner's thread, once the worker goes: an end already told to the old mailbox
  // is told again to the new one. False when the new one could not take it.
  bool Redirect(HWND to) {
    std::lock_guard<std::mutex> lock(mutex);
    mailbox = to;
    if (!told || to == nullptr) return true;
    return ::PostMessageW(to, kJobEnded, 0, id);
  }
};

// Owns the runs of ended workers: a thread of its own joins each once it has ended, and
// a mailbox on each thread that ended a worker with a routed job hands the result over.
struct WindowWorker::Keeper {
  struct Delivery {
    HWND route = nullptr;
    std::function<void()> routed;
  };

  std::mutex mutex;
  std::condition_variable changed;
  std::vector<std::unique_ptr<Run>> runs;
  std::map<LPARAM, Delivery> deliveries;
  bool reaping = false;

  // Made once and never ended: kept threads may still be running while the process ends.
  static Keeper& Instance() {
    static Keeper* keeper = new Keeper;
    return *keeper;
  }

  void Keep(std::unique_ptr<Run> run) {
    std::lock_guard<std::mutex> lock(mutex);
    runs.push_back(std::move(run));
    if (!reaping) {
      reaping = true;
      std::thread([this] { Reap(); }).detach();
    }
    changed.notify_all();
  }

  void Expect(LPARAM id, HWND route, std::function<void()> routed) {
    std::lock_guard<std::mutex> lock(mutex);
    deliveries[id] = Delivery{route, std::move(routed)};
  }

  // The routed result is dropped: its mailbox could not be told.
  void Drop(LPARAM id) {
    Delivery dropped;
    {
      std::lock_guard<std::mutex> lock(mutex);
      const auto found = deliveries.find(id);
      if (found == deliveries.end()) return;
      dropped = std::move(found->second);
      deliveries.erase(found);
    }
    --g_outstanding;
  }

  // On the route's thread, for its mailbox's message.
  void Deliver(LPARAM id) {
    Delivery delivery;
    {
      std::lock_guard<std::mutex> lock(mutex);
      const auto found = deliveries.find(id);
      if (found == deliveries.end()) return;
      delivery = std::move(found->second);
      deliveries.erase(found);
    }
    if (::IsWindow(delivery.route)) delivery.routed();
    delivery.routed = nullptr;
    --g_outstanding;
  }

  // Called by each thread as it ends.
  void Wake() {
    std::lock_guard<std::mutex> lock(mutex);
    changed.notify_all();
  }

  void Reap() {
    NameThisThread("job keeper");
    std::unique_lock<std::mutex> lock(mutex);
    for (;;) {
      changed.wait(lock, [this] {
        return std::any_of(runs.begin(), runs.end(), [](const auto& run) { return run->ended.load(); });
      });
      std::vector<std::unique_ptr<Run>> ended;
      const auto split = std::stable_partition(runs.begin(), runs.end(), [](const auto& run) { return !run->ended; });
      std::move(split, runs.end(), std::back_inserter(ended));
      runs.erase(split, runs.end());
      lock.unlock();
      for (const auto& run : ended) run->thread.join();
      ended.clear();
      lock.lock();
      changed.notify_all();
    }
  }

  bool WaitForAll(std::chrono::milliseconds budget) {
    std::unique_lock<std::mutex> lock(mutex);
    return changed.wait_for(lock, budget, [this] { return runs.empty(); });
  }

  std::size_t Count() {
    std::lock_guard<std::mutex> lock(mutex);
    return runs.size();
  }

  // The calling thread's mailbox for routed results, made on first need.
  static HWND Mailbox() {
    static const bool registered = RegisterMailboxClass(kKeeperMailboxClass, &Keeper::MailboxProc);
    thread_local HWND mailbox = nullptr;
    if (!registered) return nullptr;
    if (mailbox != nullptr && ::IsWindow(mailbox)) return mailbox;
    mailbox = ::CreateWindowExW(0, kKeeperMailboxClass, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, nullptr, nullptr);
    return mailbox;
  }

  static LRESULT CALLBACK MailboxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message != kJobEnded) return ::DefWindowProcW(hwnd, message, wParam, lParam);
    Instance().Deliver(lParam);
    return 0;
  }
};

int WindowWorker::Outstanding() { return g_outstanding.load(); }

std::size_t WindowWorker::Kept() { return Keeper::Instance().Count(); }

bool WindowWorker::WaitForKept(std::chrono::milliseconds budget) { return Keeper::Instance().WaitForAll(budget); }

void WindowWorker::SetThrowReporter(ThrowReporter reporter) { g_throwReporter = reporter; }

void WindowWorker::ReportThrow(const std::string& thread, const char* what) {
  if (const ThrowReporter reporter = g_throwReporter.load()) {
    reporter(thread.c_str(), what);
    return;
  }
  ::OutputDebugStringA(("the job of \"" + thread + "\" threw: " + what + "\n").c_str());
}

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

// Waits for nothing: each run goes to the keeper. Its `done` goes now, on this thread,
// with whatever of the window it captured; a routed run goes on and tells its end to
// this thread's keeper mailbox; any other is told to stop and its result is dropped.
WindowWorker::~WindowWorker() {
  std::vector<std::unique_ptr<Run>> runs;
  {
    std::lock_guard<std::mutex> lock(link_->mutex);
    link_->worker = nullptr;
    runs = std::move(runs_);
  }
  const bool onOwner = owner_.IsCurrent();
  Keeper& keeper = Keeper::Instance();
  for (auto& run : runs) {
    run->done = nullptr;
    const HWND mailbox = onOwner && !run->stop && run->routed ? Keeper::Mailbox() : nullptr;
    if (mailbox != nullptr) {
      keeper.Expect(run->id, run->route, std::move(run->routed));
      if (!run->Redirect(mailbox)) keeper.Drop(run->id);
    } else {
      run->routed = nullptr;
      run->stop = true;
      run->Redirect(nullptr);
      --g_outstanding;
    }
    keeper.Keep(std::move(run));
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
  static const bool registered = RegisterMailboxClass(kMailboxClass, &WindowWorker::MailboxProc);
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

void WindowWorker::Launch(HWND owner, std::function<void(const StopFlag&)> job, std::function<void()> done,
                          HWND route, std::function<void()> routed) {
  if (!owner_.Check("WindowWorker::Start")) return;
  StopRuns();
  ReapEnded();
  if (!MakeMailbox()) return;
  auto run = std::make_unique<Run>();
  Run* raw = run.get();
  raw->id = ++g_lastRunId;
  raw->owner = owner;
  raw->done = std::move(done);
  raw->route = route;
  raw->routed = std::move(routed);
  raw->mailbox = mailbox_;
  ++g_outstanding;
  raw->thread = std::thread([raw, id = raw->id, name = threadName_, job = std::move(job)] {
    NameThisThread(name);
    job(raw->stop);
    // The run is joined on the owner's thread once its end arrives, or by the keeper.
    if (!raw->TellEnded()) Keeper::Instance().Drop(id);
    raw->ended = true;
    Keeper::Instance().Wake();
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
  const bool current = run.get() == current_;
  if (current) current_ = nullptr;
  if (current && !run->stop && ::IsWindow(run->owner)) {
    done = std::move(run->done);
  } else if (!run->stop && run->routed && ::IsWindow(run->route)) {
    done = std::move(run->routed);
  }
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
