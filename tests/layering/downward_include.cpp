// Compiled with the screen toolkit's include tree: the core and the platform sit below it.
#include "core/log.h"
#include "platform/display/group.h"
#include "toolkit/mgr_tui.h"
