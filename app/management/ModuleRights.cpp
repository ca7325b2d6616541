/*
 * Tells whether the session's user may enter a module: the all-rights or all-modules flag passes
 * any module, and otherwise the module map decides.
 */
#include "app/management/ModuleRights.h"

#include "CommonTools/session/global_singleton.h"

const char ModuleRights::kRoutes[] = "巡更线路";
const char ModuleRights::kResults[] = "巡更结果";

bool ModuleRights::Holds(const char* module) {
  const global_singleton& session = global_singleton::get_const_instance();
  if (session.m_nAllRights.Get() == 1 || session.m_nAllModules == 1) return true;
  return module != nullptr && session.m_mapModules.count(module) != 0;
}
