/*
 * Composites an object with its mask on the CPU and hands the result to the caller's DrawContext
 * as one texture. drawChild picks the path; drawMasked sizes an off-screen surface to the object's
 * bounds, has the object draw itself there, rewrites the alpha of its pixels and draws the surface
 * at the same place. Content coordinates link the stages: the surface's pixel 0, 0 is the content
 * point x0, y0.
 */
#include "platform/render/masked_draw.h"

#include <SDL.h>

#include <cmath>

#include "platform/display/display_object.h"
#include "platform/display/texture.h"
#include "platform/render/draw_context.h"

namespace qm {

void drawChild(DrawContext& dc, const DisplayObject& object, const Affine& world, double alpha) {
  if (object.mask() && object.mask()->texture)
    drawMasked(dc, object, world, alpha);
  else
    object.draw(dc, world, alpha);
}

void drawMasked(DrawContext& dc, const DisplayObject& object, const Affine& world, double alpha) {
  const Mask& mask = *object.mask();
  SDL_Surface* maskPixels = mask.texture->surface();
  if (!maskPixels || dc.clippedAway()) return;
  // Where the object lands: its bounds in the tree, moved by however `world` differs from it.
  Bounds tree = object.contentBounds();
  if (tree.empty()) return;
  Affine shift = world * object.contentTransform().inverse();
  Point c[4] = {shift.apply({tree.xMin, tree.yMin}), shift.apply({tree.xMax, tree.yMin}),
                shift.apply({tree.xMax, tree.yMax}), shift.apply({tree.xMin, tree.yMax})};
  Bounds b{c[0].x, c[0].y, c[0].x, c[0].y};
  for (auto& p : c) b.unite({p.x, p.y, p.x, p.y});
  // Rounding outward keeps partly covered edge pixels: 10.3 to 20.2 gives x0 = 10 and w = 11.
  double x0 = std::floor(b.xMin), y0 = std::floor(b.yMin);
  int w = static_cast<int>(std::ceil(b.xMax) - x0), h = static_cast<int>(std::ceil(b.yMax) - y0);
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return;

  SDL_Surface* off = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Surface* m = SDL_ConvertSurfaceFormat(maskPixels, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_Renderer* soft = off ? SDL_CreateSoftwareRenderer(off) : nullptr;
  if (!off || !m || !soft) {
    if (soft) SDL_DestroyRenderer(soft);
    if (off) SDL_FreeSurface(off);
    if (m) SDL_FreeSurface(m);
    return;
  }
  SDL_SetRenderDrawColor(soft, 0, 0, 0, 0);
  SDL_RenderClear(soft);
  {
    DrawContext offDc(soft);
    // The shift is applied after `world`, so it is in content units and brings x0, y0 to the
    // surface's corner.
    object.draw(offDc, Affine{1, 0, 0, 1, -x0, -y0} * world, alpha);
    offDc.flush();
    SDL_RenderPresent(soft);
  }
  Texture::releaseAllGpu(soft);
  SDL_DestroyRenderer(soft);

  // Mask pixel for each output pixel: content -> the object's local units -> mask pixels.
  Affine toLocal = world.inverse();
  double sx = mask.xScale != 0 ? mask.xScale : 1, sy = mask.yScale != 0 ? mask.yScale : 1;
  auto* out = static_cast<Uint32*>(off->pixels);
  auto* mp = static_cast<const Uint32*>(m->pixels);
  int outPitch = off->pitch / 4, mPitch = m->pitch / 4;
  for (int py = 0; py < h; ++py) {
    for (int px = 0; px < w; ++px) {
      Uint32& pix = out[py * outPitch + px];
      if ((pix >> 24) == 0) continue;
      Point l = toLocal.apply({x0 + px + 0.5, y0 + py + 0.5});
      // mask.x, mask.y is the centre of the mask image in local units. With a mask 100 pixels
      // wide, scale 2 and mask.x = 10, a local x of 10 reads column 50 and -90 reads column 0.
      int mx = static_cast<int>(std::floor((l.x - mask.x) / sx + m->w / 2.0));
      int my = static_cast<int>(std::floor((l.y - mask.y) / sy + m->h / 2.0));
      Uint32 a = 0;
      if (mx >= 0 && my >= 0 && mx < m->w && my < m->h) {
        Uint32 mv = mp[my * mPitch + mx];
        // The mask's own alpha is not read. A pixel alpha of 200 under grey 128 becomes 200 * 128
        // / 255 = 100.
        Uint32 lum = (((mv >> 16) & 0xFF) + ((mv >> 8) & 0xFF) + (mv & 0xFF)) / 3;
        a = (pix >> 24) * lum / 255;
      }
      pix = (pix & 0x00FFFFFF) | (a << 24);
    }
  }
  SDL_FreeSurface(m);
  Texture result(off, "mask");  // takes the surface
  // `world` and `alpha` are already in the pixels, so both are neutral here.
  dc.drawTexture(result, 0, 0, w, h, x0, y0, w, h, Affine{}, {1, 1, 1, 1}, 1.0, object.blendMode);
  dc.flush();  // before `result` goes
}

}  // namespace qm
