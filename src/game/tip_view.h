#pragma once

#include <string>

// The tip: the layout "obj_tip.tui" slides in at the top of the screen, stays and leaves again
// (1900 ms in all), on top of everything shown when it is made. Tips do not queue.
void showTipLayout(const std::string& text);
