/*
 * Resets the singleton's main-frame pointer, login flag, addresses, user, identity texts, token,
 * rights, types and modules to null, zero, false or empty, so the next test starts without a
 * logged-in session.
 */
#include "testing/session/ProgramSession.h"

#include "CommonTools/session/global_singleton.h"

namespace test_support {

void ForgetProgramSession(global_singleton& s) {
  s.m_pMainFrame = nullptr;
  s.m_nOutSideSchool.Set(0);
  s.m_bLoginInit = false;
  s.m_strBaseAddr.Set({});
  s.m_strServerAddr.Set({});
  s.m_userInfo.Set(OnlineUserInfo());
  s.m_strIdentityCode.clear();
  s.m_strIdentityIcon.clear();
  s.m_strIdentityName.clear();
  s.m_strToken.Set({});
  s.m_nAllRights.Set(0);
  s.m_nAllTypes.Set(0);
  s.m_nAllModules = 0;
  s.m_mapModules.clear();
  s.m_mapTypes.Clear();
}

}  // namespace test_support
