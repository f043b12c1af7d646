#pragma once

#include <memory>
#include <vector>

#include "battle/gameengine.h"
#include "battle/obj_selfrole.h"
#include "battle/obj_spellbar.h"
#include "toolkit/layout_dialog.h"
#include "sidegames/hole_rules.h"

// The Hole: the well board with four fixed spells; chests come up in the pushed rows and
// the game over hands the chests won to the chest dialog.
class scn_ti_game_pop final : public LayoutScene {
 public:
  scn_ti_game_pop() : LayoutScene("scn_ti_game_pop.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  [[nodiscard]] const HoleRules& rules() const { return rules_; }
  [[nodiscard]] const qm::BoardPtr& board() const { return board_; }
  [[nodiscard]] const std::shared_ptr<qm::SpellBar>& spellBar() const { return bar_; }
  // Replaces the 1..1000 draw of chest placement (tests).
  std::function<int()> chestDraw;

  // Casts the spell of slot 1..4.
  void spell(int slot);

 private:
  void showHelp();
  void refreshLabels();
  void onItemClear(const std::string& kind, int count);
  void onGameOver();
  void afterReady(int slot, int spellId);

  HoleRules rules_;
  qm::BoardPtr board_;
  std::shared_ptr<qm::ActorGame> actorGame_;
  std::shared_ptr<qm::HeroActor> hero_;
  std::shared_ptr<qm::SpellBar> bar_;
  std::vector<qm::DisplayPtr> effects_;
  bool over_ = false;
};
