/*
 * Keeps the hero's battle values and shows changes to them as sounds, floating captions and
 * animations over the layout's nodes. create binds the nodes, takes HP and attack from the game
 * and swaps in the pictures of the chosen model. Later changes of HP end in update, which
 * recomputes the maximum, caps hp, rewrites the label and rebuilds the weapon picture. update does
 * not touch atk: it is set at creation, lowered by a debuff and put back by the clear methods. The
 * lunge callbacks hold a bare this, so uninit must cancel them before the actor goes.
 */
#include "battle/obj_selfrole.h"

#include <algorithm>
#include <cmath>

#include "toolkit/tui_node.h"
#include "platform/core/random.h"

namespace qm {

namespace {

// The order matters: entry i goes with images/self_<i+1>.png, so "lizard" at index 2 uses
// self_3.png. The loop in create counts on seven entries, and a name not listed keeps the layout's
// own pictures.
const char* kSkins[] = {"skeleton", "slime", "lizard", "potato", "wolf", "ninja", "worm"};

double layoutWidth(const DisplayObject& o) {
  auto* n = dynamic_cast<const TuiNode*>(&o);
  return n ? n->tui_content_width : displayWidthOf(o);
}
double layoutHeight(const DisplayObject& o) {
  auto* n = dynamic_cast<const TuiNode*>(&o);
  return n ? n->tui_content_height : displayHeightOf(o);
}

}  // namespace

std::shared_ptr<HeroActor> HeroActor::create(GroupPtr node, std::shared_ptr<ActorGame> game) {
  if (!node || !game) return nullptr;
  std::shared_ptr<HeroActor> hero(new HeroActor());
  hero->node_ = node;
  hero->game_ = std::move(game);
  hero->role_ = std::dynamic_pointer_cast<Group>(node->findById("sprRole"));
  if (!hero->role_) hero->role_ = node;
  hero->front_ = node->findById("sprRoleFront");
  hero->shadow_ = node->findById("sprRoleShadow");
  hero->weaponLayer_ = std::dynamic_pointer_cast<Group>(node->findById("layerWeapon"));
  hero->lblHP_ = node->findById("lblHP");
  auto* tn = dynamic_cast<TuiNode*>(node.get());
  hero->orgX_ = tn ? tn->orgX : node->x;
  hero->maxhp = hero->fullHP();
  hero->atk = hero->baseAtk();
  hero->hp = hero->maxhp;

  const std::string skin = hero->game_->roleModel();
  for (int i = 0; i < 7; ++i) {
    if (skin != kSkins[i]) continue;
    const std::string name = "images/self_" + std::to_string(i + 1) + ".png";
    // Takes the pointer by reference, so front_ and shadow_ refer to the new pictures afterwards;
    // the buff and debuff icons and the captions are positioned from them.
    auto place = [&](DisplayPtr& old) {
      auto img = hero->game_->image(name);
      if (old) {
        img->x = old->x;
        img->y = old->y;
        old->removeSelf();
      }
      hero->role_->insert(img);
      old = img;
    };
    place(hero->front_);
    place(hero->shadow_);
    // The shadow is the same picture as the front, coloured black and nearly transparent.
    hero->shadow_->setFillColor({0, 0, 0, 1});
    hero->shadow_->alpha = 0.24;
  }
  hero->update();
  return hero;
}

double HeroActor::fullHP() const {
  const double hp = game_->fixedHP();
  return game_->spellEquipped(16) ? std::floor(hp * 1.2) : hp;
}

double HeroActor::baseAtk() const {
  const double a = game_->fixedAtk();
  return game_->spellEquipped(17) ? std::floor(a * 1.2) : a;
}

void HeroActor::uninit() {
  buffTrans_.cancel();
  debuffTrans_.cancel();
  lunge_.cancel();
  fade_.cancel();
  labels_.stopAll();
}

void HeroActor::attack(std::function<void(double)> onHit, std::function<void()> onDone) {
  // The targets below are counted from orgX_, so a lunge cut short here does not shift the place
  // the hero returns to.
  lunge_.cancel();
  auto node = node_;
  lunge_ = playKeyframes(node_, {{.ms = 200, .x = orgX_ + 200}}, [this, onHit, onDone] {
    // atk is read on contact, not at the start, so a debuff that lands during the first 200 ms
    // already counts.
    if (onHit) onHit(atk);
    lunge_ = playKeyframes(node_, {{.ms = 200, .x = orgX_}}, [this, onDone] {
      update();
      if (onDone) onDone();
    });
  });
}

// Records and shows the buff without changing atk. Only id 1 has a picture; another id still
// replaces the old buff and removes its icon.
void HeroActor::addBuff(int id) {
  buff = id;
  buffTrans_.cancel();
  if (buffImg_) buffImg_->removeSelf(), buffImg_ = nullptr;
  if (id != 1) return;
  buffImg_ = game_->itemImage("bolt_s");
  buffImg_->x = (front_ ? front_->x : 0) + 80;
  buffImg_->y = front_ ? front_->y : 0;
  role_->insert(buffImg_);
  buffTrans_ = playKeyframes(buffImg_, {{.ms = 200, .alpha = 0.5}, {.ms = 200, .alpha = 1}}, {}, true);
}

void HeroActor::clearBuff() {
  // atk returns to the base value as it stands now, spell 17 included, so no earlier amount has to
  // be remembered.
  if (buff == 1) atk = baseAtk();
  buffTrans_.cancel();
  if (buffImg_) buffImg_->removeSelf(), buffImg_ = nullptr;
  buff.reset();
}

void HeroActor::addDebuff(int id, double amount) {
  debuff = id;
  debuffTrans_.cancel();
  if (debuffImg_) debuffImg_->removeSelf(), debuffImg_ = nullptr;
  if (id != 1) return;
  // Attack does not fall below 1: 12 reduced by 20 gives 1.
  atk = std::max(1.0, atk - amount);
  debuffImg_ = game_->image("images/debuff_" + std::to_string(id) + ".png");
  // Puts the icon's bottom edge on the front picture's top edge: with the front at y 0 and 100
  // high, an icon 40 high goes to y -70.
  const double frontTop = front_ ? front_->y - displayHeightOf(*front_) / 2 : 0;
  debuffImg_->x = front_ ? front_->x : 0;
  debuffImg_->y = frontTop - displayHeightOf(*debuffImg_) / 2;
  role_->insert(debuffImg_);
  std::vector<Keyframe> bounce;
  for (int i = 0; i < 3; ++i) {
    bounce.push_back({.ms = 100, .scale = 1.5});
    bounce.push_back({.ms = 50, .scale = 1});
  }
  // Three bounces of 150 ms that do not repeat; the icon then stays at scale 1 until the debuff is
  // cleared or replaced.
  debuffTrans_ = playKeyframes(debuffImg_, std::move(bounce));
}

void HeroActor::clearDebuff() {
  if (debuff == 1) atk = baseAtk();
  debuffTrans_.cancel();
  if (debuffImg_) debuffImg_->removeSelf(), debuffImg_ = nullptr;
  debuff.reset();
}

void HeroActor::hurt(double damage) {
  game_->sound("hit");
  // Done before the caption and the total, so a hit in god mode reads "-0" and adds nothing to
  // "summary.hurt".
  if (game_->godMode()) damage = 0;
  std::string caption;
  if (damage > 0) {
    caption = "-" + numberText(damage);
    game_->addTotal("summary.hurt", damage);
  } else if (damage == 0) {
    caption = "-0";
  } else {
    caption = "+" + numberText(-damage);
  }
  if (Group* layer = node_->parent()) {
    const double w = layoutWidth(*node_), h = layoutHeight(*node_);
    const double x0 = node_->x + w / 2, y0 = node_->y - h / 2 - 50;
    const double dx = Random::global().next(80, 100);
    labels_.launch(*layer, caption, {{.ms = 100}, {.ms = 150, .scale = 2}, {.ms = 900, .scale = 1}},
                   {x0, y0, x0 - dx, y0 + 50, 50, 900});
  }
  // A negative damage heals, never above the maximum.
  hp = std::min(maxhp, hp - damage);
  update();
  // hp must still be above 0, so a fatal hit opens no talk, and talkOpen_ stops a second one while
  // the first is up.
  if (hp > 0 && hp <= 10 && !talkOpen_ && !game_->tourDone(16)) {
    talkOpen_ = true;
    // The gift follows the talk even when the battle was left while it was open.
    game_->showTour(16, [this, game = game_, alive = std::weak_ptr<bool>(alive_)] {
      if (!alive.expired()) talkOpen_ = false;
      // The tour may have been finished while the talk was open; this second look keeps the gift
      // from being given twice.
      if (game->tourDone(16)) return;
      game->finishTour(16);
      game->giveItem("item15", 1);
    });
  }
}

void HeroActor::die() {
  fade_.cancel();
  fade_ = playKeyframes(node_, {{.ms = 800, .alpha = 0}});
}

void HeroActor::floatUp(const std::string& caption) {
  const double sx = shadow_ ? shadow_->x : 0, sy = shadow_ ? shadow_->y : 0;
  labels_.launch(*role_, caption,
                 {{.ms = 0, .xScale = 0.8, .yScale = 1}, {.ms = 500, .scale = 1.2}, {.ms = 500, .xScale = 0.2, .yScale = 0.6}},
                 {sx, sy, sx, sy - 50, 50, 1000}, {}, false);
}

bool HeroActor::addExp(double experience, std::function<void()> onLevelUpDone) {
  game_->sound("exp");
  double n = std::floor(experience);
  // From level 60 on the gain is 0, but the sound, the call to the game and the caption "EXP +0"
  // still follow.
  if (game_->level() >= 60) n = 0;
  const bool gained = game_->addExp(n, std::move(onLevelUpDone));
  std::string caption = "EXP +" + numberText(n);
  // The factor is only added to the caption; the game receives n without it.
  if (game_->expFactor() > 1 && n != 0) caption += "x" + std::to_string(game_->expFactor());
  floatUp(caption);
  update();
  return gained;
}

void HeroActor::heal(double amount) {
  floatUp(amount > 0 ? "HP +" + numberText(amount) : amount == 0 ? "HP +0" : numberText(amount));
  game_->sound("heal");
  // The caption above names the full amount even if less fits: 20 healed at 95 of 100 shows "HP
  // +20" and ends at 100.
  hp = std::min(maxhp, hp + amount);
  update();
}

void HeroActor::update() {
  // The maximum is renewed before hp is capped by it. A higher maximum leaves hp alone, a lower
  // one pulls it down.
  maxhp = fullHP();
  hp = std::min(hp, maxhp);
  // hurt caps hp only at the top, so 5 HP hit for 8 leaves -3, which the label shows as 0.
  if (lblHP_) showLabelParams(lblHP_, {std::clamp(hp, 0.0, maxhp), maxhp});
  // Removed before the early return, so that with no weapon image the old picture does not linger.
  if (weapon_) weapon_->removeSelf(), weapon_ = nullptr;
  const std::string image = game_->weaponImage();
  if (image.empty() || !weaponLayer_) return;
  weapon_ = game_->itemImage(image);
  weapon_->setScale(0.8);
  weapon_->rotation = -40;
  const double w = displayWidthOf(*weapon_), h = displayHeightOf(*weapon_);
  weapon_->x = (w / 2 - 34) * 0.8;
  weapon_->y = (-h / 2 + 22) * 0.8;
  weaponLayer_->insert(weapon_);
}

}  // namespace qm
