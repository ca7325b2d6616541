#pragma once
// The one session object of the process: where the servers are, who is logged in
// and what that user may do. Start-up and login fill it on the UI thread; the data
// calls read the servers, the user and the type rights on whatever thread makes the
// request (the broker's consumer, a window's worker, the start-up cache load), so those
// fields are reached only through their lock, as a copy. The rest belong to the UI
// thread alone and stay plain.
#include <map>
#include <string>

#include <boost/serialization/singleton.hpp>

#include "CommonTools/session/Guarded.h"
#include "CommonTools/session/GuardedMap.h"
#include "CommonTools/session/OnlineUserInfo.h"

// The shell's main window, held by pointer only; nothing here calls it.
class CMainFrameWnd;

class global_singleton : public boost::serialization::singleton<global_singleton> {
 public:
  // Shared with the threads that make requests.
  Guarded<int> m_nOutSideSchool;  // 1 outside the school network, 0 inside
  Guarded<std::string> m_strBaseAddr;  // "http://" + host + "/"
  Guarded<std::string> m_strServerAddr;  // ends with "/"
  Guarded<OnlineUserInfo> m_userInfo;
  Guarded<std::string> m_strToken;
  Guarded<int> m_nAllRights;
  Guarded<int> m_nAllTypes;
  GuardedMap<int, std::string> m_mapTypes;  // patrol type code -> type name

  // The UI thread's own.
  CMainFrameWnd* m_pMainFrame = nullptr;
  bool m_bLoginInit = false;  // the local login component is initialised
  std::string m_strIdentityCode;  // "IC0001" is the super user
  std::string m_strIdentityIcon;
  std::string m_strIdentityName;
  int m_nAllModules = 0;
  std::map<std::string, int> m_mapModules;  // module name -> 1
};
