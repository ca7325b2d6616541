/*
 * LoadUserRights first fixes the session's identity from the platform's list for this module. An
 * identity already given is kept, and only its icon and name are filled in. An administrator is
 * then granted everything without asking the patrol server. Otherwise the user's rights record
 * decides: a failed read is Unavailable, and a record with no user ID grants all types and
 * modules. A record whose type or module list holds no name is NoRights; any other record fills
 * the session's type and module maps.
 */
#include "app/shell/login/UserRights.h"

#include <list>
#include <string>

#include "CommonTools/session/global_singleton.h"
#include "data/access/DAL_PatrolServer.h"
#include "data/services/PlatformUsers.h"

const wchar_t kRightsUnreadMessage[] = L"获取用户权限失败，请检查网络后重新登录!";

namespace {

const char kModuleID[] = "E61001";
// Equal to the entries in kPlanTypes; a list of exactly this many words counts as all types
// without the words being checked.
const size_t kAllTypes = 7;
// A module list of exactly six names counts as all modules.
const size_t kAllModules = 6;

const struct {
  const char* word;
  int code;
} kPlanTypes[] = {{"安防", 0}, {"设备", 1}, {"消防", 2}, {"食堂", 3}, {"宿舍检查", 4}, {"清洁卫生", 5}, {"教学", 6}};

bool IsAdministrator(const global_singleton& session) {
  const int type = session.m_userInfo.Get().nUserType;
  // User types 6 and 8, or the identity code "IC0001", make an administrator.
  return type == 6 || type == 8 || session.m_strIdentityCode == "IC0001";
}

void TakeIdentity(global_singleton& session, const IdentityInfo& identity) {
  session.m_strIdentityCode = identity.IdentityCode;
  session.m_strIdentityIcon = identity.IconUrl;
  session.m_strIdentityName = identity.IdentityName;
}

// The identity given on the command line, completed from the platform.
void CompleteGivenIdentity(global_singleton& session, const std::list<IdentityInfo>& identities) {
  for (const IdentityInfo& identity : identities) {
    if (identity.IdentityCode != session.m_strIdentityCode) continue;
    session.m_strIdentityIcon = identity.IconUrl;
    session.m_strIdentityName = identity.IdentityName;
    break;
  }
  // An icon still empty means the list had no match, or the match had no icon: the platform is
  // then asked by code and its first answer taken.
  if (!session.m_strIdentityIcon.empty()) return;
  const std::list<IdentityInfo> described =
      GetIdentityByCode(session.m_userInfo.Get().strSchoolID, session.m_strIdentityCode);
  if (!described.empty()) TakeIdentity(session, described.front());
}

void TakeTypes(global_singleton& session, const std::vector<std::string>& words) {
  if (words.size() == kAllTypes) {
    session.m_nAllTypes.Set(1);
    return;
  }
  for (const std::string& word : words) {
    for (const auto& type : kPlanTypes) {
      // Words not in kPlanTypes are dropped; a repeated word writes the same key again.
      if (word == type.word) session.m_mapTypes.Put(type.code, type.word);
    }
  }
}

void TakeModules(global_singleton& session, const std::vector<std::string>& names) {
  if (names.size() == kAllModules) {
    session.m_nAllModules = 1;
    return;
  }
  for (const std::string& name : names) session.m_mapModules[name] = 1;
}

// The record carries each list as one ","-joined text, so an empty list arrives as one
// empty name.
bool HoldsNoName(const std::vector<std::string>& names) {
  for (const std::string& name : names) {
    if (!name.empty()) return false;
  }
  return true;
}

}  // namespace

UserRightsResult LoadUserRights() {
  global_singleton& session = global_singleton::get_mutable_instance();
  const std::list<IdentityInfo> identities =
      GetUsersIdentityCode(session.m_strToken.Get(), session.m_userInfo.Get().strUserID, kModuleID);
  // With no identity given, the first listed one is taken; an empty list leaves the identity
  // unset.
  if (session.m_strIdentityCode.empty()) {
    if (!identities.empty()) TakeIdentity(session, identities.front());
  } else {
    CompleteGivenIdentity(session, identities);
  }
  // An administrator by user type is one even when the platform lists no identity.
  if (IsAdministrator(session)) {
    session.m_nAllRights.Set(1);
    session.m_nAllTypes.Set(1);
    session.m_nAllModules = 1;
    return UserRightsResult::Granted;
  }
  AuthorityInfo rights;
  if (!DAL_PatrolServer().Authority_Read_ByID(session.m_userInfo.Get().strUserID, rights)) {
    return UserRightsResult::Unavailable;
  }
  // An empty user ID means the record holds no rights for this user: all types and modules are
  // granted, but m_nAllRights is left unset.
  if (rights.strUserID.empty()) {
    session.m_nAllTypes.Set(1);
    session.m_nAllModules = 1;
    return UserRightsResult::Granted;
  }
  // Checked before anything is taken, so NoRights leaves the type and module maps untouched.
  if (HoldsNoName(rights.TypeAuthority) || HoldsNoName(rights.strModuleAuthority)) return UserRightsResult::NoRights;
  TakeTypes(session, rights.TypeAuthority);
  TakeModules(session, rights.strModuleAuthority);
  return UserRightsResult::Granted;
}
