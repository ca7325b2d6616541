#pragma once
// The temporary files of the downloads under way in the process. Each is removed by its
// download once it fails or is renamed to its target; those still there when the process
// ends (ExitProcess, or main returning) are removed then, so that a picture cut off by the
// program's end leaves no partial file beside the pictures.
#include <string>

namespace platform::net {

class PartialDownloads {
 public:
  static void Add(const std::string& nativePath);
  // The download is done with the file (renamed or removed).
  static void Remove(const std::string& nativePath);
  // Removes every file still listed; what the process's end runs.
  static void RemoveAll();
};

}  // namespace platform::net
