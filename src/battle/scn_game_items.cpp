// Bag items used in battle, and the first battle's talks.
#include "battle/scn_game.h"
#include "battle/tile_images.h"
#include "core/asprite.h"
#include "game/mgr_game.h"
#include "platform/anim/arc_mover.h"
#include "platform/core/engine.h"
#include "platform/core/log.h"

using namespace qm;

// Uses one bag item. The checks and the icon come first, then the style picks a sound and usually
// an effect, and only then is the board paused and the icon sent off. EAT, REMOVE, MELT, BRICK and
// CLEAN rise above the hero through lift; STUCK and THROW travel to the monster through fly. Both
// ways end in land, which does the shared closing work.
void scn_game::useItem(const std::string& itemId) {
  if (!built || !monsterRole || monsterRole->hp <= 0 || isVictory || isDefeated) return;
  // One item at a time: a second use while one flies would count twice against one stack.
  if (itemInFlight_) return;
  mgr_game& game = mgr_game::instance();
  const ItemRecord* rec = game.findItem(itemId);
  if (!rec) return;
  lastClearedItem = "useItem";
  game.addAchi(26, 1);
  game.showtip("tip.game_use_item", game.lang(itemId + ".name"));
  auto icon = itemIconImage(rec->image);
  if (!icon) return;
  icon->setScale(3);
  const auto h = heroPoint();
  layerBG().insert(icon);
  icon->x = h.x;
  icon->y = h.y;
  const std::string style = rec->use_style;
  // Copied by value because the effects run after the animation, long after this function has
  // returned.
  const ItemRecord item = *rec;
  // What every style does once its motion is over.
  auto land = [this, itemId](std::function<void()> effect) {
    // The item leaves the bag here, on landing, and not when it is tapped. If the battle is gone
    // by then, the wrapped callback does nothing and the stack stays as it was. The flag and the
    // pause are undone before the effect runs, and the hero's action ends last.
    return alive([this, itemId, effect] {
      itemInFlight_ = false;
      doResume("item landed");
      mgr_game::instance().removeFromInventroy(itemId, 1);
      effect();
      onRoleActionFinished();
    });
  };
  auto lift = [this, icon](std::function<void()> after) {
    icon->alpha = 0;
    // Rises 100 units while fading in over 300 ms, then swells and fades out over 800 ms, so the
    // effect comes about 1.1 s after the tap.
    playKeyframes(icon, {{.ms = 300, .y = icon->y - 100, .alpha = 1}, {.ms = 800, .scale = 4.5, .alpha = 0}},
                  [icon, after] {
                    icon->removeSelf();
                    after();
                  });
  };
  auto fly = [this, icon](double apex, std::function<void()> arrived) {
    const auto m = monsterPoint();
    moveAlongArc(icon, {.begin = {icon->x, icon->y - 30}, .end = {m.x, m.y}, .height = apex, .time = 900,
                        .onComplete = std::move(arrived), .owner = this});
  };
  // Filled just for the styles that use lift. STUCK and THROW leave it empty and do their work on
  // impact.
  std::function<void()> effect;
  if (style == "EAT") {
    playGameSound("potion");
    effect = [this, item] {
      fxOnHero("heal", 192, 15, 800, 1);
      selfRole->heal(item.hp);
    };
  } else if (style == "REMOVE") {
    playGameSound("potion");
    effect = [this] {
      fxOnHero("heal", 192, 15, 800, 1);
      selfRole->clearDebuff();
    };
  } else if (style == "MELT") {
    playGameSound("itemuse");
    effect = [this] {
      for (const auto& c : ge->getCubesByType(std::string("water_s,fire_s,earth_s,air_s")))
        ge->core().removeSealAt(c.x, c.y);
    };
  } else if (style == "BRICK") {
    playGameSound("itembrick");
    effect = [this] {
      auto cells = ge->getCubesByType(std::string("brick"));
      // The board is regrouped once after the loop, since the listed positions would no longer
      // match if tiles fell between two discards.
      for (const auto& c : cells) {
        ge->discardAt(c.x, c.y, true);
        playGameSound("itembrick", 100 + mgr_game::randomInt(100, 200));
      }
      if (!cells.empty()) ge->regroup();
    };
  } else if (style == "CLEAN") {
    playGameSound("potion");
    effect = [this] { changeKind("carrion", "meat", std::nullopt); };
  } else if (style == "STUCK" || style == "THROW") {
    playGameSound("throw");
  } else {
    return;
  }
  // Set once the style is known to be handled, because land is what clears the flag and ends the
  // pause; a return after this point would block further items.
  itemInFlight_ = true;
  doPause("item");
  if (style == "STUCK") {
    fly(100, alive([this, icon, item, land] {
          fxOnMonster("stuck", 10, 800, 2);
          playGameSound("itemstuck");
          playKeyframes(icon, {{.ms = 200, .scale = 4.5, .alpha = 0}}, [icon] { icon->removeSelf(); });
          // With atk 2 the monster is given 3 more rounds, and land then ends the hero's action.
          // The trailing call runs the function that land returns.
          land([this, item] { monsterRole->addRound(static_cast<int>(item.atk) + 1); })();
        }));
  } else if (style == "THROW") {
    icon->xScale = -icon->xScale;
    // Each full turn ends with a 0 ms step back to 0, so the next one starts forward again instead
    // of unwinding from 360. The spin lasts 1000 ms, a little longer than the 900 ms flight.
    playKeyframes(icon, {{.ms = 200, .rotation = 180}, {.ms = 200, .rotation = 360}, {.ms = 0, .rotation = 0},
                         {.ms = 200, .rotation = 180}, {.ms = 200, .rotation = 360}, {.ms = 0, .rotation = 0},
                         {.ms = 200, .rotation = 180}});
    if (game.getTour(18) && !game.getTour(19)) talk(19, [] { mgr_game::instance().finishTour(19); });
    fly(120, alive([this, icon, item, land] {
          fxOnMonster("attack", 10, 600, 2);
          monsterRole->hurt(item.atk);
          checkIfVictory();
          playKeyframes(icon, {{.ms = 200, .alpha = 0}}, [icon] { icon->removeSelf(); });
          // The damage and the victory check are already done, so land gets an empty effect and
          // does just the common closing steps.
          land([] {})();
        }));
  } else {
    const bool eat = style == "EAT";
    lift(land([this, effect, eat] {
      effect();
      if (eat && mgr_game::instance().getTour(16) && !mgr_game::instance().getTour(17))
        talk(17, [] { mgr_game::instance().finishTour(17); });
    }));
  }
}

// ---- The first battle's talks ----

void scn_game::talk(int n, std::function<void()> onFinished) {
  // The overlay may outlive the battle: its callback then does nothing.
  mgr_game::instance().showTour(n, [f = alive(std::move(onFinished))](Group&) { f(); });
}

void scn_game::startTutorial() {
  mgr_game& game = mgr_game::instance();
  if (game.getTour(2)) return;
  for (const char* id : {"layerBag", "btnPause"})
    if (auto n = tui->tui_all(id)) n->isVisible = false;
  // Talks 3..9, each after the one before; talk 7 brings the pointer.
  std::function<void(int)> step = [this, w = std::weak_ptr<bool>(token_)](int n) {
    if (!w.lock()) return;
    // Reached when talk 7 closes. The hand stays on screen through talks 8 and 9, and an existing
    // tourSprite_ prevents a second one.
    if (n == 8) {
      const auto size = Engine::current().contentSize();
      if (auto hand = tourSprite_ ? nullptr : asprite::newSprite(mgr_game::instance().spriteData);
          hand && hand->setAnimation("tour")) {
        hand->id = "tour";
        hand->x = size.width / 2 - 190;
        hand->y = 200;
        view().insert(hand);
        hand->toFront();
        hand->play(-1);
        tourSprite_ = hand;
      }
    }
    // No talk is shown for 10: the hand is removed and tour 2 is marked finished, which makes the
    // check at the top of startTutorial skip all this next time.
    if (n == 10) {
      if (tourSprite_) {
        tourSprite_->stop();
        tourSprite_->removeSelf();
      }
      tourSprite_ = nullptr;
      mgr_game::instance().finishTour(2);
      mgr_game::instance().finishTour(7);
      return;
    }
    talk(n, [this, n] { startTutorialStep(n + 1); });
  };
  tutorialStep_ = step;
  step(3);
}

void scn_game::startTutorialStep(int n) {
  if (tutorialStep_) tutorialStep_(n);
}

// Tour 10 is marked finished when the talk closes, and not before. From then on getAwardItem may
// give items and monsterDieAddExp no longer calls this.
void scn_game::firstKillTalk() {
  talk(10, [this] {
    mgr_game& game = mgr_game::instance();
    game.finishTour(10);
    addCoins(100);
    Engine::current().scenes().gotoScene("scn_dungeon", {.effect = "crossFade", .time = 400});
  });
}
