/*
 * Answers from the session singleton: a flag equal to exactly 1 opens every type, otherwise the
 * user's type map decides.
 */
#include "data/access/TypeFilter.h"

#include "CommonTools/session/global_singleton.h"

namespace dal {

bool TypeVisible(int iType) {
  const global_singleton& session = global_singleton::get_const_instance();
  if (session.m_nAllRights.Get() == 1 || session.m_nAllTypes.Get() == 1) return true;
  return session.m_mapTypes.Contains(iType);
}

}  // namespace dal
