#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/geometry.h"
#include "platform/display/display_object.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace qm {

class Texture;

// Less opaque than this cannot be seen on screen (4 of 255), so it is not drawn; such objects
// still take touches.
inline constexpr double kInvisibleAlpha = 4.0 / 255;

// One call made to the renderer, as a plain program would make it (benchmarks replay them).
struct DrawCommand {
  enum class Kind { Copy, Fill, Geometry } kind = Kind::Copy;
  const Texture* texture = nullptr;  // Copy and textured Geometry
  int sx = 0, sy = 0, sw = 0, sh = 0;
  float dx = 0, dy = 0, dw = 0, dh = 0;  // Copy and Fill, content units
  double angle = 0;                      // degrees about the box's top-left corner
  bool flipX = false;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  int blend = 0;                 // SDL_BlendMode
  std::vector<float> vertices;   // Geometry: x, y, u, v per vertex
  std::vector<int> indices;
  bool clipped = false;
  int clipX = 0, clipY = 0, clipW = 0, clipH = 0;
};

// What one drawn frame cost: calls, pixels covered (content units, before clipping) and how
// often the source texture changed from one call to the next.
struct DrawStats {
  int drawCalls = 0;
  double pixels = 0;
  int textureSwitches = 0;
};

// What display objects draw through: the renderer, plus the clip stack of containers.
// Coordinates are content units (the renderer's logical size).
class DrawContext final {
 public:
  explicit DrawContext(SDL_Renderer* r);
  ~DrawContext();
  DrawContext(const DrawContext&) = delete;
  DrawContext& operator=(const DrawContext&) = delete;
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

  // Draws are queued and sent here (and at the end): draws of one texture are sent together
  // where nothing between them overlaps, so the renderer switches textures less often.
  void flush();

  // Clip stack (content units, axis-aligned); nested clips intersect.
  void pushClip(const Bounds& b);
  void popClip();
  [[nodiscard]] bool clippedAway() const;
  // False when a box of content units lies wholly outside the target and the clip.
  [[nodiscard]] bool canShow(double xMin, double yMin, double xMax, double yMax) const;

  DrawStats stats;
  int drawCalls = 0;
  // Hears every call made to the renderer (benchmarks record a frame with it).
  std::function<void(const DrawCommand&)> recorder;

 private:
  struct Pending {
    DrawCommand c;
    SDL_Texture* t;
    double x0, y0, x1, y1;  // content box
  };
  void issue(DrawCommand& c, SDL_Texture* t);
  void send(const DrawCommand& c, SDL_Texture* t);
  std::vector<Pending> queue_;
  bool sdlClipped_ = false;
  int sdlClip_[4] = {0, 0, 0, 0};
  SDL_Renderer* renderer_;
  std::vector<Bounds> clips_;
  Bounds target_{};
  const Texture* lastTexture_ = nullptr;
};

}  // namespace qm
