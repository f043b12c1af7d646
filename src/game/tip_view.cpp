#include "game/tip_view.h"

#include "toolkit/mgr_tui.h"
#include "core/transitionSP.h"
#include "platform/core/engine.h"

void showTipLayout(const std::string& text) {
  if (!qm::Engine::exists() || !mgr_tui::bound()) return;
  auto tip = mgr_tui::instance().loadtui("obj_tip.tui");
  if (!tip) return;
  if (auto caption = tip->label("lblCaption")) caption->setText(text);
  auto& engine = qm::Engine::current();
  engine.overlayLayer().insert(tip);
  tip->x = (engine.contentSize().width - tip->tui_content_width) / 2;
  std::weak_ptr<TuiNode> weak = tip;
  transitionSP::to(tip,
                   {{.time = 0, .y = 0, .alpha = 0},
                    {.time = 200, .y = 70, .alpha = 1},
                    {.time = 1500},
                    {.time = 200, .y = 0, .alpha = 0}},
                   [weak] {
                     if (auto t = weak.lock()) t->tui_removeSelf();
                   });
}
