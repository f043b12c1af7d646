#pragma once

#include <memory>
#include <string>

#include "core/TaskEngine.h"
#include "toolkit/layout_dialog.h"
#include "core/mgr_plugin.h"
#include "toolkit/obj_customlist.h"
#include "core/transitionSP.h"
#include "game/obj_item.h"
#include "screens/equipment_view.h"

// Fills a list one row every 50 ms, showing the share done in "lblLoading" of `loading`.
// Closing the returned task stops the filling.
std::shared_ptr<TimedTask> fillRowByRow(CustomList& list, std::vector<nlohmann::json> rows,
                                        const TuiNodePtr& loading);

// The shop: the equipment tab, the items tab (bought through an item panel) and the coin
// offers paid by rewarded ads.
class scn_shop final : public LayoutScene {
 public:
  static constexpr const char* NAME = "scn_shop";
  scn_shop() : LayoutScene("scn_shop.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  bool onEvent(const qm::SceneEvent& e) override;
  void onHide(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  void resetPageControl(int tab);
  void updateEquip();
  // The items the hero's level allows, of one item type.
  void reload(int itemType);
  void reloadUsdItems();
  void showItemLayer(int shopId);
  void hideItemLayer(bool faded);
  void buy();

  // Reads a data file instead of the resource loader (tests).
  static inline std::function<nlohmann::json(const std::string& file)> readData;

  int tab = 0;
  std::unique_ptr<EquipmentView> equipment;
  std::shared_ptr<CustomList> list;
  std::shared_ptr<TimedTask> listTask;
  ItemViewPtr currentItem;
  int currentShopId = 0;

 private:
  void clearList();
  ListRowPtr makeRow(CustomList& l, const nlohmann::json& data);
  void onRowEvent(int index, const TuiEvent& e);
  void learnOffer(const ShopRow& row);
  [[nodiscard]] const ShopRow* shopRow(int id) const;
  TuiNodePtr node(const std::string& id) const { return tui ? tui->node(id) : nullptr; }
  mgr_plugin::Handle adListener_ = 0;
  bool listening_ = false;
  TransitionHandlePtr panelFade_;
  // Message boxes outlive the scene; their callbacks check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};
