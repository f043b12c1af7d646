#pragma once

// Everything a screen needs to build and use its layout.
#include "toolkit/mgr_tui.h"
#include "toolkit/tui_button.h"
#include "toolkit/tui_kinds.h"
#include "toolkit/tui_node.h"
#include "toolkit/tui_widgets.h"
