#pragma once
// The one checked way from a control to its concrete class. A control answers
// GetInterface with its class's own name, and with the names of the classes it
// derives from, so a control of a derived class is also what its bases are.
#include <type_traits>

#include "platform/win32.h"
#include "ui/core/control/CControlUI.h"

namespace SkinUI {

// The control as a T, or null when it is null or no T. T must answer its own
// name: a class that only inherits GetInterface would be handed its base's
// pointer under its own type.
template <class T>
T* ControlAs(CControlUI* pControl) {
  static_assert(std::is_same<decltype(&T::GetInterface), LPVOID (T::*)(LPCTSTR)>::value,
                "T must override GetInterface to answer T::kInterfaceName");
  if (pControl == nullptr) return nullptr;
  return static_cast<T*>(pControl->GetInterface(T::kInterfaceName));
}

}  // namespace SkinUI
