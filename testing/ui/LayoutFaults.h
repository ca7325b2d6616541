#pragma once
// What a person sees wrong in a built window whatever its skin: two controls drawn over
// each other, a control reaching past the box that holds it, a scroll bar with nothing
// to scroll, a child painted over its box's focus mark, a text its control cuts
// (measured with the text drawing itself) and a text that is a placeholder. Each fault
// is one line naming the control.
#include <map>
#include <string>
#include <vector>

#include "ui/core/control/CControlUI.h"
#include "ui/core/manager/CWindowManagerUI.h"

namespace controltest {

// Controls a skin floats over others on purpose, by name, each with why.
using MeantOverlaps = std::map<std::wstring, const char*>;

// On the window's thread: every fault of the visible controls under `root`.
std::vector<std::string> LayoutFaults(SkinUI::CWindowManagerUI& manager, SkinUI::CControlUI& root,
                                      const MeantOverlaps& meant = {});

// The text's size in that font as the framework draws it: one line, or wrapped in `width`.
SIZE DrawnTextSize(SkinUI::CWindowManagerUI& manager, const std::wstring& text, int font, bool html, int width = 0);

}  // namespace controltest
