#pragma once

#include "platform/core/geometry.h"

namespace qm {

class DisplayObject;
class DrawContext;

// Draws `object` (with its children) through its image mask: the object is drawn off screen,
// each pixel's alpha is multiplied by the mask's brightness there (outside the mask image:
// hidden), and the result is drawn in place. Masks are rare; this runs on the CPU.
void drawMasked(DrawContext& dc, const DisplayObject& object, const Affine& world, double alpha);

// Draws a child of a group: through its mask when it has one.
void drawChild(DrawContext& dc, const DisplayObject& object, const Affine& world, double alpha);

}  // namespace qm
