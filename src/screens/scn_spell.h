#pragma once

#include <memory>
#include <string>

#include "battle/obj_spellbar.h"
#include "core/TaskEngine.h"
#include "toolkit/layout_dialog.h"
#include "toolkit/obj_customlist.h"

// The spell book: one tab per element, the element's spells by unlock level, and the bar of
// the four equipped spells. Equipping a spell puts it in its element's slot.
class scn_spell final : public LayoutScene {
 public:
  static constexpr const char* NAME = "scn_spell";
  scn_spell() : LayoutScene("scn_spell.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  // Rebuilds the list for "fire", "water", "air" or "earth".
  void reload(const std::string& element);
  // The row of a spell in the current list, nullptr when it is not shown (yet).
  [[nodiscard]] ListRowPtr rowOf(int spellId) const;

  std::string element;
  std::shared_ptr<CustomList> list;
  std::shared_ptr<TimedTask> listTask;
  std::shared_ptr<qm::SpellBar> spellBar;

 private:
  void clearList();
  ListRowPtr makeRow(CustomList& l, int spellId);
  void updateSpell(const ListRowPtr& row);
  void onRowEvent(int index, const TuiEvent& e);
  std::weak_ptr<ListRow> equipedSpellTui_;
};
