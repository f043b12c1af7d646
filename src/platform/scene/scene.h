#pragma once

#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/display/group.h"

namespace qm {

// What a scene hears: "create", "show", "hide", "destroy" (show and hide come with phase
// "will" then "did"), or a custom name such as "overlayBegan" / "overlayEnded".
struct SceneEvent {
  std::string name;
  std::string phase;  // "will" / "did" for show and hide, else empty
  nlohmann::json params;  // the gotoScene params, or the custom event's params
};

// A scene: build the display tree into `view()` in onCreate, start things in onShow "did",
// stop them in onHide "will", release what is not in the view in onDestroy. Scenes are made
// anew by their factory on every visit and destroyed when left.
class Scene {
 public:
  virtual ~Scene() = default;
  Scene() : view_(Group::create()) {}
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;

  virtual void onCreate(const SceneEvent& e) {}
  virtual void onShow(const SceneEvent& e) {}
  virtual void onHide(const SceneEvent& e) {}
  virtual void onDestroy(const SceneEvent& e) {}
  // Custom events sent to the current scene; the return value is handed back to the sender.
  virtual bool onEvent(const SceneEvent& e) { return false; }

  [[nodiscard]] Group& view() const { return *view_; }
  [[nodiscard]] const GroupPtr& viewPtr() const { return view_; }
  [[nodiscard]] const std::string& sceneName() const { return name_; }

 private:
  friend class SceneManager;
  GroupPtr view_;
  std::string name_;
};

}  // namespace qm
