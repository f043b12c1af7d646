#pragma once

namespace qm {

// Identifies who started a timer, tween or frame listener, so that one call cancels all of
// them (`Engine::cancelAll(owner)`). Any stable address serves: usually `this` of the scene,
// dialog or actor. nullptr means "nobody in particular".
using Owner = const void*;

}  // namespace qm
