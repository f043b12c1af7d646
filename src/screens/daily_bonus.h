#pragma once

#include <string>

#include "toolkit/tui_node.h"

// Free coins up to ten times a day from the hub: the rating offer once, then rewarded ads.
namespace daily_bonus {

inline constexpr int kRateCoins = 200;
inline constexpr int kAdCoins = 50;

// Offers left today (0 or more); a new local day starts again at AD_BONUS_COUNT.
int getBonusCount();
void updateBounsCount(TuiNode& hub);
// The hub's bonus button.
void press(const TuiNodePtr& hub);
// A reward of a rewarded ad arrived: pays and counts it down.
void earnReward(const TuiNodePtr& hub);

}  // namespace daily_bonus
