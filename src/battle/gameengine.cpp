/*
 * Shows a tile board and drives it: a per-frame task steps the rules, which report changes through
 * Events, and sync then copies tile positions to the display cubes. Touches are turned into grid
 * cells and go to whichever rules object is set, m3_ or core_. Cubes are matched to the rules'
 * tiles by id in cubes_, and those with an exit animation move to leaving_. build creates the
 * parts, init starts the frame task, and uninit stops them and sets a flag that the frame and
 * touch handlers check first.
 */
#include "battle/gameengine.h"

#include <algorithm>
#include <cmath>

#include "battle/tile_images.h"
#include "platform/core/engine.h"
#include "platform/display/image.h"
#include "platform/display/image_sheet.h"
#include "platform/display/shape.h"
#include "platform/display/sprite.h"

namespace qm {

// The rules' events turned into pictures.
class Board::Events final : public BoardEvents {
 public:
  explicit Events(Board& b) : board(b) {}
  Board& board;

  void cubeMade(const CoreCube& core, CubeOrigin origin, int column) override {
    auto cube = Cube::create(board, core);
    board.cubes_[core.id] = cube;
    board.insert(cube);
    switch (origin) {
      case CubeOrigin::StartBoard:
        cube->born();
        cube->toBack();
        break;
      case CubeOrigin::Push: {
        const double s0 = cube->xScale;
        std::weak_ptr<Cube> weak = cube;
        // The growing step lasts 100 ms per column: column 3 swells to 1.5 times its size in 300
        // ms, then shrinks back in another 300. Lower columns finish sooner, so a pushed row
        // ripples.
        cube->scaletrans = playKeyframes(cube, {{.ms = column * 100.0, .scale = s0 * 1.5}, {.ms = 300, .scale = s0}},
                                         [weak] {
                                           if (auto c = weak.lock()) c->toBack();
                                         });
        break;
      }
      case CubeOrigin::Refill:
      case CubeOrigin::Change:
      case CubeOrigin::Swap:
        break;
    }
  }

  void cubeLeft(const CoreCube& core, CubeExit exit) override {
    auto it = board.cubes_.find(core.id);
    if (it == board.cubes_.end()) return;
    CubeViewPtr cube = it->second;
    // The cube leaves cubes_ at once, so sync and cubeById no longer find it during its exit
    // animation; leaving_ keeps it within reach of uninit.
    board.cubes_.erase(it);
    if (exit == CubeExit::Now) {
      cube->stopAll();
      cube->removeSelf();
      return;
    }
    board.leaving_.push_back(cube);
    if (exit == CubeExit::Vanish)
      cube->vanish();
    else if (exit == CubeExit::SpellBar)
      cube->flyToSpellBar();
    else
      cube->fallOffScreen();
  }

  void cubeSealChanged(const CoreCube& core) override {
    if (auto cube = board.cubeById(core.id)) core.isSeal ? cube->seal() : cube->removeSeal();
  }
  void cubeShake(const CoreCube& core, bool loop, double low, double high) override {
    if (auto cube = board.cubeById(core.id)) cube->shake(loop, low, high);
  }
  void cubeRest(const CoreCube& core) override {
    if (auto cube = board.cubeById(core.id)) {
      cube->trans.cancel();
      cube->setDefault();
    }
  }
  void cubeSlide(const CoreCube& core, double x, double y, int ms) override {
    if (auto cube = board.cubeById(core.id)) {
      // A new slide replaces the running one, since two chains would both write the cube's x and
      // y.
      cube->trans.cancel();
      cube->trans = playKeyframes(cube, {{.ms = static_cast<double>(ms), .x = x, .y = y}}, {});
    }
  }
  void cubeMerge(const CoreCube& core, bool grows) override {
    if (auto cube = board.cubeById(core.id)) grows ? cube->setGrowup() : cube->setAbsorbed();
  }
  void sound(const std::string& name, int delayMs) override { board.sound(name, delayMs); }
  void soundOnce(const std::string& name) override { board.sound(name, 0, true); }
  void explosion(double x, double y, double scale) override {
    // The rules give board coordinates, but playAni takes a content point because its sprite may
    // go into the board's parent.
    const Point p = board.localToContent({x, y});
    board.playAni(p.x, p.y, "bomb", scale);
  }
  void clearMagicAim(CellPos cell) override {
    auto aim = board.makeImage("images/aim.png");
    auto [x, y] = board.getDisplayPos(cell.x, cell.y);
    aim->x = x;
    aim->y = y;
    board.insert(aim);
    board.effects_.push_back(aim);
    // The 0 ms frame sets the starting look at once, ten times the size and invisible. Five steps
    // of 200 ms then pulse the aim for one second before it is removed.
    playKeyframes(aim,
                  {{.ms = 0, .scale = 10, .alpha = 0},
                   {.ms = 200, .scale = 3, .alpha = 1},
                   {.ms = 200, .scale = 2, .alpha = 0.4},
                   {.ms = 200, .scale = 3, .alpha = 1},
                   {.ms = 200, .scale = 2, .alpha = 0.4},
                   {.ms = 200, .scale = 3, .alpha = 0}},
                  [weak = std::weak_ptr<DisplayObject>(aim)] {
                    if (auto a = weak.lock()) a->removeSelf();
                  });
  }
  void fade(double alpha, int ms) override {
    board.fadeTrans_.cancel();
    board.fadeTrans_ = playKeyframes(board.ptr(), {{.ms = static_cast<double>(ms), .alpha = alpha}}, {});
  }
  void aimShow(CellPos cell) override {
    auto [x, y] = board.getDisplayPos(cell.x, cell.y);
    board.aim_->x = x;
    board.aim_->y = y;
    board.aim_->toFront();
    board.aim_->isVisible = true;
  }
  void aimHide() override { board.aim_->isVisible = false; }
};

std::shared_ptr<Board> Board::create(BoardConfig config, BoardDeps deps) {
  return build(config, std::move(deps), false);
}

std::shared_ptr<Board> Board::createSwapMatch(BoardDeps deps) {
  return build(BoardConfig::swapMatch(), std::move(deps), true);
}

std::shared_ptr<Board> Board::build(BoardConfig config, BoardDeps deps, bool swapMatch) {
  std::shared_ptr<Board> board(new Board());
  // This comes before the rules are built, as they take contentH_; without an engine the member
  // defaults stay.
  if (Engine::exists()) {
    board->contentW_ = Engine::current().contentSize().width;
    board->contentH_ = Engine::current().contentSize().height;
  }
  // deps.random has to be read before deps is moved away below. Both random_ and events_ must
  // exist before the rules object that receives them.
  board->random_ = deps.random ? deps.random : std::make_shared<GlobalRandom>();
  board->deps_ = std::move(deps);
  board->events_ = std::make_unique<Events>(*board);
  board->config_ = config;
  if (swapMatch)
    board->m3_ = std::make_unique<BoardM3Core>(board->contentH_, board->random_, board->events_.get());
  else
    board->core_ = std::make_unique<BoardCore>(config, board->contentH_, board->random_, board->events_.get());
  const double c = board->cellSize();
  // A nearly clear backdrop over the whole grid, so the board hears touches on empty cells.
  auto backdrop = Shape::rect(config.columns * c, config.rows * c);
  // These anchors put the shape's bottom-left corner on the board's origin, matching cellAt, where
  // rows count upward.
  backdrop->anchorX = 0;
  backdrop->anchorY = 1;
  backdrop->setFillColor({1, 1, 1, 1});
  backdrop->alpha = 0.01;
  board->backdrop_ = backdrop;
  board->insert(backdrop);
  board->eff_star_ = EffectBurst::create(BurstKind::Stars);
  board->aim_ = AimCursor::create(c);
  board->aim_->isVisible = false;
  board->insert(board->aim_);
  // The board stores this listener, so a strong pointer in it would keep the board alive for good.
  std::weak_ptr<Board> weak = board;
  board->addTouchListener([weak](const TouchEvent& e) {
    auto b = weak.lock();
    return b ? b->onTouch(e) : false;
  });
  return board;
}

Board::~Board() { uninit(); }

void Board::init(std::shared_ptr<BoardOptions> options) {
  m3_ ? m3_->init(std::move(options)) : core_->init(std::move(options));
  buildBackgrounds();
  // buildBackgrounds sends its own images to the back, so the backdrop has to be moved after it to
  // lie beneath them.
  backdrop_->toBack();
  std::weak_ptr<Board> weak = std::static_pointer_cast<Board>(ptr());
  frameTask_.start([weak] {
    if (auto b = weak.lock()) b->enterFrame();
  });
}

void Board::buildBackgrounds() {
  if (!config().cellBackgrounds) return;
  const double c = cellSize();
  const int rows = config().rows;
  for (int col = 1; col <= config().columns; ++col) {
    for (int row = 1; row <= std::min(config().startRows, rows); ++row) {
      auto& bg = cellBgs_[{col, row}];
      // A cell that already has its image keeps it, so another init adds no duplicates.
      if (bg) continue;
      bg = makeItemImage("bg");
      auto [x, y] = getDisplayPos(col, row);
      bg->x = x;
      bg->y = y;
      // An image without width is left unscaled, which avoids a division by zero.
      if (bg->width() > 0) bg->setScale(c / bg->width());
      // Cells are numbered up each column. With 7 rows, column 1 row 1 is number 1 and takes
      // bgAlphaOdd, while column 2 row 1 is number 8 and takes bgAlphaEven. An odd row count thus
      // gives a checkerboard, an even one horizontal stripes.
      bg->alpha = ((col - 1) * rows + row) % 2 == 0 ? config().bgAlphaEven : config().bgAlphaOdd;
      insert(bg);
    }
  }
  for (auto& [cell, bg] : cellBgs_) bg->toBack();
}

void Board::enterFrame() {
  if (uninited_) return;
  aim_->enterFrame();
  m3_ ? m3_->enterFrame() : core_->enterFrame();
  sync();
}

// Cubes follow the rules' positions; a cube at rest keeps its own wobble.
void Board::sync() {
  forEachCube([&](CellPos, const CubePtr& core) {
    auto it = cubes_.find(core->id);
    if (it == cubes_.end()) return;
    Cube& cube = *it->second;
    // The comparison is with the last position copied, not the cube's own x and y, so a wobble or
    // slide is not overwritten while the rules' position stays the same.
    if (core->x != cube.syncedX || core->y != cube.syncedY) {
      cube.x = cube.syncedX = core->x;
      cube.y = cube.syncedY = core->y;
    }
    cube.orgX = core->orgX;
    cube.orgY = core->orgY;
  });
}

CellPos Board::cellAt(double contentX, double contentY) const {
  const Point local = contentToLocal({contentX, contentY});
  const double c = cellSize();
  // Floor rather than truncation keeps points outside the grid out of the first cell. With cells
  // of 80, local x 200 gives column 3 and x -10 gives column 0. Up is negative y, so y -90 gives
  // row 2.
  return {static_cast<int>(std::floor(local.x / c)) + 1, static_cast<int>(std::floor(-local.y / c)) + 1};
}

bool Board::onTouch(const TouchEvent& e) {
  if (uninited_) return false;
  auto& touches = Engine::current().touches();
  // Focus keeps the later phases of this touch coming to the board even when the finger leaves it.
  // Ended and Cancelled both release it, but a cancelled touch is not passed to the rules.
  if (e.phase == TouchPhase::Began) touches.setFocus(ptr(), e.id);
  if (e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled) touches.setFocus(nullptr, e.id);
  if (e.phase == TouchPhase::Cancelled) return true;
  const BoardTouch phase = e.phase == TouchPhase::Began   ? BoardTouch::Began
                           : e.phase == TouchPhase::Moved ? BoardTouch::Moved
                                                          : BoardTouch::Ended;
  const CellPos cell = cellAt(e.x, e.y);
  m3_ ? m3_->touch(phase, cell) : core_->touch(phase, cell);
  // Position changes made by the touch show at once instead of waiting for the next frame.
  sync();
  return true;
}

void Board::uninit() {
  if (uninited_) return;
  // Set before the teardown, so a repeated call, such as the destructor's after an explicit
  // uninit, returns at once.
  uninited_ = true;
  if (core_) core_->uninit();
  if (m3_) m3_->uninit();
  frameTask_.stop();
  if (eff_star_) eff_star_->uninit();
  fadeTrans_.cancel();
  for (auto& [id, cube] : cubes_) cube->stopAll();
  // Tiles that already left the grid stop too, and go with the board.
  for (auto& cube : leaving_) {
    cube->stopAll();
    cube->removeSelf();
  }
  leaving_.clear();
  for (auto& fx : effects_) fx->removeSelf();
  effects_.clear();
  // The board is the owner given to playAni's fallback timer, so this cancels that timer too.
  if (Engine::exists()) Engine::current().cancelAll(this);
}

CubeViewPtr Board::cubeAt(int col, int row) const {
  const CubePtr& core = m3_ ? m3_->getCubeByPos(col, row) : core_->getCubeByPos(col, row);
  return core ? cubeById(core->id) : nullptr;
}

CubeViewPtr Board::cubeById(std::uint64_t id) const {
  auto it = cubes_.find(id);
  return it == cubes_.end() ? nullptr : it->second;
}

void Board::forgetLeaving(Cube* cube) {
  std::erase_if(leaving_, [cube](const CubeViewPtr& c) { return c.get() == cube; });
}

DisplayPtr Board::makeItemImage(const std::string& name) const {
  DisplayPtr img = deps_.itemImage ? deps_.itemImage(name) : itemIconImage(name);
  // A null result is replaced by an Image with an empty name, because callers set its position
  // without a check.
  return img ? img : Image::create(std::string());
}

DisplayPtr Board::makeImage(const std::string& name) const {
  DisplayPtr img = deps_.image ? deps_.image(name) : resourceImage(name);
  return img ? img : Image::create(std::string());
}

void Board::sound(const std::string& id, int delayMs, bool once) const {
  if (deps_.playSound)
    deps_.playSound(id, delayMs, once);
  else
    playGameSound(id, delayMs, once);
}

void Board::playAni(double x, double y, const std::string& sequence, double scale, std::function<void()> onEnd) {
  auto sheet = ImageSheet::createGrid(resourcePath("images/bomb.png"), 120, 120, 10);
  DisplayPtr fx;
  if (sheet) {
    auto sprite = Sprite::create(sheet, {{.name = "bomb", .start = 1, .count = 10, .time = 600, .loopCount = 1}});
    sprite->setSequence(sequence.empty() ? "bomb" : sequence);
    fx = sprite;
  } else {
    fx = Group::create();  // no picture; the timing still holds
  }
  // As a sibling of the board, the explosion does not take on the board's fade. The content point
  // is converted for whichever layer is used.
  Group* layer = parent() ? parent() : this;
  const Point p = layer->contentToLocal({x, y});
  fx->x = p.x;
  fx->y = p.y;
  fx->setScale(scale);
  // This draws from the same source the rules use, so adding or dropping a draw here can change
  // what they get next.
  fx->rotation = random_->between(0, 360);
  layer->insert(fx);
  effects_.push_back(fx);
  std::weak_ptr<DisplayObject> weak = fx;
  // The sprite's listener stores this callback, so it holds the sprite weakly to avoid a sprite
  // that owns itself. onEnd runs even if the picture is already gone.
  auto finish = [this, weak, onEnd] {
    if (auto f = weak.lock()) {
      f->removeSelf();
      std::erase(effects_, f);
    }
    if (onEnd) onEnd();
  };
  if (auto sprite = std::dynamic_pointer_cast<Sprite>(fx)) {
    sprite->setSpriteListener([finish](const SpriteEvent& e) {
      if (e.phase == "ended") finish();
    });
    sprite->play();
  } else if (Engine::exists()) {
    // A plain group reports no end, so a timer as long as the 600 ms sequence takes its place.
    Engine::current().timers().performWithDelay(600, [finish](int) { finish(); }, 1, this);
  }
}

}  // namespace qm
