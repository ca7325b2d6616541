#pragma once
// GTK's chooser is light; the program's windows, and the shade over them, are dark: how
// much of a stretch of the screen is near white tells whether the chooser shows there.
#include "platform/win32.h"

namespace journeys {

// The share (0 to 1) of near-white points in that area of the screen, sampled on a grid;
// 0 for an empty area or one that could not be read.
double LightShare(const RECT& area);

}  // namespace journeys
