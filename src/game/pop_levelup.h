#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/transitionSP.h"
#include "toolkit/tui_node.h"
#include "platform/display/group.h"

// The level-up overlay: announces the level just reached and lets the player choose its gain,
// "atk" or "hp", once. A level that unlocks spells presents them.
class LevelUpOverlay final : public qm::Group {
 public:
  std::function<void(const std::string& choice)> onFinished;
  TuiNodePtr tui;
  [[nodiscard]] bool chosen() const { return chosen_; }

 private:
  friend std::shared_ptr<LevelUpOverlay> openLevelUp(std::function<void(const std::string&)>);
  bool onEvent(const TuiEvent& e);
  void close();
  bool chosen_ = false;
  bool spellClosing_ = false;
  TransitionHandlePtr ray_;
};

std::shared_ptr<LevelUpOverlay> openLevelUp(std::function<void(const std::string&)> choose);
namespace pop_levelup {
inline std::shared_ptr<LevelUpOverlay> show(std::function<void(const std::string&)> choose) {
  return openLevelUp(std::move(choose));
}
}  // namespace pop_levelup

// The spells that become available at `level`, in id order.
[[nodiscard]] std::vector<int> spellsUnlockedAt(int level);
