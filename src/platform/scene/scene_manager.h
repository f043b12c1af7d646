#pragma once

#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/anim/owner.h"
#include "platform/core/geometry.h"
#include "platform/display/group.h"
#include "platform/scene/scene.h"

namespace qm {

class Engine;

struct SceneOptions {
  // "" / "none": at once; "fade": old out, then new in; "crossFade": both at once; also
  // "slideLeft", "slideRight", "slideUp", "slideDown", "fromLeft", "fromRight", "fromTop",
  // "fromBottom", "zoomInOut", "zoomOutIn". Unknown effects act as none (logged).
  std::string effect;
  double time = 500;  // milliseconds for the whole change
  nlohmann::json params;
};

using SceneFactory = std::function<std::unique_ptr<Scene>()>;

// Named scenes, one current at a time. gotoScene only queues the change; the engine applies it
// at one point of the frame (after the logic, before drawing). During a change touches are
// dropped. Order of events for a change from A to B:
//   B create, A hide "will", B show "will", (the effect runs), A hide "did", A destroy,
//   B show "did".
// The old scene is always destroyed (recycled) and going to the current scene's name makes a
// fresh one. Changes asked for while one runs are queued and run one after another.
class SceneManager final {
 public:
  explicit SceneManager(Group& layer) : layer_(layer) {}
  ~SceneManager();

  void registerScene(const std::string& name, SceneFactory factory);
  [[nodiscard]] bool hasScene(const std::string& name) const;
  void gotoScene(const std::string& name, SceneOptions options = {});

  // The scene being shown (during a change: the incoming one); nullptr before the first.
  [[nodiscard]] Scene* currentScene() const;
  // "" before the first scene.
  [[nodiscard]] std::string currentSceneName() const;
  [[nodiscard]] bool isChanging() const { return active_ != nullptr || !queue_.empty(); }

  // Sends a custom event to the current scene; false when there is none or it did not take it.
  bool dispatch(const std::string& name, const nlohmann::json& params = {});

  // Applies queued changes and moves a running effect on (the engine calls this each frame).
  void update(double nowMs);
  // Destroys the current scene (at shutdown).
  void shutdown();

  // The content size, for slide and zoom effects (the engine sets it).
  Size sizeHint{640, 1136};

 private:
  struct Change {
    std::unique_ptr<Scene> next;
    std::unique_ptr<Scene> old;
    SceneOptions options;
    double start = 0;
  };
  void begin(double nowMs);
  void finish();
  Group& layer_;
  std::map<std::string, SceneFactory> factories_;
  std::unique_ptr<Scene> current_;
  std::deque<std::pair<std::string, SceneOptions>> queue_;
  std::unique_ptr<Change> active_;
};

}  // namespace qm
