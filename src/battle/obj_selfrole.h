#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "battle/actor_game.h"
#include "battle/floating_labels.h"
#include "battle/keyframes.h"
#include "platform/display/group.h"

namespace qm {

// The hero on screen over its layout node, which holds "sprRole" (with "sprRoleShadow" and
// "sprRoleFront"), "layerWeapon" and "lblHP". Holds the hero's battle values; the battle
// decides damage, healing and experience.
class HeroActor final {
 public:
  // nullptr without a node.
  static std::shared_ptr<HeroActor> create(GroupPtr node, std::shared_ptr<ActorGame> game);
  ~HeroActor() { uninit(); }

  double maxhp = 0;
  double hp = 0;
  double atk = 0;
  std::optional<int> buff, debuff;

  [[nodiscard]] const GroupPtr& node() const { return node_; }
  // Full HP and base attack: the model's, times 1.2 rounded down with spell 16 / 17 equipped.
  [[nodiscard]] double fullHP() const;
  [[nodiscard]] double baseAtk() const;

  // Stops the buff pulse, every chain and floating label of the actor.
  void uninit();
  // The lunge: out 200 in 200 ms, onHit(atk) there, back in 200 ms, update, onDone.
  void attack(std::function<void(double atk)> onHit, std::function<void()> onDone);
  void addBuff(int id);
  void clearBuff();
  void addDebuff(int id, double amount);
  void clearDebuff();
  void hurt(double damage);
  void die();
  // True when a level was gained.
  bool addExp(double experience, std::function<void()> onLevelUpDone);
  void heal(double amount);
  void update();

  [[nodiscard]] DisplayPtr buffImg() const { return buffImg_; }
  [[nodiscard]] DisplayPtr debuffImg() const { return debuffImg_; }
  [[nodiscard]] DisplayPtr weapon() const { return weapon_; }
  [[nodiscard]] const FloatingLabels& labels() const { return labels_; }

 private:
  HeroActor() = default;
  void floatUp(const std::string& caption);

  GroupPtr node_;
  std::shared_ptr<ActorGame> game_;
  GroupPtr role_;
  DisplayPtr front_, shadow_, lblHP_;
  GroupPtr weaponLayer_;
  DisplayPtr buffImg_, debuffImg_, weapon_;
  KeyframeHandle buffTrans_, debuffTrans_, lunge_, fade_;
  FloatingLabels labels_;
  double orgX_ = 0;
  bool talkOpen_ = false;
  // A talk may be read after the actor is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
