/*
 * Makes a fresh folder under /tmp with mkdtemp, points HOME at it, and deletes it with its
 * contents on destruction.
 */
#include "tests/journeys/x11/OwnHome.h"

#include <stdlib.h>

#include <vector>

namespace journeys {

OwnHome::OwnHome(const std::string& prefix) {
  std::string pattern = "/tmp/" + prefix + "-XXXXXX";
  std::vector<char> name(pattern.begin(), pattern.end());
  name.push_back('\0');
  // mkdtemp rewrites the X's in place, so it needs this writable NUL-ended copy. On failure path_
  // stays empty and HOME is unchanged.
  if (mkdtemp(name.data()) == nullptr) return;
  path_ = name.data();
  setenv("HOME", name.data(), 1);
}

OwnHome::~OwnHome() {
  std::error_code ignored;
  // Errors are swallowed into `ignored`, so the destructor never throws.
  if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
}

}  // namespace journeys
