/*
 * Builds the picture of one tile from its rules cube and plays its animations. create fits the
 * image to the cell and puts the cube at rest; later animations start from the scale or place the
 * cube has at that moment. The three exits differ in their path but end alike: the cube removes
 * itself from the display, then tells the board through forgetLeaving. Their callbacks hold the
 * cube weakly, so they do nothing once it is gone.
 */
#include "battle/cube.h"

#include <algorithm>
#include <cmath>

#include "battle/board_types.h"
#include "battle/gameengine.h"
#include "platform/display/shape.h"

namespace qm {

namespace {

bool isElementImage(const std::string& name) {
  return name == "fire_s" || name == "water_s" || name == "air_s" || name == "earth_s";
}

// A ray keeps to its own cell: reaching into the cells around it, it would tint their tiles,
// and the same tile would look different from one cell to the next.
void fitToTile(DisplayObject& ray, const DisplayObject& tile) {
  const double side = std::max(ray.width(), ray.height());
  const double cell = std::max(tile.width(), tile.height());
  // A ray of 180 on a tile of 90 gets scale 0.5; a smaller ray is not enlarged, and a tile without
  // size leaves it alone.
  if (side > cell && cell > 0) ray.setScale(cell / side);
}

}  // namespace

std::shared_ptr<Cube> Cube::create(Board& board, const CoreCube& core) {
  std::shared_ptr<Cube> cube(new Cube());
  cube->board_ = &board;
  cube->cell_ = board.cellSize();
  cube->coreId = core.id;
  cube->iconName = core.iconName;
  cube->inner = Group::create(*cube);
  const bool sword = core.iconName == "sword";
  cube->imageName = sword ? board.swordImage() : core.iconName;
  cube->bg = board.makeItemImage(cube->imageName);
  cube->bg->setScale(board.config().tileScale);
  if (sword && board.config().rays) {
    auto ray = board.makeImage("images/ray.png");
    fitToTile(*ray, *cube->bg);
    cube->inner->insert(ray);
  }
  cube->inner->insert(cube->bg);
  const double s = cube->fittedScale();
  // The whole cube is scaled by s later, so the touch area is divided by it first: a cell of 90 at
  // scale 0.5 needs a side of 180 to cover 90 on the board.
  auto hit = Shape::rect(cube->cell_ / s, cube->cell_ / s);
  hit->setFillColor({1, 1, 1, 1});
  hit->alpha = 0.01;
  cube->inner->insert(hit);
  cube->setPos(core.x, core.y);
  cube->syncedX = core.x;
  cube->syncedY = core.y;
  // Comes after setPos, because it copies the rest position back into x and y.
  cube->setDefault();
  return cube;
}

double Cube::fittedScale() const {
  const double side = bg ? std::max(bg->width(), bg->height()) : 0;
  return side > 0 ? cell_ / side : 1;
}

bool Cube::setDefault() {
  // A merged cube keeps its doubled size, or its alpha of 0, when the board puts cubes back to
  // rest.
  if (isMerged) return false;
  x = orgX;
  y = orgY;
  setScale(fittedScale());
  alpha = 1;
  return true;
}

void Cube::setPos(double px, double py) {
  x = orgX = px;
  y = orgY = py;
}

void Cube::born() {
  // Read before the chain starts, since its first step sets the scale to 0.1. The cube then waits
  // 500 to 1500 ms unseen, overshoots to 1.1 times this scale and settles, 800 to 1800 ms in all.
  const double s0 = xScale;
  trans.cancel();
  trans = playKeyframes(ptr(),
                        {{.ms = 0, .scale = 0.1, .alpha = 0},
                         {.ms = static_cast<double>(board_->randomBetween(500, 1500))},
                         {.ms = 200, .scale = s0 * 1.1, .alpha = 1},
                         {.ms = 100, .scale = s0}},
                        {});
}

void Cube::shake(bool loop, double low, double high) {
  trans.cancel();
  const double x0 = x, s0 = xScale;
  std::vector<Keyframe> steps = {{.ms = 80, .x = x0 - 1, .scale = s0 * 1.1, .rotation = 1}};
  for (int i = 0; i < 7; ++i) {
    const bool out = i % 2 == 0;
    steps.push_back({.ms = 100, .x = out ? x0 + 1 : x0 - 1, .scale = s0 * (out ? high : low), .rotation = out ? -1.0 : 1.0});
  }
  // Ends at the starting x and scale, so a looped wobble does not drift. One round lasts 80 + 7 *
  // 100 + 40 = 820 ms.
  steps.push_back({.ms = 40, .x = x0, .scale = s0, .rotation = 0});
  trans = playKeyframes(ptr(), std::move(steps), {}, loop);
}

void Cube::seal() {
  if (iceimg) return;
  iceimg = board_->makeItemImage("ice");
  iceimg->setScale(1.2 * board_->config().tileScale);
  inner->insert(iceimg);
}

void Cube::removeSeal() {
  if (!iceimg) return;
  iceimg->removeSelf();
  iceimg = nullptr;
}

void Cube::overlayRay() {
  // The extra ray goes in front of the tile, and only element images on a board with rays and the
  // spell bar flight get one.
  if (!board_->config().rays || board_->config().discardFlight != DiscardFlight::SpellBar ||
      !isElementImage(imageName))
    return;
  auto ray = board_->makeImage("images/ray.png");
  if (bg) fitToTile(*ray, *bg);
  ray->alpha = 0.8;
  inner->insert(ray);
}

void Cube::vanish() {
  overlayRay();
  trans.cancel();
  const double s0 = xScale;
  std::weak_ptr<Cube> self = std::static_pointer_cast<Cube>(ptr());
  Board* board = board_;
  trans = playKeyframes(ptr(), {{.ms = 200, .scale = s0 * 1.1, .alpha = 1}, {.ms = 300, .scale = s0 * 0.1, .alpha = 0}},
                        [self, board] {
                          // The locked pointer keeps the cube alive after removeSelf, so
                          // forgetLeaving still gets a valid address.
                          if (auto c = self.lock()) {
                            c->removeSelf();
                            board->forgetLeaving(c.get());
                          }
                        });
}

void Cube::flyToSpellBar() {
  overlayRay();
  trans.cancel();
  toFront();
  const int d = board_->randomBetween(1, 1000) > 500 ? -1 : 1;
  // The first leg is a hop 20 to 80 units to a random side that ends 30 units higher, as y grows
  // downward; the callback then sends the cube straight to the landing point.
  const double tx = x + d * board_->randomBetween(20, 80), ty = y - 30;
  const double ms = board_->randomBetween(400, 800);
  const double w = board_->contentWidth(), h = board_->contentHeight();
  const std::pair<double, double> landing = (w == 640 && h == 1136)   ? std::make_pair(155.0, -900.0)
                                            : (w == 768 && h == 1024) ? std::make_pair(125.0, -790.0)
                                                                      : std::make_pair(110.0, -740.0);
  const double landMs = board_->randomBetween(100, 200);
  std::weak_ptr<Cube> self = std::static_pointer_cast<Cube>(ptr());
  Board* board = board_;
  // This 1000 ms spin outlasts the arc, which takes 800 ms at most, so the arc's callback cancels
  // it before it reuses trans.
  trans = playKeyframes(ptr(), {{.ms = 1000, .rotation = d * 180.0}}, {});
  arc = moveAlongArc(ptr(), {.begin = {x, y}, .end = {tx, ty}, .height = 50, .time = ms, .onComplete = [self, board, landing, landMs] {
        auto c = self.lock();
        if (!c) return;
        c->trans.cancel();
        c->trans = playKeyframes(
            c, {{.ms = landMs, .x = landing.first, .y = landing.second}},
            [self, board] {
              auto c = self.lock();
              if (!c) return;
              auto ray = board->makeImage("images/ray.png");
              ray->x = c->x;
              ray->y = c->y;
              // The flash belongs to the board, not the cube, so it plays on for its 900 ms after
              // the cube is removed.
              board->insert(ray);
              playKeyframes(ray,
                            {{.ms = 0, .scale = 0.1, .alpha = 0, .rotation = 0},
                             {.ms = 300, .scale = 1, .alpha = 1, .rotation = 180},
                             {.ms = 600, .scale = 0.1, .alpha = 0, .rotation = 360}},
                            [weak = std::weak_ptr<DisplayObject>(ray)] {
                              if (auto r = weak.lock()) r->removeSelf();
                            });
              c->removeSelf();
              board->forgetLeaving(c.get());
            });
      }, .owner = board_});
}

void Cube::fallOffScreen() {
  trans.cancel();
  toFront();
  const int d = board_->randomBetween(1, 1000) > 500 ? -1 : 1;
  // Adding to y moves down: from y = -450 with a content height of 1136 the arc ends at 686, below
  // the grid.
  const double tx = x + d * board_->randomBetween(100, 200), ty = y + board_->contentHeight();
  std::weak_ptr<Cube> self = std::static_pointer_cast<Cube>(ptr());
  Board* board = board_;
  trans = playKeyframes(ptr(), {{.ms = 1000, .rotation = d * 180.0}}, {});
  arc = moveAlongArc(ptr(), {.begin = {x, y}, .end = {tx, ty}, .height = 120, .time = 1200, .onComplete = [self, board] {
        auto c = self.lock();
        if (!c) return;
        c->trans.cancel();
        c->removeSelf();
        board->forgetLeaving(c.get());
      }, .owner = board_});
}

void Cube::setGrowup() {
  // Must run before isMerged is set, or it would return early and restScale_ could be taken from a
  // running animation.
  setDefault();
  isMerged = true;
  restScale_ = xScale;
  // The shift is divided by the final scale so that it shows as half a cell once grown: with a
  // cell of 90 and a rest scale of 0.5 it is 45 / 1 = 45. The doubled tile thus moves half a cell
  // right and down while x and y stay at rest.
  inner->x += cell_ / 2 / (2 * restScale_);
  inner->y += cell_ / 2 / (2 * restScale_);
  trans.cancel();
  trans = playKeyframes(ptr(), {{.ms = 200, .scale = restScale_ * 2}}, {});
}

void Cube::setAbsorbed() {
  setDefault();
  isMerged = true;
  // Set after setDefault, which puts alpha back to 1.
  alpha = 0;
}

void Cube::stopAll() {
  // A flight runs its spin in trans and its path in arc, so cancelling one handle alone would
  // leave the other going.
  trans.cancel();
  scaletrans.cancel();
  arc.cancel();
}

}  // namespace qm
