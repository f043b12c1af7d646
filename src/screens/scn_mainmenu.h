#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"

// The main menu: play (through the start choice), language, leaderboard and the links.
class scn_mainmenu final : public LayoutScene {
 public:
  scn_mainmenu() : LayoutScene("scn_mainmenu.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  bool onEvent(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

 private:
  std::vector<TransitionHandlePtr> loops_;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

// The start choice: guest or game network; its result is the LoginChoice.
class pop_login final : public LayoutDialog {
 public:
  pop_login() : LayoutDialog("pop_login.tui") {}
  void onButton(const std::string& id, const TuiEvent& e) override;
};

// The rest of the road once the player chose how to play: the opening story the first time,
// else the hub.
void continueIntoGame();

// The game-network start: the cloud copy is fetched and adopted when newer, or the local copy
// uploaded when the service has none. `onDone` runs when the game may go on (not when the
// game network is missing: the player then stays on the menu).
void startWithGameNetwork(std::function<void()> onDone);
