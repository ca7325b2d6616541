/*
 * Runs the login window. OnSkinBuilt finds the controls, fills them with the remembered account
 * and password, and initialises the login component once per session. Notify sends clicks, focus,
 * Return and text changes to their handlers. OnLogin validates the fields and starts AskComponent
 * on the worker. AskComponent works on copies: it logs in and, on code 1, fetches the user by the
 * token. OnAnswered reads the reply. On success it replaces `out` with the user, saves the login
 * info and closes with 1; otherwise it shows a tip. m_account and m_password are shared by
 * ValidateInput, LoadLoginInfo, SaveLoginInfo and OnLogin.
 */
#include "app/shell/login/CLoginWnd.h"

#include <cstdlib>

#include "CommonTools/text/Base64.h"
#include "CommonTools/session/Config.h"
#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/LogHelper.h"
#include "CommonTools/session/global_singleton.h"
#include "app/shell/login/OnlineUserClient.h"
#include "ui/controls/buttons/COptionUI.h"

namespace {

const UINT kProgramIcon = 101;
const size_t kLongestMessage = 40;  // a longer text names no account the platform knows
// The component could not reach the platform: no answer is no refusal.
const wchar_t kUnanswered[] = L"登录失败，请检查网络后重试!";

// These are the frames' "bkimage" values: hover while the frame's edit has focus, normal for the
// other frame, error when ValidateInput finds that field empty.
const wchar_t kAccountHover[] = L"file='LoginWnd/账号-hover.png'";
const wchar_t kAccountNormal[] = L"file='LoginWnd/账号-normal.png'";
const wchar_t kAccountError[] = L"file='LoginWnd/账号-error.png'";
const wchar_t kPasswordHover[] = L"file='LoginWnd/密码-hover.png'";
const wchar_t kPasswordNormal[] = L"file='LoginWnd/密码-normal.png'";
const wchar_t kPasswordError[] = L"file='LoginWnd/密码-error.png'";

// A control the skin lacks reads as empty text, so ValidateInput reports its field as missing.
std::wstring TextOf(SkinUI::CControlUI* control) {
  return control != nullptr ? std::wstring(control->GetText().GetData()) : std::wstring();
}

void SetText(SkinUI::CControlUI* control, const std::wstring& text) {
  if (control != nullptr) control->SetText(text.c_str());
}

void Show(SkinUI::CControlUI* control, bool visible) {
  if (control != nullptr) control->SetVisible(visible);
}

// The Base64 of the text in GBK; empty when it does not encode (an empty text).
std::string Encoded(const std::wstring& text) {
  std::string encoded;
  // A failed encoding gives an empty string, and SaveLoginInfo takes empty as failure.
  return CommonTools::base64_encode(encoded, CommonTools::wstring_to_string(text)) ? encoded : std::string();
}

// The reply's code and text, split at the first "|" (without one, both are the whole).
void SplitReply(const std::string& reply, std::string& code, std::string& text) {
  // For example, "1|abc" gives code "1" and text "abc", and "1|a|b" gives text "a|b". A reply "0"
  // with no bar gives "0" for both parts.
  const size_t bar = reply.find('|');
  code = bar == std::string::npos ? reply : reply.substr(0, bar);
  text = bar == std::string::npos ? reply : reply.substr(bar + 1);
}

// The decoder completes leftover bits into a zero byte; the text ends before it, as a
// C string would.
std::wstring DecodedText(const std::string& decoded) {
  // When the decoded bytes hold no zero, find gives npos and the whole text is kept. For example,
  // "abc\0" gives "abc".
  return CommonTools::string_to_wstring(decoded.substr(0, decoded.find('\0')));
}

}  // namespace

CLoginWnd::CLoginWnd(OnlineUserInfo& out) : m_out(out) {}

LPCTSTR CLoginWnd::GetWindowClassName() const { return L"LoginWnd"; }

SkinUI::CUIString CLoginWnd::GetSkinXmlName() const { return L"LoginWndUI.xml"; }

void CLoginWnd::OnSkinBuilt() {
  SetIcon(kProgramIcon);
  // Any of these can be null when the skin lacks the control, and every use below checks for that.
  m_pAccountFrame = m_pm.FindControl(L"conn_user_id");
  m_pPasswordFrame = m_pm.FindControl(L"conn_user_pwd");
  m_pAccount = m_pm.FindControl(L"user_id");
  m_pPassword = m_pm.FindControl(L"user_pwd");
  m_pRemember = m_pm.FindControlAs<SkinUI::COptionUI>(L"remember_pwd");
  m_pForget = m_pm.FindControl(L"forget_pwd");
  m_pTipAccount = m_pm.FindControl(L"tip_id");
  m_pTipPassword = m_pm.FindControl(L"tip_pwd");
  m_pTipCheck = m_pm.FindControl(L"tip_check");
  m_pLogin = m_pm.FindControl(L"btn_login");

  const bool loaded = LoadLoginInfo();
  if (loaded) {
    SetText(m_pAccount, m_account);
    SetText(m_pPassword, m_password);
  }
  // The option starts checked only when both a remembered account and a remembered password came
  // back.
  if (m_pRemember != nullptr) m_pRemember->SetSelected(loaded && !m_account.empty() && !m_password.empty());

  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
  global_singleton& session = global_singleton::get_mutable_instance();
  // Init runs only while the session flag is clear. A failure leaves it clear, so EnsureComponent
  // tries again later.
  if (!session.m_bLoginInit) session.m_bLoginInit = OnlineUserClient::Instance().Init() == 0;
  // The focus goes to the frame, and the "setfocus" branch of Notify passes it on to the account
  // edit.
  if (m_pAccountFrame != nullptr) m_pAccountFrame->SetFocus();
}

void CLoginWnd::Notify(SkinUI::UINotifyRecord& msg) {
  if (msg.pSender == nullptr) return;
  const SkinUI::CUIString name = msg.pSender->GetName();
  if (msg.sType == L"click") {
    if (name == L"btn_close") {
      Close(2);
    } else if (name == L"btn_login") {
      OnLogin();
    } else if (name == L"forget_pwd") {
      OpenPasswordRecovery();
    }
  } else if (msg.sType == L"setfocus") {
    // A frame takes no text: the focus given to it (as the window opens, or by a click on
    // its icon) goes on to the edit it holds, whose own "setfocus" lights the frame.
    if (msg.pSender == m_pAccountFrame && m_pAccount != nullptr) m_pAccount->SetFocus();
    if (msg.pSender == m_pPasswordFrame && m_pPassword != nullptr) m_pPassword->SetFocus();
    if (name == L"user_id") ShowAccountFocus();
    if (name == L"user_pwd") ShowPasswordFocus();
  } else if (msg.sType == L"return") {
    // A Return from any other control is ignored. The login button takes the focus before the
    // login starts.
    if (name != L"user_id" && name != L"user_pwd") return;
    if (SkinUI::CControlUI* login = m_pm.FindControl(L"btn_login")) login->SetFocus();
    OnLogin();
  } else if (msg.sType == L"textchanged") {
    // A new account does not keep the password of the remembered one.
    if (name == L"user_id") SetText(m_pPassword, std::wstring());
    // This also covers the password cleared just above, whose own change comes as "user_pwd".
    if (name == L"user_id" || name == L"user_pwd") HideCheckTip();
  }
}

void CLoginWnd::SetFrame(SkinUI::CControlUI* frame, LPCTSTR image) {
  if (frame != nullptr) frame->SetAttribute(L"bkimage", image);
}

void CLoginWnd::ShowAccountFocus() {
  SetFrame(m_pAccountFrame, kAccountHover);
  SetFrame(m_pPasswordFrame, kPasswordNormal);
}

void CLoginWnd::ShowPasswordFocus() {
  SetFrame(m_pPasswordFrame, kPasswordHover);
  SetFrame(m_pAccountFrame, kAccountNormal);
}

void CLoginWnd::OpenPasswordRecovery() {
  const std::wstring page = CommonTools::string_to_wstring(global_singleton::get_const_instance().m_strBaseAddr.Get()) +
                            L"UserMgr/Login/GetPwdBack/CheckUserID.aspx";
  ::ShellExecuteW(nullptr, L"open", page.c_str(), nullptr, nullptr, SW_SHOWNORMAL);
}

void CLoginWnd::ShowCheckTip(const std::wstring& text, bool withTooltip) {
  if (m_pTipCheck == nullptr) return;
  m_pTipCheck->SetText(text.c_str());
  // Callers pass false for the short fixed texts and true for the texts that come from the reply
  // or the network.
  if (withTooltip) m_pTipCheck->SetToolTip(text.c_str());
  m_pTipCheck->SetVisible(true);
}

void CLoginWnd::HideCheckTip() { Show(m_pTipCheck, false); }

bool CLoginWnd::ValidateInput() {
  // The account is checked first, and the password is read only once the account is non-empty, so
  // at most one hint shows. The error frame stays until focus relights it.
  m_account = TextOf(m_pAccount);
  if (m_account.empty()) {
    Show(m_pTipAccount, true);
    SetFrame(m_pAccountFrame, kAccountError);
    return false;
  }
  Show(m_pTipAccount, false);
  m_password = TextOf(m_pPassword);
  if (m_password.empty()) {
    Show(m_pTipPassword, true);
    SetFrame(m_pPasswordFrame, kPasswordError);
    return false;
  }
  Show(m_pTipPassword, false);
  return true;
}

void CLoginWnd::OnLogin() {
  if (m_login.Busy() || !ValidateInput()) return;
  // The password is put into m_out before the copy below, so the worker's user carries it. m_out
  // itself is replaced only on success.
  m_out.strPassword = CommonTools::wstring_to_string(m_password);
  EnableLoginInput(false);
  // The account, password and user are captured by value, and AskComponent is static, so the
  // worker reads nothing of the window.
  m_login.Start(
      m_hWnd, [account = m_account, password = m_password, user = m_out] { return AskComponent(account, password, user); },
      [this](Answer answer) { OnAnswered(std::move(answer)); });
}

// The token of a code-1 reply is asked at once, as the same exchange with the platform.
CLoginWnd::Answer CLoginWnd::AskComponent(const std::wstring& account, const std::wstring& password,
                                          OnlineUserInfo user) {
  OnlineUserClient& client = OnlineUserClient::Instance();
  Answer answer;
  answer.reply = client.Login(account, password);
  std::string code;
  std::string token;
  SplitReply(answer.reply, code, token);
  // atoi gives 0 for a code that is not a number, so only a code that reads as 1 asks for the
  // token.
  if (std::atoi(code.c_str()) == 1) answer.tokenKnown = client.LoginByToken(user, token);
  // The user is handed back whether or not the token was known. OnAnswered uses it only when it
  // was.
  answer.user = std::move(user);
  return answer;
}

void CLoginWnd::EnableLoginInput(bool enable) {
  for (SkinUI::CControlUI* control : {m_pAccount, m_pPassword, m_pLogin}) {
    if (control != nullptr) control->SetEnabled(enable);
  }
}

void CLoginWnd::OnAnswered(Answer answer) {
  // Input is enabled again first, so every path that keeps the window open lets the user submit
  // again.
  EnableLoginInput(true);
  if (answer.reply.empty()) {
    ShowCheckTip(kUnanswered, true);
    return;
  }
  std::string code;
  std::string text;
  SplitReply(answer.reply, code, text);
  // The reply is split a second time here for its text. On code 1 that text is the token, which is
  // never shown.
  if (std::atoi(code.c_str()) == 1) {
    if (!answer.tokenKnown) {
      ShowCheckTip(L"验证失败", false);
      return;
    }
    m_out = std::move(answer.user);
    SaveLoginInfo(m_pRemember != nullptr && m_pRemember->IsSelected());
    Close(1);
    return;
  }
  // size counts the bytes of the reply's narrow text, not its characters.
  if (text.size() > kLongestMessage) {
    ShowCheckTip(L"账号不存在", false);
  } else if (text == "密码错误") {
    // The platform's own "密码错误" is shown as "账号或密码错误", which does not say which field was wrong.
    ShowCheckTip(L"账号或密码错误", true);
  } else {
    ShowCheckTip(CommonTools::string_to_wstring(text), true);
  }
}

void CLoginWnd::SaveLoginInfo(bool remember) {
  const std::string account = Encoded(m_account);
  // The password is encoded only when remembering and when the account encoded. Otherwise an empty
  // value is written, which clears Secret_PWD.
  const std::string password = remember && !account.empty() ? Encoded(m_password) : std::string();
  // The failure is only logged and the values are still written, so an empty account clears
  // Secret_ID.
  if (account.empty() || (remember && password.empty())) CommonTools::log_helper::write(2, "账号信息加密失败...");
  const BOOL accountWritten =
      CommonTools::write_config(L"LoginInfo", L"Secret_ID", CommonTools::string_to_wstring(account).c_str());
  const BOOL passwordWritten =
      CommonTools::write_config(L"LoginInfo", L"Secret_PWD", CommonTools::string_to_wstring(password).c_str());
  if (!accountWritten || !passwordWritten) CommonTools::log_helper::write(2, "账号信息写入配置文件失败...");
}

bool CLoginWnd::LoadLoginInfo() {
  const std::string id = CommonTools::wstring_to_string(CommonTools::read_login_config(L"Secret_ID"));
  const std::string pwd = CommonTools::wstring_to_string(CommonTools::read_login_config(L"Secret_PWD"));
  // When both values are empty the members keep their earlier values, which are empty on a new
  // window.
  if (id.empty() && pwd.empty()) {
    CommonTools::log_helper::write(2, "读取加密的用户信息失败...");
    return false;
  }
  std::string account;
  std::string password;
  const bool accountDecoded = CommonTools::base64_decode(account, id);
  const bool passwordDecoded = CommonTools::base64_decode(password, pwd);
  // One value that decodes is enough. The other stays empty, and OnSkinBuilt then leaves the
  // option unchecked.
  if (!accountDecoded && !passwordDecoded) {
    CommonTools::log_helper::write(2, "解密读取的用户信息失败...");
    return false;
  }
  m_account = accountDecoded ? DecodedText(account) : std::wstring();
  m_password = passwordDecoded ? DecodedText(password) : std::wstring();
  return true;
}
