/*
 * Runs the flying-bird game on the shared physics world. onLayout builds the pieces, puts them in
 * their starting places through reset() and starts the per-frame step(). From then on gameState_
 * decides what input and frames do: tap() moves "ready" to "gaming", and the bird's callbacks lead
 * to onEat() and onDie(), the latter ending the game and starting the close. The three pillars
 * form a ring that step() reuses, with firstPillarIdx_ (counted from 1) naming the leftmost.
 * onDestroy releases the pieces before it clears the world.
 */
#include "sidegames/pop_flappybird.h"

#include "core/log.h"
#include "core/mgr_settings.h"
#include "core/transitionSP.h"
#include "platform/core/engine.h"
#include "platform/display/shape.h"
#include "screens/console_session.h"
#include "screens/pop_console.h"

namespace {

using json = nlohmann::json;
namespace physics = qm::physics;

physics::World& world() { return physics::sharedWorld(); }

// Does nothing when the layout or the node is missing.
void setVisible(const TuiNodePtr& tui, const std::string& id, bool shown) {
  if (auto n = tui ? tui->node(id) : nullptr) n->isVisible = shown;
}

}  // namespace

void pop_flappybird::registerDialog() {
  ::registerDialog("pop_flappybird", [] { return std::make_shared<pop_flappybird>(); });
}

void pop_flappybird::onLayout(const json& params) {
  if (qm::Engine::exists()) {
    const auto size = qm::Engine::current().contentSize();
    W_ = size.width;
    H_ = size.height;
  }
  if (params.is_object() && params.value("console", false) == true) {
    fromConsole_ = true;
    // Held weakly, since the console may be gone by the time the result is written.
    console_ = std::dynamic_pointer_cast<pop_console>(mgr_popup::instance().dialog("pop_console"));
  }

  physics::World& w = world();
  // This game is the world's only user; anything left over would collide with its pieces.
  if (w.bodyCount() > 0) {
    log::error("pop_flappybird: physics bodies left from before",
               static_cast<double>(w.bodyCount()));
    w.clear();
  }
  // Paused while the pieces are built; onShow starts it.
  w.pause();
  w.setScale(180);
  w.setGravity(0, 9.8f);

  // The pieces count in screen units from the top-left; the layout's group counts from its
  // bottom-left corner.
  stage_ = qm::Group::create();
  auto layer = tui ? tui->node("layerGame") : nullptr;
  if (layer) {
    // Moves the origin from the bottom to the top: with a layer 1136 high, a piece at y 100 lies
    // at -1036 in the layer.
    stage_->y = -layer->tui_content_height;
    layer->insert(stage_);
  } else {
    view->insert(stage_);
  }

  bg_ = obj_bg::create("fb_images/bg.png", kBgSpeed, H_ / 2);
  stage_->insert(bg_);
  clouds_ = obj_bg::create("fb_images/clouds.png", kCloudSpeed, H_ / 2);
  clouds_->y = -300;
  stage_->insert(clouds_);
  for (int i = 0; i < 3; ++i) {
    auto& pair = pillars_[i];
    pair = obj_pillar::create(w, "fb_images/pillar.png", kPillarGap, kScrollSpeed, H_);
    // On a screen 640 wide the pairs start at 960, 1280 and 1600, beyond the right edge.
    pair->x = W_ + (i + 1) * kPillarSpacing;
    pair->randomPosY(kFloorEstimate);
    stage_->insert(pair);
    auto& fruit = fruits_[i];
    fruit = obj_fruit::create(w, "res/fb_images/sprFruits.png");
    fruit->x = pair->x;
    fruit->y = pair->y;
    stage_->insert(fruit);
  }
  firstPillarIdx_ = 1;
  floor_ = obj_floor::create(w, "fb_images/floor.png", kScrollSpeed, W_, H_);
  stage_->insert(floor_);
  bird_ =
      obj_bird::create(w, {.sheets = {"res/fb_images/sprBird1.png", "res/fb_images/sprBird2.png",
                                      "res/fb_images/sprBird3.png"},
                           .onDie = [this] { onDie(); },
                           .onEat = [this] { onEat(); },
                           .fruitOf = [this](physics::BodyId b) { return fruitOf(b); }});
  stage_->insert(bird_);

  reset();
  // Added after the pillars' own tasks, so in a frame step() reads positions they have already
  // moved to.
  task_.start([this] { step(); });
}

void pop_flappybird::onShow(const json&) { world().start(); }

// Null for a body that is not a fruit's, such as a pillar's. The pointer is borrowed: fruits_
// keeps the ownership.
obj_fruit* pop_flappybird::fruitOf(physics::BodyId body) const {
  for (const auto& f : fruits_)
    if (f && f->body() == body) return f.get();
  return nullptr;
}

// Uses the pieces without null checks, so it may run only after onLayout has made them.
void pop_flappybird::reset() {
  gameState_ = "ready";
  score_ = 0;
  setVisible(tui, "layerReady", true);
  setVisible(tui, "layerHud", false);
  bird_->reborn();
  bird_->x = W_ * 0.25;
  bird_->y = H_ / 2 - 100;
  bird_->autoFly();
  bg_->resume();
  floor_->resume();
  for (int i = 0; i < 3; ++i) {
    pillars_[i]->x = W_ + (i + 1) * kPillarSpacing;
    pillars_[i]->randomPosY(kFloorEstimate);
    fruits_[i]->x = pillars_[i]->x;
    fruits_[i]->reset();
  }
  firstPillarIdx_ = 1;
  if (auto l = tui ? tui->label("lblScore") : nullptr) l->setText("0");
}

void pop_flappybird::step() {
  if (gameState_ != "gaming") return;
  const auto& p = pillars_[firstPillarIdx_ - 1];
  // q is the last pair in the row: for a first index of 1, 2 or 3 it is pillars_[2], [0] or [1].
  // Both references are taken before the index moves on.
  const auto& q = pillars_[(firstPillarIdx_ + 1) % 3];  // index firstPillarIdx + 2, wrapped
  if (p->x <= -p->imageWidth()) {
    fruits_[firstPillarIdx_ - 1]->reset();
    firstPillarIdx_ = firstPillarIdx_ % 3 + 1;
    // Placed relative to q rather than at a fixed x, which keeps the spacing at 320. If p has
    // reached -100, q is at 540 and p goes to 860.
    p->x = q->x + kPillarSpacing;
    p->randomPosY(kFloorEstimate);
  }
  // Done after the wrap, so a fruit jumps to the right in the same frame as its pillar.
  for (int i = 0; i < 3; ++i) {
    fruits_[i]->x = pillars_[i]->x;
    fruits_[i]->y = pillars_[i]->y;
  }
}

bool pop_flappybird::onTUIEvent(const TuiEvent& e) {
  if (e.phase == "began" && e.node && e.node->id == "btnTap") {
    // The tap is consumed even while the dialog is closing, but it no longer reaches the game.
    if (!closing) tap();
    return true;
  }
  return LayoutDialog::onTUIEvent(e);
}

void pop_flappybird::tap() {
  if (gameState_ == "ready") {
    // Comes before the flap because it ends the bird's automatic flight.
    goPlay();
    bird_->flap();
    for (auto& pair : pillars_) pair->resume();
  } else if (gameState_ == "gaming") {
    bird_->flap();
  }
}

void pop_flappybird::goPlay() {
  gameState_ = "gaming";
  setVisible(tui, "layerReady", false);
  setVisible(tui, "layerHud", true);
  bird_->stopAutoFly();
}

void pop_flappybird::onEat() {
  ++score_;
  if (auto l = tui ? tui->label("lblScore") : nullptr) l->setText(std::to_string(score_));
  playPieceSound("fb_score");
}

void pop_flappybird::onDie() {
  // Lets only the first death through; another would store the score, write to the console and
  // schedule the close again.
  if (gameState_ == "gameover") return;
  bg_->stop();
  floor_->stop();
  for (auto& pair : pillars_) pair->stop();
  gameState_ = "gameover";

  auto flash = qm::Shape::rect(W_, H_);
  flash->anchorX = flash->anchorY = 0;
  flash->setFillColor({1, 1, 1, 1});
  view->insert(flash);
  transitionSP::to(flash, {{.time = 200, .alpha = 0}}, [weak = std::weak_ptr(flash)] {
    if (auto f = weak.lock()) f->removeSelf();
  });
  if (tui) {
    // The shake's targets are absolute, worked out from the saved position, so after 5 steps of 50
    // ms the dialog is back exactly where it was.
    const double x = tui->x, y = tui->y;
    transitionSP::to(tui, {{.time = 50, .x = x, .y = y},
                           {.time = 50, .x = x - 1},
                           {.time = 50, .x = x + 1, .y = y - 2},
                           {.time = 50, .x = x, .y = y + 2},
                           {.time = 50, .x = x, .y = y}});
  }

  auto& settings = mgr_settings::instance();
  settings.setInt("score", score_);
  if (settings.getInt("best_score") < score_) settings.setInt("best_score", score_);
  if (fromConsole_) writeToConsole();

  qm::Engine::current().timers().performWithDelay(
      500, [this](int) { close(nullptr, "fade", 200); }, 1, this);
}

void pop_flappybird::writeToConsole() {
  auto& settings = mgr_settings::instance();
  std::string line;
  // A record of its own, apart from "best_score": it counts only games opened from the console. A
  // tie is no record, so 7 against a stored 7 gives "You got 7."
  if (settings.getInt("fb.bestscore") < score_) {
    settings.setInt("fb.bestscore", score_);
    line = "New record! You got " + std::to_string(score_) + ".";
  } else {
    line = "You got " + std::to_string(score_) + ".";
  }
  // The result takes the place of the console's input line, and a fresh one follows it.
  auto& history = ConsoleSession::history();
  // back() needs an element, so an empty history gets the line as its first entry.
  if (history.empty())
    history.emplace_back(line);
  else
    history.back() = line;
  auto console = console_.lock();
  // With a live session the labels are updated through it; otherwise the fresh line goes straight
  // into the history.
  if (console && console->session) {
    console->session->setLastLabel(line);
    console->session->add("");
    console->session->setLastLabel(">_");
  } else {
    history.emplace_back("");
  }
}

void pop_flappybird::onDestroy() {
  // Stopped first, so that no step runs on pieces being taken down. The pieces then remove their
  // bodies, so whatever the count below finds was left behind.
  task_.uninit();
  for (auto& f : fruits_)
    if (f) f->uninit();
  for (auto& p : pillars_)
    if (p) p->uninit();
  if (floor_) floor_->uninit();
  if (bird_) bird_->uninit();
  if (bg_) bg_->uninit();
  if (clouds_) clouds_->uninit();
  physics::World& w = world();
  w.pause();
  if (w.bodyCount() > 0)
    log::error("pop_flappybird: physics bodies outlived the game",
               static_cast<double>(w.bodyCount()));
  w.clear();  // also drops the contacts that ended with the bodies, undelivered
  LayoutDialog::onDestroy();
}
