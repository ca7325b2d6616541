#pragma once
// The button that sent a save says so while the save is on its way, so that a dialog
// waiting for its server is not taken for a stuck one; it gets its own words back after.
#include <string>

namespace SkinUI {
class CControlUI;
}

class SavingButton {
 public:
  static constexpr const wchar_t* kSavingText = L"保存中…";

  // Shut and saying it saves, or open with its own words again.
  void Show(SkinUI::CControlUI* button, bool saving);

 private:
  std::wstring m_ownText;
  bool m_saving = false;
};
