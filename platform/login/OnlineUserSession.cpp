/*
 * Keeps the login token in one file: Token reads it, Store replaces it and Clear deletes it. The
 * file sits in the folder named by PATROL_LOGIN_SESSION_DIR, or in the user's runtime folder when
 * that variable is unset or empty.
 */
#include "platform/login/OnlineUserSession.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>

#include "platform/base/text/CodePage.h"
#include "platform/base/files/RuntimeFolder.h"

namespace platform::login {

std::string OnlineUserSession::File() {
  const char* folder = std::getenv("PATROL_LOGIN_SESSION_DIR");
  const std::string base = folder != nullptr && *folder != '\0' ? folder : UserRuntimeFolder();
  return base + "/online-user.session";
}

std::wstring OnlineUserSession::Token() {
  std::ifstream in(File(), std::ios::binary);
  // A missing or unreadable file reads as no bytes, so the token is empty.
  const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  return codepage::Utf8ToWide(text);
}

bool OnlineUserSession::Store(const std::wstring& token) {
  // Written aside and renamed, so that another program never reads half a token; the
  // token is the user's alone.
  const std::string file = File();
  const std::string aside = file + ".new";
  // Mode 0600 lets only the owner read the file. O_TRUNC empties any aside file left over from an
  // earlier call.
  const int fd = open(aside.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
  if (fd < 0) return false;
  const std::string text = codepage::WideToUtf8(token);
  // There is a single write, and a short write counts as failure. The old token then stays in
  // place.
  const bool written = write(fd, text.data(), text.size()) == static_cast<ssize_t>(text.size());
  close(fd);
  // The rename replaces the old file in one step.
  return written && std::rename(aside.c_str(), file.c_str()) == 0;
}

// Any failure is ignored, including a missing file.
void OnlineUserSession::Clear() { std::remove(File().c_str()); }

}  // namespace platform::login
