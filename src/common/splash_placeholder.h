#pragma once

#include "platform/scene/scene.h"

// Stands in for the splash scene until the real one exists: the game's name on a dark ground.
class SplashPlaceholder final : public qm::Scene {
 public:
  void onCreate(const qm::SceneEvent& e) override;
};
