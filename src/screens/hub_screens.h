#pragma once

namespace qm {
class Engine;
}

// Registers the screens the dungeon hub opens: their scenes with the engine and their dialogs
// with the popup manager.
void addHubScreens(qm::Engine& engine);
