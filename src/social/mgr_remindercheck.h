#pragma once

#include <functional>

#include "core/managed.h"

// Asks the player to rate the game, while the remote switch "rate_alert" is on and until the
// player has rated ("rate") or declined for good ("isNotRate"). Nothing in the game asks.
class mgr_remindercheck final : public Managed<mgr_remindercheck> {
 public:
  // Shows the reminder when due; `onRated` runs after the store page was opened.
  void checkReminder(std::function<void()> onRated = {});

  bool busy = false;  // while the alert is open
};
