/*
 * Wraps a COM login component created from a ProgID. Init creates the in-process object, passes it
 * the session's base address and a fixed system ID, and keeps it in m_user only when that call
 * says yes. Every later call first checks m_user and answers false or empty when it is unset. Each
 * HRESULT goes through Succeeded, which logs failures. LoginByToken and ReadOnlineUser copy the
 * component's user fields through FillUser, which also writes the process-wide g_strUserID and
 * g_strUserToken.
 */
#include "app/shell/login/OnlineUserClient.h"

#include "CommonTools/text/Conversions.h"
#include "CommonTools/log/Log.h"
#include "CommonTools/session/global_singleton.h"
#include "platform/com/runtime/Com.h"
#include "platform/com/runtime/OleApartment.h"

std::string g_strUserToken;

namespace {

const wchar_t kProgId[] = L"ZaZeDivadAduvo.OnlineUser";
const wchar_t kSystemId[] = L"E61";

// A BSTR the component handed out, freed when it goes.
class OwnedBstr {
 public:
  OwnedBstr() = default;
  // SysFreeString accepts null, so a reply the component never filled frees nothing.
  ~OwnedBstr() { SysFreeString(m_text); }
  OwnedBstr(const OwnedBstr&) = delete;
  OwnedBstr& operator=(const OwnedBstr&) = delete;
  // Use once per object: the slot it returns is overwritten without freeing what it held.
  BSTR* Put() { return &m_text; }
  // The length comes from SysStringLen, so embedded nulls are kept; a null BSTR reads as empty.
  std::wstring Wide() const { return m_text != nullptr ? std::wstring(m_text, SysStringLen(m_text)) : std::wstring(); }

 private:
  BSTR m_text = nullptr;
};

class InBstr {
 public:
  // Copies exactly text.size() characters, so embedded nulls pass to the component unchanged.
  explicit InBstr(const std::wstring& text) : m_text(SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
  ~InBstr() { SysFreeString(m_text); }
  InBstr(const InBstr&) = delete;
  InBstr& operator=(const InBstr&) = delete;
  BSTR Get() const { return m_text; }

 private:
  BSTR m_text;
};

}  // namespace

OnlineUserClient& OnlineUserClient::Instance() {
  static OnlineUserClient* client = new OnlineUserClient;  // never destroyed: the exit runs no destructors
  return *client;
}

bool OnlineUserClient::Succeeded(HRESULT hr, const char* call) const {
  if (SUCCEEDED(hr)) return true;
  // Logged at level 3 with the call's name and the HRESULT in hex.
  g_log.Write(3, "[OnlineUserClient] %s failed, HRESULT 0x%08X\n", call, static_cast<unsigned>(hr));
  return false;
}

int OnlineUserClient::Init() {
  OleInitialize(nullptr);
  CLSID clsid;
  if (FAILED(CLSIDFromProgID(kProgId, &clsid))) return 1;
  platform::com::ComPtr<IOnlineUser> user;
  const HRESULT created = CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_IOnlineUser, user.PutVoid());
  if (FAILED(created) || !user) return 2;
  // Held before Init so the call can be made, and reset when it fails, so HasComponent is false
  // after a return of 3.
  m_user = user;
  const InBstr base(CommonTools::string_to_wstring(global_singleton::get_mutable_instance().m_strBaseAddr.Get()));
  const InBstr system(kSystemId);
  VARIANT_BOOL ok = VARIANT_FALSE;
  // Both the HRESULT and the component's own flag must report success.
  if (!Succeeded(m_user->Init(base.Get(), system.Get(), &ok), "Init") || ok == VARIANT_FALSE) {
    m_user.Reset();
    return 3;
  }
  return 0;
}

std::string OnlineUserClient::Login(const std::wstring& user, const std::wstring& password) {
  if (!m_user) return std::string();
  const InBstr name(user);
  const InBstr secret(password);
  OwnedBstr reply;
  // When the call fails the reply stays null and reads as empty; otherwise the wide reply is
  // converted to a narrow string.
  if (!Succeeded(m_user->Login(name.Get(), secret.Get(), reply.Put()), "Login")) return std::string();
  return CommonTools::wstring_to_string(reply.Wide());
}

bool OnlineUserClient::LoginByToken(OnlineUserInfo& out, const std::string& token) {
  if (token.empty() || !m_user) return false;
  const InBstr text(CommonTools::string_to_wstring(token));
  VARIANT_BOOL ok = VARIANT_FALSE;
  if (!Succeeded(m_user->LoginByToken(text.Get(), &ok), "LoginByToken") || ok == VARIANT_FALSE) return false;
  FillUser(out);
  return true;
}

bool OnlineUserClient::ReadOnlineUser(OnlineUserInfo& out) {
  if (!m_user) return false;
  FillUser(out);
  return true;
}

bool OnlineUserClient::IsUserOnline() {
  if (!m_user) return false;
  VARIANT_BOOL online = VARIANT_FALSE;
  return Succeeded(m_user->IsUserOnline(&online), "IsUserOnline") && online != VARIANT_FALSE;
}

void OnlineUserClient::Logout() {
  if (!m_user) return;
  VARIANT_BOOL ok = VARIANT_FALSE;
  Succeeded(m_user->Logout(&ok), "Logout");
}

void OnlineUserClient::Release() { m_user.Reset(); }

// Calls the given IOnlineUser getter through the member pointer; m_user must be set, which every
// caller checks first.
std::string OnlineUserClient::Text(HRESULT (STDMETHODCALLTYPE IOnlineUser::*getter)(BSTR*), const char* name) {
  OwnedBstr value;
  if (!Succeeded((m_user.Get()->*getter)(value.Put()), name)) return std::string();
  return CommonTools::wstring_to_string(value.Wide());
}

void OnlineUserClient::FillUser(OnlineUserInfo& out) {
  // The globals are fetched separately from the output fields, so GetUserId and GetToken are each
  // asked twice.
  g_strUserID = Text(&IOnlineUser::GetUserId, "GetUserId");
  g_strUserToken = Text(&IOnlineUser::GetToken, "GetToken");
  out.strUserID = Text(&IOnlineUser::GetUserId, "GetUserId");
  out.strUserName = Text(&IOnlineUser::GetUserName, "GetUserName");
  int type = 0;
  // A failed GetUserType leaves the user type 0.
  out.nUserType = Succeeded(m_user->GetUserType(&type), "GetUserType") ? type : 0;
  out.strPhotoUrl = Text(&IOnlineUser::GetPhotoUrl, "GetPhotoUrl");
  out.strSchoolID = Text(&IOnlineUser::GetSchoolId, "GetSchoolId");
  out.strSchoolName = Text(&IOnlineUser::GetSchoolName, "GetSchoolName");
  out.strExtra1 = Text(&IOnlineUser::GetExtra1, "GetExtra1");
  out.strExtra2 = Text(&IOnlineUser::GetExtra2, "GetExtra2");
  out.strExtra3 = Text(&IOnlineUser::GetExtra3, "GetExtra3");
  out.strExtra4 = Text(&IOnlineUser::GetExtra4, "GetExtra4");
  out.strToken = Text(&IOnlineUser::GetToken, "GetToken");
  // Logs the user's login name and ID at level 6.
  g_log.Write(6, "用户登录名:%s,用户登录ID:%s\n", out.strUserName.c_str(), out.strUserID.c_str());
}
