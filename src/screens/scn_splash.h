#pragma once

#include "toolkit/layout_dialog.h"
#include "core/transitionSP.h"

// The first scene of every run: the logo grows in, then the main menu follows by itself.
class scn_splash final : public LayoutScene {
 public:
  scn_splash() : LayoutScene("scn_splash.tui") {}
  void onLayout(const qm::SceneEvent& e) override;
  bool onTUIEvent(const TuiEvent& e) override;
  void onDestroy(const qm::SceneEvent& e) override;

 private:
  void chainEnded(bool isIcon);
  int pending_ = 2;
  TransitionHandlePtr icon_, icon2_;
};
