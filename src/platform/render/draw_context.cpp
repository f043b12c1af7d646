#include "platform/render/draw_context.h"

#include <SDL.h>

#include <cmath>
#include <numbers>

#include "platform/display/texture.h"

namespace qm {

namespace {

SDL_BlendMode screenBlend() {
  static SDL_BlendMode mode = SDL_ComposeCustomBlendMode(
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_COLOR, SDL_BLENDOPERATION_ADD,
      SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
  return mode;
}

SDL_BlendMode sdlBlend(BlendMode m) {
  switch (m) {
    case BlendMode::Add: return SDL_BLENDMODE_ADD;
    case BlendMode::Multiply: return SDL_BLENDMODE_MUL;
    case BlendMode::Screen: return screenBlend();
    default: return SDL_BLENDMODE_BLEND;
  }
}

Uint8 channel(double v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0, 1.0) * 255)); }

SDL_Color sdlColor(Color c, double alpha) {
  return {channel(c.r), channel(c.g), channel(c.b), channel(c.a * alpha)};
}

// The software renderer has no custom blend modes: screen falls back to add there.
void setTextureBlend(SDL_Texture* t, BlendMode m) {
  if (SDL_SetTextureBlendMode(t, sdlBlend(m)) != 0) SDL_SetTextureBlendMode(t, SDL_BLENDMODE_ADD);
}

void setDrawBlend(SDL_Renderer* r, BlendMode m) {
  if (SDL_SetRenderDrawBlendMode(r, sdlBlend(m)) != 0)
    SDL_SetRenderDrawBlendMode(r, SDL_BLENDMODE_ADD);
}

SDL_FPoint fpoint(Point p) { return {static_cast<float>(p.x), static_cast<float>(p.y)}; }

}  // namespace

void DrawContext::drawTexture(const Texture& tex, int sx, int sy, int sw, int sh, double x,
                              double y, double w, double h, const Affine& world, Color tint,
                              double alpha, BlendMode mode) {
  if (sw <= 0 || sh <= 0 || w <= 0 || h <= 0 || clippedAway()) return;
  SDL_Texture* t = tex.sdlTexture(renderer_);
  if (!t) return;
  SDL_Color col = sdlColor(tint, alpha);
  if (col.a == 0) return;
  setTextureBlend(t, mode);
  ++drawCalls;
  SDL_Rect src{sx, sy, sw, sh};
  Affine m = world;
  bool orthogonal = std::abs(m.a * m.c + m.b * m.d) < 1e-9;
  if (orthogonal && !m.singular()) {
    // Rotation and scale only: SDL's copy (fast path when the angle is 0).
    SDL_RendererFlip flip = SDL_FLIP_NONE;
    if (m.determinant() < 0) {
      m = m * Affine{-1, 0, 0, 1, 0, 0};
      x = -(x + w);
      flip = SDL_FLIP_HORIZONTAL;
    }
    double scaleX = std::hypot(m.a, m.b), scaleY = std::hypot(m.c, m.d);
    double angle = std::atan2(m.b, m.a) * 180.0 / std::numbers::pi;
    Point p0 = m.apply({x, y});
    SDL_FRect dst{static_cast<float>(p0.x), static_cast<float>(p0.y),
                  static_cast<float>(w * scaleX), static_cast<float>(h * scaleY)};
    SDL_SetTextureColorMod(t, col.r, col.g, col.b);
    SDL_SetTextureAlphaMod(t, col.a);
    if (std::abs(angle) < 1e-6) {
      SDL_RenderCopyExF(renderer_, t, &src, &dst, 0, nullptr, flip);
    } else {
      SDL_FPoint centre{0, 0};
      SDL_RenderCopyExF(renderer_, t, &src, &dst, angle, &centre, flip);
    }
    return;
  }
  // Skewed (a rotated parent over a child with uneven scale): a textured quad.
  SDL_SetTextureColorMod(t, 255, 255, 255);
  SDL_SetTextureAlphaMod(t, 255);
  float u0 = static_cast<float>(sx) / tex.width(), v0 = static_cast<float>(sy) / tex.height();
  float u1 = static_cast<float>(sx + sw) / tex.width(), v1 = static_cast<float>(sy + sh) / tex.height();
  SDL_Vertex v[4] = {
      {fpoint(m.apply({x, y})), col, {u0, v0}},
      {fpoint(m.apply({x + w, y})), col, {u1, v0}},
      {fpoint(m.apply({x + w, y + h})), col, {u1, v1}},
      {fpoint(m.apply({x, y + h})), col, {u0, v1}},
  };
  int idx[6] = {0, 1, 2, 0, 2, 3};
  SDL_RenderGeometry(renderer_, t, v, 4, idx, 6);
}

void DrawContext::fillPolygon(const std::vector<Point>& local, const Affine& world, Color c,
                              double alpha, BlendMode mode) {
  if (local.size() < 3 || clippedAway()) return;
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0) return;
  setDrawBlend(renderer_, mode);
  ++drawCalls;
  if (local.size() == 4) {
    // An axis-aligned box: a plain fill (SDL's software renderer blends geometry only as
    // "normal", fills by any mode).
    Point p[4];
    for (int i = 0; i < 4; ++i) p[i] = world.apply(local[i]);
    bool aligned = (std::abs(p[0].y - p[1].y) < 1e-6 && std::abs(p[1].x - p[2].x) < 1e-6 &&
                    std::abs(p[2].y - p[3].y) < 1e-6 && std::abs(p[3].x - p[0].x) < 1e-6);
    if (aligned) {
      SDL_FRect r{static_cast<float>(std::min(p[0].x, p[2].x)), static_cast<float>(std::min(p[0].y, p[2].y)),
                  static_cast<float>(std::abs(p[2].x - p[0].x)), static_cast<float>(std::abs(p[2].y - p[0].y))};
      SDL_SetRenderDrawColor(renderer_, col.r, col.g, col.b, col.a);
      SDL_RenderFillRectF(renderer_, &r);
      return;
    }
  }
  std::vector<SDL_Vertex> v;
  v.reserve(local.size());
  for (auto& p : local) v.push_back({fpoint(world.apply(p)), col, {0, 0}});
  std::vector<int> idx;
  for (std::size_t i = 1; i + 1 < local.size(); ++i) {
    idx.push_back(0);
    idx.push_back(static_cast<int>(i));
    idx.push_back(static_cast<int>(i + 1));
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void DrawContext::fillRing(const std::vector<Point>& outer, const std::vector<Point>& inner,
                           const Affine& world, Color c, double alpha, BlendMode mode) {
  if (outer.size() < 3 || outer.size() != inner.size() || clippedAway()) return;
  SDL_Color col = sdlColor(c, alpha);
  if (col.a == 0) return;
  setDrawBlend(renderer_, mode);
  ++drawCalls;
  std::size_t n = outer.size();
  std::vector<SDL_Vertex> v;
  v.reserve(2 * n);
  for (auto& p : outer) v.push_back({fpoint(world.apply(p)), col, {0, 0}});
  for (auto& p : inner) v.push_back({fpoint(world.apply(p)), col, {0, 0}});
  std::vector<int> idx;
  for (std::size_t i = 0; i < n; ++i) {
    int o0 = static_cast<int>(i), o1 = static_cast<int>((i + 1) % n);
    int i0 = static_cast<int>(n + i), i1 = static_cast<int>(n + (i + 1) % n);
    idx.insert(idx.end(), {o0, o1, i1, o0, i1, i0});
  }
  SDL_RenderGeometry(renderer_, nullptr, v.data(), static_cast<int>(v.size()), idx.data(),
                     static_cast<int>(idx.size()));
}

void DrawContext::pushClip(const Bounds& b) {
  Bounds c = b;
  if (!clips_.empty()) {
    const Bounds& o = clips_.back();
    c = {std::max(c.xMin, o.xMin), std::max(c.yMin, o.yMin), std::min(c.xMax, o.xMax),
         std::min(c.yMax, o.yMax)};
  }
  clips_.push_back(c);
  applyClip();
}

void DrawContext::popClip() {
  if (!clips_.empty()) clips_.pop_back();
  applyClip();
}

bool DrawContext::clippedAway() const {
  if (clips_.empty()) return false;
  const Bounds& c = clips_.back();
  return c.xMax <= c.xMin || c.yMax <= c.yMin;
}

void DrawContext::applyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const Bounds& c = clips_.back();
  if (c.xMax <= c.xMin || c.yMax <= c.yMin) return;  // clippedAway() skips drawing
  int x0 = static_cast<int>(std::floor(c.xMin)), y0 = static_cast<int>(std::floor(c.yMin));
  int x1 = static_cast<int>(std::ceil(c.xMax)), y1 = static_cast<int>(std::ceil(c.yMax));
  SDL_Rect r{x0, y0, x1 - x0, y1 - y0};
  SDL_RenderSetClipRect(renderer_, &r);
}

}  // namespace qm
