#pragma once

#include <memory>

#include "toolkit/layout_dialog.h"
#include "screens/equipment_view.h"

// The hero with the five equipped items and the stats; each slot opens the upgrade dialog.
class scn_equipment final : public LayoutScene {
 public:
  static constexpr const char* NAME = "scn_equipment";
  scn_equipment() : LayoutScene("scn_equipment.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  bool onEvent(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  void update();
  std::unique_ptr<EquipmentView> equipment;
};

// The upgrade dialog for a slot button's id ("btnWeapon" -> "weapon"); false for other ids.
bool openUpgradeFor(const std::string& buttonId);
