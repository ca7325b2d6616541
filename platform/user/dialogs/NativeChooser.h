#pragma once
// The desktop's own file and folder chooser, where one is available (GTK's on X11): the
// shell's dialog calls hand it what the caller asked for and run the layer's modal loop
// while it shows, so the caller's windows and timers go on. Without one the layer draws
// its own chooser.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::user {

struct ChooserFilter {
  std::wstring description;
  std::wstring patterns;  // "*.jpg;*.png", letter case ignored
};

struct ChooserRequest {
  enum class Kind { Open, Save, Folder };
  Kind kind = Kind::Open;
  unsigned long owner = 0;  // the owner's native window; 0 for none
  std::wstring title;
  std::vector<ChooserFilter> filters;
  size_t filter = 0;          // the one shown first
  std::wstring folder;        // where it starts
  std::wstring name;          // a save's proposed name
  bool multiSelect = false;
  bool overwritePrompt = false;
};

struct ChooserAnswer {
  bool cancelled = true;
  std::vector<std::wstring> paths;  // UTF-8 file names made wide
};

class NativeChooser {
 public:
  virtual ~NativeChooser() = default;

  // Shows the chooser and returns at once; `finished` runs once, on any thread, with
  // what the user chose. False when it cannot be shown (then `finished` never runs).
  virtual bool Begin(const ChooserRequest& request, std::function<void(ChooserAnswer)> finished) = 0;

  // The process's chooser; null for the layer's own.
  static void Install(std::shared_ptr<NativeChooser> chooser);
  static std::shared_ptr<NativeChooser> Installed();

  // Shows `request` through the installed chooser and dispatches the calling thread's
  // messages until it answers, the owner's top-level window disabled meanwhile; then
  // the owner, or without one the window active as it was asked for, takes the keyboard
  // back. False when no chooser is installed or it cannot show.
  static bool Run(const ChooserRequest& request, void* ownerWindow, ChooserAnswer* answer);
};

}  // namespace platform::user
