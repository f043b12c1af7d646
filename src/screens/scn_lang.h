#pragma once

#include <vector>

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"

// The language screen: Chinese or English, kept as the setting "lang".
class scn_lang final : public LayoutScene {
 public:
  scn_lang() : LayoutScene("scn_lang.tui") {}
  void onButton(const std::string& id, const TuiEvent& e) override;
};

// The opening story: its lines rise and fade one after another, once per player.
class scn_opening final : public LayoutScene {
 public:
  scn_opening() : LayoutScene("scn_opening.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  void onButton(const std::string& id, const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;
  [[nodiscard]] int lineCount() const { return static_cast<int>(lines_.size()); }

 private:
  void finish();
  std::vector<TransitionHandlePtr> lines_;
  TransitionHandlePtr shadow_;
  int ended_ = 0;
  bool done_ = false;
};
