#pragma once

// Everything a screen needs to build and use its layout.
#include "common/mgr_tui.h"
#include "common/tui_button.h"
#include "common/tui_kinds.h"
#include "common/tui_node.h"
#include "common/tui_widgets.h"
