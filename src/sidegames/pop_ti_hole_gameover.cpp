/*
 * Leads the player through the won chests one by one. pos_ counts from 1 and picks the same entry
 * in tiers_ and chestViews_. The open button runs openChest(), which draws a reward into item_ and
 * shows it; a tap on that view runs takeItem(), and once the bags accept the reward nextChest()
 * slides the row on. isOpenning_ and item_ together keep a second chest from being opened in
 * between. The Back button, hidden at the start if there are chests, returns after the last one.
 */
#include "sidegames/pop_ti_hole_gameover.h"

#include "core/log.h"
#include "core/mgr_audio.h"
#include "core/mgr_settings.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "platform/anim/arc_mover.h"
#include "platform/core/engine.h"
#include "sidegames/chest_rules.h"

namespace {
mgr_game& game() { return mgr_game::instance(); }
}  // namespace

void pop_ti_hole_gameover::onLayout(const nlohmann::json& params) {
  auto& audio = mgr_audio::instance();
  audio.stopMusic();
  audio.playSound("craft_done");
  tiers_ = chest_rules::order(params);
  if (!tui) return;
  if (auto tip = tui->node("layerItemTip")) {
    tip->isVisible = false;
    // Repeats without end, so the handle is kept for onDestroy to cancel.
    tipBob_ = transitionSP::to(tip, {{.time = 300, .y = tip->orgY + 5}, {.time = 300, .y = tip->orgY}}, {}, true);
  }
  auto layer = std::dynamic_pointer_cast<qm::Group>(tui->node("layerChest"));
  row_ = qm::Group::create();
  if (layer) layer->insert(row_);
  for (size_t p = 0; p < tiers_.size(); ++p) {
    auto chest = asprite::newSprite(game().spriteData);
    if (!chest) {
      // The empty entry keeps chestViews_ in step with tiers_, as both are indexed by pos_ - 1.
      chestViews_.push_back(nullptr);
      continue;
    }
    chest->setAnimation("chest" + std::to_string(tiers_[p]));
    chest->setFrame(1);
    // The spacing equals the shift in nextChest(): the third chest, at 400, stands at the row's
    // starting point after two shifts of -200.
    chest->x = static_cast<double>(p) * 200;
    chest->y = 0;
    if (p == 0) chest->xScale = chest->yScale = 2;
    row_->insert(chest);
    chestViews_.push_back(chest);
  }
  const int total = static_cast<int>(tiers_.size());
  auto count = tui->label("lblChestCount");
  auto back = tui->button("btnBack");
  auto none = tui->label("lblNoFound");
  if (total > 0) {
    showCount();
    if (back) back->isVisible = false;
    if (none) none->isVisible = false;
  } else if (count) {
    count->isVisible = false;
  }
  auto& settings = mgr_settings::instance();
  const long long level = settings.getInt("ti.currentLevel");
  // Read before raising, so that the comment label can set this game beside the earlier bests.
  const chest_rules::Bests old{static_cast<long long>(settings.getInt("ti.bestLevel")),
                               static_cast<long long>(settings.getInt("ti.bestChest"))};
  if (auto l = tui->label("lblComment")) l->setTextParams({level, total, old.level, old.chests});
  const chest_rules::Bests now = chest_rules::raise(old, level, total);
  if (now.level != old.level) settings.setInt("ti.bestLevel", now.level);
  if (now.chests != old.chests) settings.setInt("ti.bestChest", now.chests);
}

void pop_ti_hole_gameover::onShow(const nlohmann::json&) { game().finishTour(2); }

void pop_ti_hole_gameover::showCount() {
  if (auto l = tui ? tui->label("lblChestCount") : nullptr)
    l->setTextParams({pos_, static_cast<int>(tiers_.size())});
}

void pop_ti_hole_gameover::onButton(const std::string& id, const TuiEvent&) {
  auto& audio = mgr_audio::instance();
  if (id == "btnOpenChest") {
    openChest();
  } else if (id == "btnBack") {
    audio.playSound("click");
    close(nullptr, "fade", 800);
    qm::Engine::current().scenes().gotoScene("scn_ti", {.effect = "crossFade", .time = 400});
  } else if (id == "btnInventroy") {
    audio.playSound("click");
    mgr_popup::instance().show("pop_inventroy", dialogOptions("fromTop", {{"currentScene", "victory"}}));
  }
}

void pop_ti_hole_gameover::openChest() {
  // The last test also covers a game without chests, where pos_ 1 is already greater than 0.
  if (isOpenning_ || item_ || pos_ > static_cast<int>(tiers_.size())) return;
  const int tier = tiers_[pos_ - 1];
  const auto pool = chest_rules::pool(game().itemsData(), tier);
  isOpenning_ = true;
  mgr_audio::instance().playSound("ding");
  if (auto& chest = chestViews_[pos_ - 1]) chest->play(1);
  // Tier 1 gives 40, tier 3 gives 42.
  game().addAchi(40 + tier - 1, 1);
  if (pool.empty()) {
    // The data gives every tier a reward; without one the chest is opened empty.
    log::error("pop_ti_hole_gameover", "no item has chest " + std::to_string(tier) + "; the chest holds nothing");
    nextChest();
    return;
  }
  // The draw counts from 1 and the vector from 0; a pool of one gives 1 - 1 = 0. The empty pool
  // has already been dealt with above.
  item_ = pool[mgr_game::randomInt(1, static_cast<int>(pool.size())) - 1];
  auto layer = std::dynamic_pointer_cast<qm::Group>(tui ? tui->node("layerChest") : nullptr);
  dropped_ = newItemView(*item_, 1, [this](ItemView&) { takeItem(); });
  dropped_->xScale = dropped_->yScale = 0.1;
  if (layer) layer->insert(dropped_);
  transitionSP::to(dropped_, {{.time = 300, .xScale = 1, .yScale = 1}});
  qm::moveAlongArc(dropped_, {.begin = {0, 0}, .end = {0, 180}, .height = 40, .time = 400, .onComplete = [this] {
                                if (auto tip = tui ? tui->node("layerItemTip") : nullptr) tip->isVisible = true;
                              }, .owner = this});
}

void pop_ti_hole_gameover::takeItem() {
  if (!item_ || closing) return;
  // With full bags item_ stays set, so the reward waits here and openChest() refuses to go on. The
  // player can make room through the inventory button and tap again.
  if (!game().insertToInventroy(*item_, 1)) {
    game().showtip("tip.no_more_space");
    return;
  }
  mgr_audio::instance().playSound("collect");
  if (auto view = dropped_) {
    transitionSP::to(view, {{.time = 1000, .x = view->x + 500, .y = view->y + contentHeight() / 2}});
    view->disappear();
  }
  dropped_ = nullptr;
  game().showtip("tip.gotitem", game().lang(*item_ + ".name"), 1);
  if (auto tip = tui ? tui->node("layerItemTip") : nullptr) tip->isVisible = false;
  // Cleared only after the tip above has read the name from it.
  item_.reset();
  nextChest();
}

void pop_ti_hole_gameover::nextChest() {
  if (auto& chest = chestViews_[pos_ - 1]) transitionSP::to(chest, {{.time = 500, .xScale = 1, .yScale = 1}});
  ++pos_;
  if (pos_ <= static_cast<int>(tiers_.size())) {
    showCount();
    if (auto& chest = chestViews_[pos_ - 1]) transitionSP::to(chest, {{.time = 500, .xScale = 2, .yScale = 2}});
    // The target is worked out from the row's present x, so the next chest must wait until the
    // slide ends; started midway, it would leave the row short of its place.
    transitionSP::to(row_, {{.time = 500, .x = row_->x - 200}}, [this] { isOpenning_ = false; });
  } else {
    // No slide follows the last chest, so the flag is cleared directly. pos_ is now one past the
    // end.
    isOpenning_ = false;
    if (auto back = tui ? tui->button("btnBack") : nullptr) back->isVisible = true;
  }
}

void pop_ti_hole_gameover::onDestroy() {
  transitionSP::cancel(tipBob_);
  LayoutDialog::onDestroy();
}
