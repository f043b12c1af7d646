/*
 * Holds no state: each draw advances the shared global generator.
 */
#include "battle/board_types.h"

#include "platform/core/random.h"

namespace qm {

int GlobalRandom::between(int lo, int hi) { return Random::global().next(lo, hi); }

}  // namespace qm
