/*
 * The setting is process-wide, and programs started by exec inherit it.
 */
#include "platform/base/process/BrokenPipes.h"

#include <csignal>

namespace platform {

void IgnoreBrokenPipes() { std::signal(SIGPIPE, SIG_IGN); }

}  // namespace platform
