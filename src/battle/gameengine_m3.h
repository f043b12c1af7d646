#pragma once

#include "battle/gameengine.h"

namespace qm::gameengine_m3 {

// A swap-and-match board with the tap board's shape: the same cubes, cursor, fade and
// scene operations, with swap input over BoardM3Core. Nothing in the game loads it yet.
inline BoardPtr create(BoardDeps deps = {}) { return Board::createSwapMatch(std::move(deps)); }

}  // namespace qm::gameengine_m3
