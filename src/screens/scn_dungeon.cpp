/*
 * Runs the hub: a list of dungeon rows, buttons that pop in, coin and level labels, and the routes
 * to other screens and dialogs. onLayout builds the list and registers the animations and the
 * reward listener; onShow then restores the scroll position, runs the introductory talks and opens
 * a requested floor chooser. makeRow and onRowTap both branch on the value added to the list, a
 * string for a special row or {"dungeon": n} for a dungeon, so a new kind of row needs a branch in
 * each. onDestroy releases what the other steps registered.
 */
#include "screens/scn_dungeon.h"

#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_audio.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "core/mgr_plugin.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "platform/core/engine.h"
#include "screens/daily_bonus.h"
#include "screens/hub_rules.h"
#include "screens/screen_nav.h"

namespace {

using json = nlohmann::json;

// This table and the next two run in parallel: entry i is a button's layer, its button and its
// delay before popping in. Their order and length must stay in step with the loops over five
// entries.
const char* kButtonLayers[] = {"layerInventroy", "layerEquipment", "layerSpell", "layerAchivement", "layerShop"};
const char* kLayerButtons[] = {"btnInventroy", "btnEquipment", "btnSpell", "btnAchivement", "btnShop"};
const double kPopPause[] = {100, 200, 300, 300, 400};

int heroLevel() { return mgr_game::instance().getLevel(); }

void setVisible(const TuiNodePtr& root, const char* id, bool on) {
  if (!root) return;
  if (auto o = root->tui_all(id)) o->isVisible = on;
}

void setLabel(const TuiNodePtr& root, const char* id, const std::string& text) {
  if (!root) return;
  if (auto l = root->label(id)) l->setText(text);
}

}  // namespace

void scn_dungeon::openFloorChooser(int d) {
  mgr_settings::instance().set("last.dungeon", d);
  showDialog("pop_dungeon", modalOptions("fade", 1, {{"dungeonIdx", d}}));
}

void scn_dungeon::refreshCoins(bool animate) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) mgr_game::instance().updateCoinsHud(*hud, animate);
}

void scn_dungeon::onLayout(const qm::SceneEvent& e) {
  // A value above 0 makes onShow open the floor chooser for that dungeon.
  popIdx = hub::popIdxOf(e.params);
  if (mgr_audio::bound()) mgr_audio::instance().playMusic("mainmenu");
  if (!tui) return;
  refreshCoins(true);
  auto& game = mgr_game::instance();

  if (auto area = tui->node("layerList")) {
    const double h = area->tui_content_height;
    list = CustomList::create({.rect = {0, 0, 600, h},
                               .onItemCreate = [this](CustomList& l, int, const json& d) { return makeRow(l, d); },
                               .onItemAdded = [](CustomList&, const ListRowPtr& row, int, const json&) {
                                 // Earlier rows draw over later ones where they overlap.
                                 row->toBack();
                               },
                               .onItemEvent = [this](CustomList&, int index, const TuiEvent&) { onRowTap(index); }});
    list->x = area->tui_content_width / 2;
    list->y = -h / 2 - 20;
    area->insert(list);
    // The order and number of these rows matter: the four special ones take positions 1 to 4, so
    // dungeon 1 is row 5, the position onShow passes to showPoint.
    list->add("survival");
    list->add("chain");
    list->add("ti");
    list->add("break");
    for (int d = 1; d <= 10; ++d) {
      // A dungeon without a record gets no row, and later ones move up; a row's position therefore
      // does not give the dungeon number, which is read from its data.
      if (game.findDungeon(d)) list->add(json{{"dungeon", d}});
    }
  }

  setVisible(tui, "layerManual", game.getCountFromInventroy("item76") > 0);
  setVisible(tui, "layerConsole", game.getCountFromInventroy("item86") > 0);

  for (int i = 0; i < 5; ++i) {
    auto layer = tui->node(kButtonLayers[i]);
    if (!layer) continue;
    // Starts from the layout's own y. With y = 400 the layer waits at 500 at half size, overshoots
    // to 380 at 1.1 and settles at 400 at full size.
    const double y = layer->orgY;
    // The handle is kept so that onDestroy can cancel an animation still running.
    chains_.push_back(transitionSP::to(layer, {{.time = 0, .y = y + 100, .xScale = 0.5, .yScale = 0.5},
                                               {.time = kPopPause[i]},
                                               {.time = 200, .y = y - 20, .xScale = 1.1, .yScale = 1.1},
                                               {.time = 100, .y = y, .xScale = 1, .yScale = 1}}));
  }

  daily_bonus::updateBounsCount(*tui);
  if (auto l = tui->label("lblWinCaption")) l->setTextParams({heroLevel()});
  if (auto l = tui->label("lblExpCaption")) l->setTextParams({game.getExp(), game.getLevelUpExp()});

  const bool badges = !sptools::isAndroid();
  setVisible(tui, "layerDoubleExp", badges);
  setVisible(tui, "layerDoubleCoins", badges);
  game.setAchi(17, 1);
  game.setAchi(18, 1);

  // A rewarded ad's reward is paid by whichever of the hub or the shop is shown.
  rewardListener_ = mgr_plugin::instance().addListener([this](const PluginEvent& ev) {
    // Other plugin events arrive here as well; a reward is paid only for "earnReward" from one of
    // these three networks.
    const bool network = ev.phase == "chartboost" || ev.phase == "vungle" || ev.phase == "ttad";
    if (network && ev.action == "earnReward") daily_bonus::earnReward(tui);
  });
}

ListRowPtr scn_dungeon::makeRow(CustomList& l, const json& data) {
  auto& engine = qm::Engine::current();
  const double cw = engine.contentSize().width;
  // These two rows are mere pictures without a layout, so they set their own height, and onRowTap
  // ignores them.
  if (data == "chain" || data == "break") {
    auto row = std::make_shared<ListRow>();
    auto img = mgr_res::instance().newImage(data == "chain" ? "images/dungeon_chain.png" : "images/dungeon_skull.png");
    img->x = 0;
    img->y = -50;
    row->insert(img);
    row->fixHeight = 100;
    row->data = data;
    return row;
  }
  if (data == "ti") {
    auto row = ListRow::fromLayout(l, "item_dungeon_ti.tui");
    if (!row) return nullptr;
    row->data = data;
    auto& game = mgr_game::instance();
    // The effect is optional: without sprite data or the "guihuo" animation the row still appears,
    // just without it.
    if (auto eff = row->tui->node("layerEff"); eff && game.spriteData) {
      guihuo_ = asprite::newSprite(game.spriteData);
      if (guihuo_ && guihuo_->setAnimation("guihuo")) {
        guihuo_->x = 90;
        guihuo_->y = -50;
        guihuo_->xScale = guihuo_->yScale = 6;
        eff->insert(guihuo_);
        guihuo_->play(-1);
      }
    }
    (void)cw;
    return row;
  }
  auto row = ListRow::fromLayout(l, "item_dungeon.tui");
  if (!row) return nullptr;
  row->data = data;
  auto& t = row->tui;
  auto& game = mgr_game::instance();
  auto& lang = mgr_lang::instance();
  auto icon = [&](const std::string& frame) {
    if (auto layer = t->node("layerIcon")) {
      auto img = game.getItemImage(frame);
      img->xScale = img->yScale = 4;
      layer->insert(img);
    }
  };
  setVisible(t, "sprPoint", false);
  if (data == "survival") {
    setVisible(t, "lblPercent", false);
    icon("d0");
    setVisible(t, "sprLock", heroLevel() < cst::SURVIVAL_UNLOCK_LEVEL);
    setVisible(t, "pnlBG", false);
    setVisible(t, "pnlBG_Unlocked", true);
    setVisible(t, "pnlBG_Red", true);
    setLabel(t, "lblName", lang.getString("text.suvival_caption"));
    setLabel(t, "lblDesc", lang.getString("text.suvival_desc"));
    return row;
  }
  // value() throws on JSON that is not an object, so the string rows must all have returned by
  // here. A missing number becomes 0.
  const int d = data.value("dungeon", 0);
  const auto* rec = game.findDungeon(d);
  if (!rec) return nullptr;
  const int p = hub::previousDungeon(d);
  setLabel(t, "lblName", lang.getString("dungeon." + std::to_string(d) + ".name"));
  icon("d" + std::to_string(d));
  const int pct = game.getDungeonPercent(d);  // also records the dungeon's achievement
  if (auto lbl = t->label("lblPercent")) lbl->setTextParams({pct});
  // Building the row of dungeon 10 at 100 percent starts this tour; its callback marks it
  // finished, so later builds skip it.
  if (pct == 100 && d == 10 && !game.getTour(20)) {
    game.showTour(20, [](qm::Group&) { mgr_game::instance().finishTour(20); });
  }
  setVisible(t, "pnlBG_Red", false);
  // The look of a row and the refusal of its tap are separate rules, looksLocked here and
  // tapRefused in onRowTap. A change to one does not carry over to the other.
  if (hub::looksLocked(d, rec->unlock, heroLevel(), hub::floorCleared)) {
    setVisible(t, "sprLock", true);
    setLabel(t, "lblDesc", lang.getString("text.dungeon_unlock",
                                          {json(rec->unlock), json(lang.getString("dungeon." + std::to_string(p) + ".name"))}));
    setVisible(t, "pnlBG", false);
    setVisible(t, "pnlBG_Unlocked", true);
  } else {
    setVisible(t, "sprLock", false);
    setLabel(t, "lblDesc", "");
    setVisible(t, "pnlBG", true);
    setVisible(t, "pnlBG_Unlocked", false);
  }
  return row;
}

void scn_dungeon::onRowTap(int index) {
  // Positions count from 1, hence the index - 1 below: a tap on row 5 reads items[4].
  if (!list || index < 1 || index > list->count()) return;
  const json data = list->items[index - 1];
  if (data == "chain" || data == "break") return;
  playSfx("click");
  if (data == "survival") {
    playSfx("click");
    showDialog("pop_survival", modalOptions("fade", 1));
    return;
  }
  if (data == "ti") {
    // A login state not yet known counts as guest, so the player is asked to log in rather than
    // let through.
    if (cfg::instance().guest.value_or(true)) {
      auto& lang = mgr_lang::instance();
      mgr_msgbox::instance().show("pop_msgbox.tui",
                                  {.msg = lang.getString("msgbox.ti_needlogin"),
                                   .ok = lang.getString("msgbox.ti_OK"),
                                   .cancel = lang.getString("msgbox.ti_Cancel"),
                                   .onOk = [] {
                                     playSfx("click");
                                     gotoScreen("scn_mainmenu");
                                     return false;
                                   },
                                   .onCancel = [] {}});
    } else if (heroLevel() < 10) {
      // Level 9 gets this tip; level 10 is the first to enter.
      mgr_game::instance().showtip("tip.ti_lowlevel");
    } else {
      playSfx("click");
      gotoScreen("scn_ti");
    }
    return;
  }
  const int d = data.value("dungeon", 0);
  const auto* rec = mgr_game::instance().findDungeon(d);
  if (!rec) return;
  if (hub::tapRefused(d, rec->unlock, heroLevel(), hub::floorCleared)) {
    mgr_game::instance().showtip("tip.dungeon_locked", rec->unlock);
    return;
  }
  openFloorChooser(d);
}

// Reveals the pointer on one row, counted from 1, and moves it 10 units away and back. The row
// must have been built already; a position out of range, a row without a layout or one without a
// pointer is left alone.
void scn_dungeon::showPoint(int index) {
  if (!list || index < 1 || index > static_cast<int>(list->layerItems.size())) return;
  auto& row = list->layerItems[index - 1];
  if (!row->tui) return;
  auto point = row->tui->tui_all("sprPoint");
  if (!point) return;
  point->isVisible = true;
  const double y = point->y;
  chains_.push_back(transitionSP::to(point, {{.time = 200, .y = y - 10}, {.time = 200, .y = y}}, {}, true));
}

void scn_dungeon::onShow(const qm::SceneEvent& e) {
  // The event comes in phases; reacting to one of them keeps the talks and dialogs below from
  // starting twice.
  if (e.phase != "will") return;
  auto& game = mgr_game::instance();
  if (list) {
    // Returns to the position onHide stored.
    list->scrollView->scrollToPosition(0, mgr_settings::instance().getInt("dungeon.scroll"), 300);
  }
  // At most one of these is true: the first talk if it is unfinished, otherwise the second if that
  // one is. A player who stopped between the two resumes at the second.
  const bool talk1 = !game.getTour(1);
  const bool talk2 = !talk1 && !game.getTour(2);
  if (talk1 || talk2) {
    if (talk1) {
      // The talk may end after the scene is gone, when `this` no longer points to anything.
      // onDestroy resets alive_, so lock() fails and showPoint is skipped, while the tour steps,
      // which need no scene, still run.
      std::weak_ptr<bool> alive = alive_;
      game.showTour(1, [this, alive](qm::Group&) {
        auto& g = mgr_game::instance();
        g.finishTour(1);
        g.showTour(2);
        if (alive.lock()) showPoint(5);
      });
    } else {
      game.showTour(2);
      showPoint(5);
    }
    // Row 4 sits just before the first dungeon, so the row with the pointer comes into view.
    if (list) list->scrollTo(4);
    if (tui) {
      // During the two talks the five buttons are hidden and their layers dimmed, which leaves the
      // list as the way on.
      for (int i = 0; i < 5; ++i) {
        if (auto layer = tui->tui_all(kButtonLayers[i])) layer->alpha = 0.5;
        setVisible(tui, kLayerButtons[i], false);
      }
    }
  } else if (!game.getTour(11)) {
    // Reached only once talks 1 and 2 are both finished.
    game.showTour(11, [](qm::Group&) { mgr_game::instance().finishTour(11); });
  }
  if (popIdx > 0) openFloorChooser(popIdx);
  // Set again at each showing, so levels gained away from the hub are recorded on the return.
  for (int a : hub::levelAchievements(heroLevel())) game.setAchi(a, 1);
  // A level's choice left open when the game stopped; the dialog stops the music.
  game.offerOwedLevelUps([] {
    if (mgr_audio::bound()) mgr_audio::instance().playMusic("mainmenu");
  });
}

void scn_dungeon::onHide(const qm::SceneEvent& e) {
  // Let go as soon as hiding begins, so that the hub and the shop do not both pay the same reward
  // during the change of scene. Zeroing the id keeps onDestroy from removing it a second time.
  if (e.phase == "will" && rewardListener_ && mgr_plugin::bound()) {
    mgr_plugin::instance().removeListener(rewardListener_);
    rewardListener_ = 0;
  }
  // Stored after the scene has gone, when the position is final; the bound() test covers a
  // shutdown in which the settings are already gone.
  if (e.phase == "did" && list && mgr_settings::bound()) {
    mgr_settings::instance().set("dungeon.scroll", list->scrollView->contentPosition().y);
  }
}

void scn_dungeon::onDestroy(const qm::SceneEvent& e) {
  // Comes first so that a talk ending from here on finds the scene dead.
  alive_.reset();
  // Covers a scene destroyed without having been hidden; the listener holds `this` and must not
  // outlive it.
  if (rewardListener_ && mgr_plugin::bound()) mgr_plugin::instance().removeListener(rewardListener_);
  rewardListener_ = 0;
  // The animations act on nodes of this scene, so they are cancelled before the base class tears
  // it down.
  for (auto& c : chains_) transitionSP::cancel(c);
  chains_.clear();
  if (guihuo_) {
    guihuo_->stop();
    guihuo_->removeSelf();
    guihuo_ = nullptr;
  }
  if (list) list->uninit();
  list = nullptr;
  LayoutScene::onDestroy(e);
}

bool scn_dungeon::onEvent(const qm::SceneEvent& e) {
  const auto o = OverlayEvent::from(e);
  if (!o) return false;
  // An overlay may have changed the coins, so the display is brought up to date, here without
  // animation. Other overlay events are reported as handled but change nothing.
  if (o->name == "overlayEnded") refreshCoins(false);
  return true;
}

void scn_dungeon::onButton(const std::string& id, const TuiEvent&) {
  // Handled ahead of the shared click, so no click is played here for the bonus button.
  if (id == "btnBonus") {
    if (tui) daily_bonus::press(tui);
    return;
  }
  playSfx("click");
  // An id not named in this chain gets the click sound and nothing else.
  if (id == "btnBack") gotoScreen("scn_mainmenu");
  else if (id == "btnEquipment") gotoScreen("scn_equipment");
  else if (id == "btnSpell") gotoScreen("scn_spell");
  else if (id == "btnShop") gotoScreen("scn_shop");
  else if (id == "btnAddCoins") gotoScreen("scn_shop", "crossFade", 400, {{"coins", true}});
  else if (id == "btnAchivement") gotoScreen("scn_achievement");
  else if (id == "btnDungeon") gotoScreen("scn_dungeon");
  else if (id == "btnSettings") showDialog("pop_settings", modalOptions("fromTop", 0.75));
  else if (id == "btnManual") showDialog("pop_manual_monster", modalOptions("fromTop", 0.75));
  else if (id == "btnConsole") showDialog("pop_console", modalOptions("fromTop", 0.85));
  else if (id == "btnInventroy")
    showDialog("pop_inventroy", modalOptions("fromTop", 0.75, {{"currentScene", "hall"}}));
}
