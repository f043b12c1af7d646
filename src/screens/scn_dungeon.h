#pragma once

#include <memory>
#include <vector>

#include "core/asprite.h"
#include "toolkit/layout_dialog.h"
#include "toolkit/obj_customlist.h"
#include "core/transitionSP.h"

// The hub between battles: survival, the side area and the ten dungeons in one list, the
// hero's level and coins, the daily bonus and the way to every other screen.
class scn_dungeon final : public LayoutScene {
 public:
  scn_dungeon() : LayoutScene("scn_dungeon.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onShow(const qm::SceneEvent& e) override;
  void onHide(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  bool onEvent(const qm::SceneEvent& e) override;

  // The floor chooser of dungeon d, remembered as the last one opened.
  static void openFloorChooser(int d);

  int popIdx = -1;
  std::shared_ptr<CustomList> list;

 private:
  ListRowPtr makeRow(CustomList& l, const nlohmann::json& data);
  void onRowTap(int index);
  void showPoint(int index);
  void refreshCoins(bool animate);
  std::vector<TransitionHandlePtr> chains_;
  AnimSpritePtr guihuo_;
  int rewardListener_ = 0;
  // Talks outlive the scene when it is left under them: their callbacks check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
