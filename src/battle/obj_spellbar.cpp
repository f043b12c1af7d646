/*
 * Keeps the charge of four element spells and shows it on their layout slots. create finds the
 * slot nodes and calls reset, which fills spellData and dresses the slots. add changes the charge
 * at once but leaves the display to update, which runs when the floating number lands, so the data
 * may be ahead of the screen for a moment. Slots are numbered 1 to 4 in slotOf and pulsing, but 0
 * to 3 in the arrays.
 */
#include "battle/obj_spellbar.h"

#include <algorithm>

#include "toolkit/tui_button.h"
#include "toolkit/tui_node.h"
#include "game/mgr_game.h"

namespace qm {

int SpellBar::slotOf(const std::string& kind) {
  if (kind == "fire_s") return 1;
  if (kind == "water_s") return 2;
  if (kind == "air_s") return 3;
  if (kind == "earth_s") return 4;
  // 0 marks a tile that charges no slot; add tests for it before using slot - 1 as an index.
  return 0;
}

std::shared_ptr<SpellBar> SpellBar::create(GroupPtr node, std::shared_ptr<ActorGame> game,
                                           std::optional<std::array<int, 4>> spellIds) {
  if (!node || !game) return nullptr;
  std::shared_ptr<SpellBar> bar(new SpellBar());
  bar->node_ = node;
  bar->game_ = std::move(game);
  bar->ids_ = spellIds;
  bar->eff_smoke_ = EffectBurst::create(BurstKind::Smoke);
  for (int i = 1; i <= 4; ++i) {
    SlotView& v = bar->slots_[i - 1];
    v.layer = std::dynamic_pointer_cast<Group>(node->findById("layerSpell" + std::to_string(i)));
    if (!v.layer) continue;
    v.icon = std::dynamic_pointer_cast<Group>(v.layer->findById("layerIcon"));
    v.count = v.layer->findById("lblCount");
    v.button = v.layer->findById("btnSpell" + std::to_string(i));
    v.sprIcon = v.layer->findById("sprIcon");
  }
  bar->reset();
  return bar;
}

void SpellBar::reset() {
  // Ids given at creation hold for the life of the bar; otherwise the equipped spells are read
  // anew at each reset.
  const std::array<int, 4> ids = ids_ ? *ids_ : game_->equippedSpells();
  for (int i = 0; i < 4; ++i) {
    const SpellRecord* rec = ids[i] != 0 ? game_->spell(ids[i]) : nullptr;
    spellData[i] = rec ? std::optional<SpellSlot>(SpellSlot{*rec, 0}) : std::nullopt;
    SlotView& v = slots_[i];
    if (!v.layer) continue;
    if (v.ani) {
      v.ani->removeSelf();
      v.ani = nullptr;
    }
    if (!rec) {
      if (v.button) v.button->isVisible = false;
      if (v.count) v.count->isVisible = false;
      continue;
    }
    if (v.itemImg) v.itemImg->removeSelf();
    v.itemImg = game_->itemImage(rec->image);
    if (v.itemImg) v.itemImg->setScale(4);  // icon frames are drawn small, as in the spell book
    (v.icon ? *v.icon : *v.layer).insert(v.itemImg);
    if (v.count) showLabelParams(v.count, {0, rec->cost});
    if (v.sprIcon) v.sprIcon->isVisible = true;
    if (v.button) v.button->isVisible = !rec->passive;
    if (v.count) v.count->isVisible = !rec->passive;
    if (rec->passive) {
      EffectOptions o;
      o.name = "passive";
      o.width = o.height = 104;
      o.count = 8;
      o.time = 1000;
      o.loop = 0;
      o.loopDirection = "backward";
      o.layer = v.icon ? v.icon.get() : v.layer.get();
      v.ani = game_->effect(o);
    }
  }
  update();
}

void SpellBar::add(const std::string& kind, double delta) {
  const int slot = slotOf(kind);
  if (slot == 0 || !spellData[slot - 1]) return;
  SpellSlot& s = *spellData[slot - 1];
  // With cost 10 and charge 8, a delta of 5 gives 10 while the caption still reads "+5". Only
  // losses are cut in the caption: -25 shows "-10".
  s.current = std::clamp(s.current + delta, 0.0, s.spell.cost);
  SlotView& v = slots_[slot - 1];
  // The charge is already stored here, so a slot without a layer still fills, just without a
  // number.
  if (!v.layer) return;
  std::string caption = delta > 0   ? "+" + numberText(delta)
                        : delta < 0 ? "-" + numberText(std::min(-delta, s.spell.cost))
                                    : "0";
  labels_.launch(*v.layer, caption, {{.ms = 100}, {.ms = 150, .scale = 2}, {.ms = 900, .scale = 1}}, {0, 0, 0, 0, 50, 900},
                 [this] { update(); });
}

void SpellBar::update() {
  for (int i = 0; i < 4; ++i) {
    SlotView& v = slots_[i];
    if (!v.layer || !spellData[i]) continue;
    const SpellSlot& s = *spellData[i];
    if (v.count) showLabelParams(v.count, {s.current, s.spell.cost});
    // The running pulse doubles as the memory that the slot was ready before, so no separate flag
    // is kept.
    if (s.ready()) {
      // "spellready" sounds once as the slot turns ready; later updates only restart the pulse.
      if (v.trans.active())
        v.trans.cancel();
      else
        game_->sound("spellready");
      v.trans = playKeyframes(v.layer, {{.ms = 200, .scale = 1.1}, {.ms = 200, .scale = 1}}, {}, true);
    } else if (v.trans.active()) {
      v.trans.cancel();
      // The pulse may have been stopped at any size up to 1.1, so the scale is put back by hand.
      v.layer->setScale(1);
    }
  }
}

void SpellBar::uninit() {
  for (SlotView& v : slots_) v.trans.cancel();
  // The floating numbers call update through a bare this, so they must stop before the bar is
  // destroyed. No charge is lost, as add has stored it already.
  labels_.stopAll();
  if (eff_smoke_) eff_smoke_->uninit();
}

void SpellBar::setEnabled(bool on) {
  for (SlotView& v : slots_)
    if (auto b = std::dynamic_pointer_cast<TuiButton>(v.button)) b->setEnabled(on);
}

}  // namespace qm
