#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "battle/actor_game.h"
#include "battle/effect_burst.h"
#include "battle/floating_labels.h"
#include "battle/keyframes.h"
#include "platform/display/group.h"

namespace qm {

// One slot's spell: a copy of its record and its charge, 0..cost.
struct SpellSlot {
  SpellRecord spell;
  double current = 0;
  [[nodiscard]] bool ready() const { return spell.cost > 0 && current >= spell.cost; }
};

// The four spells the hero fights with over the layout node "layerSkill": slot i (1 fire,
// 2 water, 3 air, 4 earth) is "layerSpell<i>" with "layerIcon" ("sprIcon" inside), "lblCount"
// and "btnSpell<i>". Clearing element tiles charges a slot; a full slot pulses.
class SpellBar final {
 public:
  // spellIds: the four spells to show; none: the equipped ones. nullptr without a node.
  static std::shared_ptr<SpellBar> create(GroupPtr node, std::shared_ptr<ActorGame> game,
                                          std::optional<std::array<int, 4>> spellIds = std::nullopt);
  ~SpellBar() { uninit(); }

  std::array<std::optional<SpellSlot>, 4> spellData;

  // Rebuilds every slot with charge 0.
  void reset();
  // Charges the slot of an element tile kind ("fire_s".."earth_s") by delta within 0..cost;
  // the count and the pulse follow when the floating number lands (900 ms).
  void add(const std::string& kind, double delta);
  void update();
  // Stops the ready pulses and the floating numbers.
  void uninit();
  void setEnabled(bool on);

  [[nodiscard]] static int slotOf(const std::string& kind);
  [[nodiscard]] bool pulsing(int slot) const { return slots_[slot - 1].trans.active(); }
  [[nodiscard]] const FloatingLabels& labels() const { return labels_; }

 private:
  SpellBar() = default;
  struct SlotView {
    GroupPtr layer, icon;
    DisplayPtr count, button, sprIcon, itemImg;
    DisplayPtr ani;  // a passive spell's endless effect
    KeyframeHandle trans;
  };
  GroupPtr node_;
  std::shared_ptr<ActorGame> game_;
  std::optional<std::array<int, 4>> ids_;
  std::array<SlotView, 4> slots_;
  FloatingLabels labels_;
  std::shared_ptr<EffectBurst> eff_smoke_;  // made with the bar, never started
};

}  // namespace qm
