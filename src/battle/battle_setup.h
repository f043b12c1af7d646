#pragma once

#include "core/app.h"
#include "platform/core/engine.h"

// The battle scene and its victory dialog.
void registerBattleLayer(qm::Engine& engine, App::Options& options);
