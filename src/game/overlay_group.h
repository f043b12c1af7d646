#pragma once

#include <memory>

#include "platform/display/group.h"
#include "platform/display/shape.h"

// The talk and level-up overlays are groups of their own on top of the display, not popups.
// `dimOverlay` puts a black rectangle of w x h centred on the screen into the group; it
// swallows every touch and tap so nothing beneath reacts.
std::shared_ptr<qm::Shape> dimOverlay(qm::Group& group, double w, double h, double alpha);

// The content size of the running engine (640 x 1136 without one).
double contentWidth();
double contentHeight();
