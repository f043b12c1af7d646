// What cleared tiles do, and what a kill or a won floor pays.
#include <cmath>

#include "battle/battle_rules.h"
#include "battle/floating_labels.h"
#include "battle/scn_game.h"
#include "battle/tile_images.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "toolkit/mgr_tui.h"
#include "game/mgr_game.h"
#include "game/obj_item.h"
#include "platform/anim/arc_mover.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace qm;

namespace {

// Hands the game's random numbers to battle_rules, which draws through this function instead of
// calling the game itself.
battle_rules::Draw gameDraw() {
  return [](int lo, int hi) { return mgr_game::randomInt(lo, hi); };
}

// Reads the stored number, adds n and writes it back, so summary counters grow from clear to
// clear.
void addSetting(const std::string& key, int n) {
  auto& s = mgr_settings::instance();
  s.set(key, s.getInt(key) + n);
}

// Shows the multiplier apart from the amount: 5 with factor 2 reads "5x2", and with factor 1 just
// "5".
std::string timesText(long long n) {
  const int f = mgr_game::instance().getCoinsTimes();
  return f > 1 ? std::to_string(n) + "x" + std::to_string(f) : std::to_string(n);
}

}  // namespace

// Adds exactly n. Any coin multiplier has to be applied by the caller, as the coin branch of
// onItemClear does. The balance is stored even when the HUD node is absent.
void scn_game::addCoins(long long n) {
  mgr_game& game = mgr_game::instance();
  game.set("role.coins", game.getCoins() + n);
  if (auto hud = tui->node("layerCoinsHud")) game.updateCoinsHud(*hud, true);
}

// Pays out a cleared group. Kinds that count as a hero action must end in onRoleActionFinished
// exactly when their effect is over: some call it at once, swords and bolts after their show.
// Nothing happens for a count of zero or less.
void scn_game::onItemClear(const std::string& kind, int count) {
  if (!built || count <= 0) return;
  mgr_game& game = mgr_game::instance();
  playGameSound("clear");
  // skillFires reads this to decide whether skill 10 answers a sword clear.
  lastClearedItem = kind;
  const double ratio = currentDungeonData.ratio;
  if (kind == "coin") {
    // For 3 coins at factor 2 the label shows "3x2" and the balance grows by 6.
    showCoinsAdded(count);
    addCoins(static_cast<long long>(count) * game.getCoinsTimes());
    onRoleActionFinished();
  } else if (kind == "fire_s" || kind == "water_s" || kind == "air_s" || kind == "earth_s") {
    onRoleActionFinished();
    if (spellBar) spellBar->add(kind, count);
    // Each element has its own achievement counter, placed from 27 on by its slot in the spell
    // bar.
    game.addAchi(27 + SpellBar::slotOf(kind), count);
  } else if (kind == "torch") {
    auto cells = ge->getCubesByType(std::string("fire_s,water_s,air_s,earth_s"));
    // Shuffled so that the tiles to thaw are random rather than the first ones in board order.
    for (size_t i = cells.size(); i > 1; --i)
      std::swap(cells[i - 1], cells[static_cast<size_t>(randomBetween(1, static_cast<int>(i))) - 1]);
    int thawed = 0;
    for (const auto& c : cells) {
      // Just sealed tiles are counted, so count = 3 thaws up to three seals however many free
      // tiles come first. This branch does not call onRoleActionFinished, so a torch leaves the
      // round where it is.
      if (thawed >= count) break;
      auto cube = ge->core().getCubeByPos(c.x, c.y);
      if (cube && cube->isSeal) {
        ge->core().removeSealAt(c.x, c.y);
        ++thawed;
      }
    }
  } else if (kind == "skull") {
    onRoleActionFinished();
    game.addAchi(32, count);
  } else if (kind == "bolt") {
    playGameSound("flash");
    doPause("bolt");
    const auto m = monsterPoint();
    if (auto bolt = resourceImage("images/bolt.png")) {
      layerBG().insert(bolt);
      bolt->x = m.x;
      bolt->y = m.y;
      bolt->rotation = 35;
      bolt->setScale(5);
      bolt->alpha = 0;
      playKeyframes(bolt, {{.ms = 50, .alpha = 1}, {.ms = 500, .alpha = 0}}, [bolt] { bolt->removeSelf(); });
    }
    fxOnMonster("attack", 10, 600, -2);
    showAtkPercent(count, [this](double fraction) {
      // Attack times the shown percentage: 50 attack at 30 percent gives 15. Negative results are
      // cut to 0.
      const double dmg = std::max(0.0, static_cast<double>(battle_rules::roundHalfUp(selfRole->atk * fraction)));
      monsterRole->hurt(dmg);
      checkIfVictory();
      onRoleActionFinished();
    });
  } else if (kind == "sword" || kind == "sword_fire") {
    doPause("sword");
    const bool plain = kind == "sword";
    showAtkPercent(count, [this, plain](double fraction) {
      selfRole->attack(
          [this, plain, fraction, w = std::weak_ptr<bool>(token_)](double atk) {
            // The hero's attack can strike after the battle has gone, so the token is checked
            // before monsterRole is used.
            if (!w.lock()) return;
            const int skill = monsterRole->monsterData.skill;
            // Monsters with skill 4 or 11 take nothing from plain swords; a "sword_fire" clear
            // keeps its full attack.
            const double a = plain && (skill == 4 || skill == 11) ? 0 : atk;
            fxOnMonster("attack", 10, 600, 2);
            // Rounding comes before doubling: an attack of 50 at 50 percent is 25, and the monster
            // loses 50.
            monsterRole->hurt(std::max(0.0, static_cast<double>(battle_rules::roundHalfUp(a * fraction))) * 2);
            checkIfVictory();
          },
          alive([this] { onRoleActionFinished(); }));
    });
  } else if (kind == "meat") {
    addSetting("summary.meat", count);
    fxOnHero("heal", 192, 15, 800, 1);
    selfRole->heal(battle_rules::meatHeal(count, ratio));
    onRoleActionFinished();
  } else if (kind == "carrion") {
    playGameSound("carrion");
    selfRole->addDebuff(1, battle_rules::carrionDebuff(count, game.getLevel()));
    onRoleActionFinished();
  } else if (kind == "bomb") {
    playGameSound("bomb");
    fxOnHero("bomb", 192, 15, 1000, 2);
    selfRole->hurt(battle_rules::bombHurt(count));
    // Death ends the battle in place of the action, so the monster gets no turn after it.
    if (selfRole->hp <= 0) goDefeated();
    else onRoleActionFinished();
  } else if (kind == "mushroom") {
    playGameSound("mushroom");
    // A negative hurt, so mushrooms give health to the monster and not to the hero.
    monsterRole->hurt(-battle_rules::mushroomHeal(count));
    onRoleActionFinished();
  } else if (kind == "book") {
    fxOnHero("levelup", 350, 15, 1200, 1);
    const int exp = battle_rules::bookExp(count, ratio, monsterRole->id);
    // When addExp returns true, the flow goes on through onLevelUpDone; otherwise the action must
    // be ended here. Doing neither would leave the round hanging.
    if (!selfRole->addExp(exp, alive([this] { onLevelUpDone(); }))) onRoleActionFinished();
  }
  // Other kinds ("bone" and the rest) are no action: the round does not move.
}

// Turns a tile count into a percentage, shows it, and then passes it on as a fraction: 30 becomes
// 0.3. The damage waits for onShown, so the number is visible before the hit.
void scn_game::showAtkPercent(int count, std::function<void(double)> onShown) {
  const int p = battle_rules::attackPercent(count);
  auto layer = tui->node("layerAttackPercent");
  auto lbl = tui->label("lblAtkPercent");
  if (lbl) {
    lbl->setTextParams({p});
    if (p > 30) playKeyframes(lbl, {{.ms = 100}, {.ms = 200, .scale = 2}, {.ms = 200, .scale = 1}});
  }
  auto shown = alive([onShown, p] { onShown(p / 100.0); });
  if (!layer) {
    // Without the panel the callback still comes after the same 400 ms, as the attack itself
    // depends on it.
    after(400, shown);
    return;
  }
  // Taken from the resting place and not the current x, so a panel still sliding from the last
  // clear does not drift. The width is at least 1, which keeps the start and end apart.
  const double x0 = layer->orgX;
  const double w = std::max(1.0, layer->displayWidth());
  layer->x = x0 - w;
  playKeyframes(layer, {{.ms = 100, .x = x0, .alpha = 1}, {.ms = 300}});
  // 400 ms matches the 100 ms slide plus the 300 ms hold. The panel leaves 500 ms after the
  // callback.
  after(400, [this, layer, x0, w, shown] {
    shown();
    after(500, [layer, x0, w] { playKeyframes(layer, {{.ms = 300, .x = x0 - w, .alpha = 0}}); });
  });
}

void scn_game::showCoinsAdded(int count) {
  auto layer = tui->node("layerCoins");
  if (!layer) return;
  if (auto lbl = layer->label("lblCoins")) lbl->setText(timesText(count));
  // Starts from the resting height each time, as the last run left the layer 50 units higher.
  layer->y = layer->orgY;
  layer->alpha = 0;
  playKeyframes(layer, {{.ms = 400, .y = layer->orgY - 50, .alpha = 1}, {.ms = 200, .alpha = 0}});
}

// Shows a coin with its amount hopping to the left. It is just a picture: the balance is not
// changed here.
void scn_game::dropCoins(int c) {
  auto pair = Group::create();
  if (auto coin = itemIconImage("coin")) {
    coin->setScale(2);
    pair->insert(coin);
  }
  if (auto lbl = mgr_tui::instance().loadtui("label_damage.tui")) {
    if (auto cap = lbl->label("lblCaption")) cap->setText("+" + std::to_string(c));
    lbl->x = 30;
    lbl->y = 20;
    pair->insert(lbl);
  }
  const auto m = monsterPoint();
  layerBG().insert(pair);
  pair->x = m.x + 60;
  pair->y = m.y - 90;
  moveAlongArc(pair, {.begin = {pair->x, pair->y}, .end = {pair->x - 80, pair->y}, .height = 60, .time = 800,
                      .onComplete = [pair] { pair->removeSelf(); }, .owner = this});
}

// Picks the item a kill gives, or nullopt. Order matters: the monster's own list is drawn first,
// then repeated if the award is guaranteed, and fallbackAward has the last word, being told which
// items the player already owns.
std::optional<std::string> scn_game::getAwardItem(bool guaranteed) {
  mgr_game& game = mgr_game::instance();
  // Nothing drops until the first kill's talk has been finished.
  if (!game.getTour(10)) return std::nullopt;
  auto draw = gameDraw();
  const auto ids = [&] {
    std::vector<std::string> out;
    std::string cur;
    // The added comma flushes the last id, which has none behind it. Spaces and empty entries are
    // dropped, so "a, b,,c" gives a, b and c.
    for (char c : monsterRole->monsterData.items + ",") {
      if (c == ',') {
        if (!cur.empty()) out.push_back(cur);
        cur.clear();
      } else if (c != ' ') {
        cur += c;
      }
    }
    return out;
  }();
  auto rateOf = [&game](const std::string& id) -> std::optional<int> {
    const auto& items = game.itemsData();
    auto it = items.find(id);
    // An id missing from the item table gets no rate at all, which battle_rules can tell apart
    // from a rate of 0.
    if (it == items.end()) return std::nullopt;
    return static_cast<int>(it->second.rate);
  };
  std::optional<std::string> item = battle_rules::monsterDrop(ids, rateOf, draw);
  // A guaranteed draw repeats only while some id can drop; a bounded number of tries keeps
  // a one-in-a-hundred rate from looping long.
  if (!item && guaranteed && battle_rules::hasDroppable(ids, rateOf))
    for (int tries = 0; tries < 10000 && !item; ++tries) item = battle_rules::monsterDrop(ids, rateOf, draw);
  if (item) return item;
  return battle_rules::fallbackAward(
      game.getLevel(), [&game](const std::string& id) { return game.getCountFromInventroy(id) > 0; }, draw);
}

// Returns true when an item is really lying on the field. The next monster then comes through
// onDroppedItemClick, once the player has dealt with the item; on false nothing was placed.
bool scn_game::dropItem() {
  auto item = getAwardItem(false);
  if (!item || !mgr_game::instance().findItem(*item)) return false;
  auto view = newItemView(*item, 1, [this, w = std::weak_ptr<bool>(token_)](ItemView& v) {
    if (w.lock()) onDroppedItemClick(std::static_pointer_cast<ItemView>(v.shared_from_this()), v.itemId);
  }, false);
  if (!view) return false;
  view->id = "droppedItem";
  const auto m = monsterPoint();
  layerBG().insert(view);
  view->x = m.x + 60;
  view->y = m.y - 10;
  view->setScale(0.1);
  playKeyframes(view, {{.ms = 500, .scale = 1}});
  moveAlongArc(view, {.begin = {view->x, view->y}, .end = {view->x + 60, view->y}, .height = 60, .time = 500,
                      .onComplete = alive([this] { showItemTip(); }), .owner = this});
  return true;
}

void scn_game::showItemTip() {
  // Cancelled first, because the handle is about to be overwritten and the older motion could then
  // no longer be stopped by hideItemTip.
  itemTipTrans_.cancel();
  auto layer = tui->node("layerItemTip");
  if (!layer) return;
  layer->alpha = 1;
  layer->y = layer->orgY;
  itemTipTrans_ = playKeyframes(layer, {{.ms = 300, .y = layer->orgY + 5}, {.ms = 300, .y = layer->orgY}}, {}, true);
}

void scn_game::hideItemTip() {
  itemTipTrans_.cancel();
  if (auto layer = tui->node("layerItemTip")) layer->alpha = 0;
}

// Puts the dropped item in the bag, or asks whether to leave it when the bag refuses it. Either
// way out goes through gone, which removes the view and brings the next monster.
void scn_game::onDroppedItemClick(const std::shared_ptr<ItemView>& view, const std::string& itemId) {
  // A view on its way out ignores taps.
  if (!view || view->isDispeared) return;
  mgr_game& game = mgr_game::instance();
  auto gone = [this, view](double dx, double dy, double ms) {
    // Zero offsets mean the item vanishes where it lies, as it does when abandoned; a collected
    // one flies up and to the left first.
    if (dx != 0 || dy != 0) playKeyframes(view, {{.ms = ms, .x = view->x + dx, .y = view->y + dy}});
    view->disappear(alive([this] { rebornNewMonster(); }));
    hideItemTip();
  };
  if (game.insertToInventroy(itemId, 1)) {
    playGameSound("collect");
    gone(-500, -80, 400);
    return;
  }
  const std::string name = game.lang(itemId + ".name");
  auto& lang = mgr_lang::instance();
  mgr_msgbox::instance().show("pop_msgbox.tui",
                              {.msg = lang.getString("msgbox.abandon_dropped_item", name),
                               .ok = lang.getString("msgbox.abandon_dropped_item_ok"),
                               .cancel = lang.getString("msgbox.abandon_dropped_item_cancel"),
                               .onOk = [gone, f = std::weak_ptr<bool>(token_)] {
                                 // The box can stay open after the battle has ended, so the token
                                 // is checked before the view is touched. Cancelling changes
                                 // nothing, and the item can be tapped again.
                                 if (f.lock()) gone(0, 0, 300);
                                 return false;
                               },
                               .onCancel = [] {}});
}

void scn_game::monsterDieAddExp() {
  // Survival mode gives no experience for kills, and the first-kill talk is skipped with it.
  if (survivalmode || !selfRole || !monsterRole) return;
  mgr_game& game = mgr_game::instance();
  fxOnHero("levelup", 350, 15, 1200, 1);
  // Positive when the hero is the stronger one: level 12 against a level 9 monster gives 3.
  // killExpFactor turns this gap into a multiplier.
  const int d = game.getLevel() - static_cast<int>(monsterRole->monsterData.level);
  const double exp = monsterRole->monsterData.exp * battle_rules::killExpFactor(d);
  selfRole->addExp(exp, alive([this] { onLevelUpDone(); }));
  if (!game.getTour(10)) firstKillTalk();
}

// Pays for a cleared floor in the same way as a kill, but measures the hero against the dungeon's
// level. floorId is used directly as the index, so it must be a valid floor of the current
// dungeon.
void scn_game::victoryAddExp() {
  if (!selfRole) return;
  mgr_game& game = mgr_game::instance();
  fxOnHero("levelup", 350, 15, 1200, 1);
  const int d = game.getLevel() - static_cast<int>(currentDungeonData.level);
  const double exp = currentDungeonData.floor_exp[floorId] * battle_rules::floorExpFactor(d);
  // The tip shows the amount with the experience multiplier applied, while addExp below is given
  // the plain one.
  game.showtip("tip.got_levelclear_exp", exp * game.getExpTimes());
  selfRole->addExp(exp, alive([this] { onLevelUpDone(); }));
}
