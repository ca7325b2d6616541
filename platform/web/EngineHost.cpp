/*
 * Keeps the process's one web engine: the installed engine, or the WebKit one when none is
 * installed. The first Initialize starts it, and it is stopped at exit or when Install replaces
 * it. The mutex guards the engine pointers and flags, while Start and Stop run outside it.
 */
#include "platform/web/EngineHost.h"

#include <cstdlib>
#include <string>

#include "platform/base/process/Module.h"
#include "platform/web/BoundFunctions.h"
#include "platform/web/DesktopFileChooser.h"
#include "platform/web/WebKitEngine.h"

namespace platform::web {

EngineHost& EngineHost::Instance() {
  // Never destroyed: pages may still report while the process ends.
  static EngineHost* host = new EngineHost();
  return *host;
}

void EngineHost::Install(std::shared_ptr<WebEngine> engine) {
  std::shared_ptr<WebEngine> previous;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    previous.swap(running_);
    installed_ = std::move(engine);
    // The next Initialize starts the newly installed engine; the old one is stopped only after the
    // lock is released.
    initialized_ = false;
  }
  if (previous != nullptr) previous->Stop();
}

bool EngineHost::Initialize() {
  std::shared_ptr<WebEngine> engine;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Only the first call tries to start the engine. A failed start leaves running_ null, so later
    // calls return false until Install resets the flag.
    if (initialized_) return running_ != nullptr;
    initialized_ = true;
    engine = installed_ != nullptr ? installed_ : MakeWebKitEngine();
  }
  std::string reason;
  if (!engine->Start(&reason)) {
    ::OutputDebugStringA(("web engine unavailable: " + reason + "\n").c_str());
    return false;
  }
  for (const std::string& name : BoundFunctions::Instance().Names()) engine->BindName(name);
  bool real = false;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    running_ = engine;
    // Only the default engine, made here, brings the desktop file chooser.
    real = installed_ == nullptr;
    if (!stopRegistered_) {
      stopRegistered_ = true;
      std::atexit(&EngineHost::StopAtExit);
    }
  }
  // The real engine's GTK thread shows the desktop's own file chooser too.
  if (real) DesktopFileChooser::InstallWhereAvailable();
  return true;
}

std::shared_ptr<WebEngine> EngineHost::Running() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return running_;
}

void EngineHost::StopAtExit() {
  std::shared_ptr<WebEngine> engine;
  {
    EngineHost& host = Instance();
    std::lock_guard<std::mutex> lock(host.mutex_);
    engine.swap(host.running_);
  }
  if (engine != nullptr) engine->Stop();
}

}  // namespace platform::web
