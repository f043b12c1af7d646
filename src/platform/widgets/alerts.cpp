/*
 * Builds modal alerts out of display objects and keeps track of those still open. show() lays out
 * a dimmer, a panel, texts and buttons under one root group and files that root with its callback
 * in open_ under a fresh id. A button's touch or cancel() then leads to finish(), the one place
 * where an alert is taken down and its callback called.
 */
#include "platform/widgets/alerts.h"

#include <algorithm>
#include <map>

#include "platform/core/engine.h"
#include "platform/core/log.h"
#include "platform/display/group.h"
#include "platform/display/shape.h"
#include "platform/display/text.h"

namespace qm {
namespace {

constexpr double kPanelWidth = 520;
constexpr double kButtonHeight = 72;
constexpr double kGap = 16;

class InGameAlerts final : public Alerts {
 public:
  AlertId show(const std::string& title, const std::string& message,
               const std::vector<std::string>& buttons,
               std::function<void(const AlertResult&)> onComplete) override {
    AlertId id = ++lastId_;
    std::vector<std::string> labels(buttons.begin(),
                                    buttons.begin() + std::min<size_t>(buttons.size(), kMaxButtons));
    if (labels.empty()) labels.push_back("OK");
    logInfo("alert: " + title + " | " + message);
    // With no engine there is no root, but the alert is still filed, so it counts in openCount()
    // and cancel() still reaches its callback.
    if (!Engine::exists()) {
      logWarn("alert: no engine to show it on");
      open_[id] = {nullptr, std::move(onComplete)};
      return id;
    }
    Engine& engine = Engine::current();
    Size screen = engine.contentSize();
    auto root = Group::create(engine.overlayLayer());
    root->id = "nativeAlert";

    // The dimmer takes every touch and tap, so nothing beneath reacts while the alert is open.
    auto dim = qm::Shape::rect(screen.width, screen.height);
    dim->anchorX = dim->anchorY = 0;
    dim->setFillColor({0, 0, 0, 0.5f});
    dim->addTouchListener([](const TouchEvent&) { return true; });
    dim->addTapListener([](const TapEvent&) { return true; });
    root->insert(dim);

    auto titleText = Text::create({.text = title, .fontSize = 32, .width = kPanelWidth - 48,
                                   .align = TextAlign::Center});
    titleText->id = "alertTitle";
    auto messageText = Text::create({.text = message, .fontSize = 26, .width = kPanelWidth - 48,
                                     .align = TextAlign::Center, .color = {0.85f, 0.85f, 0.9f, 1}});
    messageText->id = "alertMessage";
    // One or two buttons share a row; more are stacked, three needing 3 * 72 + 2 * 16 = 248 units.
    const bool row = labels.size() <= 2;
    const double buttonsHeight =
        row ? kButtonHeight : labels.size() * kButtonHeight + (labels.size() - 1) * kGap;
    // An empty title takes neither height nor gap. A title 40 high and a message 60 high give 116,
    // and with one row of buttons the panel is 32 + 116 + 32 + 72 + 32 = 284.
    const double textHeight = (title.empty() ? 0 : titleText->height() + kGap) + messageText->height();
    const double panelHeight = 32 + textHeight + 32 + buttonsHeight + 32;

    auto panel = Group::create(*root);
    panel->x = screen.width / 2.0;
    panel->y = screen.height / 2.0;
    auto box = qm::Shape::roundedRect(kPanelWidth, panelHeight, 18);
    box->setFillColor({0.12f, 0.12f, 0.16f, 0.96f});
    box->setStrokeColor({0.8f, 0.8f, 0.85f, 1});
    box->setStrokeWidth(2);
    panel->insert(box);
    // The panel's origin is its middle, so y starts just below the top edge and moves down past
    // each item placed.
    double y = -panelHeight / 2 + 32;
    if (!title.empty()) {
      titleText->anchorY = 0;
      titleText->y = y;
      panel->insert(titleText);
      y += titleText->height() + kGap;
    }
    messageText->anchorY = 0;
    messageText->y = y;
    panel->insert(messageText);
    y += messageText->height() + 32;

    // `labels` has at least one entry by now, so the division holds. Two buttons get (520 - 48 -
    // 16) / 2 = 228 each, which centres them at -122 and 122.
    const double rowWidth = (kPanelWidth - 48 - kGap * (labels.size() - 1)) / labels.size();
    for (size_t i = 0; i < labels.size(); ++i) {
      auto button = Group::create(*panel);
      button->id = "alertButton" + std::to_string(i + 1);
      double w = row ? rowWidth : kPanelWidth - 48;
      button->x = row ? -kPanelWidth / 2 + 24 + w / 2 + i * (w + kGap) : 0;
      button->y = row ? y + kButtonHeight / 2 : y + kButtonHeight / 2 + i * (kButtonHeight + kGap);
      auto face = qm::Shape::roundedRect(w, kButtonHeight, 12);
      face->setFillColor({0.25f, 0.35f, 0.6f, 1});
      button->insert(face);
      button->insert(Text::create({.text = labels[i], .fontSize = 28, .align = TextAlign::Center}));
      const int index = static_cast<int>(i) + 1;
      // Shared, so that copies of the listener use the same flag; each button has its own.
      auto pressed = std::make_shared<bool>(false);
      button->addTouchListener([this, id, index, pressed](const TouchEvent& e) {
        if (e.target == nullptr || !Engine::exists()) return true;
        TouchDispatcher& touches = Engine::current().touches();
        if (e.phase == TouchPhase::Began) {
          *pressed = true;
          touches.setFocus(e.target->ptr(), e.id);
        }
        if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) {
          touches.setFocus(nullptr, e.id);
          // Only a touch that began here and ends here chooses the button.
          bool chosen = *pressed && e.phase == TouchPhase::Ended && e.target->hitsPoint({e.x, e.y});
          *pressed = false;
          // This comes last because it removes the alert's tree, this button included, and runs
          // the caller's callback.
          if (chosen) finish(id, index, false);
        }
        return true;
      });
    }
    open_[id] = {root, std::move(onComplete)};
    return id;
  }

  void cancel(AlertId id) override { finish(id, 0, true); }

  int openCount() const override { return static_cast<int>(open_.size()); }

 private:
  struct Open {
    std::shared_ptr<Group> root;
    std::function<void(const AlertResult&)> onComplete;
  };

  // The entry is moved out and erased before the callback runs, so the callback can show or cancel
  // alerts without disturbing this one. A second call for the same id finds nothing, so a callback
  // runs at most once. `open` holds the root until this returns.
  void finish(AlertId id, int index, bool cancelled) {
    auto it = open_.find(id);
    if (it == open_.end()) return;
    Open open = std::move(it->second);
    open_.erase(it);
    if (open.root) open.root->removeSelf();
    if (open.onComplete) open.onComplete({id, index, cancelled});
  }

  std::map<AlertId, Open> open_;
  AlertId lastId_ = 0;
};

}  // namespace

std::unique_ptr<Alerts> Alerts::makeDesktop() { return std::make_unique<InGameAlerts>(); }

}  // namespace qm
