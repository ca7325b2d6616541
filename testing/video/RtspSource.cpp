/*
 * Starts the RTSP test server script as a child process and serves camera-style addresses for it.
 * The constructor builds the brand's main and sub stream paths from the shared camera-URL builder,
 * forks and execs the script with its standard output on a pipe, then reads that output until the
 * script reports "READY <address>" or "ERROR <text>" or the start limit passes. Url joins that
 * reported address with the brand's path for a stream kind. Failures leave error_ set rather than
 * throwing, and the destructor stops and reaps the child.
 */
#include "testing/video/RtspSource.h"

#include <chrono>
#include <csignal>
#include <cstring>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include "CommonTools/net/CameraUrl.h"

#ifndef PATROL_SOURCE_DIR
#error "PATROL_SOURCE_DIR names the source tree, where scripts/rtsp-source is"
#endif

namespace test_support {
namespace {

// GStreamer loads its plug-ins on a first start; well past that, something is wrong.
const int kStartLimitMs = 30000;

// The path of a stream kind as the brand's camera address has it, without a query.
std::string PathOf(char brand, int kind) {
  const std::string prefix = "rtsp://u:p@h:554";
  std::string url = CommonTools::build_rtsp_url("h", kind, brand, "u", "p");
  if (url.compare(0, prefix.size(), prefix) != 0) return std::string();
  url.erase(0, prefix.size());
  return url.substr(0, url.find('?'));
}

}  // namespace

RtspSource::RtspSource(const Options& options) : options_(options) { Start(); }

RtspSource::~RtspSource() {
  // A non-positive pid means no child was started, or the fork failed.
  if (pid_ <= 0) return;
  kill(pid_, SIGTERM);
  int status = 0;
  // Reaps the child so it does not stay behind as a zombie.
  waitpid(pid_, &status, 0);
}

std::string RtspSource::Url(int kind) const { return Url(kind, options_.password); }

std::string RtspSource::Url(int kind, const std::string& password) const {
  return CommonTools::build_rtsp_url(address_, kind, options_.brand, options_.user, password);
}

void RtspSource::Start() {
  const std::string mainPath = PathOf(options_.brand, 1);
  const std::string subPath = PathOf(options_.brand, 2);
  // The script serves two distinct paths, so a brand with no path for a kind, or the same path for
  // both, cannot be served.
  if (mainPath.empty() || subPath.empty() || mainPath == subPath) {
    error_ = "brand " + std::to_string(int(options_.brand)) + " has no two stream paths to serve";
    return;
  }
  std::vector<std::string> args = {"/usr/bin/python3", std::string(PATROL_SOURCE_DIR) + "/scripts/rtsp-source",
                                   "--user", options_.user, "--password", options_.password,
                                   "--main", mainPath, "--sub", subPath, "--main-size", options_.mainSize};
  if (!options_.main) args.push_back("--no-main");
  if (!options_.sub) args.push_back("--no-sub");
  std::vector<char*> argv;
  // argv points into the strings held by args, so args must stay alive until execv.
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);

  int out[2];
  // O_CLOEXEC keeps the pipe's own descriptors out of the script. Only the stdout copy made by
  // dup2 survives exec.
  if (pipe2(out, O_CLOEXEC) != 0) {
    error_ = std::string("pipe: ") + std::strerror(errno);
    return;
  }
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ == 0) {
    // The source goes with the test, however the test ends.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    // If the parent died before prctl took effect, no death signal will come, so the child gives
    // up here.
    if (getppid() != parent) _exit(1);
    dup2(out[1], STDOUT_FILENO);
    execv(argv[0], argv.data());
    // Reached only when execv fails; 127 is the shell's usual code for a command that could not be
    // run.
    _exit(127);
  }
  // The write end is closed here so that the read in AwaitReady sees end-of-file once the child
  // exits.
  close(out[1]);
  if (pid_ < 0) {
    error_ = std::string("fork: ") + std::strerror(errno);
    close(out[0]);
    return;
  }
  AwaitReady(out[0]);
  close(out[0]);
}

void RtspSource::AwaitReady(int fd) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStartLimitMs);
  std::string line;
  for (;;) {
    const auto left =
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    pollfd p{fd, POLLIN, 0};
    if (left <= 0 || poll(&p, 1, int(left)) <= 0) {
      error_ = "scripts/rtsp-source did not start within " + std::to_string(kStartLimitMs / 1000) + " s";
      return;
    }
    char c;
    // A return of 0 (end-of-file) or an error both mean the script exited or closed its output
    // before announcing readiness.
    if (read(fd, &c, 1) != 1) {
      error_ = "scripts/rtsp-source ended before it listened (python3-gi and gir1.2-gst-rtsp-server-1.0 installed?)";
      return;
    }
    if (c != '\n') {
      line += c;
      continue;
    }
    if (line.compare(0, 6, "READY ") == 0) {
      address_ = line.substr(6);
      return;
    }
    if (line.compare(0, 6, "ERROR ") == 0) {
      error_ = "scripts/rtsp-source: " + line.substr(6);
      return;
    }
    // Lines that are neither READY nor ERROR are discarded, so the script may print other output
    // first.
    line.clear();
  }
}

}  // namespace test_support
