#pragma once
// The process's home folder: a scratch one of the test's own, named before any thread
// starts, so GTK's own files (recently used) stay out of the user's and a chooser that
// opens in the home folder opens in a known one.
#include <filesystem>
#include <string>

namespace journeys {

class OwnHome {
 public:
  // The folder is made under /tmp with that prefix; HOME names it.
  explicit OwnHome(const std::string& prefix);
  ~OwnHome();
  OwnHome(const OwnHome&) = delete;
  OwnHome& operator=(const OwnHome&) = delete;

  // Empty when no folder could be made.
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace journeys
