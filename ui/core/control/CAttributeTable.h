#pragma once
// A control class's skin attributes as one table of names and handlers. A class lists
// only the names it adds or reads differently; a name its table lacks is left for its
// base class, which has a table of its own, down to the base control's. A handler sees
// the control and the value text, and reads the value as the attribute wants it.
#include <cstddef>
#include <cwchar>

#include "platform/win32.h"

namespace SkinUI {

template <class Control>
class CAttributeTable {
 public:
  CAttributeTable() = delete;

  using Handler = void (*)(Control& control, LPCTSTR pstrValue);

  struct Entry {
    LPCTSTR name;
    Handler apply;
  };

  // The tree controls' skins were written with names in any case.
  enum class NameCase { Exact, Ignored };

  // False when the table has no entry for the name, for the caller to hand the name
  // to its base class; a missing name or value reaches no handler.
  template <std::size_t N>
  static bool Apply(const Entry (&entries)[N], Control& control, LPCTSTR pstrName, LPCTSTR pstrValue,
                    NameCase nameCase = NameCase::Exact) {
    if (pstrName == nullptr || pstrValue == nullptr) return false;
    for (const Entry& entry : entries) {
      if (!SameName(entry.name, pstrName, nameCase)) continue;
      entry.apply(control, pstrValue);
      return true;
    }
    return false;
  }

 private:
  static bool SameName(LPCTSTR pstrEntry, LPCTSTR pstrName, NameCase nameCase) {
    if (nameCase == NameCase::Ignored) return ::_wcsicmp(pstrEntry, pstrName) == 0;
    return ::wcscmp(pstrEntry, pstrName) == 0;
  }
};

}  // namespace SkinUI
