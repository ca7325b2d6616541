#include "platform/base/net/PartialDownloads.h"

#include <unistd.h>

#include <mutex>
#include <set>

#include "platform/base/process/Process.h"

namespace platform::net {

namespace {

// Lives until the process's static objects go, and removes what is left then: a program
// that ends by returning from main passes no exit hook.
class Registry {
 public:
  Registry() { m_hook = AddExitFlushHook([this] { RemoveAll(); }); }
  ~Registry() {
    RemoveExitFlushHook(m_hook);
    RemoveAll();
  }
  Registry(const Registry&) = delete;
  Registry& operator=(const Registry&) = delete;

  void Add(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths.insert(path);
  }
  void Remove(const std::string& path) {
    std::lock_guard<std::mutex> lock(m_mutex);
    m_paths.erase(path);
  }
  void RemoveAll() {
    std::lock_guard<std::mutex> lock(m_mutex);
    for (const std::string& path : m_paths) ::unlink(path.c_str());
    m_paths.clear();
  }

 private:
  std::mutex m_mutex;
  std::set<std::string> m_paths;
  int m_hook = 0;
};

Registry& TheRegistry() {
  static Registry registry;
  return registry;
}

}  // namespace

void PartialDownloads::Add(const std::string& nativePath) { TheRegistry().Add(nativePath); }

void PartialDownloads::Remove(const std::string& nativePath) { TheRegistry().Remove(nativePath); }

void PartialDownloads::RemoveAll() { TheRegistry().RemoveAll(); }

}  // namespace platform::net
