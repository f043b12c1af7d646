#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "battle/frame_task.h"
#include "platform/display/group.h"

namespace qm {

// The seven burst kinds, one unit each (eff_brick, eff_ghostfire, eff_sick, eff_smoke,
// eff_star, eff_steal, eff_thorn).
enum class BurstKind { Brick, GhostFire, Sick, Smoke, Stars, Steal, Thorn };

[[nodiscard]] const char* burstKindName(BurstKind kind);

// One burst object: registers its particle kind with the particle facility and keeps the
// facility advancing once per frame until uninit. Any number of one-shot bursts may run at
// once, each under its own emitter name.
class EffectBurst final {
 public:
  static std::shared_ptr<EffectBurst> create(BurstKind kind);
  ~EffectBurst() { uninit(); }

  // Starts a burst at (x, y) in the caller's layer and returns its display object, which the
  // caller inserts at once; done runs once when its last particle has faded. "Stars" places
  // its emitter 80 units lower, takes no completion and returns nothing.
  GroupPtr newEmitter(double x, double y, std::function<void()> done = {});
  // Stops the per-frame task and takes this object's running bursts out of the facility:
  // they end without their completion.
  void uninit();

  [[nodiscard]] BurstKind kind() const { return kind_; }
  [[nodiscard]] size_t running() const { return live_.size(); }
  [[nodiscard]] bool advancing() const { return task_.running(); }

 private:
  explicit EffectBurst(BurstKind k) : kind_(k) {}
  BurstKind kind_;
  FrameTask task_;
  std::vector<std::string> live_;
};

// The continuous smoke emitter (part_smoke): 3 puffs a second for 9999 ms, over and over.
class SmokePlume final {
 public:
  static std::shared_ptr<SmokePlume> create();
  ~SmokePlume() { task_.stop(); }
  GroupPtr newEmitter(const std::string& id, double x, double y);
  // Closes the task and cleans the facility up: every emitter and kind, of every owner.
  void uninit();
  [[nodiscard]] const std::vector<std::string>& names() const { return names_; }

 private:
  SmokePlume() = default;
  FrameTask task_;
  std::vector<std::string> names_;
};

}  // namespace qm
