#pragma once
// What a GUI test drives the headless backend with: waits until every GUI thread is
// idle, moves the virtual clock and lets what fell due run, injects input at screen
// coordinates, reads window pictures and answers message boxes. No test sleeps.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/user/dialogs/MessageBoxWindow.h"
#include "platform/user/dialogs/ShellDialogScript.h"

namespace platform::headless {

// Where a driver's input goes when the program runs on a real display rather than the
// headless backend: a suite on X11 installs one (XTest) before making its driver, and the
// driver then lets real time pass where it would move the virtual clock.
class InputRoute {
 public:
  virtual ~InputRoute() = default;
  virtual void MoveMouse(int x, int y) = 0;
  virtual void Button(backend::MouseButton button, bool down) = 0;
  virtual void Wheel(int delta) = 0;
  virtual void Key(UINT vk, bool down) = 0;
  // Characters as a person types them on the display's keyboard.
  virtual void Text(const std::wstring& text) = 0;
  // Returns once what was sent has reached the program's windows.
  virtual void Deliver() = 0;
};

class TestDriver {
 public:
  // The route for the drivers made from now on; null for the headless backend's own input.
  static void UseInputRoute(InputRoute* route);

  TestDriver();
  explicit TestDriver(std::vector<backend::MonitorDesc> monitors);
  ~TestDriver();

  // The default primary monitor and a second one of 1280x1024 to its right, whose
  // work area leaves a panel of 30 pixels along its top.
  static std::vector<backend::MonitorDesc> TwoMonitors();

  // The headless backend; only a driver without an input route has one.
  HeadlessBackend& Backend() { return *backend_; }

  // True once every GUI thread but the caller waits in GetMessageW with nothing to
  // do; false if that did not happen within a generous real-time limit (a hang).
  bool WaitIdle();
  // Waits, the clock standing still, until `seen` holds and then for idle; false if it did
  // not hold within the idle wait's limit. For what a thread makes before it owns a window:
  // such a thread, busy for a while at other work, counts as idle.
  bool WaitFor(const std::function<bool()>& seen);
  // Waits as WaitFor does until no window's job is under way: what each job brought has
  // been handed to its window, as the user sees once the page shows it. A thread whose
  // job is under way counts as idle, so this is the wait for what the job brings.
  bool WaitJobsHandedOver();
  // Moves the clock forward, stopping at each time something falls due and letting
  // the threads run it, as if the time had passed.
  void Advance(uint64_t milliseconds);
  // Moves the clock forward in one step: timers that fell due more than once fire once.
  void Jump(uint64_t milliseconds);
  // The virtual time at which a timer of some GUI thread falls due next; UINT64_MAX while
  // none is set, as in a program that sleeps until something happens.
  uint64_t NextDue() const;

  void MoveMouse(int x, int y);
  void Press(backend::MouseButton button = backend::MouseButton::Left);
  void Release(backend::MouseButton button = backend::MouseButton::Left);
  void Click(int x, int y, backend::MouseButton button = backend::MouseButton::Left);
  void Wheel(int delta);
  void KeyDown(UINT vk);
  void KeyUp(UINT vk);
  void Tap(UINT vk);
  // Characters an input method commits.
  void Commit(const std::wstring& text);

  // The open message boxes; empty is how a test checks that none was shown.
  std::vector<user::OpenMessageBox> MessageBoxes() const;
  // Answers the most recent message box with a button id, waiting (within a bound, the
  // clock standing still) for one to open, since a worker may show it. When none opens
  // it says on stderr what it waited for and gives false, which the caller must check
  // (the driver serves benchmarks too, so it cannot fail a test itself).
  [[nodiscard]] bool AnswerMessageBox(int buttonId);

  // The folder chooser's answers, taken in order by the calls to come; a call with
  // none left is cancelled. Every call is recorded with its title and flags.
  void ScriptFolder(const std::wstring& path);
  void ScriptNonFileSystemFolder(const std::wstring& displayName);
  void ScriptFolderCancel();
  std::vector<user::FolderChooserCall> FolderChooserCalls() const;
  // The open-file dialog's answers in the same way: the full paths picked (all in one
  // folder), or a cancel. Each call is recorded with its title, filter and flags.
  void ScriptOpenFiles(std::vector<std::wstring> paths);
  void ScriptOpenFileCancel();
  std::vector<user::OpenFileCall> OpenFileCalls() const;

 private:
  void Input();
  void LetRealTimePass(uint64_t milliseconds);

  InputRoute* route_;
  HeadlessBackend* backend_;
};

}  // namespace platform::headless
