/*
 * Puts short texts on screen that fly along an arc while a keyframe chain animates them, and fills
 * label nodes of either kind, layout label or plain text. launch builds the node, starts both
 * motions and records them in live_. The arc's end, not the chain's, decides when a label lands,
 * fades and leaves the list.
 */
#include "battle/floating_labels.h"

#include <cmath>
#include <sstream>

#include "toolkit/mgr_tui.h"
#include "toolkit/text_params.h"
#include "toolkit/tui_node.h"
#include "platform/display/text.h"

namespace qm {

std::string numberText(double v) { return tui::paramText(nlohmann::json(v)); }

void showLabelText(const DisplayPtr& label, const std::string& text) {
  if (auto tl = std::dynamic_pointer_cast<TuiLabelBase>(label)) {
    tl->setText(text);
  } else if (auto t = std::dynamic_pointer_cast<Text>(label)) {
    t->setText(text);
  }
}

void showLabelParams(const DisplayPtr& label, const std::vector<nlohmann::json>& values) {
  if (auto tl = std::dynamic_pointer_cast<TuiLabelBase>(label)) {
    tl->setTextParams(values);
    return;
  }
  // A plain text has no template, so 30 and 100 become "30/100"; an empty list gives an empty
  // text.
  std::string joined;
  for (size_t i = 0; i < values.size(); ++i) joined += (i ? "/" : "") + tui::paramText(values[i]);
  showLabelText(label, joined);
}

namespace {

// The floating label layout, or a plain text of the same look when no loader is bound.
GroupPtr makeLabel(const std::string& caption) {
  if (mgr_tui::bound()) {
    if (auto node = mgr_tui::instance().loadtui("label_damage.tui")) {
      if (auto cap = node->tui_all("lblCaption")) showLabelText(cap, caption);
      return node;
    }
  }
  auto g = Group::create();
  auto t = Text::create({.text = caption, .fontSize = 34, .color = {1, 0.93f, 0.47f, 1}, .embossed = true});
  t->id = "lblCaption";
  g->insert(t);
  return g;
}

}  // namespace

GroupPtr FloatingLabels::launch(Group& layer, const std::string& caption, std::vector<Keyframe> chain, Flight flight,
                                std::function<void()> onLanded, bool fadeAtEnd) {
  auto live = std::make_shared<Live>();
  live->node = makeLabel(caption);
  live->node->x = flight.x0;
  live->node->y = flight.y0;
  layer.insert(live->node);
  live_.push_back(live);
  live->chain = playKeyframes(live->node, std::move(chain));
  std::weak_ptr<Live> weak = live;
  // live_ holds the lasting reference, so once an entry is dropped the lock fails and finish
  // returns before it touches the list.
  auto finish = [this, weak] {
    auto l = weak.lock();
    if (!l) return;
    l->node->removeSelf();
    std::erase(live_, l);
  };
  ArcParams arc{.begin = {flight.x0, flight.y0}, .end = {flight.x1, flight.y1}, .height = flight.apex, .time = flight.ms};
  arc.owner = this;
  arc.onComplete = [weak, finish, onLanded, fadeAtEnd] {
                               auto l = weak.lock();
                               if (!l) return;
                               if (onLanded) onLanded();
                               if (!fadeAtEnd) return finish();
                               // The first chain must end before the fade, or both could write to
                               // the same node. Keeping the fade in l->chain lets stopAll cancel
                               // it too.
                               l->chain.cancel();
                               l->chain = playKeyframes(l->node, {{.ms = 200, .alpha = 0}}, finish);
  };
  live->arc = moveAlongArc(live->node, std::move(arc));
  return live->node;
}

void FloatingLabels::stopAll() {
  for (auto& l : live_) {
    l->chain.cancel();
    l->arc.cancel();
    l->node->removeSelf();
  }
  live_.clear();
}

}  // namespace qm
