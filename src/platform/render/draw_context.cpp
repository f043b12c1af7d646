/*
 * Turns textures, polygons and rings into draw commands and sends them to SDL in an order that
 * needs fewer texture changes. Each draw method maps its local shape through the world matrix and
 * passes a command to issue, which drops what cannot be seen, stores the current clip in the
 * command and queues it. flush then groups the queue and send makes the SDL calls. As each command
 * carries its own clip and blend, clips may be pushed and popped long before anything is sent. The
 * queue holds plain pointers, so textures must live until the flush.
 */
#include "platform/render/draw_context.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <utility>

#include "platform/display/texture.h"

namespace qm {

namespace {

// Composed once and kept. Each colour channel becomes source + target × (1 - source), so 0.5 over
// 0.5 gives 0.75 and the result never passes 1.
SDL_BlendMode screenBlend() {
  static SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

// Modes without a case of their own are drawn with ordinary alpha blending.
SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Screen: return screenBlend();
    default: return SDL_BLENDMODE_BLEND;
  }
}

// Clamped first, so values outside 0 to 1 cannot wrap round in the byte, then rounded: 0.5 gives
// 128.
Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Color sdlColor(Color c, double alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

}  // namespace

// Without a logical size the output size in pixels is used. Without a renderer the target stays 0
// by 0, which canShow takes as unknown.
DrawContext::DrawContext(SDL_Renderer* r) : renderer_(r) {
  int w = 0, h = 0;
  if (r) {
    SDL_RenderGetLogicalSize(r, &w, &h);
    if (w <= 0 || h <= 0) SDL_GetRendererOutputSize(r, &w, &h);
  }
  target_ = {0, 0, static_cast<double>(w), static_cast<double>(h)};
}

// Tests against the innermost clip if there is one, otherwise against the target. An empty clip
// shows nothing, while an empty target shows everything. Comparisons are strict, so a box that
// merely touches the edge from outside is not shown.
bool DrawContext::canShow(double xMin, double yMin, double xMax, double yMax) const {
  const Bounds& area = clips_.empty() ? target_ : clips_.back();
  if (area.xMax <= area.xMin || area.yMax <= area.yMin) return clips_.empty();  // no size known
  return xMax > area.xMin && xMin < area.xMax && yMax > area.yMin && yMin < area.yMax;
}

// Sends what is still queued, so the renderer and the queued textures must outlive the context.
DrawContext::~DrawContext() { flush(); }

void DrawContext::issue(DrawCommand& c, SDL_Texture* t) {
  if (c.a < kInvisibleAlpha * 255) return;
  {
    // What lies wholly off the target or the clip is not sent.
    double x0 = 1e300, y0 = 1e300, x1 = -1e300, y1 = -1e300;
    // The box starts inside out, so the first point taken sets all four sides.
    auto take = [&](double x, double y) {
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    };
    if (c.kind == DrawCommand::Kind::Geometry) {
      for (std::size_t i = 0; i + 1 < c.vertices.size(); i += 4)
        take(c.vertices[i], c.vertices[i + 1]);
    } else if (c.angle == 0) {
      take(c.dx, c.dy), take(c.dx + c.dw, c.dy + c.dh);
    } else {
      // The box turns about its top-left corner. At 90 degrees a 10 by 20 box reaches from dx - 20
      // to dx and from dy to dy + 10.
      const double rad = c.angle * std::numbers::pi / 180, cs = std::cos(rad), sn = std::sin(rad);
      for (auto [u, v] : {std::pair{0.0, 0.0}, {c.dw, 0.0}, {0.0, c.dh}, {c.dw, c.dh}})
        take(c.dx + u * cs - v * sn, c.dy + u * sn + v * cs);
    }
    if (!canShow(x0, y0, x1, y1)) return;
    if (!clips_.empty()) {
      const Bounds& b = clips_.back();
      c.clipped = true;
      // Rounded outwards so that partly covered pixels stay in, with the size taken from the
      // rounded edges: 10.5 to 20.2 becomes x 10, width 11.
      c.clipX = static_cast<int>(std::floor(b.xMin));
      c.clipY = static_cast<int>(std::floor(b.yMin));
      c.clipW = static_cast<int>(std::ceil(b.xMax)) - c.clipX;
      c.clipH = static_cast<int>(std::ceil(b.yMax)) - c.clipY;
    }
    if (recorder) recorder(c);  // in the order drawn, before any grouping
    // The command is moved into the queue, so the recorder has to run before this and callers must
    // not use theirs afterwards.
    queue_.push_back({std::move(c), t, x0, y0, x1, y1});
  }
}

void DrawContext::flush() {
  // Later draws of the same texture move up to an earlier one when nothing they jump over
  // overlaps them (boxes grown by a pixel for rounding), so what overlaps keeps its order.
  constexpr std::size_t kLookAhead = 64, kMaxJumped = 24;
  // Boxes less than one unit apart already count as overlapping.
  auto overlap = [](const Pending& a, const Pending& b) {
    return a.x0 < b.x1 + 1 && b.x0 < a.x1 + 1 && a.y0 < b.y1 + 1 && b.y0 < a.y1 + 1;
  };
  // Draws belong together when texture, kind, blend and clip agree. Colour, alpha and angle may
  // differ.
  auto together = [](const DrawCommand& a, const DrawCommand& b) {
    return a.texture == b.texture && a.kind == b.kind && a.blend == b.blend &&
           a.clipped == b.clipped &&
           (!a.clipped ||
            (a.clipX == b.clipX && a.clipY == b.clipY && a.clipW == b.clipW && a.clipH == b.clipH));
  };
  const std::size_t n = queue_.size();
  std::vector<char> sent(n, 0);
  std::vector<std::size_t> jumped;
  for (std::size_t i = 0; i < n; ++i) {
    if (sent[i]) continue;
    send(queue_[i].c, queue_[i].t);
    sent[i] = 1;
    // Draws without a texture gather no followers, though textured draws may still move past them.
    if (!queue_[i].c.texture) continue;
    jumped.clear();
    // Both limits keep the search short on long queues: at most 64 places ahead, ending once more
    // than 24 draws have been jumped.
    for (std::size_t j = i + 1; j < n && j <= i + kLookAhead && jumped.size() <= kMaxJumped; ++j) {
      if (sent[j]) continue;
      // With A1, B, A2 queued, where A1 and A2 share a texture, A2 goes out right after A1 unless
      // it overlaps B. Then it stays behind B and paints over it as intended.
      bool free = together(queue_[i].c, queue_[j].c);
      for (std::size_t k = 0; free && k < jumped.size(); ++k)
        free = !overlap(queue_[jumped[k]], queue_[j]);
      if (free) {
        send(queue_[j].c, queue_[j].t);
        sent[j] = 1;
      } else {
        // A draw left behind is an obstacle for all later candidates, even if it has the same
        // texture.
        jumped.push_back(j);
      }
    }
  }
  queue_.clear();
}

void DrawContext::send(const DrawCommand& c, SDL_Texture* t) {
  ++drawCalls;
  ++stats.drawCalls;
  // A draw without a texture is not counted as a switch but does reset the memory: texture A, a
  // fill, then A again counts two switches.
  if (c.texture != lastTexture_) {
    if (c.texture) ++stats.textureSwitches;
    lastTexture_ = c.texture;
  }
  if (c.kind == DrawCommand::Kind::Geometry) {
    // Shoelace area of the triangles.
    for (std::size_t i = 0; i + 2 < c.indices.size(); i += 3) {
      // Four floats per vertex: x, y, u, v. The corners (0,0), (10,0), (0,10) add 50.
      const float* p0 = &c.vertices[4 * c.indices[i]];
      const float* p1 = &c.vertices[4 * c.indices[i + 1]];
      const float* p2 = &c.vertices[4 * c.indices[i + 2]];
      stats.pixels += std::abs((p1[0] - p0[0]) * (p2[1] - p0[1]) - (p2[0] - p0[0]) * (p1[1] - p0[1])) / 2;
    }
  } else {
    stats.pixels += static_cast<double>(c.dw) * c.dh;
  }
  // The clip and blend of this draw (others may have been sent between it and its making). The
  // software renderer has no custom blend modes: screen falls back to add there.
  if (c.clipped != sdlClipped_ ||
      (c.clipped && (c.clipX != sdlClip_[0] || c.clipY != sdlClip_[1] || c.clipW != sdlClip_[2] ||
                     c.clipH != sdlClip_[3]))) {
    // The clip last given to SDL is remembered and set again only on a change. Code that alters
    // the renderer's clip directly while this context is in use would go unnoticed here.
    SDL_Rect r{c.clipX, c.clipY, c.clipW, c.clipH};
    SDL_RenderSetClipRect(renderer_, c.clipped ? &r : nullptr);
    sdlClipped_ = c.clipped;
    sdlClip_[0] = c.clipX, sdlClip_[1] = c.clipY, sdlClip_[2] = c.clipW, sdlClip_[3] = c.clipH;
  }
  const auto blend = static_cast<SDL_BlendMode>(c.blend);
  if (t) {
    if (SDL_SetTextureBlendMode(t, blend) != 0) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
  } else if (SDL_SetRenderDrawBlendMode(renderer_, blend) != 0) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_ADD);
  }
  switch (c.kind) {
    case DrawCommand::Kind::Copy: {
      SDL_Rect src{c.sx, c.sy, c.sw, c.sh};
      SDL_FRect dst{c.dx, c.dy, c.dw, c.dh};
      // Colour and alpha stay set on the SDL texture between draws, so each copy sets its own.
      SDL_SetTextureColorMod(t, c.r, c.g, c.b);
      SDL_SetTextureAlphaMod(t, c.a);
      // Turns about the top-left corner, as issue assumed for its box; with a null centre SDL
      // would turn about the middle.
      SDL_FPoint centre{0, 0};
      SDL_RenderCopyExF(renderer_, t, &src, &dst, c.angle, c.angle == 0 ? nullptr : &centre,
                        c.flipX ? SDL_FLIP_HORIZONTAL : SDL_FLIP_NONE);
      break;
    }
    case DrawCommand::Kind::Fill: {
      SDL_FRect r{c.dx, c.dy, c.dw, c.dh};
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      SDL_RenderFillRectF(renderer_, &r);
      break;
    }
    case DrawCommand::Kind::Geometry: {
      std::vector<SDL_Vertex> v;
      v.reserve(c.vertices.size() / 4);
      for (std::size_t i = 0; i + 3 < c.vertices.size(); i += 4)
        v.push_back({{c.vertices[i], c.vertices[i + 1]}, {c.r, c.g, c.b, c.a}, {c.vertices[i + 2], c.vertices[i + 3]}});
      if (t) {
        // The tint is already in the vertices, and SDL would multiply it by whatever an earlier
        // copy left on the texture.
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_SetTextureAlphaMod(t, 255);
      }
      SDL_RenderGeometry(renderer_, t, v.data(), static_cast<int>(v.size()), c.indices.data(),
                         static_cast<int>(c.indices.size()));
      break;
    }
  }
}

namespace {
void addVertex(DrawCommand& c, Point p, float u = 0, float v = 0) {
  c.vertices.insert(c.vertices.end(), {static_cast<float>(p.x), static_cast<float>(p.y), u, v});
}
void setColour(DrawCommand& c, SDL_Color col) {
  c.r = col.r;
  c.g = col.g;
  c.b = col.b;
  c.a = col.a;
}
}  // namespace

void DrawContext::drawTexture(const Texture& tex, int sx, int sy, int sw, int sh, double x,
                              double y, double w, double h, const Affine& world, Color tint,
                              double alpha, BlendMode mode) {
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || clippedAway()) return;
  SDL_Texture* t = tex.sdlTexture(renderer_);
  if (!t) return;
  SDL_Color col = sdlColor(tint, alpha);
  if (col.a == 0) return;
  DrawCommand c;
  c.texture = &tex;
  c.blend = static_cast<int>(sdlBlend(mode));
  c.sx = sx, c.sy = sy, c.sw = sw, c.sh = sh;
  Affine m = world;
  // The images of the x and y axes are perpendicular when their dot product is about 0. A matrix
  // that flattens the box to nothing also passes this test, but is singular and takes the quad
  // below.
  bool orthogonal = std::abs(m.a * m.c + m.b * m.d) < 1e-9;
  if (orthogonal && !m.singular()) {
    // Rotation and scale only: SDL's copy (fast path when the angle is 0).
    if (m.determinant() < 0) {
      // A negative determinant means mirroring, which a plain angle and size cannot express. The
      // matrix is flipped in x and the box moved to match: x 10 with width 20 becomes x -30,
      // covering -30 to -10. flipX then mirrors the picture. An upside-down matrix thus ends as
      // flipX plus a half turn.
      m = m * Affine{-1, 0, 0, 1, 0, 0};
      x = -(x + w);
      c.flipX = true;
    }
    double scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    Point p0 = m.apply({x, y});
    c.dx = static_cast<float>(p0.x);
    c.dy = static_cast<float>(p0.y);
    c.dw = static_cast<float>(w * scaleX);
    c.dh = static_cast<float>(h * scaleY);
    // Rounding noise from atan2 is snapped to 0, so unrotated images keep the simple path here and
    // in issue.
    c.angle = std::abs(angle) < 1e-6 ? 0 : angle;
    setColour(c, col);
    issue(c, t);
    return;
  }
  // Skewed (a rotated parent over a child with uneven scale): a textured quad.
  c.kind = DrawCommand::Kind::Geometry;
  setColour(c, col);
  // Texture coordinates run from 0 to 1: a frame at 64, 64 wide, in a texture 256 wide spans 0.25
  // to 0.5.
  float u0 = static_cast<float>(sx) / tex.width(), v0 = static_cast<float>(sy) / tex.height();
  float u1 = static_cast<float>(sx + sw) / tex.width(), v1 = static_cast<float>(sy + sh) / tex.height();
  addVertex(c, m.apply({x, y}), u0, v0);
  addVertex(c, m.apply({x + w, y}), u1, v0);
  addVertex(c, m.apply({x + w, y + h}), u1, v1);
  addVertex(c, m.apply({x, y + h}), u0, v1);
  c.indices = {0, 1, 2, 0, 2, 3};
  issue(c, t);
}

void DrawContext::fillPolygon(const std::vector<Point>& local, const Affine& world, Color c,
                              double alpha, BlendMode mode) {
  if (local.size() < 3 || clippedAway()) return;
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0) return;
  DrawCommand cmd;
  cmd.blend = static_cast<int>(sdlBlend(mode));
  setColour(cmd, col);
  if (local.size() == 4) {
    // An axis-aligned box: a plain fill (SDL's software renderer blends geometry only as
    // "normal", fills by any mode).
    Point p[4];
    // The test needs the first edge to be horizontal after mapping. A box turned by 90 degrees is
    // upright too, but fails it and is drawn as triangles.
    for (int i = 0; i < 4; ++i) p[i] = world.apply(local[i]);
    bool aligned = (std::abs(p[0].y - p[1].y) < 1e-6 && std::abs(p[1].x - p[2].x) < 1e-6 &&
                    std::abs(p[2].y - p[3].y) < 1e-6 && std::abs(p[3].x - p[0].x) < 1e-6);
    if (aligned) {
      cmd.kind = DrawCommand::Kind::Fill;
      // A mirroring matrix can swap the corners, so the smaller coordinate and the absolute size
      // are taken.
      cmd.dx = static_cast<float>(std::min(p[0].x, p[2].x));
      cmd.dy = static_cast<float>(std::min(p[0].y, p[2].y));
      cmd.dw = static_cast<float>(std::abs(p[2].x - p[0].x));
      cmd.dh = static_cast<float>(std::abs(p[2].y - p[0].y));
      issue(cmd, nullptr);
      return;
    }
  }
  cmd.kind = DrawCommand::Kind::Geometry;
  for (auto& p : local) addVertex(cmd, world.apply(p));
  // A fan around point 0, which is why the polygon must be convex. Five points give (0,1,2),
  // (0,2,3) and (0,3,4).
  for (std::size_t i = 1; i + 1 < local.size(); ++i)
    cmd.indices.insert(cmd.indices.end(), {0, static_cast<int>(i), static_cast<int>(i + 1)});
  issue(cmd, nullptr);
}

void DrawContext::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                           const Affine& world, Color c, double alpha, BlendMode mode) {
  if (outer.size() < 3 || outer.size() != inner.size() || clippedAway()) return;
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0) return;
  DrawCommand cmd;
  cmd.kind = DrawCommand::Kind::Geometry;
  cmd.blend = static_cast<int>(sdlBlend(mode));
  setColour(cmd, col);
  std::size_t n = outer.size();
  for (auto& p : outer) addVertex(cmd, world.apply(p));
  for (auto& p : inner) addVertex(cmd, world.apply(p));
  // Each edge becomes two triangles between the points of equal index in both outlines, so both
  // must start at the same place and run the same way. The modulo closes the ring: with 4 points,
  // the last edge gives (3,0,4) and (3,4,7).
  for (std::size_t i = 0; i < n; ++i) {
    int o0 = static_cast<int>(i), o1 = static_cast<int>((i + 1) % n);
    int i0 = static_cast<int>(n + i), i1 = static_cast<int>(n + (i + 1) % n);
    cmd.indices.insert(cmd.indices.end(), {o0, o1, i1, o0, i1, i0});
  }
  issue(cmd, nullptr);
}

// Clips that do not meet give a box with max below min, which clippedAway reports as empty. It is
// pushed all the same, so each push still has its pop.
void DrawContext::pushClip(const Bounds& b) {
  Bounds c = b;
  if (!clips_.empty()) {
    const Bounds& o = clips_.back();
    c = {std::max(c.xMin, o.xMin), std::max(c.yMin, o.yMin), std::min(c.xMax, o.xMax),
         std::min(c.yMax, o.yMax)};
  }
  clips_.push_back(c);
}

void DrawContext::popClip() {
  if (!clips_.empty()) clips_.pop_back();
}

bool DrawContext::clippedAway() const {
  if (clips_.empty()) return false;
  const Bounds& c = clips_.back();
  return c.xMax <= c.xMin || c.yMax <= c.yMin;
}

}  // namespace qm
