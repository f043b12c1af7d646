/*
 * Lists the spells of one element at a time and lets the hero equip one into that element's slot.
 * reload() filters and sorts the spells, then hands their ids to the shop's fillRowByRow, which
 * creates the rows over time through makeRow. updateSpell alone decides how a row looks, both when
 * it is created and after a tap. equipedSpellTui_ remembers the row drawn as equipped, so a change
 * redraws two rows instead of the whole list.
 */
#include "screens/scn_spell.h"

#include <algorithm>
#include <cmath>

#include "battle/actor_game.h"
#include "core/transitionSP.h"
#include "game/mgr_game.h"
#include "screens/hub_common.h"
#include "screens/scn_shop.h"

namespace {
mgr_game& game() { return mgr_game::instance(); }

constexpr const char* kElements[] = {"fire", "water", "air", "earth"};
constexpr const char* kTabs[] = {"Fire", "Water", "Air", "Earth"};

// Slots count from 1 in the order of kElements: "air" gives 3. An unknown type gives 0, which
// onRowEvent refuses.
int slotOf(const std::string& type) {
  for (int i = 0; i < 4; ++i)
    if (type == kElements[i]) return i + 1;
  return 0;
}
}  // namespace

void scn_spell::onLayout(const qm::SceneEvent&) {
  if (!tui) return;
  if (auto hud = tui->node("layerCoinsHud")) game().updateCoinsHud(*hud, true);
  const auto panel = tui->node("pnlList");
  const double height = panel ? panel->tui_content_height : 600;
  list = CustomList::create(
      {.rect = {0, 0, 460, height - 30},
       .onItemCreate = [this](CustomList& l, int,
                              const nlohmann::json& d) { return makeRow(l, d.get<int>()); },
       .onItemEvent = [this](CustomList&, int index, const TuiEvent& e) { onRowEvent(index, e); }});
  list->x = 0;
  list->y = 50;
  if (auto layer = tui->node("layerList")) layer->insert(list);
  // Must follow the creation of the list, which it fills; the screen always opens on fire.
  reload("fire");
  spellBar = qm::SpellBar::create(tui->node("layerSkill"), std::make_shared<qm::ModelActorGame>());
}

void scn_spell::clearList() {
  if (listTask) {
    // Stopped before the list is cleared, or rows of the former element would still arrive among
    // the new ones.
    listTask->close();
    listTask->remove();
    listTask.reset();
  }
  if (list) list->clear();
  // The remembered row belonged to the cleared list; updateSpell sets it again when the equipped
  // spell's row is made.
  equipedSpellTui_.reset();
}

void scn_spell::reload(const std::string& type) {
  element = type;
  clearList();
  for (int i = 0; i < 4; ++i) {
    hs::show(tui, std::string("layerBtnSpell") + kTabs[i], false);
    hs::show(tui, std::string("layerBtnSpell") + kTabs[i] + "Active", false);
  }
  // For "air" this shows layerBtnSpellAirActive and the plain pictures of the other three, after
  // the loop above has hidden all eight.
  for (int i = 0; i < 4; ++i)
    hs::show(tui, std::string("layerBtnSpell") + kTabs[i] + (type == kElements[i] ? "Active" : ""),
             true);
  if (list) list->scrollToHead();
  std::vector<const SpellRecord*> spells;
  for (const auto& [id, s] : game().spellData())
    if (s.type == type) spells.push_back(&s);
  // Lowest unlock level first; spells with the same level keep the order of spellData.
  std::stable_sort(spells.begin(), spells.end(), [](const SpellRecord* a, const SpellRecord* b) {
    return a->unlock < b->unlock;
  });
  std::vector<nlohmann::json> rows;
  for (const auto* s : spells) rows.emplace_back(s->id);
  if (list) listTask = fillRowByRow(*list, std::move(rows), tui->node("layerLoading"));
}

ListRowPtr scn_spell::makeRow(CustomList& l, int spellId) {
  auto row = ListRow::fromLayout(l, "item_spell.tui");
  const SpellRecord* s = game().findSpell(spellId);
  if (!row || !s) return row;
  // Set before updateSpell is called below, which reads the spell id from the row.
  row->data = spellId;
  auto t = row->tui;
  const std::string key = "spell" + std::to_string(spellId);
  if (auto lbl = t->label("lblName")) lbl->setText(hs::text(key + ".name"));
  // Worked out from the hero's attack at this moment, so the number in the text is as old as the
  // row.
  const double damage = game().getSpellDamage(game().getFixedAtk(), spellId);
  if (auto lbl = t->label("lblDesc")) lbl->setText(hs::text(key + ".desc", {s->cost, damage}));
  if (auto icon = t->node("layerIcon"))
    if (auto img = game().getItemImage(s->image)) {
      img->setScale(3);  // icon frames are drawn small
      icon->insert(img);
    }
  transitionSP::to(t, {{.time = 0, .alpha = 0}, {.time = 200, .alpha = 1}});
  updateSpell(row);
  return row;
}

// Resets the row to its plain look, then applies one of three states: locked, equipped or free to
// equip. Null rows are accepted, so the result of rowOf can be passed straight in.
void scn_spell::updateSpell(const ListRowPtr& row) {
  if (!row || !row->tui || !row->data.is_number()) return;
  const int id = row->data.get<int>();
  const SpellRecord* s = game().findSpell(id);
  if (!s) return;
  auto t = row->tui;
  hs::show(t, "pnlBG", true);
  hs::show(t, "pnlBG_locked", false);
  hs::show(t, "pnlBG_actived", false);
  auto icon = t->node("layerIcon");
  if (icon) icon->alpha = 1;
  // At level 4 a spell with unlock 6 gets a half-transparent icon, no button and the unlock text
  // in place of its description. Lock is tested before equipped, so it takes precedence.
  if (game().getLevel() < s->unlock) {
    if (icon) icon->alpha = 0.5;
    hs::show(t, "pnlBG_locked", true);
    hs::show(t, "btnSpell", false);
    if (auto lbl = t->label("lblDesc")) lbl->setText(hs::text("text.spell_unlock", {s->unlock}));
  } else if (game().checkSpellEquiped(id)) {
    hs::show(t, "pnlBG_actived", true);
    hs::show(t, "btnSpell", false);
    equipedSpellTui_ = row;
  } else {
    hs::show(t, "btnSpell", true);
  }
}

// Gives null for a spell whose row isn't in the list, for instance while the list is still being
// filled.
ListRowPtr scn_spell::rowOf(int spellId) const {
  if (!list) return nullptr;
  for (const auto& r : list->layerItems)
    if (r && r->data.is_number() && r->data.get<int>() == spellId) return r;
  return nullptr;
}

void scn_spell::onRowEvent(int index, const TuiEvent& e) {
  hs::click();
  if (!list || index < 1 || index > list->count() || e.id() != "btnSpell") return;
  const auto& d = list->items[index - 1];
  const SpellRecord* s = d.is_number() ? game().findSpell(d.get<int>()) : nullptr;
  // A locked row hides its button; a stale touch on it changes nothing.
  if (!s || game().getLevel() < s->unlock || slotOf(s->type) == 0) return;
  // Equipped before the rows are redrawn, because updateSpell asks the game which spell is
  // equipped now.
  game().equipSpell(slotOf(s->type), s->id);
  // Fetched before the new row is updated, as that call overwrites equipedSpellTui_ and the old
  // row would keep its equipped look.
  auto before = equipedSpellTui_.lock();
  if (before) updateSpell(before);
  updateSpell(rowOf(s->id));
  if (spellBar) spellBar->reset();
}

void scn_spell::onButton(const std::string& id, const TuiEvent&) {
  if (id == "btnBack") {
    hs::click();
    hs::gotoScene("scn_dungeon");
    return;
  }
  for (int i = 0; i < 4; ++i)
    if (id == std::string("btn") + kTabs[i]) {
      // Tapping the tab already open reloads it too, back to the top of the list.
      hs::click();
      reload(kElements[i]);
    }
}

void scn_spell::onDestroy(const qm::SceneEvent& e) {
  if (spellBar) spellBar->uninit();
  // Ends the filling task while the list still exists, then the list itself is uninitialised and
  // the base class finishes.
  clearList();
  if (list) list->uninit();
  LayoutScene::onDestroy(e);
}
