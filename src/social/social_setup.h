#pragma once

#include "core/app.h"

// Puts the rating reminder, the sharing units and the network wrappers into their start-up
// slots (the ad manager has its own, addAdsManager).
void addSocialManagers(App::Options& options);
