#pragma once
// The first-run address dialog ("InputQVBaseAddrWnd.xml"): the user types the platform
// host and says whether this PC is outside the school network; the dialog asks the
// platform for the patrol server's address and stores both. Closes with 1 when the
// addresses are set, 2 when cancelled. The platform is asked on the dialog's worker:
// the dialog paints and can be cancelled meanwhile, and the host, the option and
// "CompleteBtn" take no input until the answer is in.
#include <string>

#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

class CInputQVBaseAddrWndUI : public SkinUI::WindowImplBase {
 public:
  void Notify(SkinUI::UINotifyRecord& msg) override;

  // Starts asking the platform for the typed host; nothing while an asking is under way.
  void OnComplete();
  bool IsAsking() const { return m_asking.Busy(); }
  // "SystemSetting"/"PictureSavePath" = "C:\Users\<name>\Pictures"; nothing reads it.
  bool SaveDefaultPictureSavePath();

 protected:
  LPCTSTR GetWindowClassName() const override;
  void OnSkinBuilt() override;
  SkinUI::CUIString GetSkinXmlName() const override;

 private:
  // The platform's answer, read on the worker: the server address with its host
  // resolved, or why there is none.
  struct Answer {
    std::string server;
    bool resolved = false;
  };
  static Answer AskServer(bool outside);
  void OnAnswered(const std::string& base, bool outside, const Answer& answer);
  void EnableInput(bool enable);

  // Last: its end waits for the asking under way, which touches nothing of the dialog.
  platform::WindowWorker m_asking{"address"};
};
