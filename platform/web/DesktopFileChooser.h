#pragma once
// The desktop's file and folder chooser on X11: GTK's GtkFileChooserDialog, made on the
// web engine's GTK thread, transient for the caller's window, so that the user types a
// path, goes up and down with the keys and finds the usual places, while the program's
// own windows keep painting on their thread.
#include <functional>

#include "platform/user/dialogs/NativeChooser.h"

namespace platform::web {

class DesktopFileChooser : public user::NativeChooser {
 public:
  bool Begin(const user::ChooserRequest& request, std::function<void(user::ChooserAnswer)> finished) override;

  // Puts it in place for the process when the engine's GTK thread runs on X11.
  static void InstallWhereAvailable();
};

}  // namespace platform::web
