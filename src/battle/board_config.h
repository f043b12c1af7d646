#pragma once

namespace qm {

// How a cube leaves the board when it is not forced to vanish.
enum class DiscardFlight {
  SpellBar,   // element tiles fly to the spell bar, every other tile vanishes
  OffScreen,  // every tile falls off the bottom of the screen
};

// The constants of one kind of board. The battle board and the well differ only here.
struct BoardConfig {
  int columns = 7;
  int rows = 7;
  int startRows = 7;       // rows the start board fills, from the bottom
  double cellFactor = 90;  // cell size = cellFactor x content height / 1136
  int minGroup = 2;
  bool minGroupEnforced = true;   // a tap on a smaller group only shakes it
  bool idleRefill = true;         // settled board fills from above, then checks for a move
  bool rowPush = false;           // a new bottom row after every settled fall
  bool autoLineClear = false;     // groups holding a straight line of three clear after a fall
  bool softExclusion = false;     // an excluded draw is retried once only
  bool columnCompaction = false;  // wholly empty columns are closed by shifting left
  bool vanishOnClear = false;     // `clear` makes every cube vanish
  bool swapInput = false;         // swapping neighbours replaces tap groups
  double tileScale = 1;           // tile image scale inside its cell
  bool cellBackgrounds = true;
  double bgAlphaEven = 0.4, bgAlphaOdd = 0.2;  // the cell backgrounds' checkerboard
  bool rays = true;  // the sword tile's ray behind it and the rays of vanishing element tiles
  DiscardFlight discardFlight = DiscardFlight::SpellBar;
  int bombRows = 3;
  bool bombBlast = true;  // explosions first; off: rows go at once and silently

  [[nodiscard]] constexpr double cellSize(double contentHeight) const {
    return cellFactor * contentHeight / 1136.0;
  }

  [[nodiscard]] static constexpr BoardConfig battle() { return BoardConfig{}; }

  // The swap-and-match board: its rules read only the shape; the view reads the look.
  [[nodiscard]] static constexpr BoardConfig swapMatch() {
    BoardConfig c;
    c.swapInput = true;
    c.bgAlphaEven = 0.8;
    c.bgAlphaOdd = 0.1;
    c.rays = false;
    return c;
  }
  [[nodiscard]] static constexpr BoardConfig well() {
    BoardConfig c;
    c.columns = 4;
    c.rows = 11;
    c.startRows = 4;
    c.cellFactor = 78;
    c.minGroupEnforced = false;
    c.idleRefill = false;
    c.rowPush = true;
    c.autoLineClear = true;
    c.tileScale = 1.1;
    c.cellBackgrounds = false;
    c.discardFlight = DiscardFlight::OffScreen;
    c.bombRows = 2;
    c.bombBlast = false;
    return c;
  }
};

}  // namespace qm
