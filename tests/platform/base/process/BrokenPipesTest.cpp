#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>

#include "platform/base/process/BrokenPipes.h"

namespace {

// Writes to a socket whose peer is gone, in a child of its own (the signal's setting is
// the whole process's), and says how the child ended: its exit code, or 128 + a signal.
int WriteToAClosedPeer(bool ignoring) {
  const pid_t child = fork();
  if (child == 0) {
    std::signal(SIGPIPE, SIG_DFL);
    if (ignoring) platform::IgnoreBrokenPipes();
    int ends[2];
    if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) _exit(2);
    close(ends[1]);
    const char byte = 'x';
    const bool failedWithEpipe = write(ends[0], &byte, 1) < 0 && errno == EPIPE;
    _exit(failedWithEpipe ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  if (WIFSIGNALED(status)) return 128 + WTERMSIG(status);
  return WEXITSTATUS(status);
}

TEST(BrokenPipes, AWriteToAClosedPeerFailsInsteadOfEndingTheProcess) {
  EXPECT_EQ(WriteToAClosedPeer(false), 128 + SIGPIPE) << "the default this guards against";
  EXPECT_EQ(WriteToAClosedPeer(true), 0) << "the write fails with EPIPE and the process goes on";
}

}  // namespace
