/*
 * Shows the hero, the items worn in the slots and a line of statistics, and maps slot names to the
 * game's getters and setters. The constructor places the hero in the root node; update rereads the
 * game and settings and rebuilds the item views. equipIn changes only the game, so update has to
 * follow it for the change to be seen. With a null root, update does nothing.
 */
#include "screens/equipment_view.h"

#include "battle/actor_game.h"
#include "battle/obj_selfrole.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"

namespace {
// Read with the same index as kSlots, so both lists must keep the same order and length.
const char* const kSlotNodes[] = {"layerEquipArmor", "layerEquipWeapon", "layerEquipShield",
                                  "layerEquipJewel", "layerEquipShoes"};

// 35.0 gives "35" and 12.5 gives "12.5". Whole numbers return early because stripping the zeros of
// "35.000000" would leave "35.".
std::string whole(double v) {
  const long long n = static_cast<long long>(v);
  if (static_cast<double>(n) == v) return std::to_string(n);
  std::string s = std::to_string(v);
  while (!s.empty() && s.back() == '0') s.pop_back();
  return s;
}

// "120(+35)"
std::string withBonus(double base, double bonus) { return whole(base) + "(+" + whole(bonus) + ")"; }
}  // namespace

// An unknown slot name gives an empty id, the same as an empty slot.
std::string equippedIn(const std::string& slot) {
  auto& game = mgr_game::instance();
  if (slot == "weapon") return game.getWeapon();
  if (slot == "shield") return game.getShield();
  if (slot == "armor") return game.getArmor();
  if (slot == "jewel") return game.getJewel();
  if (slot == "shoes") return game.getShoes();
  return {};
}

void equipIn(const std::string& slot, const std::string& itemId) {
  auto& game = mgr_game::instance();
  if (slot == "weapon") game.setWeapon(itemId);
  else if (slot == "shield") game.setShield(itemId);
  else if (slot == "armor") game.setArmor(itemId);
  else if (slot == "jewel") game.setJewel(itemId);
  else if (slot == "shoes") game.setShoes(itemId);
}

EquipmentView::EquipmentView(TuiNodePtr root) : root_(std::move(root)) {
  if (!root_) return;
  if (auto role = root_->node("layerSelfRole"))
    hero = qm::HeroActor::create(role, std::make_shared<qm::ModelActorGame>());
}

EquipmentView::~EquipmentView() {
  if (hero) hero->uninit();
}

void EquipmentView::update() {
  if (!root_) return;
  auto& game = mgr_game::instance();
  if (hero) {
    // Out of battle the hero is always whole.
    hero->maxhp = hero->fullHP();
    hero->hp = hero->maxhp;
    hero->atk = hero->baseAtk();
    hero->update();
  }
  for (size_t i = 0; i < kSlots.size(); ++i) {
    // Done before the checks below, so a slot that has been emptied loses its old view and
    // repeated updates don't stack views.
    if (views[i]) views[i]->removeSelf();
    views[i].reset();
    auto slot = root_->node(kSlotNodes[i]);
    if (!slot) continue;
    const std::string id = equippedIn(kSlots[i]);
    auto mark = slot->tui_all("sprMark");
    if (mark) mark->isVisible = id.empty();
    if (id.empty()) continue;
    views[i] = newItemView(id, 1);
    views[i]->x = 0;
    views[i]->y = 0;
    slot->insert(views[i]);
  }
  if (auto stats = root_->label("lblStats")) {
    auto& s = mgr_settings::instance();
    auto total = [&](const char* key) { return static_cast<long long>(s.getInt(key)); };
    stats->setTextParams({game.getLevel(), withBonus(game.getHP(), game.getEquipmentHP()),
                          withBonus(game.getAtk(), game.getEquipmentAtk()),
                          whole(game.getExp()) + "/" + whole(game.getLevelUpExp()),
                          total("summary.battle"), total("summary.victory"), total("summary.damage"),
                          total("summary.hurt"), total("summary.meat")});
  }
}
