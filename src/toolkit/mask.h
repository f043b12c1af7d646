#pragma once

#include <memory>
#include <optional>

#include "platform/display/display_object.h"

// Clips a display object to the shape of the game's mask image ("images/generic_mask.png",
// 100 x 100) scaled to the object's size.
struct MaskOptions {
  qm::DisplayPtr object;
  std::optional<double> width, height;  // default: the object's
};

// Nothing happens without an object; false when the mask image cannot be loaded.
bool applyMask(const MaskOptions& options);
