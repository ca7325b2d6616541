#include "app/shell/login/CInputQVBaseAddrWndUI.h"

#include <string>

#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/LogHelper.h"
#include "CommonTools/log/LoggedText.h"
#include "CommonTools/net/Network.h"
#include "CommonTools/session/global_singleton.h"
#include "data/services/SubSystemInfo.h"
#include "platform/base/process/UserName.h"
#include "ui/controls/buttons/COptionUI.h"

namespace {

// Without trailing carriage returns and blanks, and without leading blanks.
std::wstring TrimmedHost(std::wstring text) {
  const size_t end = text.find_last_not_of(L" \t\r");
  text.erase(end == std::wstring::npos ? 0 : end + 1);
  const size_t begin = text.find_first_not_of(L" \t");
  return begin == std::wstring::npos ? std::wstring() : text.substr(begin);
}

}  // namespace

LPCTSTR CInputQVBaseAddrWndUI::GetWindowClassName() const { return L"InputQVBaseAddrWndUI"; }

SkinUI::CUIString CInputQVBaseAddrWndUI::GetSkinXmlName() const { return L"InputQVBaseAddrWnd.xml"; }

// Left alone, the first tab stop of the skin takes the keyboard, and that is the caption's
// ×: what the user types first belongs in the address.
void CInputQVBaseAddrWndUI::OnSkinBuilt() {
  if (SkinUI::CControlUI* edit = m_pm.FindControl(L"QVBaseAddrEdit")) edit->SetFocus();
}

void CInputQVBaseAddrWndUI::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"click") {
    // The caption's "closebtn" and "CancelBtn" both close with 2, the cancel code that
    // LoadBaseAddrConfig treats as failure.
    if (name == L"CancelBtn" || name == L"closebtn") {
      Close(2);
    } else if (name == L"CompleteBtn") {
      OnComplete();
    }
  } else if (msg.sType == L"return") {
    OnComplete();
  }
}

void CInputQVBaseAddrWndUI::OnComplete() {
  // While the controls are disabled a Return may still arrive, and this guard keeps it from
  // starting a second asking.
  if (m_asking.Busy()) return;
  SkinUI::CControlUI* edit = m_pm.FindControl(L"QVBaseAddrEdit");
  if (edit == nullptr) {
    Close(2);
    return;
  }
  const std::wstring host = TrimmedHost(edit->GetText().GetData());
  // A blank host does nothing: the dialog stays open and shows no hint.
  if (host.empty()) return;
  global_singleton& session = global_singleton::get_mutable_instance();
  const std::string base = "http://" + CommonTools::wstring_to_string(host) + "/";
  session.m_strBaseAddr.Set(base);  // the address service below is asked there

  auto* outsideOption = m_pm.FindControlAs<SkinUI::COptionUI>(L"cb_outsideSchool");
  // The option is read here and captured by value, so the worker never touches the control.
  const bool outside = outsideOption != nullptr && outsideOption->IsSelected();
  EnableInput(false);
  m_asking.Start(
      m_hWnd, [outside] { return AskServer(outside); },
      [this, base, outside](const Answer& answer) { OnAnswered(base, outside, answer); });
}

CInputQVBaseAddrWndUI::Answer CInputQVBaseAddrWndUI::AskServer(bool outside) {
  Answer answer;
  answer.server = outside ? GetSubSystemServerInfo("E61") : GetSubSystemInfo("E61");
  // The host is resolved only when the platform gave an address, so an empty server always comes
  // with resolved false. OnAnswered tests the server first to tell the two cases apart.
  answer.resolved = !answer.server.empty() && CommonTools::resolve_url_host(answer.server);
  return answer;
}

void CInputQVBaseAddrWndUI::EnableInput(bool enable) {
  for (const wchar_t* name : {L"QVBaseAddrEdit", L"cb_outsideSchool", L"CompleteBtn"}) {
    if (SkinUI::CControlUI* control = m_pm.FindControl(name)) control->SetEnabled(enable);
  }
}

void CInputQVBaseAddrWndUI::OnAnswered(const std::string& base, bool outside, const Answer& answer) {
  // Input is enabled again first, so the user can try again after either failure that keeps the
  // dialog open.
  EnableInput(true);
  if (answer.server.empty()) {
    if (SkinUI::CControlUI* tips = m_pm.FindControl(L"check_tips")) tips->SetVisible(true);
    return;
  }
  // An address whose host does not resolve is only logged. Nothing on screen changes and the
  // dialog stays open.
  if (!answer.resolved) {
    CommonTools::log_helper::write(2, "基础平台返回的数据库地址解析失败:" + CommonTools::logged_text(answer.server));
    return;
  }

  global_singleton& session = global_singleton::get_mutable_instance();
  // Only the two address writes are checked for the log line below.
  CommonTools::write_config(L"LoginInfo", L"OutSideSchool", outside ? L"1" : L"0");
  const BOOL baseWritten = CommonTools::write_config(L"LoginInfo", L"QVBaseAddr", CommonTools::string_to_wstring(base).c_str());
  const BOOL serverWritten =
      CommonTools::write_config(L"LoginInfo", L"ServerAddr", CommonTools::string_to_wstring(answer.server).c_str());
  if (!baseWritten || !serverWritten) CommonTools::log_helper::write(2, "基础平台地址写入配置文件失败...");
  // Kept for this run even when "Config.ini" could not be written: the run must not go
  // on against an empty server address.
  session.m_strServerAddr.Set(answer.server);
  session.m_nOutSideSchool.Set(outside ? 1 : 0);
  // Its result is not looked at: the dialog closes with 1 either way.
  SaveDefaultPictureSavePath();
  Close(1);
}

bool CInputQVBaseAddrWndUI::SaveDefaultPictureSavePath() {
  wchar_t name[260] = {0};
  DWORD length = 260;
  // GetUserNameW fails when the name does not fit the 260 characters. An empty name is also
  // refused, and in both cases nothing is written.
  if (!::GetUserNameW(name, &length) || name[0] == L'\0') return false;
  // For example, a user named "student" gives "C:\Users\student\Pictures".
  const std::wstring folder = std::wstring(L"C:\\Users\\") + name + L"\\Pictures";
  return CommonTools::write_config(L"SystemSetting", L"PictureSavePath", folder.c_str()) != FALSE;
}
