#pragma once
// A Windows program is never ended by writing to a connection its peer has closed: the
// write fails and the caller handles the error. On Linux such a write raises SIGPIPE,
// whose default ends the process at once, with no log line and no crash dump; libcurl
// stops guarding against it once told to use no signals (as every transfer of ours is),
// and OpenSSL writes to its socket without MSG_NOSIGNAL. The program's entry turns the
// signal off for the whole process before any thread starts.
namespace platform {

void IgnoreBrokenPipes();

}  // namespace platform
