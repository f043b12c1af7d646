#include "game/tip_view.h"

#include "core/transitionSP.h"
#include "platform/core/engine.h"
#include "toolkit/mgr_tui.h"

void showTipLayout(const std::string& text) {
  if (!qm::Engine::exists() || !mgr_tui::bound()) return;
  auto tip = mgr_tui::instance().loadtui("obj_tip.tui");
  if (!tip) return;
  if (auto caption = tip->label("lblCaption")) caption->setText(text);
  auto& engine = qm::Engine::current();
  engine.overlayLayer().insert(tip);
  tip->x = (engine.contentSize().width - tip->tui_content_width) / 2;
  std::weak_ptr<TuiNode> weak = tip;
  // The box hangs above its origin: its top edge comes to rest 70 units down, below the
  // screens' top bars (the battle's stars and coins).
  const double h = tip->tui_content_height;
  transitionSP::to(tip,
                   {{.time = 0, .y = h, .alpha = 0},
                    {.time = 200, .y = 70 + h, .alpha = 1},
                    {.time = 1500},
                    {.time = 200, .y = h, .alpha = 0}},
                   [weak] {
                     if (auto t = weak.lock()) t->tui_removeSelf();
                   });
}
