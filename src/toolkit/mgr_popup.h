#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/managed.h"
#include "platform/anim/easing.h"
#include "platform/anim/timers.h"
#include "platform/anim/tweens.h"
#include "platform/display/group.h"
#include "platform/scene/scene.h"

// An event to a dialog: "create", "willEnterScene", "show" (with params), "hide",
// "didExitScene", "destroy".
struct DlgEvent {
  std::string name;
  nlohmann::json params;
};

// A dialog shown by mgr_popup over the current scene. Build the content into `view` on
// "create" (override onCreate or add a listener), start animations on "show", stop them on
// "hide", remove the layout and close tasks on "destroy", and close by mgr_popup::hide(*this).
class DlgScene {
 public:
  DlgScene();
  virtual ~DlgScene();
  DlgScene(const DlgScene&) = delete;
  DlgScene& operator=(const DlgScene&) = delete;

  virtual void onCreate(const nlohmann::json& params) {}
  virtual void onWillEnterScene(const nlohmann::json& params) {}
  virtual void onShow(const nlohmann::json& params) {}
  virtual void onHide() {}
  virtual void onDidExitScene() {}
  virtual void onDestroy() {}

  // For dialogs made with newDlgScene(): called with every event after the virtual.
  void addEventListener(std::function<void(const DlgEvent&)> fn);
  // Delivers an event; nothing reaches a dialog after its "destroy".
  void dispatch(const DlgEvent& e);

  [[nodiscard]] bool destroyed() const { return destroyed_; }

  std::shared_ptr<qm::Group> group;  // on top of the display: bg, then view
  std::shared_ptr<qm::Group> bg;     // the dimmer goes here; faded by the manager
  std::shared_ptr<qm::Group> view;   // the dialog's content; the effects move it
  std::string sceneName;             // set by the manager when it loads the dialog

 private:
  std::vector<std::function<void(const DlgEvent&)>> listeners_;
  bool destroyed_ = false;
};

using DlgScenePtr = std::shared_ptr<DlgScene>;
using DialogFactory = std::function<DlgScenePtr()>;

// A dialog built from listeners rather than a subclass.
[[nodiscard]] DlgScenePtr newDlgScene();

// Dialog factories by name, for the whole run (the application and screens register theirs).
void registerDialog(const std::string& name, DialogFactory factory);
[[nodiscard]] bool hasDialog(const std::string& name);

// Options of show and hide. Every field is optional.
struct PopupOptions {
  nlohmann::json params;            // show: to the dialog; hide: the dialog's result
  std::optional<double> time;       // ms; 400 by default
  std::string effect;               // a named effect; "" or unknown: none
  qm::Easing transition = nullptr;  // show: in-quartic, hide: linear by default
  bool isModal = false;             // show only: adds the dimmer
  double bgalpha = 0.5;             // show only
  bool isHidebg = false;            // show only: dimmer at 0.01, still catching touches
};

// What the current scene hears: "overlayBegan" {sceneName} and "overlayEnded"
// {sceneName, params}, as a SceneEvent whose params hold these fields.
struct OverlayEvent {
  std::string name;
  std::string sceneName;
  nlohmann::json params;
  // Reads a scene event; nothing when it is not an overlay event.
  [[nodiscard]] static std::optional<OverlayEvent> from(const qm::SceneEvent& e);
};

// Opens dialogs over the current scene with a dimmer and effects, hands their results to the
// scene beneath and unloads them, so each show builds the dialog anew.
class mgr_popup final : public Managed<mgr_popup> {
 public:
  mgr_popup();
  ~mgr_popup();
  void init() {}

  void show(const std::string& name, const PopupOptions& options = {});
  void hide(DlgScene& dialog, const PopupOptions& options = {});

  // The shown dialog of that name, loading it (with "create") when it is not; nullptr when no
  // dialog of that name can be made.
  DlgScenePtr loadScene(const std::string& name, const nlohmann::json& params = {});
  void unloadScene(const std::string& name);

  // 0 idle, 1 showing, 2 hiding.
  [[nodiscard]] int operateStatus() const { return status_; }
  // Names of the open dialogs, oldest first (closing ones included until they are unloaded).
  [[nodiscard]] std::vector<std::string> openDialogs() const;
  [[nodiscard]] DlgScenePtr dialog(const std::string& name) const;

 private:
  void unload(const DlgScenePtr& d);
  void sendToScene(const std::string& name, const nlohmann::json& params);

  int status_ = 0;
  double cw_ = 0, ch_ = 0;
  std::map<std::string, DlgScenePtr> loaded_;  // shown and not hiding
  std::vector<DlgScenePtr> closing_;           // hiding, until unloaded
  std::vector<DlgScenePtr> order_;             // every open dialog, oldest first
  // Pending entry of each dialog (effect tweens or the 50 ms timer) and its rest state.
  struct Entry;
  std::map<const DlgScene*, Entry> entries_;
};
