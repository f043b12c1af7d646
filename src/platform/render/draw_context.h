#pragma once

#include <vector>

#include "platform/core/geometry.h"
#include "platform/display/display_object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class Texture;

// What display objects draw through: the renderer, plus the clip stack of containers.
// Coordinates are content units (the renderer's logical size).
class DrawContext final {
 public:
  explicit DrawContext(SDL_Renderer* r) : renderer_(r) {}
  [[nodiscard]] SDL_Renderer* renderer() const { return renderer_; }

  // Draws source rect (sx, sy, sw, sh) of `tex` onto the local box (x, y, w, h) mapped by
  // `world`, modulated by `tint` and `alpha`.
  void drawTexture(const Texture& tex, int sx, int sy, int sw, int sh, double x, double y,
                   double w, double h, const Affine& world, Color tint, double alpha,
                   BlendMode mode);
  // A filled convex polygon given in local units.
  void fillPolygon(const std::vector<Point>& local, const Affine& world, Color c, double alpha,
                   BlendMode mode);
  // A filled closed ring between two polygons of the same point count (strokes).
  void fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                const Affine& world, Color c, double alpha, BlendMode mode);

  // Clip stack (content units, axis-aligned); nested clips intersect.
  void pushClip(const Bounds& b);
  void popClip();
  [[nodiscard]] bool clippedAway() const;

  int drawCalls = 0;

 private:
  void applyClip();
  SDL_Renderer* renderer_;
  std::vector<Bounds> clips_;
};

}  // namespace qm
