#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/TaskEngine.h"
#include "toolkit/mgr_popup.h"
#include "core/transitionSP.h"
#include "toolkit/tui_node.h"
#include "game/obj_item.h"

// The bag dialog: one bag a page as a grid of item views; the property panel of the tapped
// item offers what the opening screen allows. Shown through mgr_popup as "pop_inventroy"
// with InventoryOptions as params: {currentScene: "hall" | "game" | "victory" | "equipment",
// typefilter: 2..5 or absent, enableUse: bool}. Closes with {itemId} when an item is used.
class pop_inventroy final : public DlgScene {
 public:
  static constexpr const char* NAME = "pop_inventroy";
  // Registers the dialog with the popup manager.
  static void registerDialog();

  void onCreate(const nlohmann::json& params) override;
  void onDestroy() override;

  int pageIdx = 1;
  std::vector<ItemViewPtr> items;
  std::shared_ptr<TimedTask> listTask;
  ItemViewPtr currentItem;  // the property panel's big view
  ItemViewPtr currentIcon;  // the equipped item of the same slot
  int typefilter = 0;
  std::string currentScene;
  bool enableUse = false;
  TuiNodePtr tui;

  // Builds the page `pageIdx` anew.
  void buildPage();

 private:
  bool onEvent(const TuiEvent& e);
  void openProperty(const std::string& itemId, long long count);
  void showCurrentEquipment(int itemType);
  void hideProperty();
  void closeWith(const nlohmann::json& result);
  void sell();
  void discard();
  void learn();
  void equip();
  void getMoreBag();
  void saleBanner(double price);
  void clearGrid();
  void show(const char* id, bool on);

  // Message boxes outlive the dialog; their callbacks check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::string currentTemplate_;
  bool closing_ = false;
  bool propertyFading_ = false;
  TransitionHandlePtr propertyFade_, banner_;
};
