/*
 * Fills a scrolling list with one row per achievement record. onLayout adds bare ids, and the list
 * hands each id back to makeRow, which joins the record's target with the progress kept in the
 * settings under "achi.<id>". The back button returns to scn_dungeon, and the list is shut down
 * before the scene is.
 */
#include "screens/scn_achievement.h"

#include <algorithm>
#include <cmath>

#include "core/mgr_settings.h"
#include "toolkit/obj_progressbar.h"
#include "game/mgr_game.h"
#include "game/overlay_group.h"
#include "screens/hub_common.h"

void scn_achievement::onLayout(const qm::SceneEvent&) {
  auto layer = tui ? tui->node("layerList") : nullptr;
  if (!layer) return;
  list = CustomList::create({.rect = {0, 0, 600, contentHeight() - 100},
                             .onItemCreate = [this](CustomList& l, int, const nlohmann::json& d) {
                               return makeRow(l, d.get<int>());
                             },
                             // Earlier rows draw over later ones where they overlap.
                             .onItemAdded = [](CustomList&, const ListRowPtr& row, int,
                                               const nlohmann::json&) { row->toBack(); }});
  // The list is centred on its origin: below the title, to 50 units above the bottom.
  list->x = 0;
  list->y = 30;
  layer->insert(list);
  for (const auto& [id, record] : mgr_game::instance().achiData()) list->add(id);
}

ListRowPtr scn_achievement::makeRow(CustomList& l, int achiId) {
  auto& game = mgr_game::instance();
  const auto* record = [&]() -> const AchievementRecord* {
    auto it = game.achiData().find(achiId);
    return it == game.achiData().end() ? nullptr : &it->second;
  }();
  auto row = ListRow::fromLayout(l, "item_achievement.tui");
  // An id without a record still gives a row, just with none of its fields filled.
  if (!row || !record) return row;
  auto t = row->tui;
  const std::string prefix = "achi." + std::to_string(achiId);
  if (auto lbl = t->label("lblName")) lbl->setText(hs::text(prefix + ".name"));
  if (auto lbl = t->label("lblDesc")) lbl->setText(hs::text(prefix + ".desc"));
  if (auto icon = t->node("layerIcon")) {
    if (auto img = game.getItemImage(record->image)) icon->insert(img);
  }
  const double count = record->count;
  // Progress beyond the target is cut to it, so 30 of 20 reads as 20 and 100 percent.
  const double progress = std::min(count, mgr_settings::instance().getInt(prefix));
  // Visible while the achievement is incomplete; a target of 0 never counts as complete.
  hs::show(t, "pnlBG_Unlocked", !(count > 0 && progress >= count));
  // Rounded down so that 100 appears only at the full target: 199 of 200 is 99.5 and shows 99.
  const double percent = count > 0 ? std::floor(std::max(0.0, progress) / count * 100) : 0;
  if (auto lbl = t->label("lblPercent")) lbl->setTextParams({static_cast<long long>(percent)});
  if (auto bar = t->node("ccbProgress")) ProgressBar(bar).setProgress(std::max(0.0, progress), count);
  return row;
}

void scn_achievement::onButton(const std::string& id, const TuiEvent&) {
  if (id != "btnBack") return;
  hs::click();
  hs::gotoScene("scn_dungeon");
}

void scn_achievement::onDestroy(const qm::SceneEvent& e) {
  if (list) list->uninit();
  LayoutScene::onDestroy(e);
}
