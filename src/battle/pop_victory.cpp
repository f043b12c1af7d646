/*
 * Runs the reward step after a won floor, in two stages held by `opened` and `item`. Layout reads
 * the coins and the optional item from the parameters, hides what must not be used yet and starts
 * the looping animations. Pressing btnOpenBox pays the coins once and lets the item pop out;
 * tapping that item moves it to the inventory and empties `item`. btnBack works only after the
 * opening and asks for confirmation while `item` is still set. Leaving sets `closing`, which makes
 * late item taps and confirmations do nothing.
 */
#include "battle/pop_victory.h"

#include "battle/battle_exit.h"
#include "battle/tile_images.h"
#include "core/mgr_lang.h"
#include "toolkit/mgr_msgbox.h"
#include "game/mgr_game.h"
#include "game/obj_item.h"
#include "platform/anim/arc_mover.h"
#include "platform/core/engine.h"
#include "platform/display/image_sheet.h"
#include "platform/display/sprite.h"

using namespace qm;

namespace {

// The six frames of the box sheet, trimmed from 188 x 184.
std::vector<SheetFrame> boxFrames() {
  // Each row holds x, y, width, height, then the offset inside the untrimmed frame. The fourth row
  // is 116 wide at offset 32, so 188 - 32 - 116 = 40 columns stay empty on its right, and the box
  // keeps its place from frame to frame.
  const int f[6][6] = {{404, 132, 140, 100, 12, 84}, {120, 144, 160, 84, 0, 100}, {282, 2, 120, 140, 20, 44},
                       {2, 2, 116, 184, 32, 0},      {120, 2, 160, 140, 20, 44},   {404, 2, 176, 128, 12, 56}};
  std::vector<SheetFrame> out;
  for (const auto& r : f)
    out.push_back({.x = r[0], .y = r[1], .width = r[2], .height = r[3], .trimmed = true, .sourceX = r[4],
                   .sourceY = r[5], .sourceWidth = 188, .sourceHeight = 184});
  return out;
}

// The second keyframe returns to the starting y, so the repeated cycle of 600 ms joins without a
// jump. A missing node leaves the handle untouched.
void bob(KeyframeHandle& h, const DisplayPtr& node) {
  if (!node) return;
  const double y = node->y;
  h = playKeyframes(node, {{.ms = 300, .y = y + 5}, {.ms = 300, .y = y}}, {}, true);
}

// Shows the factor beside the base amount instead of multiplying: 50 coins at factor 2 read
// "50x2", at factor 1 just "50". The multiplication itself happens when the box is opened.
std::string coinsText(long long coins) {
  const int f = mgr_game::bound() ? mgr_game::instance().getCoinsTimes() : 1;
  return f > 1 ? std::to_string(coins) + "x" + std::to_string(f) : std::to_string(coins);
}

}  // namespace

void pop_victory::onLayout(const nlohmann::json& params) {
  playGameSound("win");
  if (!tui) return;
  // A missing key or a value of the wrong type keeps the defaults, 0 coins and no item. The type
  // checks come first because get() throws on a mismatch.
  if (params.is_object()) {
    if (params.contains("coins") && params["coins"].is_number()) coins = params["coins"].get<long long>();
    if (params.contains("item") && params["item"].is_string()) item = params["item"].get<std::string>();
  }
  auto layerBox = std::dynamic_pointer_cast<Group>(tui->tui_all("layerBox"));
  if (auto sheet = ImageSheet::create(resourcePath("images/texture_box.png"), boxFrames()); sheet && layerBox) {
    // The sequence is only selected here; onButton plays it once, when the box is opened.
    auto box = Sprite::create(sheet, {{.name = "boxSeq", .start = 1, .count = 6, .time = 500, .loopCount = 1}});
    box->setSequence("boxSeq");
    layerBox->insert(box);
    sprBox_ = box;
  }
  if (auto b = tui->tui_all("btnOpenBox")) b->isVisible = false;
  // The box is held small for 900 ms, overshoots to 1.1 and settles at 1, so the open button
  // appears after 1500 ms. The callback holds the layout weakly because the dialog can be gone by
  // then.
  if (layerBox)
    playKeyframes(layerBox, {{.ms = 0, .scale = 0.1}, {.ms = 900}, {.ms = 400, .scale = 1.1}, {.ms = 200, .scale = 1}},
                  [t = std::weak_ptr<TuiNode>(tui)] {
                    if (auto root = t.lock())
                      if (auto b = root->tui_all("btnOpenBox")) b->isVisible = true;
                  });
  bob(itemTipTrans_, tui->tui_all("layerItemTip"));
  // Stays hidden until the box is opened, in step with the `opened` test in onButton.
  if (auto b = tui->tui_all("btnBack")) b->isVisible = false;
  if (auto c = tui->node("layerCoins"))
    if (auto l = c->label("lblCoins")) l->setText(coinsText(coins));
  // Hidden by alpha, not by isVisible, because the opening animation fades it in through alpha.
  if (auto c = tui->tui_all("layerCoins")) c->alpha = 0;
  if (auto t = tui->tui_all("layerItemTip2")) {
    bob(itemTip2Trans_, t);
    t->isVisible = false;
  }
  // The first 359 degrees take 5000 ms, about 13.9 ms each, and the last degree gets 5000 / 360 =
  // 13.9 ms, so the speed stays even. The jump from 360 to 0 is invisible. The light turns from
  // the start but is seen only once its alpha is raised.
  if (auto light = tui->tui_all("sprLight")) {
    light->alpha = 0;
    light->rotation = 0;
    lightTrans_ = playKeyframes(light, {{.ms = 5000, .rotation = 359}, {.ms = 5000.0 / 360, .rotation = 360},
                                        {.ms = 0, .rotation = 0}},
                                {}, true);
  }
  if (auto hud = tui->node("layerCoinsHud"); hud && mgr_game::bound()) mgr_game::instance().updateCoinsHud(*hud, true);
  uploadCloudCopyUnlessGuest();
}

void pop_victory::onShow(const nlohmann::json&) {
  if (mgr_game::bound()) mgr_game::instance().finishTour(2);
}

void pop_victory::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnOpenBox" && !opened) {
    // Set before anything is paid, so a second press cannot add the coins again.
    opened = true;
    playGameSound("ding");
    tui->tui_all("btnOpenBox")->isVisible = false;
    if (auto light = tui->tui_all("sprLight")) playKeyframes(light, {{.ms = 800, .alpha = 1}});
    if (auto b = tui->tui_all("btnBack")) b->isVisible = true;
    itemTipTrans_.cancel();
    if (auto t = tui->tui_all("layerItemTip")) t->isVisible = false;
    if (auto box = std::dynamic_pointer_cast<Sprite>(sprBox_)) box->play();
    // Waits 500 ms, rises 100 units while fading in, holds for 1200 ms and fades out; the label is
    // gone after 2700 ms.
    if (auto c = tui->tui_all("layerCoins"))
      playKeyframes(c, {{.ms = 500},
                        {.ms = 700, .y = c->y - 100, .scale = 1.5, .alpha = 1},
                        {.ms = 1200},
                        {.ms = 300, .scale = 0.5, .alpha = 0}});
    mgr_game& game = mgr_game::instance();
    // The stored balance grows by the base times the factor: 50 coins at factor 2 add 100. The HUD
    // is refreshed afterwards so that it shows the new balance.
    game.set("role.coins", game.getCoins() + coins * game.getCoinsTimes());
    if (auto hud = tui->node("layerCoinsHud")) game.updateCoinsHud(*hud, true);
    const ItemRecord* rec = item ? game.findItem(*item) : nullptr;
    auto layerBox = std::dynamic_pointer_cast<Group>(tui->tui_all("layerBox"));
    if (rec && layerBox) {
      // The view's callback goes through `closing`, so a tap during the fade-out no longer moves
      // the item.
      auto view = newItemView(*item, 1, [this](ItemView&) {
        if (!closing) onDroppedItemClick();
      }, false);
      layerBox->insert(view);
      view->y = -38;
      view->setScale(0.1);
      playKeyframes(view, {{.ms = 500, .scale = 1}});
      itemView_ = view;
      // The arc starts where the view was just placed, (0, -38), and ends 120 units to the side at
      // the same height. The hint to tap the item appears only when it has landed.
      moveAlongArc(view, {.begin = {0, -38}, .end = {120, -38}, .height = 60, .time = 800,
                          .onComplete = [t = std::weak_ptr<TuiNode>(tui)] {
                            if (auto root = t.lock())
                              if (auto tip = root->tui_all("layerItemTip2")) tip->isVisible = true;
                          },
                          .owner = this});
    }
  } else if (id == "btnInventroy") {
    playGameSound("click");
    mgr_popup::instance().show("pop_inventroy", dialogOptions("fromTop", {{"currentScene", "victory"}}));
  } else if (id == "btnBack" && opened) {
    playGameSound("click");
    // An empty `item` means there was none or it has been collected, so nothing can be lost and no
    // question is needed.
    if (!item) {
      leave();
      return;
    }
    auto& lang = mgr_lang::instance();
    mgr_msgbox::instance().show("pop_msgbox.tui", {.msg = lang.getString("msgbox.victory_discard_award"),
                                                   .ok = lang.getString("msgbox.victory_discard_award_ok"),
                                                   .cancel = lang.getString("msgbox.victory_discard_award_cancel"),
                                                   .onOk = [this] {
                                                     // Testing `closing` keeps a repeated confirmation
                                                     // from starting a second leave().
                                                     if (!closing) leave();
                                                     return false;
                                                   },
                                                   .onCancel = [] {}});
  }
}

void pop_victory::onDroppedItemClick() {
  if (!item || !itemView_) return;
  mgr_game& game = mgr_game::instance();
  // The insertion is tried before anything changes on screen. With full bags the item and its view
  // stay, so the player can make room through the inventory button and tap again.
  if (!game.insertToInventroy(*item, 1)) {
    game.showtip("tip.no_more_space");
    return;
  }
  playGameSound("collect");
  auto view = std::static_pointer_cast<ItemView>(itemView_);
  playKeyframes(view, {{.ms = 1000, .x = view->x - 500, .y = view->y - 340}});
  view->disappear();
  game.showtip("tip.gotitem", game.lang(*item + ".name"), 1);
  itemTip2Trans_.cancel();
  if (auto t = tui->tui_all("layerItemTip2")) t->isVisible = false;
  // Cleared last because the tip above still reads the id. From here a further tap returns early
  // and btnBack leaves without asking.
  item.reset();
}

void pop_victory::leave() {
  closing = true;
  mgr_popup::instance().hide(*this, {.time = 800, .effect = "fade"});
  // The delay equals the 800 ms of the fade. The timer's callback captures nothing of the dialog,
  // so it can run after the dialog has been destroyed.
  Engine::current().timers().performWithDelay(800, [](int) { leaveBattle(); });
}

void pop_victory::onDestroy() {
  // These animations repeat without end, so they are cancelled by hand before the base class tears
  // the dialog down.
  lightTrans_.cancel();
  itemTip2Trans_.cancel();
  itemTipTrans_.cancel();
  LayoutDialog::onDestroy();
}

void registerVictoryDialog() {
  registerDialog("pop_victory", [] { return std::make_shared<pop_victory>(); });
}
