#pragma once

#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "toolkit/mgr_popup.h"
#include "toolkit/tui.h"
#include "platform/scene/scene.h"

// Dialogs and scenes made of one layout file: the layout is loaded into the view when the
// dialog (scene) is created, its button releases come to onButton, and the tree is removed
// and every timer, tween and listener of the owner cancelled when it is destroyed.

class LayoutDialog : public DlgScene {
 public:
  explicit LayoutDialog(std::string layoutFile);

  // Called once the layout is in the view (and also when it could not be loaded: tui is null).
  virtual void onLayout(const nlohmann::json& params) {}
  // A button released ("ended") while the dialog is not closing.
  virtual void onButton(const std::string& id, const TuiEvent& e) {}
  // Every event of the layout; the default sends button releases to onButton. True ends it.
  virtual bool onTUIEvent(const TuiEvent& e);
  // Closes the dialog with `result` for the scene beneath; its buttons are dead from now on.
  void close(nlohmann::json result = nullptr, const std::string& effect = "fade",
             double time = 300);

  void onCreate(const nlohmann::json& params) override;
  void onDestroy() override;

  TuiNodePtr tui;
  bool closing = false;

 protected:
  std::string layoutFile_;
};

// The usual options of the game's dialogs: modal, dimmer at 0.75, 300 ms of the effect.
[[nodiscard]] PopupOptions dialogOptions(const std::string& effect = "fade",
                                         nlohmann::json params = nullptr);

// A dialog without a class of its own: `onButton` gets the dialog and the pressed button's id.
[[nodiscard]] DlgScenePtr newLayoutDialog(
    const std::string& layoutFile,
    std::function<void(LayoutDialog&, const std::string& id, const TuiEvent&)> onButton,
    std::function<void(LayoutDialog&, const nlohmann::json& params)> onLayout = nullptr);

class LayoutScene : public qm::Scene {
 public:
  explicit LayoutScene(std::string layoutFile);
  // Called once the layout is in the view (tui is null when it could not be loaded).
  virtual void onLayout(const qm::SceneEvent& e) {}
  virtual void onButton(const std::string& id, const TuiEvent& e) {}
  virtual bool onTUIEvent(const TuiEvent& e);

  void onCreate(const qm::SceneEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  TuiNodePtr tui;

 protected:
  std::string layoutFile_;
};
