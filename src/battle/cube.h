#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "battle/keyframes.h"
#include "platform/anim/arc_mover.h"
#include "platform/display/group.h"

namespace qm {

class Board;
struct CoreCube;

// One tile on screen: an inner group with (for "sword") the ray behind, the tile image scaled
// by the board's tile scale, and a nearly clear rectangle of one cell that takes touches;
// the ice in front while sealed. Its place follows the board's rules; its animations are its own.
class Cube final : public Group {
 public:
  static std::shared_ptr<Cube> create(Board& board, const CoreCube& core);

  std::uint64_t coreId = 0;
  std::string iconName;
  std::string imageName;  // the frame shown (the board's sword image for "sword")
  DisplayPtr bg;          // the tile image
  DisplayPtr iceimg;
  GroupPtr inner;
  double orgX = 0, orgY = 0;
  double syncedX = 0, syncedY = 0;  // the rules' position last copied here
  bool isMerged = false;
  KeyframeHandle trans;       // the running chain
  KeyframeHandle scaletrans;  // the well's push pulse
  ArcHandle arc;

  // The scale at which the tile's larger side spans one cell.
  [[nodiscard]] double fittedScale() const;
  // Back to rest; false (and nothing) for a merged cube.
  bool setDefault();
  void setPos(double px, double py);
  void born();
  void shake(bool loop, double low = 1, double high = 1.1);
  void seal();
  void removeSeal();
  // Leaves the board (the grid already forgot it) and removes itself at the end.
  void vanish();
  void flyToSpellBar();
  void fallOffScreen();
  void setGrowup();
  void setAbsorbed();
  // Stops every animation of the cube.
  void stopAll();

 private:
  Cube() = default;
  void overlayRay();
  Board* board_ = nullptr;
  double cell_ = 90;
  double restScale_ = 1;
};

using CubeViewPtr = std::shared_ptr<Cube>;

}  // namespace qm
