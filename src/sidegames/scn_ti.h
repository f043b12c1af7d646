#pragma once

#include <vector>

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"

// The side area's hub: the Hole (costs a key per game), the Temple (five tributes) and the
// Peak (a bonus battle while the pass is in the bags, which is not spent).
class scn_ti final : public LayoutScene {
 public:
  static constexpr const char* KEY_ITEM = "item114";
  static constexpr const char* PASS_ITEM = "item120";

  scn_ti() : LayoutScene("scn_ti.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

  // Looping chains still running (title bobs and cloud drifts).
  [[nodiscard]] size_t runningLoops() const;

 private:
  void startTitleBobs();
  void startClouds();
  void enterHole();
  std::vector<TransitionHandlePtr> loops_;
  bool leaving_ = false;
};

