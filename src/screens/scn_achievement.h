/*
 * Declares the scene that owns the achievement list and builds its rows on request.
 */
#pragma once

#include <memory>

#include "toolkit/layout_dialog.h"
#include "toolkit/obj_customlist.h"

// Every achievement with its progress; nothing here changes them.
class scn_achievement final : public LayoutScene {
 public:
  static constexpr const char* NAME = "scn_achievement";
  scn_achievement() : LayoutScene("scn_achievement.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  // Stays null when the layout has no "layerList", so test it before use.
  std::shared_ptr<CustomList> list;

 private:
  ListRowPtr makeRow(CustomList& list, int achiId);
};
