#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/transitionSP.h"
#include "game/obj_item.h"
#include "platform/display/container.h"
#include "toolkit/layout_dialog.h"

// The monster manual: one monster a page with its picture, name, boss mark, stats, skill,
// home dungeon and drops; monsters not met yet are black silhouettes with unknown texts.
// The page shown is kept in "ui.manual.lastmonster".
class pop_manual_monster final : public LayoutDialog {
 public:
  static constexpr const char* NAME = "pop_manual_monster";
  static constexpr const char* KEY_LAST = "ui.manual.lastmonster";
  // The clipping area of the picture, content units.
  static constexpr double kPictureWidth = 500, kPictureHeight = 430;
  // Distance between the drop views, content units.
  static constexpr double kDropStep = 110;

  pop_manual_monster() : LayoutDialog("pop_manual_monster.tui") {}
  void onLayout(const nlohmann::json& params) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy() override;

  // Shows monster `monsterIdx` and stores it as the page last shown.
  void updateMonster();
  void showItemLayer(const std::string& itemId);
  void hideItemLayer(bool faded);

  int monsterIdx = 1;
  std::shared_ptr<qm::Container> container;
  qm::DisplayPtr picture;
  std::vector<ItemViewPtr> drops;
  ItemViewPtr currentItem;

 private:
  [[nodiscard]] int monsterCount() const;
  TransitionHandlePtr panelFade_;
};
