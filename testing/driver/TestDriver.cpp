/*
 * Drives GUI tests either through the headless backend, where it injects input and moves a virtual
 * clock, or through an InputRoute installed beforehand, where real time passes instead. Every
 * input call ends in Input, which delivers through the route if there is one and then waits until
 * all GUI threads are idle, so a test's next step sees the result. Waits are bounded by a
 * real-time limit and report a hang as false. Message boxes and shell dialogs are read and
 * scripted through process-wide singletons that the constructor resets.
 */
#include "testing/driver/TestDriver.h"

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

#include "platform/backend/registry/BackendRegistry.h"
#include "platform/backend/headless/VirtualClock.h"
#include "platform/user/window/QueueRegistry.h"
#include "platform/user/window/ThreadQueue.h"
#include "platform/user/messages/WindowWorker.h"
#include "platform/user/window/WindowHelpers.h"

namespace platform::headless {
namespace {

// Real milliseconds, 20 seconds in all: the bound for the idle waits, WaitFor and the wait for a
// message box.
const uint64_t kIdleLimitMs = 20000;

// Read when a driver is constructed, so changing it later does not affect drivers that already
// exist.
InputRoute* g_route = nullptr;

// Brings up the active backend, and aborts the process with the registry's error text when the
// backend is not the headless one.
HeadlessBackend* RequireHeadless() {
  std::string error;
  backend::BackendRegistry::Active(&error);
  user::ActiveBackend();
  HeadlessBackend* headless = HeadlessBackend::Instance();
  if (!headless) {
    std::fprintf(stderr, "TestDriver needs PLATFORM_BACKEND=headless (%s)\n", error.c_str());
    std::abort();
  }
  return headless;
}

}  // namespace

TestDriver::TestDriver() : TestDriver(HeadlessBackend::DefaultMonitors()) {}

void TestDriver::UseInputRoute(InputRoute* route) { g_route = route; }

// The headless backend is looked up only when there is no route, so a driver on a real display
// never aborts here; its backend_ stays null and `monitors` goes unused.
TestDriver::TestDriver(std::vector<backend::MonitorDesc> monitors)
    : route_(g_route), backend_(route_ ? nullptr : RequireHeadless()) {
  // A real display has the monitors it has.
  if (backend_) backend_->SetMonitors(std::move(monitors));
  // Clears the answers and calls left by an earlier driver before activating the script.
  user::ShellDialogScript::Instance().Reset();
  user::ShellDialogScript::Instance().SetActive(true);
}

TestDriver::~TestDriver() { WaitIdle(); }

std::vector<backend::MonitorDesc> TestDriver::TwoMonitors() {
  std::vector<backend::MonitorDesc> monitors = HeadlessBackend::DefaultMonitors();
  backend::MonitorDesc second;
  // 1280 wide (3200 - 1920) and 1024 tall, starting at x 1920.
  second.bounds = RECT{1920, 0, 3200, 1024};
  second.work = RECT{1920, 30, 3200, 1024};
  monitors.push_back(second);
  return monitors;
}

bool TestDriver::WaitIdle() {
  user::Guard guard = user::UserLock::Acquire();
  // The caller's own queue, if it has one, is left out, so a GUI thread that calls this does not
  // wait on itself.
  return user::QueueRegistry::Instance().WaitAllIdle(guard, user::ThreadQueue::CurrentIfAny(), kIdleLimitMs);
}

bool TestDriver::WaitFor(const std::function<bool()>& seen) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIdleLimitMs);
  // Checks every 5 ms and lets the threads settle in between; the clock is never moved. The result
  // is that of the last idle wait.
  while (!seen()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    WaitIdle();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return WaitIdle();
}

bool TestDriver::WaitJobsHandedOver() {
  return WaitFor([] { return platform::WindowWorker::Outstanding() == 0; });
}

void TestDriver::LetRealTimePass(uint64_t milliseconds) {
  WaitIdle();
  std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
  WaitIdle();
}

void TestDriver::Advance(uint64_t milliseconds) {
  if (route_) return LetRealTimePass(milliseconds);
  // Example: from 1000, advancing 250 gives a target of 1250. Timers due at 1100 and 1200 are each
  // reached and run in turn, and a next due time of 1300 or UINT64_MAX ends the loop before the
  // clock is set to 1250.
  const uint64_t target = VirtualClock::Now() + milliseconds;
  for (;;) {
    WaitIdle();
    uint64_t next;
    {
      user::Guard guard = user::UserLock::Acquire();
      next = user::QueueRegistry::Instance().NextDue();
    }
    // A due time no later than now also stops the stepping, because setting the clock there would
    // not move it and the loop would never progress.
    if (next > target || next <= VirtualClock::Now()) break;
    VirtualClock::Set(next);
    {
      user::Guard guard = user::UserLock::Acquire();
      user::QueueRegistry::Instance().WakeAll();
    }
  }
  // A last wake lets every thread see the final time before the closing idle wait.
  VirtualClock::Set(target);
  {
    user::Guard guard = user::UserLock::Acquire();
    user::QueueRegistry::Instance().WakeAll();
  }
  WaitIdle();
}

void TestDriver::Jump(uint64_t milliseconds) {
  if (route_) return LetRealTimePass(milliseconds);
  WaitIdle();
  // Unlike Advance, there are no stops on the way.
  VirtualClock::Advance(milliseconds);
  {
    user::Guard guard = user::UserLock::Acquire();
    user::QueueRegistry::Instance().WakeAll();
  }
  WaitIdle();
}

uint64_t TestDriver::NextDue() const {
  user::Guard guard = user::UserLock::Acquire();
  return user::QueueRegistry::Instance().NextDue();
}

void TestDriver::Input() {
  if (route_) route_->Deliver();
  WaitIdle();
}

void TestDriver::MoveMouse(int x, int y) {
  if (route_) {
    route_->MoveMouse(x, y);
  } else {
    backend_->InjectPointerMove(POINT{x, y});
  }
  Input();
}

void TestDriver::Press(backend::MouseButton button) {
  if (route_) {
    route_->Button(button, true);
  } else {
    backend_->InjectButton(button, true);
  }
  Input();
}

void TestDriver::Release(backend::MouseButton button) {
  if (route_) {
    route_->Button(button, false);
  } else {
    backend_->InjectButton(button, false);
  }
  Input();
}

void TestDriver::Click(int x, int y, backend::MouseButton button) {
  MoveMouse(x, y);
  Press(button);
  Release(button);
}

void TestDriver::Wheel(int delta) {
  if (route_) {
    route_->Wheel(delta);
  } else {
    backend_->InjectWheel(delta);
  }
  Input();
}

void TestDriver::KeyDown(UINT vk) {
  if (route_) {
    route_->Key(vk, true);
  } else {
    backend_->InjectKey(vk, true, L"");
  }
  Input();
}

void TestDriver::KeyUp(UINT vk) {
  if (route_) {
    route_->Key(vk, false);
  } else {
    backend_->InjectKey(vk, false, L"");
  }
  Input();
}

// Headless, each key event waits for idle on its own, since the virtual clock does not move while
// it waits and nothing repeats.
void TestDriver::Tap(UINT vk) {
  if (route_) {
    // A tap is quick: held across a wait for the program, a real key repeats.
    route_->Key(vk, true);
    route_->Key(vk, false);
    return Input();
  }
  KeyDown(vk);
  KeyUp(vk);
}

void TestDriver::Commit(const std::wstring& text) {
  if (route_) {
    route_->Text(text);
  } else {
    backend_->InjectText(text);
  }
  Input();
}

std::vector<user::OpenMessageBox> TestDriver::MessageBoxes() const { return user::MessageBoxWindow::OpenBoxes(); }

bool TestDriver::AnswerMessageBox(int buttonId) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::milliseconds(kIdleLimitMs);
  std::vector<user::OpenMessageBox> boxes;
  for (;;) {
    // Checks every 5 ms after an idle wait, because another thread may show the box once its work
    // is done.
    WaitIdle();
    boxes = MessageBoxes();
    if (!boxes.empty() || std::chrono::steady_clock::now() > limit) break;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  if (boxes.empty()) {
    std::fprintf(stderr, "waited in vain for a message box to answer with button %d\n", buttonId);
    return false;
  }
  // The last box in the list is the one answered.
  const bool ok = user::MessageBoxWindow::Answer(boxes.back().hwnd, buttonId);
  if (!ok) std::fprintf(stderr, "the open message box has no button %d\n", buttonId);
  WaitIdle();
  return ok;
}

void TestDriver::ScriptFolder(const std::wstring& path) {
  user::ShellDialogScript::Instance().QueueFolder(user::FolderAnswer{false, user::ShellItem{true, path}});
}

void TestDriver::ScriptNonFileSystemFolder(const std::wstring& displayName) {
  user::ShellDialogScript::Instance().QueueFolder(user::FolderAnswer{false, user::ShellItem{false, displayName}});
}

// The default-constructed FolderAnswer is what serves as the cancel.
void TestDriver::ScriptFolderCancel() { user::ShellDialogScript::Instance().QueueFolder(user::FolderAnswer{}); }

std::vector<user::FolderChooserCall> TestDriver::FolderChooserCalls() const {
  return user::ShellDialogScript::Instance().FolderCalls();
}

void TestDriver::ScriptOpenFiles(std::vector<std::wstring> paths) {
  user::ShellDialogScript::Instance().QueueOpenFile(user::OpenFileAnswer{false, std::move(paths)});
}

void TestDriver::ScriptOpenFileCancel() { user::ShellDialogScript::Instance().QueueOpenFile(user::OpenFileAnswer{}); }

std::vector<user::OpenFileCall> TestDriver::OpenFileCalls() const {
  return user::ShellDialogScript::Instance().OpenFileCalls();
}

}  // namespace platform::headless
