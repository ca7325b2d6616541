#pragma once
// The reader dialog: registers a hand-held patrol reader or edits one. It connects to the
// reader on the desk and reads its id, resets it to factory settings, writes the form's
// settings into it and saves the reader on the patrol server; in edit mode it also
// enrols and deletes the reader's fingerprints. Modal result: 1 after a successful save,
// 2 on close, cancel and after a successful reset.
#include <list>
#include <optional>
#include <string>
#include <vector>

#include "CommonTools/net/RequestFailure.h"
#include "app/shell/dialogs/DialogMode.h"
#include "data/records/FingerprintInfo.h"
#include "data/records/InspectDeviceInfo.h"
#include "platform/user/messages/WindowWorker.h"
#include "ui/core/window/WindowImplBase.h"

namespace SkinUI {
class CComboUI;
class CControlUI;
class CRichEditUI;
class COptionUI;
class CTileLayoutUI;
}  // namespace SkinUI

class CAddDeviceWnd : public SkinUI::WindowImplBase {
 public:
  // The form as the save reads it on the UI thread (GBK texts, the combos' indices).
  struct ReaderForm {
    std::string code;
    std::string name;
    std::string contact;
    std::string phone;
    std::string server;
    int serverType = 2;  // 1 IP address and port, 2 domain name
    int voiceStatus = -1;
    int volume = -1;
    int notifyWay = -1;
  };
  // What the save worker produced, applied on the UI thread after it ended.
  struct SaveOutcome {
    int result = 0;  // the server's answer (> 0 stored), 0 not asked, -1 failed
    bool notConnected = false;  // no reader opened: nothing was written or sent
    InspectDeviceInfo record;
    // The reader settings that were not written (the functions' names).
    std::vector<std::string> failedSettings;
    CommonTools::RequestFailure failure;  // why the write found no reply to read
  };

  explicit CAddDeviceWnd(DialogMode mode);

  // Edit mode: shows the reader at once and its fingerprints when the server has told
  // them; call after the window is created. Until then, and after a failed read, the
  // fingerprint buttons and the reset take no input: they act on the list read.
  void LoadDevice(InspectDeviceInfo device);
  // Resets the reader, then has the server forget its fingerprints and settings on a
  // worker (told when it is back): 1 the reader is reset, 0 not started (no reader, no
  // id, another reader), -1 a setting failed.
  int InitializeReader();
  // The save's work, for a worker thread, on a form that passed the dialog's checks:
  // reader and server only, no message, no control and no cache changed.
  SaveOutcome ConfigureAndSave(const ReaderForm& form) const;

  void Notify(SkinUI::UINotifyRecord& msg) override;

  const InspectDeviceInfo& Device() const { return m_device; }
  const std::list<FingerprintInfo>& Fingerprints() const { return m_fingerprints; }

 protected:
  LPCTSTR GetWindowClassName() const override;
  SkinUI::CUIString GetSkinXmlName() const override;
  void OnSkinBuilt() override;

 private:
  void FillPeopleCombos();
  void FillFingerprintTiles();
  // The people still without a fingerprint on this reader, into "Comb_people" only.
  void FillEnrolPeople();
  void OnFingerprintsRead(std::optional<std::list<FingerprintInfo>> fingerprints);
  void SetFingerprintActionsEnabled(bool enabled);
  void SetServerActionsEnabled(bool enabled);
  ReaderForm ReadForm() const;
  void ApplySave(const SaveOutcome& outcome);
  void Connect();
  void Reset();
  void SaveWithBusyWindow();
  void CaptureFingerprint();
  void DeleteFingerprint(int fingerprintId);
  void ShowContactPhone();
  // Opens the reader and reads its id; toasts and logs a failure. False on failure.
  bool OpenReader() const;
  bool OpenReaderAndReadId(long& id) const;

  DialogMode m_mode;
  SkinUI::CControlUI* m_pTitle = nullptr;
  SkinUI::CControlUI* m_pConnect = nullptr;
  SkinUI::CControlUI* m_pCode = nullptr;
  SkinUI::CControlUI* m_pName = nullptr;
  SkinUI::CControlUI* m_pAddPeople = nullptr;
  SkinUI::CComboUI* m_pContact = nullptr;
  SkinUI::CControlUI* m_pPhone = nullptr;
  SkinUI::CComboUI* m_pVoiceStatus = nullptr;
  SkinUI::CComboUI* m_pVolume = nullptr;
  SkinUI::CComboUI* m_pNotifyWay = nullptr;
  SkinUI::CControlUI* m_pInitialize = nullptr;
  SkinUI::CComboUI* m_pPeople = nullptr;
  SkinUI::CTileLayoutUI* m_pTiles = nullptr;
  SkinUI::CRichEditUI* m_pServer = nullptr;
  SkinUI::COptionUI* m_pIpPort = nullptr;
  SkinUI::COptionUI* m_pDomain = nullptr;
  SkinUI::CControlUI* m_pFingerprintArea = nullptr;
  SkinUI::CControlUI* m_pInitializeArea = nullptr;
  InspectDeviceInfo m_device;
  std::list<FingerprintInfo> m_fingerprints;
  // Last: their ends stop the jobs before the members they report to go.
  platform::WindowWorker m_server{"readerserver"};
  platform::WindowWorker m_reader{"fingerprintread"};
};
