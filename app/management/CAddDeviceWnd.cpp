/*
 * Adds or edits a patrol reader: its code as the reader reports it, its name, emergency contact
 * and phone, voice, volume, call notice and server, and, when editing, the fingerprints enrolled
 * on it. LoadDevice fills the form and reads the fingerprints on m_reader. Connect, Reset,
 * CaptureFingerprint and DeleteFingerprint talk to the reader on the dialog's thread, then send
 * the matching server change on m_server, with SetServerActionsEnabled turning the actions off
 * until the reply comes back. A save checks the form first, then configures the reader and writes
 * the server inside RunBusy, and ApplySave puts the result into g_mapInspectDevice. m_device,
 * m_fingerprints and the people and reader caches are the state these paths share.
 */
#include "app/management/CAddDeviceWnd.h"

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <utility>

#include "CommonTools/text/TextTime.h"
#include "app/management/ComboRows.h"
#include "app/management/ReaderLog.h"
#include "app/management/BlankText.h"
#include "app/shell/dialogs/RunBusy.h"
#include "app/shell/messages/ShellServices.h"
#include "app/shell/SavableText.h"
#include "app/shell/messages/FailureWords.h"
#include "app/shell/messages/ShowMessage.h"
#include "data/access/CloudServerPort.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/exchange/DalResult.h"
#include "data/access/StartupCaches.h"
#include "platform/base/time/Clock.h"
#include "platform/base/text/CodePage.h"
#include "platform/reader/JCommApi.h"
#include "ui/controls/buttons/CButtonUI.h"
#include "ui/controls/popups/CComboUI.h"
#include "ui/controls/text/CRichEditUI.h"
#include "ui/controls/text/CLabelUI.h"
#include "ui/controls/buttons/COptionUI.h"
#include "ui/core/control/CHorizontalLayoutUI.h"
#include "ui/core/control/CTileLayoutUI.h"

namespace {

// The server's answer, -1 for a write that failed; `failure` keeps why, where given.
int AnswerOf(const DalResult<int>& written, CommonTools::RequestFailure* failure = nullptr) {
  // A successful write passes the server's value through unchanged, 0 included. Each caller
  // decides what 0 means: SaveToServer turns it into -1, and the reset and capture callbacks treat
  // 0 or below as a refusal.
  if (written.Ok()) return written.Value();
  if (failure != nullptr) *failure = written.Failure();
  return -1;
}

using platform::codepage::GbkToWide;
using platform::codepage::WideToGbk;
using platform::reader::JComm;

const wchar_t kNotConnected[] = L"设备未连接，请先连接巡更设备!";
const wchar_t kCaptureFailed[] = L"指纹采集失败，请重新采集!";
const wchar_t kMismatch[] = L"设备连接错误，当前连接设备编码不匹配\r\n，请检查设备是否连接错误!";
// Each log format takes the failing reader call's long result through %ld, the only argument
// ReaderLog::Error is given with it.
const char kOpenFailed[] = "登陆巡更设备失败，OpenDevice()接口返回值%ld！\n";
const char kIdFailed[] = "获取巡更设备ID失败，GetDeviceId()接口返回值%ld！\n";
const char kAddressBookFailed[] = "登陆巡更设备失败，SetAddressBook()接口返回值%ld！\n";
const char kVoiceFailed[] = "设置语音状态失败，SetVoice()接口返回值%ld！\n";
const char kVolumeFailed[] = "设置音量，SetVolume()接口返回值%ld！\n";
const char kIntervalFailed[] = "设置设备低电发送间隔失败，SetLowAutoSendInterval()接口返回值%ld！\n";
const char kReminderFailed[] = "设置来电提醒方式失败，SetCallreminder()接口返回值%ld！\n";
const char kIpFailed[] = "设置服务器IP端口号失败，SetIpAndPort()接口返回值%ld！\n";
const char kDomainFailed[] = "设置服务器域名失败，SetDomain()接口返回值%ld！\n";
// Given to SetDomain as its second argument both by the reset and by a save. A save pairs it with
// kDomainPort; the reset passes port 0.
const char kDomainAddress[] = "141.141.141";
const int kDomainPort = 10406;
// Used by both the reset and the save, so the reader gets the same low-battery interval either
// way.
const int kLowBatteryInterval = 180;
// Set on the reader before every capture, after it has been opened.
const int kFingerJoints = 6;
// The capture call writes the template here; the buffer is the library's contract.
const std::size_t kTemplateBuffer = 1024;

// One reader setting as the reset and the save make it: the call's result, the log text
// for a failure, and the function's name for the user.
struct Setting {
  // Filled from a call that has already run, so building an array of these makes every call before
  // any result is checked.
  int result;
  const char* failureText;
  const char* function;
};

// A missing control reads as an empty string. FormRefusal then refuses a missing name, code,
// contact or phone, and an empty server skips the server write.
std::string TextOf(const SkinUI::CControlUI* control) {
  return control == nullptr ? std::string() : WideToGbk(control->GetText().GetData());
}

// -1 for a missing combo. That -1 goes on into the record and into the reader calls as it is.
int Index(const SkinUI::CComboUI* combo) { return combo == nullptr ? -1 : combo->GetCurSel(); }

// The reader's volume for the form's volume row.
int VolumeOf(int index) {
  // Maps the volume row to the reader's level: row 0 gives 2, row 1 gives 5, and any other row
  // gives 7, including -1 from a missing combo. The record keeps the row index, and only the
  // reader gets the mapped level.
  if (index == 0) return 2;
  if (index == 1) return 5;
  return 7;
}

void Toast(const wchar_t* text) { ShowToast(text, 3); }

// The first person of that name, highest id first; none when there is none.
std::optional<PeopleInfo> PersonNamedFromHighest(const std::string& name) {
  // Walks the map from the highest id down, so the highest id wins when names repeat. With people
  // 3 and 7 sharing a name, this gives 7 while PersonIdNamed gives 3.
  return g_mapPeople.Read([&name](const std::map<int, PeopleInfo>& people) -> std::optional<PeopleInfo> {
    for (auto it = people.rbegin(); it != people.rend(); ++it) {
      if (it->second.strName == name) return it->second;
    }
    return std::nullopt;
  });
}

}  // namespace

// An id of -1 marks a reader not yet loaded. FillPeopleCombos then skips choosing its contact, and
// FormRefusal compares the code against every cached reader.
CAddDeviceWnd::CAddDeviceWnd(DialogMode mode) : m_mode(mode) {
  m_device.iID = -1;
  m_device.iPeopleID = -1;
}

LPCTSTR CAddDeviceWnd::GetWindowClassName() const { return L"CAddDeviceWnd"; }

SkinUI::CUIString CAddDeviceWnd::GetSkinXmlName() const { return L"AddDeviceWnd.xml"; }

void CAddDeviceWnd::OnSkinBuilt() {
  m_pTitle = m_pm.FindControl(L"lab_title");
  m_pConnect = m_pm.FindControl(L"Btn_AddDevice");
  m_pCode = m_pm.FindControl(L"Edit_Device_Code");
  m_pName = m_pm.FindControl(L"Edit_Device_Name");
  // What is typed first goes into the first field the user types in (the code comes from
  // the reader), not to the close button.
  if (m_pName != nullptr) m_pm.SetFocusNeeded(m_pName);
  m_pAddPeople = m_pm.FindControl(L"Btn_AddFingerPrintPeople");
  m_pContact = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_EmergencyContactPerson");
  m_pPhone = m_pm.FindControl(L"Edit_EmergencyContactPhone");
  m_pVoiceStatus = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_VoiceStatus");
  m_pVolume = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_Volume");
  m_pNotifyWay = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_CallNotifyMethod");
  m_pInitialize = m_pm.FindControl(L"Btn_InitializeDevice");
  m_pPeople = m_pm.FindControlAs<SkinUI::CComboUI>(L"Comb_people");
  m_pTiles = m_pm.FindControlAs<SkinUI::CTileLayoutUI>(L"TileLayout_people");
  m_pServer = m_pm.FindControlAs<SkinUI::CRichEditUI>(L"Edit_Device_Server");
  m_pIpPort = m_pm.FindControlAs<SkinUI::COptionUI>(L"IPport_CK");
  m_pDomain = m_pm.FindControlAs<SkinUI::COptionUI>(L"Domain_CK");
  m_pFingerprintArea = m_pm.FindControl(L"HZ_fp");
  m_pInitializeArea = m_pm.FindControl(L"InitializeDeviceHZ");
  if (m_mode == DialogMode::Add) {
    FillPeopleCombos();
    return;
  }
  // If any of these controls is missing, the edit dialog keeps the skin's layout entirely, title
  // included.
  if (m_pTitle == nullptr || m_pFingerprintArea == nullptr || m_pTiles == nullptr || m_pCode == nullptr ||
      m_pInitializeArea == nullptr) {
    return;
  }
  m_pTitle->SetText(L"编辑巡更设备");
  m_pFingerprintArea->SetVisible(true);
  m_pTiles->SetVisible(true);
  m_pInitializeArea->SetVisible(true);
  // The code cannot be typed in edit mode because Connect compares the displayed code with the
  // reader's id, and InitializeReader compares the stored code with it.
  m_pCode->SetEnabled(false);
}

// The contact combo lists every person, highest id first. The enrol combo lists only people who
// have no fingerprint in m_fingerprints.
void CAddDeviceWnd::FillPeopleCombos() {
  if (m_pPeople == nullptr || m_pContact == nullptr) return;
  m_pPeople->RemoveAll();
  m_pContact->RemoveAll();
  int contactRow = 0;
  // Works on a copy, so the cache is not held while the combos are rebuilt.
  const std::map<int, PeopleInfo> people = g_mapPeople.Copy();
  for (auto it = people.rbegin(); it != people.rend(); ++it) {
    const PeopleInfo& person = it->second;
    const std::wstring name = GbkToWide(person.strName);
    // The count before the add is the row this person is about to get. If the third person walked
    // is the contact, the count is 2, so row 2 is chosen. Without a match, row 0 (the highest id)
    // stays chosen.
    if (m_device.iID != -1 && person.iID == m_device.iPeopleID) contactRow = m_pContact->GetCount();
    ComboRows::Add(m_pContact, name);
    bool enrolled = false;
    for (const FingerprintInfo& fingerprint : m_fingerprints) enrolled = enrolled || fingerprint.iPeopleID == person.iID;
    if (!enrolled) ComboRows::Add(m_pPeople, name);
  }
  m_pPeople->SelectItem(0);
  m_pContact->SelectItem(contactRow);
}

// Rebuilds every tile from m_fingerprints. Each delete button carries its fingerprint's id as user
// data, and Notify parses that back to know which fingerprint to delete.
void CAddDeviceWnd::FillFingerprintTiles() {
  if (m_pTiles == nullptr) return;
  m_pTiles->RemoveAll();
  m_pTiles->SetColumns(2);
  // The label leaves the tile's last 32 pixels to the delete button, which would
  // otherwise lie outside the tile, out of reach. It reads in the dialog's own type (font
  // 7); the skins' font 6 is the close button's large bold "×".
  for (const FingerprintInfo& fingerprint : m_fingerprints) {
    auto row = std::make_unique<SkinUI::CHorizontalLayoutUI>();
    row->SetAttributeList(L"bkcolor=\"0xff2A4FD7\" width=\"160\" height=\"40\"");
    auto label = std::make_unique<SkinUI::CLabelUI>();
    label->SetAttributeList(
        L"padding=\"5,0,0,0\" textcolor=\"0xffffff\" font=\"7\" endellipsis=\"true\" textpadding=\"34,8,10,5\" "
        L"bkimage=\"file='4设备管理/头像.png' dest='2,7,30,35'\" width=\"128\" height=\"40\"");
    const std::wstring name = GbkToWide(fingerprint.strPeopleName);
    label->SetText(name.c_str());
    label->SetToolTip(name.c_str());
    auto button = std::make_unique<SkinUI::CButtonUI>();
    button->SetAttributeList(L"normalimage=\"file='4设备管理/删除原始1.png'\" font=\"2\"");
    button->SetAttribute(L"hotimage", L"file='4设备管理/删除经过1.png'");
    button->SetPadding(RECT{4, 11, 5, 0});
    button->SetFixedWidth(18);
    button->SetFixedHeight(18);
    button->SetName(L"btn_deleteFingerprint");
    button->SetUserData(std::to_wstring(fingerprint.iID).c_str());
    row->AddOwned(std::move(label));
    row->AddOwned(std::move(button));
    m_pTiles->AddOwned(std::move(row));
  }
}

// Needs the window created, since it uses m_hWnd and the found controls. The fingerprint actions
// stay off until the read comes back, because the capture and the reset both depend on the list.
void CAddDeviceWnd::LoadDevice(InspectDeviceInfo device) {
  m_device = std::move(device);
  m_fingerprints.clear();
  SetFingerprintActionsEnabled(false);
  // The read runs on the worker, keyed by the reader's id. A failed read yields no list, and
  // OnFingerprintsRead receives the result through the window.
  m_reader.Start(
      m_hWnd,
      [id = m_device.iID] {
        DalResult<std::list<FingerprintInfo>> read = DAL_PatrolServer().DAL_Fingerprint_GetByPeopleID(id);
        return read.Ok() ? std::optional<std::list<FingerprintInfo>>(read.TakeValue()) : std::nullopt;
      },
      [this](std::optional<std::list<FingerprintInfo>> fingerprints) { OnFingerprintsRead(std::move(fingerprints)); });
  // At this point the list is still empty, so the enrol combo shows everyone until
  // OnFingerprintsRead refills it.
  FillPeopleCombos();
  // All six controls are needed to show the record; without one of them only the fingerprint tiles
  // are filled.
  if (m_pPhone != nullptr && m_pVoiceStatus != nullptr && m_pVolume != nullptr && m_pNotifyWay != nullptr &&
      m_pCode != nullptr && m_pName != nullptr) {
    m_pPhone->SetText(GbkToWide(m_device.strTelephone).c_str());
    // The stored values are row indexes. ReadForm saves Index() of the same combos, so they select
    // the same rows here.
    m_pVoiceStatus->SelectItem(m_device.iVoiceStatus);
    m_pVolume->SelectItem(m_device.iVoice);
    m_pNotifyWay->SelectItem(m_device.iNotifyWay);
    m_pCode->SetText(GbkToWide(m_device.strCode).c_str());
    m_pCode->SetToolTip(L"设备编码不支持编辑");
    const std::wstring name = GbkToWide(m_device.strName);
    m_pName->SetText(name.c_str());
    m_pName->SetToolTip(name.c_str());
    // ServerType 1 selects the IP/port option, and any other value selects the domain option.
    // ReadForm writes back 1 or 2 accordingly.
    if (m_device.ServerType == 1) {
      if (m_pIpPort != nullptr) m_pIpPort->SetSelected(true);
    } else if (m_pDomain != nullptr) {
      m_pDomain->SetSelected(true);
    }
    if (m_pServer != nullptr) {
      const std::wstring server = GbkToWide(m_device.Serveraddr);
      m_pServer->SetText(server.c_str());
      m_pServer->SetToolTip(server.c_str());
    }
  }
  FillFingerprintTiles();
}

// The contact the user may have chosen meanwhile stays; only the people to enrol follow.
void CAddDeviceWnd::OnFingerprintsRead(std::optional<std::list<FingerprintInfo>> fingerprints) {
  // With no list the first capture would clear every finger on the reader, and a reset
  // would leave the server's fingerprints behind.
  if (!fingerprints) {
    // The fingerprint actions stay disabled from LoadDevice, so no capture, reset or delete can
    // run on an unknown list.
    ShowMessage(L"读取指纹失败，请关闭后重试!", m_hWnd, MessageKind::Failure);
    return;
  }
  m_fingerprints = std::move(*fingerprints);
  FillEnrolPeople();
  FillFingerprintTiles();
  SetFingerprintActionsEnabled(true);
}

// The capture button has no member, so it is looked up by its name each time.
void CAddDeviceWnd::SetFingerprintActionsEnabled(bool enabled) {
  if (SkinUI::CControlUI* capture = m_pm.FindControl(L"Btn_AddFingerPrint")) capture->SetEnabled(enabled);
  if (m_pInitialize != nullptr) m_pInitialize->SetEnabled(enabled);
  if (m_pTiles != nullptr) m_pTiles->SetEnabled(enabled);
}

// Matches enrolments against the map key; FillPeopleCombos matches against PeopleInfo::iID
// instead.
void CAddDeviceWnd::FillEnrolPeople() {
  if (m_pPeople == nullptr) return;
  m_pPeople->RemoveAll();
  const std::map<int, PeopleInfo> people = g_mapPeople.Copy();
  for (auto it = people.rbegin(); it != people.rend(); ++it) {
    bool enrolled = false;
    for (const FingerprintInfo& fingerprint : m_fingerprints) enrolled = enrolled || fingerprint.iPeopleID == it->first;
    if (!enrolled) ComboRows::Add(m_pPeople, GbkToWide(it->second.strName));
  }
  m_pPeople->SelectItem(0);
}

// Only a change of contact is handled among the item selections. Clicks are dispatched by the
// sender's control name.
void CAddDeviceWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"itemselect") {
    if (name == L"Comb_EmergencyContactPerson") ShowContactPhone();
    return;
  }
  if (msg.sType != L"click") return;
  if (name == L"btn_close" || name == L"btn_Cancel") {
    Close(2);
  } else if (name == L"IPport_CK") {
    if (m_pServer != nullptr) m_pServer->SetTipValue(L"eg:192.168.1.100");
  } else if (name == L"Domain_CK") {
    if (m_pServer != nullptr) m_pServer->SetTipValue(L"eg:patrol.example.com");
  } else if (name == L"Btn_AddDevice") {
    Connect();
  } else if (name == L"Btn_InitializeDevice") {
    Reset();
  } else if (name == L"btn_Ok") {
    SaveWithBusyWindow();
  } else if (name == L"Btn_AddFingerPrint") {
    CaptureFingerprint();
  } else if (name == L"btn_deleteFingerprint") {
    // Every delete button has the same name, so the user data picks the fingerprint. Text that is
    // not numeric parses to 0.
    DeleteFingerprint(std::atoi(WideToGbk(msg.pSender->GetUserData().GetData()).c_str()));
  }
}

// Fills in the phone of the chosen contact. If no person has that name, the phone keeps whatever
// it showed.
void CAddDeviceWnd::ShowContactPhone() {
  if (m_pContact == nullptr || m_pPhone == nullptr) return;
  const std::optional<PeopleInfo> person = PersonNamedFromHighest(TextOf(m_pContact));
  if (person) m_pPhone->SetText(GbkToWide(person->strTelephone).c_str());
}

// Any non-negative result, 0 included, counts as opened.
bool CAddDeviceWnd::OpenReader() const {
  const long opened = JComm().OpenDevice();
  if (opened >= 0) return true;
  Toast(kNotConnected);
  ReaderLog::Error(kOpenFailed, opened);
  return false;
}

bool CAddDeviceWnd::OpenReaderAndReadId(long& id) const {
  if (!OpenReader()) return false;
  id = JComm().GetDeviceId();
  if (id >= 0) return true;
  Toast(L"获取巡更设备ID失败!");
  ReaderLog::Error(kIdFailed, id);
  return false;
}

// In add mode the reader's id becomes the code, written in decimal.
void CAddDeviceWnd::Connect() {
  long id = 0;
  if (!OpenReaderAndReadId(id)) return;
  const std::wstring idText = std::to_wstring(id);
  if (m_mode == DialogMode::Add) {
    if (m_pCode != nullptr) m_pCode->SetText(idText.c_str());
    Toast(L"设备连接成功!");
    return;
  }
  const std::wstring code = m_pCode != nullptr ? m_pCode->GetText().GetData() : std::wstring();
  if (code.empty()) {
    ShowMessage(L"设备编码不能为空!", m_hWnd, MessageKind::Note);
    return;
  }
  // The comparison is of the texts, so a stored code of "0012" against reader id 12 (shown as
  // "12") counts as a mismatch.
  if (code != idText) {
    ShowMessage(kMismatch, m_hWnd, MessageKind::Note);
    return;
  }
  Toast(L"设备连接成功!");
}

// The reader is reset here; what the server then does is told when it is back.
void CAddDeviceWnd::Reset() {
  if (!ShowMessage(L"是否初始化设备?", m_hWnd, MessageKind::Question)) return;
  // InitializeReader returns -1 only when a reader setting failed. It returns 0 after it has
  // already told the user why it stopped, and 1 once the server request has started.
  if (InitializeReader() == -1) Toast(L"设备初始化失败!");
}

int CAddDeviceWnd::InitializeReader() {
  long id = 0;
  if (!OpenReaderAndReadId(id)) return 0;
  // The reader id is compared in decimal against the stored code, just as Connect compares it.
  if (std::to_string(id) != m_device.strCode) {
    ShowMessage(kMismatch, m_hWnd, MessageKind::Note);
    return 0;
  }
  // These three calls run before the settings, and their results are not checked.
  JComm().Ordinal5(0);
  JComm().Ordinal8();
  JComm().RemoveAllFingers();
  // Stops at the first setting that fails, before the close: the reader is left as it is.
  const std::pair<std::function<long()>, const char*> settings[] = {
      {[] { return JComm().SetAddressBook(""); }, kAddressBookFailed},
      {[] { return JComm().SetVoice(1); }, kVoiceFailed},
      {[] { return JComm().SetVolume(5); }, kVolumeFailed},
      {[] { return JComm().SetLowAutoSendInterval(kLowBatteryInterval); }, kIntervalFailed},
      {[] { return JComm().SetCallreminder(2); }, kReminderFailed},
      {[] { return JComm().SetIpAndPort("", 0); }, kIpFailed},
      {[] { return JComm().SetDomain("", kDomainAddress, 0); }, kDomainFailed},
  };
  // Each call runs only when the loop reaches it, so a failure skips the settings after it, unlike
  // ConfigureReader, which makes every call.
  for (const auto& [call, failureText] : settings) {
    const long result = call();
    if (result >= 0) continue;
    ReaderLog::Error(failureText, result);
    return -1;
  }
  JComm().CloseDevice();

  // Each field mirrors what the reader was just given. SetVoice(1) gives iVoiceStatus 1,
  // SetVolume(5) is VolumeOf's level for row 1 so iVoice is 1, SetCallreminder(2) gives iNotifyWay
  // 2, and SetIpAndPort("", 0) gives ServerType 1 with an empty address.
  InspectDeviceInfo reset = m_device;
  reset.iPeopleID = -1;
  reset.strTelephone = "--";
  reset.iVoiceStatus = 1;
  reset.iVoice = 1;
  reset.iNotifyWay = 2;
  reset.iFingerprintStatus = 0;
  reset.ServerType = 1;
  reset.Serveraddr.clear();
  SetServerActionsEnabled(false);
  m_server.Start(
      m_hWnd,
      [fingerprints = m_fingerprints, reset] {
        DAL_PatrolServer server;
        for (const FingerprintInfo& fingerprint : fingerprints) (void)server.DAL_Fingerprint_Delete(fingerprint.iID);
        return AnswerOf(server.DAL_InspectDevice_Update(reset.iID, reset.strName, reset.strCode, reset.strReserve,
                                               reset.iPeopleID, reset.strTelephone, reset.iVoiceStatus, reset.iVoice,
                                               reset.iNotifyWay, reset.iFingerprintStatus, reset.ServerType,
                                               reset.Serveraddr));
      },
      [this, reset](int updated) {
        SetServerActionsEnabled(true);
        // A refused update keeps the cache as the server has it.
        if (updated <= 0) {
          Toast(L"设备初始化失败!");
          return;
        }
        // Only a positive answer updates m_device and the cache. The dialog then closes with 2,
        // the same result as a cancel.
        m_device = reset;
        g_mapInspectDevice.Put(m_device.iID, m_device);
        Toast(L"设备初始化成功!");
        Close(2);
      });
  // Means only that the request was sent; the callback reports the server's answer later.
  return 1;
}

// While the server is asked, nothing that would ask it again or change what it was
// sent takes input.
void CAddDeviceWnd::SetServerActionsEnabled(bool enabled) {
  SetFingerprintActionsEnabled(enabled);
  if (SkinUI::CControlUI* ok = m_pm.FindControl(L"btn_Ok")) ok->SetEnabled(enabled);
}

// The texts are converted to GBK. The server type is 1 only when the IP/port option exists and is
// selected, and 2 otherwise.
CAddDeviceWnd::ReaderForm CAddDeviceWnd::ReadForm() const {
  ReaderForm form;
  form.code = TextOf(m_pCode);
  form.name = TextOf(m_pName);
  form.contact = TextOf(m_pContact);
  form.phone = TextOf(m_pPhone);
  form.server = TextOf(m_pServer);
  form.serverType = m_pIpPort != nullptr && m_pIpPort->IsSelected() ? 1 : 2;
  form.voiceStatus = Index(m_pVoiceStatus);
  form.volume = Index(m_pVolume);
  form.notifyWay = Index(m_pNotifyWay);
  return form;
}

namespace {

// What keeps the form from being saved, or null; the edited reader may keep its own code.
const wchar_t* FormRefusal(const CAddDeviceWnd::ReaderForm& form, int editedId) {
  // The first check that fails is the one the user sees. A phone of "--" is refused because it is
  // the placeholder InitializeReader stores.
  if (BlankText::IsBlank(form.name)) return L"设备名称不能为空!";
  if (BlankText::IsBlank(form.code)) return L"设备编号不能为空!";
  if (BlankText::IsBlank(form.contact)) return L"紧急联系人不能为空!";
  if (form.phone.empty() || form.phone == "--") return L"紧急联系方式不能为空!";
  // A code counts as taken when another cached reader already has it. In add mode editedId is -1,
  // so every cached reader is compared.
  const bool taken = g_mapInspectDevice.Read([&form, editedId](const std::map<int, InspectDeviceInfo>& readers) {
    for (const auto& [id, cached] : readers) {
      if (id != editedId && cached.strCode == form.code) return true;
    }
    return false;
  });
  return taken ? L"该设备已存在，请勿重复添加!" : nullptr;
}

// The first person of that name, lowest id first; -1 when none.
int PersonIdNamed(const std::string& name) {
  // Walks ids upward, so the lowest id wins among people with the same name.
  return g_mapPeople.Read([&name](const std::map<int, PeopleInfo>& people) {
    for (const auto& [id, person] : people) {
      if (person.strName == name) return id;
    }
    return -1;
  });
}

// The function's name when the reader was not sent to the form's server.
const char* WriteServer(const CAddDeviceWnd::ReaderForm& form) {
  // The cloud port is used only in IP mode. Domain mode sends kDomainPort, but it still needs the
  // cloud port to be non-negative.
  const int port = DAL_Cloud_GetServerPort();
  const char* function = form.serverType == 1 ? "SetIpAndPort" : "SetDomain";
  // Without the port the reader would be sent to a port that does not exist.
  if (port < 0) return function;
  const long result = form.serverType == 1 ? JComm().SetIpAndPort(form.server.c_str(), port)
                                           : JComm().SetDomain(form.server.c_str(), kDomainAddress, kDomainPort);
  if (result >= 0) return nullptr;
  ReaderLog::Error(form.serverType == 1 ? kIpFailed : kDomainFailed, result);
  return function;
}

// Writes the form into the open reader and closes it; the names of the settings not written.
std::vector<std::string> ConfigureReader(const CAddDeviceWnd::ReaderForm& form) {
  std::vector<std::string> failed;
  // Contact A with phone 123 gives the line "A\t123\t0000000001\r\n".
  const std::string book = form.contact + "\t" + form.phone + "\t0000000001\r\n";
  // All five calls run, in this order, while the array is built. Every setting is therefore tried,
  // and each one that fails is logged and listed.
  const Setting settings[] = {
      {JComm().SetAddressBook(book.c_str()), kAddressBookFailed, "SetAddressBook"},
      {JComm().SetVoice(form.voiceStatus), kVoiceFailed, "SetVoice"},
      {JComm().SetVolume(VolumeOf(form.volume)), kVolumeFailed, "SetVolume"},
      {JComm().SetLowAutoSendInterval(kLowBatteryInterval), kIntervalFailed, "SetLowAutoSendInterval"},
      {JComm().SetCallreminder(form.notifyWay), kReminderFailed, "SetCallreminder"},
  };
  for (const Setting& setting : settings) {
    if (setting.result >= 0) continue;
    ReaderLog::Error(setting.failureText, setting.result);
    failed.push_back(setting.function);
  }
  // The clock is set from the PC's local time. Its result is not checked or listed.
  SYSTEMTIME now = {};
  ::GetLocalTime(&now);
  JComm().SetClock(now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute, now.wSecond);
  if (!form.server.empty()) {
    if (const char* function = WriteServer(form)) failed.push_back(function);
  }
  // Closes the reader whatever failed above, because the calls never return early.
  JComm().CloseDevice();
  return failed;
}

// iVoice keeps the volume row index, not the level VolumeOf sent to the reader.
InspectDeviceInfo RecordOf(const InspectDeviceInfo& device, const CAddDeviceWnd::ReaderForm& form, int personId) {
  InspectDeviceInfo record = device;
  record.strName = form.name;
  record.strCode = form.code;
  record.iPeopleID = personId;
  record.strTelephone = form.phone;
  record.iVoiceStatus = form.voiceStatus;
  record.iVoice = form.volume;
  record.iNotifyWay = form.notifyWay;
  record.iFingerprintStatus = 0;
  record.ServerType = form.serverType;
  record.Serveraddr = form.server;
  return record;
}

// The server's answer, -1 when it stored nothing; an added record takes its id and time.
int SaveToServer(DialogMode mode, const CAddDeviceWnd::ReaderForm& form, InspectDeviceInfo& record,
                 CommonTools::RequestFailure& failure) {
  // An unknown mode sends nothing, returns -1 and leaves failure untouched.
  DAL_PatrolServer server;
  int result = -1;
  if (mode == DialogMode::Add) {
    result = AnswerOf(server.DAL_InspectDevice_Add(form.name, form.code, CommonTools::now_text(), record.iPeopleID,
                                                   form.phone, form.voiceStatus, form.volume, form.notifyWay, 0,
                                                   form.serverType, form.server),
                      &failure);
    // A failed add stores -1 as the record's id, which ApplySave discards along with the error it
    // shows.
    record.iID = result;
    record.strReserve = CommonTools::now_text();
  } else if (mode == DialogMode::Edit) {
    result = AnswerOf(server.DAL_InspectDevice_Update(record.iID, form.name, form.code, record.strReserve,
                                                      record.iPeopleID, form.phone, form.voiceStatus, form.volume,
                                                      form.notifyWay, 0, form.serverType, form.server),
                      &failure);
  }
  // The server answers 0 when it stored nothing.
  return result == 0 ? -1 : result;
}

}  // namespace

// The form is checked here, on the dialog's thread, before the worker starts: a box the
// worker showed would run a loop of its own on the worker's thread, and the worker would
// count as busy for as long as nobody answers it.
void CAddDeviceWnd::SaveWithBusyWindow() {
  // The texts are checked before the form is read, so a text CheckSavableTexts rejects never
  // reaches FormRefusal.
  if (!CheckSavableTexts(m_hWnd, {m_pName, m_pContact, m_pPhone, m_pServer})) return;
  const ReaderForm form = ReadForm();
  if (const wchar_t* refusal = FormRefusal(form, m_device.iID)) {
    ShowMessage(refusal, m_hWnd, MessageKind::Note);
    return;
  }
  // The form is captured by value, so edits made while the work runs do not change what is sent.
  // ApplySave receives the outcome.
  RunBusy(
      m_hWnd, 180000, 1, [this, form] { return ConfigureAndSave(form); },
      [this](const SaveOutcome& outcome) { ApplySave(outcome); });
}

void CAddDeviceWnd::ApplySave(const SaveOutcome& outcome) {
  if (outcome.notConnected) {
    ShowMessage(L"设备未连接，请先连接设备再进行操作！", m_hWnd, MessageKind::Note);
    return;
  }
  // A save that got no answer from the server leaves m_device unchanged.
  if (outcome.result == 0) return;
  // The form's values stay in the record even when the server refused them.
  m_device = outcome.record;
  if (outcome.result < 0) {
    // Only the server's refusal, or an answer that stored nothing, says the reader exists.
    const bool told = outcome.failure.Failed() && outcome.failure.Kind() != CommonTools::FailureKind::Refused;
    Toast(told ? FailureWords::OfWrite(outcome.failure, m_mode == DialogMode::Add ? L"添加" : L"编辑").c_str()
               : L"设备已存在!");
    return;
  }
  // The cache takes the record only after the server stored it. The dialog then still closes with
  // 1 even when some reader settings failed.
  g_mapInspectDevice.Put(m_device.iID, m_device);
  if (!outcome.failedSettings.empty()) {
    std::string names;
    // The names are joined with "、", so SetVoice and SetVolume become "SetVoice、SetVolume".
    for (const std::string& function : outcome.failedSettings) names += (names.empty() ? "" : "、") + function;
    ShowMessage(L"巡更设备参数设置失败：" + GbkToWide(names), m_hWnd, MessageKind::Failure);
  }
  Close(1);
}

// Reads m_device and m_mode but changes nothing, since ApplySave applies the outcome. A reader
// that will not open sends nothing to the server.
CAddDeviceWnd::SaveOutcome CAddDeviceWnd::ConfigureAndSave(const ReaderForm& form) const {
  SaveOutcome outcome;
  const long opened = JComm().OpenDevice();
  if (opened < 0) {
    ReaderLog::Error(kOpenFailed, opened);
    outcome.notConnected = true;
    return outcome;
  }
  // Gives -1 when no person has the contact's name, and that -1 is saved as the record's person.
  const int personId = PersonIdNamed(form.contact);
  // A reader that opens with 0 is saved without being configured (and is not closed).
  if (opened > 0) outcome.failedSettings = ConfigureReader(form);
  outcome.record = RecordOf(m_device, form, personId);
  outcome.result = SaveToServer(m_mode, form, outcome.record, outcome.failure);
  return outcome;
}

void CAddDeviceWnd::CaptureFingerprint() {
  // The finger number is 1 for an empty list, otherwise the last fingerprint's id plus 1. A last
  // id of 41 gives finger 42.
  const int finger = m_fingerprints.empty() ? 1 : m_fingerprints.back().iID + 1;
  if (!OpenReader()) return;
  // With no fingerprints listed, the reader is wiped first so that it holds only fingers the list
  // will know about.
  if (m_fingerprints.empty()) JComm().RemoveAllFingers();
  const long joints = JComm().SetFingerprintJointCount(kFingerJoints);
  if (joints < 0) {
    ReaderLog::Error("设置拼接次数失败，SetFingerprintJointCount()接口返回值%ld！\n", joints);
    return;
  }
  // The capture call is given the pointer's address, so it may point fingerTemplate elsewhere. The
  // checks below therefore test the pointer as well as its first byte.
  auto buffer = std::make_unique<char[]>(kTemplateBuffer);
  buffer[0] = '\0';
  char* fingerTemplate = buffer.get();
  int captured = -1;
  // captured and the template are read right after this line, so the code relies on the capture
  // having finished when RunBusy returns.
  RunBusy(m_hWnd, 600000, 1, [&] { captured = JComm().CaptureFinger(finger, &fingerTemplate); });
  if (captured < 0 || fingerTemplate == nullptr || *fingerTemplate == '\0') {
    Toast(kCaptureFailed);
    return;
  }
  if (JComm().StoreTemplate(fingerTemplate) < 0) {
    Toast(kCaptureFailed);
    return;
  }

  char code[16];
  // Finger 42 gives the code "0000000042"; DeleteFingerprint reads the reader's finger number back
  // from this code with atoi.
  std::snprintf(code, sizeof code, "%010d", finger);
  FingerprintInfo fingerprint;
  fingerprint.iDeviceID = m_device.iID;
  // If the chosen name matches no one, the fingerprint is saved with person -1 and an empty name.
  fingerprint.iPeopleID = -1;
  const std::string personName = TextOf(m_pPeople);
  if (const std::optional<PeopleInfo> person = PersonNamedFromHighest(personName)) {
    fingerprint.iPeopleID = person->iID;
    fingerprint.strPeopleName = personName;
  }
  fingerprint.strCode = code;
  SetServerActionsEnabled(false);
  // The audit entry follows the add on the worker, as the server saw them happen.
  m_server.Start(
      m_hWnd,
      [fingerprint] {
        DAL_PatrolServer server;
        const int id =
            AnswerOf(server.DAL_Fingerprint_Add(fingerprint.iDeviceID, fingerprint.iPeopleID, fingerprint.strCode));
        // The audit entry is written only after an add the server accepted, and its own result is
        // ignored.
        if (id > 0) server.DAL_SystemLog_Add("录入指纹-" + fingerprint.strPeopleName);
        return id;
      },
      [this, fingerprint, finger](int id) mutable {
        SetServerActionsEnabled(true);
        if (id <= 0) {
          // The reader keeps no finger the server does not know.
          JComm().RemoveFinger(finger);
          Toast(kCaptureFailed);
          return;
        }
        fingerprint.iID = id;
        m_fingerprints.push_back(fingerprint);
        Toast(L"指纹采集成功!");
        // The cached reader gets the new fingerprint appended as well, so the cache holds it
        // without another read.
        g_mapInspectDevice.Update(m_device.iID, [&fingerprint](InspectDeviceInfo& cached) {
          cached.listFingerprint.push_back(fingerprint);
        });
        FillPeopleCombos();
        FillFingerprintTiles();
      });
}

void CAddDeviceWnd::DeleteFingerprint(int fingerprintId) {
  if (!ShowMessage(L"是否删除指纹?", m_hWnd, MessageKind::Question)) return;
  if (!OpenReader()) return;
  // The reader's finger number comes from the listed fingerprint's code, for example "0000000042"
  // gives 42. If the id is not listed, the id itself is used.
  int finger = fingerprintId;
  for (const FingerprintInfo& fingerprint : m_fingerprints) {
    if (fingerprint.iID == fingerprintId) finger = std::atoi(fingerprint.strCode.c_str());
  }
  // The last listed fingerprint is removed by wiping the reader, and any other by its finger
  // number.
  const long removed = m_fingerprints.size() > 1 ? JComm().RemoveFinger(finger) : JComm().RemoveAllFingers();
  if (removed < 0) {
    ReaderLog::Error("删除%d指纹失败，RemoveFinger()接口返回值%ld！\n", fingerprintId, removed);
    Toast(L"删除指纹失败!");
    return;
  }
  SetServerActionsEnabled(false);
  m_server.Start(
      m_hWnd,
      [fingerprintId, readerId = m_device.iID] {
        DAL_PatrolServer server;
        std::optional<std::list<FingerprintInfo>> left;
        // A failed delete reports false and skips the re-read. A failed re-read still reports
        // true, but with no list.
        if (!server.DAL_Fingerprint_Delete(fingerprintId).Ok()) return std::make_pair(false, left);
        DalResult<std::list<FingerprintInfo>> read = server.DAL_Fingerprint_GetByPeopleID(readerId);
        if (read.Ok()) left = read.TakeValue();
        return std::make_pair(true, left);
      },
      [this, fingerprintId](std::pair<bool, std::optional<std::list<FingerprintInfo>>> outcome) {
        SetServerActionsEnabled(true);
        if (!outcome.first) {
          Toast(L"删除指纹失败!");
          return;
        }
        // A list that could not be read again loses only the deleted one.
        if (outcome.second) {
          m_fingerprints = std::move(*outcome.second);
        } else {
          m_fingerprints.remove_if([fingerprintId](const FingerprintInfo& f) { return f.iID == fingerprintId; });
        }
        FillPeopleCombos();
        FillFingerprintTiles();
        Toast(L"删除指纹成功!");
      });
}
