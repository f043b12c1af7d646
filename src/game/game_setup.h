#pragma once

#include "core/app.h"

// Puts the game model into its start-up slot (it loads the data tables and writes the
// first-run defaults in the initialisation step) and registers the bag dialog.
void addGameManagers(App::Options& options);
