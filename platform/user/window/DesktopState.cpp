/*
 * The single process-wide DesktopState, created on first use and never destroyed.
 */
#include "platform/user/window/DesktopState.h"

namespace platform::user {

DesktopState& DesktopState::Instance() {
  static DesktopState* state = new DesktopState;
  return *state;
}

}  // namespace platform::user
