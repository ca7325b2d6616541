/*
 * Uses $XDG_RUNTIME_DIR when it is absolute, else a folder under /tmp named after the effective
 * user id.
 */
#include "platform/base/files/RuntimeFolder.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>

namespace platform {

std::string UserRuntimeFolder() {
  const char* runtime = std::getenv("XDG_RUNTIME_DIR");
  if (runtime != nullptr && *runtime == '/') return runtime;
  const std::string folder = "/tmp/patrol-" + std::to_string(geteuid());
  // When the folder already exists, mkdir fails and the path is still returned.
  mkdir(folder.c_str(), 0700);
  return folder;
}

}  // namespace platform
