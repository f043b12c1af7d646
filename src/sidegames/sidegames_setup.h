#pragma once

#include "platform/core/engine.h"

// Registers the side area's scenes ("scn_ti", "scn_ti_game_pop") and dialogs.
void registerSideGames(qm::Engine& engine);
