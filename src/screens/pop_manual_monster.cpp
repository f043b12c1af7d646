/*
 * Drives the manual's pages: a page number is clamped and saved, its monster record is looked up,
 * and the labels, picture and drop views are rebuilt from it. Opening the dialog and both arrow
 * buttons end in updateMonster, so the page is drawn in one place. Tapping a drop opens an item
 * panel over the page; showing and hiding that panel share one fade handle. onDestroy cancels the
 * fade and lets go of the views before the base class finishes.
 */
#include "screens/pop_manual_monster.h"

#include <algorithm>
#include <cmath>

#include "core/mgr_lang.h"
#include "core/mgr_settings.h"
#include "game/cst.h"
#include "game/mgr_game.h"
#include "platform/display/image.h"
#include "screens/hub_common.h"
#include "screens/item_panel.h"

namespace {
mgr_game& game() { return mgr_game::instance(); }

// The monster pictures are drawn for the battle's stage; the manual shows them larger, the
// bigger bosses as large as the clipping area allows.
constexpr double kPictureScale = 3;
constexpr double kPictureFill = 0.92;

double pictureScale(const qm::DisplayObject& img) {
  // The record's own scale counts towards the drawn size, and abs keeps a mirrored picture
  // (negative scale) from giving a negative one. At 200x200 the fit is 0.92 * min(2.5, 2.15) =
  // 1.978, which is used; at 100x100 it is 3.956, so the cap of 3 wins.
  const double w = img.width() * std::abs(img.xScale), h = img.height() * std::abs(img.yScale);
  // A picture without a size would divide by zero below.
  if (w <= 0 || h <= 0) return kPictureScale;
  const double fit = kPictureFill * std::min(pop_manual_monster::kPictureWidth / w,
                                             pop_manual_monster::kPictureHeight / h);
  return std::min(kPictureScale, fit);
}

std::string skillText(const MonsterRecord& m) {
  // A missing text falls back to the same "no skill" wording, so a new skill number needs its
  // ".desc" string before it shows.
  const std::string key = "mskill" + std::to_string(m.skill) + ".desc";
  // Skill 0 is no skill in battle and has no description either.
  if (m.skill <= 0 || !mgr_lang::bound() || !mgr_lang::instance().stringExists(key))
    return hs::text("text.skillnil");
  return hs::text(key, {m.skill_strength});
}

std::string describe(const std::string& itemId, const ItemRecord& r) {
  if (r.type == cst::ITEM_TYPE_ITEM || r.type == cst::ITEM_TYPE_SCROLL ||
      r.type == cst::ITEM_TYPE_SPECIAL)
    return hs::text("text.item_desc", {r.price, hs::text(itemId + ".desc")});
  return hs::text("text.equipment_desc",
                  {r.price, r.hp, r.atk, hs::text("text.skillnil"), r.unlock});
}
}  // namespace

int pop_manual_monster::monsterCount() const {
  return static_cast<int>(game().monsterData().size());
}

void pop_manual_monster::onLayout(const nlohmann::json&) {
  if (!tui) return;
  // The stored page may lie beyond the current data: 57 with 40 monsters opens page 40. The inner
  // max keeps the upper bound at 1 when there are no monsters, since std::clamp is undefined with
  // its bounds reversed.
  monsterIdx = static_cast<int>(std::clamp(mgr_settings::instance().getInt(KEY_LAST), 1.0,
                                           std::max(1.0, 1.0 * monsterCount())));
  hideItemLayer(false);
  if (auto panel = tui->node("layerItemProperty"))
    if (auto bg = panel->tui_all("layerBG")) hs::swallowTouches(bg);
  // The container has to exist before updateMonster, which puts the picture into it.
  container = qm::Container::create(kPictureWidth, kPictureHeight);
  if (auto layer = tui->node("layerMonster")) layer->insert(container);
  updateMonster();
}

void pop_manual_monster::updateMonster() {
  if (!tui) return;
  const int count = monsterCount();
  // Must come before the clamp, whose range 1 to 0 would be invalid.
  if (count == 0) return;
  monsterIdx = std::clamp(monsterIdx, 1, count);
  mgr_settings::instance().setInt(KEY_LAST, monsterIdx);
  const MonsterRecord* m = game().findMonster(monsterIdx);
  if (!m) return;
  const bool met = game().getMonsterUnlocked(m->id);
  const std::string unknown = hs::text("text.unknow");

  if (auto l = tui->label("lblMonsterIndex")) l->setTextParams({monsterIdx, count});
  if (auto l = tui->label("lblMonsterName"))
    l->setText(met ? hs::text("monster." + std::to_string(m->id) + ".name") : unknown);

  if (picture) picture->removeSelf();
  // The group carries the magnification while the image keeps the record's offset and scale, so
  // the offset grows along with the picture.
  auto frame = qm::Group::create();
  auto img = game().getMonsterImage(m->id);
  img->x = m->x;
  img->y = m->y;
  // A scale of 0 in the record stands for "not set" and becomes 1; taken literally it would make
  // the picture vanish.
  img->xScale = m->xScale == 0 ? 1 : m->xScale;
  img->yScale = m->yScale == 0 ? 1 : m->yScale;
  // Reads the image's scales, so it has to follow the two lines that set them.
  frame->setScale(pictureScale(*img));
  if (!met) img->setFlatColor(qm::Color{0, 0, 0, 1});
  frame->insert(img);
  picture = frame;
  if (container) container->insert(picture);

  hs::show(tui, "sprBoss", m->is_boss);
  hs::show(tui, "lblQM", !met);
  if (auto l = tui->label("lblProperties")) {
    if (met)
      l->setTextParams({m->hp, m->atk, m->atk_round,
                        hs::text("dungeon." + std::to_string(m->dungeon) + ".name"),
                        skillText(*m)});
    else
      l->setTextParams({unknown, unknown, unknown, unknown, unknown});
  }

  // Clearing the vector alone drops just our references; the views have to be taken off the layer
  // too, or the old drops would stay under the new ones.
  for (auto& d : drops) d->removeSelf();
  drops.clear();
  auto layer = tui->node("layerDrop");
  int k = 0;
  for (const auto& itemId : splitList(m->items, ',')) {
    // Blank entries take no place, because k moves on for real items alone: "a,,b" puts its views
    // at 0 and 110.
    if (itemId.empty()) continue;
    auto view = newItemView(itemId, 1, [this](ItemView& v) {
      if (!closing) showItemLayer(v.itemId);
    });
    view->x = kDropStep * k++;
    view->y = 0;
    if (!met) view->setUnknow();
    if (layer) layer->insert(view);
    drops.push_back(view);
  }
}

void pop_manual_monster::showItemLayer(const std::string& itemId) {
  auto panel = tui ? tui->node("layerItemProperty") : nullptr;
  const ItemRecord* item = game().findItem(itemId);
  if (!panel || !item) return;
  panel->toFront();
  item_panel::fadeIn(panel, panelFade_);
  // The last item's icon would otherwise remain beneath the new one.
  if (currentItem) currentItem->removeSelf();
  currentItem = newItemView(itemId, 1);
  if (auto icon = panel->node("layerIcon")) icon->insert(currentItem);
  if (auto l = panel->label("lblName")) l->setText(hs::text(itemId + ".name"));
  if (auto l = panel->label("lblDesc")) l->setText(describe(itemId, *item));
}

void pop_manual_monster::hideItemLayer(bool faded) {
  item_panel::fadeOut(tui ? tui->node("layerItemProperty") : nullptr, panelFade_, faded);
}

void pop_manual_monster::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnBack") {
    hs::click();
    close(nullptr, "fromTop", 300);
  } else if (id == "btnPrev" || id == "btnNext") {
    hs::click();
    // The arrows stop at the first and last page instead of wrapping round.
    monsterIdx =
        std::clamp(monsterIdx + (id == "btnNext" ? 1 : -1), 1, std::max(1, monsterCount()));
    updateMonster();
  } else if (id == "btnClose") {
    hideItemLayer(true);
  }
}

void pop_manual_monster::onDestroy() {
  transitionSP::cancel(panelFade_);
  drops.clear();
  currentItem.reset();
  picture.reset();
  container.reset();
  LayoutDialog::onDestroy();
}
