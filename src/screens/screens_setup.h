#pragma once

#include "core/app.h"

namespace qm {
class Engine;
}

// The main road's scenes and dialogs (splash, menu, start choice, language, opening story,
// hub, floor chooser, survival entry) and the ad-configuration manager's start-up slot.
void addMainRoad(qm::Engine& engine, App::Options& options);
