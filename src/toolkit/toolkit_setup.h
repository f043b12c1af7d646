#pragma once

#include "core/app.h"

// Puts the screen toolkit's managers (mgr_tui, mgr_popup, mgr_msgbox) into their start-up slots
// and routes its sounds to the audio manager.
void addToolkitManagers(App::Options& options);
