// Compiled with the core layer's include tree only: the screen toolkit sits above the core,
// so this include must not be found.
#include "toolkit/mgr_tui.h"
