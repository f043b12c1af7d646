/*
 * Runs the monster's side of a battle on top of existing layout nodes, turning battle events into
 * new values, sounds, labels and keyframe animations. create binds the nodes, then born loads the
 * values and showImage puts up the picture; reborn runs the same pair for the next monster in the
 * same node. Changes of HP or rounds go through update, which rewrites both labels. Several
 * animation callbacks hold a bare this, so uninit, which the destructor also calls, cancels the
 * stored handles.
 */
#include "battle/obj_monsterrole.h"

#include <algorithm>
#include <sstream>

#include "toolkit/tui_node.h"
#include "platform/core/random.h"

namespace qm {

namespace {

std::vector<std::string> split(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  // Empty parts are dropped: "a,,b" gives two entries. Spaces around a comma are kept.
  for (std::string part; std::getline(in, part, ',');)
    if (!part.empty()) out.push_back(part);
  return out;
}

// The rest position: a TuiNode gives its stored orgX, other objects their current x, so those must
// be standing still when the actor is created.
double layoutX(const DisplayObject& o) {
  auto* n = dynamic_cast<const TuiNode*>(&o);
  return n ? n->orgX : o.x;
}
double layoutY(const DisplayObject& o) {
  auto* n = dynamic_cast<const TuiNode*>(&o);
  return n ? n->orgY : o.y;
}

}  // namespace

std::shared_ptr<MonsterActor> MonsterActor::create(GroupPtr node, int monsterId, std::shared_ptr<ActorGame> game) {
  if (!node || !game) return nullptr;
  std::shared_ptr<MonsterActor> m(new MonsterActor());
  m->node_ = node;
  m->game_ = std::move(game);
  m->layerRole_ = std::dynamic_pointer_cast<Group>(node->findById("layerRole"));
  // Without "layerRole" the whole node takes its place, and a hovering monster then moves its
  // labels too.
  if (!m->layerRole_) m->layerRole_ = node;
  m->layerEffect_ = std::dynamic_pointer_cast<Group>(node->findById("layerEffect"));
  m->lblHP_ = node->findById("lblHP");
  m->lblRound_ = node->findById("lblRound");
  m->lblName_ = node->findById("lblName");
  m->layerMSkill_ = node->findById("layerMSkill");
  m->lblMSkill_ = node->findById("lblMSkill");
  m->eff_smoke_ = EffectBurst::create(BurstKind::Smoke);
  m->orgX_ = layoutX(*node);
  m->roleOrgY_ = layoutY(*m->layerRole_);
  // born has to run before showImage, which reads monsterData and name.
  if (!m->born(monsterId)) return nullptr;
  m->hideSkill();
  m->showImage(false, {});
  m->update();
  return m;
}

bool MonsterActor::born(int monsterId) {
  const MonsterRecord* rec = game_->monster(monsterId);
  // The lookup comes before the sound and the first assignment, so an unknown id leaves the
  // present monster as it was.
  if (!rec) return false;
  game_->sound("newenemy");
  id = monsterId;
  monsterData = *rec;
  maxhp = hp = rec->hp;
  maxround = round = static_cast<int>(rec->atk_round);
  atk = rec->atk;
  icons = split(rec->icons);
  extraIcons = split(rec->extra_icons);
  name = game_->text("monster." + std::to_string(rec->id) + ".name");
  isBoss = rec->is_boss;
  game_->tip(isBoss ? "tip.bossappear" : "tip.newmonsterappear", name);
  return true;
}

// The monster's image, name and skill caption; the image is kept so that death fades it.
void MonsterActor::showImage(bool fadeIn, std::function<void()> onShown) {
  auto img = game_->monsterImage(monsterData);
  // A scale of 0 in the record stands for "not given"; used as it is, it would make the image
  // vanish.
  img->xScale = monsterData.xScale == 0 ? 1 : monsterData.xScale;
  img->yScale = monsterData.yScale == 0 ? 1 : monsterData.yScale;
  img->x = monsterData.x;
  img->y = monsterData.y;
  layerRole_->insert(img);
  // A hover stopped halfway can leave the layer up to 6 above its rest height, so it is put back
  // before a new one may start.
  floatTrans_.cancel();
  layerRole_->y = roleOrgY_;
  if (monsterData.ani_type == "AT_FLOAT") startHover();
  if (lblName_) {
    showLabelText(lblName_, name);
    lblName_->x = monsterData.nameX;
    lblName_->y = monsterData.nameY;
    lblName_->toFront();
  }
  if (lblMSkill_) showLabelText(lblMSkill_, game_->text("mskill" + std::to_string(monsterData.skill) + ".name"));
  monsterImg_ = img;
  if (layerEffect_)
    if (auto puff = eff_smoke_->newEmitter(0, 0)) layerEffect_->insert(puff);
  // Without a fade onShown is dropped uncalled; create, which asks for none, passes an empty one.
  if (!fadeIn) return;
  img->alpha = 0;
  bornFade_ = playKeyframes(img, {{.ms = 400, .alpha = 1}}, std::move(onShown));
}

void MonsterActor::startHover() {
  floatTrans_ = playKeyframes(layerRole_, {{.ms = 400, .y = roleOrgY_ - 6}, {.ms = 500, .y = roleOrgY_}}, {}, true);
}

void MonsterActor::reborn(int monsterId, std::function<void()> onShown) {
  // Checked here because the result of born is not looked at below. For an unknown id nothing
  // changes and onShown is not called.
  if (!game_->monster(monsterId)) return;
  node_->isVisible = true;
  node_->alpha = 1;
  born(monsterId);
  if (monsterImg_) monsterImg_->removeSelf();
  showImage(true, std::move(onShown));
  update();
}

void MonsterActor::die(bool itemDropped, std::function<void()> onGone) {
  game_->tip(itemDropped ? "tip.monsterdie2" : "tip.monsterdie", name);
  game_->sound("monsterdie");
  // onGone comes last, so that a reborn started from it can show the node again; hiding the node
  // afterwards would undo that.
  auto gone = [this, onGone] {
    if (monsterImg_) monsterImg_->removeSelf();
    monsterImg_ = nullptr;
    node_->isVisible = false;
    if (onGone) onGone();
  };
  if (!monsterImg_) return gone();
  deathFade_ = playKeyframes(monsterImg_, {{.ms = 1000, .alpha = 0}}, gone);
}

// Positive damage wounds, negative heals, and zero only shows a caption. The caption gives the
// full amount even when hp is clamped: -40 at 50 of 80 HP reads "+40" and ends at 80.
void MonsterActor::hurt(double damage) {
  if (damage > 0) {
    game_->sound("hit");
    if (game_->godMode()) damage = 10000;
  }
  std::string caption = damage > 0 ? "-" + numberText(damage) : damage == 0 ? "-0" : "+" + numberText(-damage);
  // The total counts the damage dealt, not the HP lost: a hit of 300 on 20 HP adds 300.
  if (damage > 0) game_->addTotal("summary.damage", damage);
  if (Group* layer = node_->parent()) {
    auto* tn = dynamic_cast<TuiNode*>(node_.get());
    const double w = tn ? tn->tui_content_width : displayWidthOf(*node_);
    const double h = tn ? tn->tui_content_height : displayHeightOf(*node_);
    const double x0 = node_->x + w / 2, y0 = node_->y - h / 2 - 50;
    const double r = Random::global().next(50, 100);
    labels_.launch(*layer, caption, {{.ms = 0, .alpha = 0}, {.ms = 100, .alpha = 1}, {.ms = 150, .scale = 2}, {.ms = 900, .scale = 1}},
                   {x0, y0, x0 + r, y0 + 50, 30, 900});
  }
  if (damage > 0) {
    game_->addAchi(25, damage);
    if (damage >= 1000) game_->setAchi(24, 1);
  }
  hp = std::clamp(hp - damage, 0.0, maxhp);
  update();
  // A killing blow does not open the talk, as hp must still be above 0. talkOpen_ keeps further
  // hits from opening it again while it is up.
  if (hp > 0 && hp <= 10 && game_->level() >= 2 && !talkOpen_ && !game_->tourDone(18)) {
    talkOpen_ = true;
    // The gift follows the talk even when the battle was left while it was open.
    game_->showTour(18, [this, game = game_, alive = std::weak_ptr<bool>(alive_)] {
      // alive_ expires with the actor, so this is touched only while it exists; game is a shared
      // copy and stays valid either way.
      if (!alive.expired()) talkOpen_ = false;
      // Asked again at the end of the talk, so a tour finished in the meantime gives no second
      // gift.
      if (game->tourDone(18)) return;
      game->finishTour(18);
      game->giveItem("item19", 1);
    });
  }
}

// Both targets are counted from orgX_, not from the present x, so a lunge that interrupts another
// still ends at home. The counter is refilled only after the return.
void MonsterActor::attack(std::function<void(double)> onHit, std::function<void(double)> onDone) {
  lunge_.cancel();
  lunge_ = playKeyframes(node_, {{.ms = 200, .x = orgX_ - 200}}, [this, onHit, onDone] {
    if (onHit) onHit(atk);
    lunge_ = playKeyframes(node_, {{.ms = 200, .x = orgX_}}, [this, onDone] {
      round = maxround;
      update();
      if (onDone) onDone(atk);
    });
  });
}

void MonsterActor::addRound(int n) {
  round += n;
  update();
}

void MonsterActor::decRound(std::function<void()> onAttackBegin, std::function<void(double)> onHit,
                            std::function<void(double)> onDone) {
  // At round 1 the counter drops to 0, the attack starts, and the label shows 0 until the monster
  // is back. While rounds remain, none of the three callbacks is called, so the caller must not
  // wait for onDone.
  round -= 1;
  if (round <= 0) {
    if (onAttackBegin) onAttackBegin();
    attack(std::move(onHit), std::move(onDone));
  }
  update();
}

void MonsterActor::hideSkill() {
  if (layerMSkill_) layerMSkill_->isVisible = false;
}

void MonsterActor::showSkill(std::function<void()> onDone) {
  // Without the caption layer onDone still runs, at once, so a sequence waiting for it goes on.
  if (!layerMSkill_) {
    if (onDone) onDone();
    return;
  }
  layerMSkill_->isVisible = true;
  // The caption grows past full size, settles, holds for 1000 ms in the frame that names no
  // target, then shrinks: 1450 ms before onDone.
  skillTrans_ = playKeyframes(layerMSkill_,
                              {{.ms = 0, .scale = 0.1, .alpha = 0},
                               {.ms = 200, .scale = 1.1, .alpha = 1},
                               {.ms = 50, .scale = 1},
                               {.ms = 1000},
                               {.ms = 200, .scale = 0.1, .alpha = 0}},
                              [this, onDone] {
                                hideSkill();
                                if (onDone) onDone();
                              });
}

void MonsterActor::uninit() {
  floatTrans_.cancel();
  lunge_.cancel();
  deathFade_.cancel();
  bornFade_.cancel();
  skillTrans_.cancel();
  labels_.stopAll();
  if (eff_smoke_) eff_smoke_->uninit();
}

void MonsterActor::update() {
  if (lblHP_) showLabelParams(lblHP_, {std::clamp(hp, 0.0, maxhp), maxhp});
  if (lblRound_) showLabelText(lblRound_, std::to_string(round));
}

}  // namespace qm
