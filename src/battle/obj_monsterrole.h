#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/actor_game.h"
#include "battle/effect_burst.h"
#include "battle/floating_labels.h"
#include "battle/keyframes.h"
#include "platform/display/group.h"

namespace qm {


// The monster on screen over its layout node ("layerRole", "layerEffect", "lblHP", "lblRound",
// "lblName", "layerMSkill" with "lblMSkill"), with the values of the monster now fighting and
// the operations the battle drives: hurt, lunge, rounds, death and the next monster.
class MonsterActor final {
 public:
  // nullptr without a node or for an id the monster table lacks.
  static std::shared_ptr<MonsterActor> create(GroupPtr node, int monsterId, std::shared_ptr<ActorGame> game);
  ~MonsterActor() { uninit(); }

  int id = 0;
  MonsterRecord monsterData;
  double maxhp = 0, hp = 0, atk = 0;
  int maxround = 0, round = 0;
  std::vector<std::string> icons, extraIcons;
  std::string name;
  bool isBoss = false;

  [[nodiscard]] const GroupPtr& node() const { return node_; }
  [[nodiscard]] const DisplayPtr& monsterImg() const { return monsterImg_; }
  [[nodiscard]] const FloatingLabels& labels() const { return labels_; }
  [[nodiscard]] EffectBurst& smoke() const { return *eff_smoke_; }

  void hideSkill();
  void showSkill(std::function<void()> onDone);
  // Sound, values and tip of a monster; makes no image. False for an unknown id.
  bool born(int monsterId);
  // The next monster in the same node; onShown when its image has faded in.
  void reborn(int monsterId, std::function<void()> onShown);
  void die(bool itemDropped, std::function<void()> onGone);
  void hurt(double damage);
  void attack(std::function<void(double atk)> onHit, std::function<void(double atk)> onDone);
  void addRound(int n);
  void decRound(std::function<void()> onAttackBegin, std::function<void(double)> onHit,
                std::function<void(double)> onDone);
  void uninit();
  void update();


 private:
  MonsterActor() = default;
  void showImage(bool fadeIn, std::function<void()> onShown);
  void startHover();

  GroupPtr node_;
  std::shared_ptr<ActorGame> game_;
  GroupPtr layerRole_, layerEffect_;
  DisplayPtr lblHP_, lblRound_, lblName_, layerMSkill_, lblMSkill_;
  DisplayPtr monsterImg_;
  std::shared_ptr<EffectBurst> eff_smoke_;
  KeyframeHandle floatTrans_, lunge_, deathFade_, bornFade_, skillTrans_;
  FloatingLabels labels_;
  double orgX_ = 0, roleOrgY_ = 0;
  bool talkOpen_ = false;
  // A talk may be read after the actor is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace qm
