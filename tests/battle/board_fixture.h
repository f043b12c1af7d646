/*
 * Drives a real board core without any drawing, so that tests can set a grid, step frames and read
 * back what happened. BoardFixture owns the core and hands it a random source that can be
 * scripted, an event recorder, and options whose callbacks log into the fixture. A test calls
 * layout() first, then taps or calls the board directly, and steps frames itself or through
 * settle(). The core is given the address of a member and the callbacks capture the fixture, so
 * the fixture must stay at one address while it is in use.
 */
#pragma once

#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "battle/board_core.h"

namespace qm::test {

// Gives queued numbers first (clamped into the asked range), then seeded ones.
class ScriptedRandom final : public BoardRandom {
 public:
  explicit ScriptedRandom(std::uint32_t seed = 7) : seeded_(seed) {}
  std::deque<int> queue;
  int between(int lo, int hi) override {
    if (queue.empty()) return seeded_.between(lo, hi);
    int v = queue.front();
    queue.pop_front();
    // An entry outside the range is used up as well, not skipped: for between(1, 6) a queued 9
    // gives 6 and a queued 0 gives 1.
    return v < lo ? lo : v > hi ? hi : v;
  }

 private:
  SeededRandom seeded_;
};

// Records what the rules tell the picture.
struct RecordingEvents final : BoardEvents {
  struct Shake {
    std::uint64_t id;
    bool loop;
    double low, high;
  };
  std::vector<std::pair<std::uint64_t, CubeOrigin>> made;
  std::vector<std::pair<std::uint64_t, CubeExit>> left;
  std::vector<Shake> shakes;
  std::vector<std::string> sounds;
  std::vector<std::pair<double, double>> explosions;
  std::vector<double> fades;
  int aimShows = 0, aimHides = 0;
  void cubeMade(const CoreCube& c, CubeOrigin o, int) override { made.emplace_back(c.id, o); }
  void cubeLeft(const CoreCube& c, CubeExit e) override { left.emplace_back(c.id, e); }
  void cubeShake(const CoreCube& c, bool loop, double low, double high) override {
    shakes.push_back({c.id, loop, low, high});
  }
  void sound(const std::string& name, int) override { sounds.push_back(name); }
  // Shares one list with sound(), so soundCount() counts both kinds of call.
  void soundOnce(const std::string& name) override { sounds.push_back(name); }
  void explosion(double x, double y, double) override { explosions.emplace_back(x, y); }
  void fade(double alpha, int) override { fades.push_back(alpha); }
  void aimShow(CellPos) override { ++aimShows; }
  void aimHide() override { ++aimHides; }
  [[nodiscard]] int soundCount(const std::string& name) const {
    int n = 0;
    for (const auto& s : sounds) n += s == name;
    return n;
  }
};

struct Report {
  std::string name;
  int count;
  std::optional<bool> byType;
  // State and cube count are read inside the callback, which lets a test tell a report sent after
  // the removal from one sent before it.
  int stateDuring;
  int cubesDuring;
};

// A board of either constants, wired to recorders. Kinds: "a".."f" are indices 1..6.
struct BoardFixture {
  std::shared_ptr<ScriptedRandom> random = std::make_shared<ScriptedRandom>();
  RecordingEvents events;
  std::shared_ptr<BoardOptions> options = std::make_shared<BoardOptions>();
  std::unique_ptr<BoardCore> board;
  std::vector<Report> reports;
  int noMoreTaps = 0, gameOvers = 0, resumed = 0, paused = 0;

  explicit BoardFixture(BoardConfig config = BoardConfig::battle(),
                        std::vector<std::string> icons = {"a", "b", "c", "d", "e", "f"},
                        std::vector<std::string> extra = {}) {
    options->icons = std::move(icons);
    options->extraIcons = std::move(extra);
    options->brick = "brick";
    // Reads board when it runs, so it may fire only once board is set below; init() hands the
    // options over after that.
    options->onItemClear = [this](const std::string& n, int c, std::optional<bool> t) {
      reports.push_back({n, c, t, board->state(), board->getCubesCount()});
    };
    options->onNoMoreTap = [this] { ++noMoreTaps; };
    options->onGameOver = [this] { ++gameOvers; };
    options->onPaused = [this] { ++paused; };
    options->onResumed = [this] { ++resumed; };
    board = std::make_unique<BoardCore>(config, 1136, random, &events);
    board->init(options);
  }

  // Lays out the grid, starts the board and forgets the start-up noise.
  BoardFixture& layout(const std::vector<std::string>& rows) {
    board->setLayout(rows);
    board->start();
    // Assigned in place because the core was given the address of events. The reports and the
    // counters are not reset here.
    events = RecordingEvents{};
    return *this;
  }

  void tap(int col, int row) {
    board->touch(BoardTouch::Began, {col, row});
    board->touch(BoardTouch::Ended, {col, row});
  }

  // Runs frames until the board is settled (NORMAL, no cube moving, refilled where the
  // board refills); returns the count of frames or -1.
  int settle(int limit = 600) {
    const bool refills = board->config().idleRefill;
    // A refilling board counts as settled only when full, for instance with 7 x 7 = 49 cubes;
    // without refill a resting board with gaps is enough.
    const int cells = board->getColCount() * board->getRowCount();
    for (int i = 1; i <= limit; ++i) {
      // Steps before it tests, so a board already at rest returns 1, not 0.
      board->enterFrame();
      if (board->state() == BoardCore::STATE_NORMAL && !moving() && (!refills || board->getCubesCount() == cells))
        return i;
    }
    return -1;
  }

  [[nodiscard]] bool moving() const {
    bool any = false;
    board->forEachCube([&](CellPos, const CubePtr& c) { any = any || c->needMove; });
    return any;
  }

  // The grid as layout text, top row first; sealed cubes are not marked.
  [[nodiscard]] std::vector<std::string> grid() const {
    std::vector<std::string> out;
    for (int row = board->getRowCount(); row >= 1; --row) {
      std::string line;
      for (int col = 1; col <= board->getColCount(); ++col) {
        const CubePtr& c = board->getCubeByPos(col, row);
        // One character for each cell: index 3 gives '3'. This reads as a digit only up to 9;
        // index 10 would give ':'.
        line += c ? static_cast<char>('0' + c->cubeIdx) : '.';
      }
      out.push_back(line);
    }
    return out;
  }
};

}  // namespace qm::test
