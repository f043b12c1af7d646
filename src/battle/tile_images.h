#pragma once

#include <string>

#include "platform/display/display_object.h"

namespace qm {

// The image of an item-icon frame by name ("fire_s", "bg", "ice"), read from the icon sheet
// "images/texture_icon.jsn" of the resource tree. A name the sheet lacks gives an empty image
// and one log line. Stand-in for the game model's item images until the board takes them
// from there.
[[nodiscard]] DisplayPtr itemIconImage(const std::string& name);

// A resource image ("images/ray.png") through the resource names when they are bound.
[[nodiscard]] DisplayPtr resourceImage(const std::string& name);
[[nodiscard]] std::string resourcePath(const std::string& name);

}  // namespace qm
