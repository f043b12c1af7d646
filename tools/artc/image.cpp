/*
 * Draws and transforms 32-bit pixel images in memory and turns them into PNG bytes. The shape and
 * copy methods of Image come down to one write per pixel: fillRect replaces through set, the
 * others composite through blend, and both drop coordinates outside the image, so shapes may hang
 * over an edge. The free transforms leave their source untouched and return a new Image, which
 * lets calls be chained. encodePng is the way out: it feeds rows to libpng, whose output is
 * collected in a string.
 */
#include "image.h"

#include <png.h>

#include <algorithm>
#include <cmath>

namespace artc {

// Channels are rounded half away from zero: 10 to 20 at t 0.25 gives 12.5, so 13. An overshooting
// t wraps instead of clamping, because rgba masks with 255.
Rgba mix(Rgba a, Rgba b, double t) {
  auto m = [t](int x, int y) { return int(std::lround(x + (y - x) * t)); };
  return rgba(m(chR(a), chR(b)), m(chG(a), chG(b)), m(chB(a), chB(b)), m(chA(a), chA(b)));
}

Rgba withAlpha(Rgba c, int a) { return (c & 0x00FFFFFFu) | (Rgba(std::clamp(a, 0, 255)) << 24); }

// FNV-1a hash of the name, so equal names give equal sequences. Zero is replaced because xorshift
// would stay at zero for good.
Rng::Rng(const std::string& name) : s(1469598103934665603ull) {
  for (unsigned char ch : name) s = (s ^ ch) * 1099511628211ull;
  if (s == 0) s = 1;
  next();
}

void Image::blend(int x, int y, Rgba c) {
  if (!inside(x, y)) return;
  int sa = chA(c);
  if (sa == 0) return;
  Rgba& d = px[size_t(y) * w + x];
  // Both cases give what the formula below would, without its rounding.
  if (sa == 255 || chA(d) == 0) {
    d = c;
    return;
  }
  double a = sa / 255.0, da = chA(d) / 255.0;
  double oa = a + da * (1 - a);
  // Colours are not premultiplied, so the weighted sum is divided by the resulting alpha. Source
  // 200 at alpha 128 over an opaque 100 gives 100.4 + 49.8, rounded to 150.
  auto ch = [&](int s, int dd) { return int(std::lround((s * a + dd * da * (1 - a)) / oa)); };
  d = rgba(ch(chR(c), chR(d)), ch(chG(c), chG(d)), ch(chB(c), chB(d)), int(std::lround(oa * 255)));
}

void Image::fillRect(int x, int y, int rw, int rh, Rgba c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) set(i, j, c);
}

void Image::blendRect(int x, int y, int rw, int rh, Rgba c) {
  for (int j = y; j < y + rh; ++j)
    for (int i = x; i < x + rw; ++i) blend(i, j, c);
}

// Integer Bresenham: dy is kept negative so one error term steers both axes. Both end points are
// drawn and each pixel is blended once, so a translucent line has even strength. (0,0) to (4,2)
// visits (1,1), (2,1) and (3,2) in between.
void Image::line(int x0, int y0, int x1, int y1, Rgba c) {
  int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  for (;;) {
    blend(x0, y0, c);
    if (x0 == x1 && y0 == y1) break;
    int e2 = 2 * err;
    if (e2 >= dy) err += dy, x0 += sx;
    if (e2 <= dx) err += dx, y0 += sy;
  }
}

void Image::disc(double cx, double cy, double r, Rgba c) {
  for (int y = int(std::floor(cy - r)); y <= int(std::ceil(cy + r)); ++y)
    for (int x = int(std::floor(cx - r)); x <= int(std::ceil(cx + r)); ++x) {
      // Distance is measured from pixel centres, so a whole-number centre lies on a pixel corner:
      // radius 1 at (2,2) fills the 2 × 2 block from (1,1).
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
      if (dx * dx + dy * dy <= r * r) blend(x, y, c);
    }
}

void Image::ring(double cx, double cy, double r, double width, Rgba c) {
  // The band straddles r. Without the clamp a negative inner radius would square to a positive one
  // and cut a hole: r 1 with width 4 gives -1.
  double ro = r + width / 2, ri = std::max(0.0, r - width / 2);
  for (int y = int(std::floor(cy - ro)); y <= int(std::ceil(cy + ro)); ++y)
    for (int x = int(std::floor(cx - ro)); x <= int(std::ceil(cx + ro)); ++x) {
      double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = dx * dx + dy * dy;
      if (d <= ro * ro && d >= ri * ri) blend(x, y, c);
    }
}

void Image::draw(const Image& src, int x, int y) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) blend(x + i, y + j, src.px[size_t(j) * src.w + i]);
}

void Image::drawTinted(const Image& src, int x, int y, Rgba tint) {
  for (int j = 0; j < src.h; ++j)
    for (int i = 0; i < src.w; ++i) {
      Rgba s = src.px[size_t(j) * src.w + i];
      // Only the source's alpha is used, scaled by the tint's: 128 under a tint of 110 gives 55.
      if (chA(s)) blend(x + i, y + j, withAlpha(tint, chA(s) * chA(tint) / 255));
    }
}

Image scaled(const Image& src, int f) {
  if (f <= 1) return src;
  Image out(src.w * f, src.h * f);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) out.px[size_t(y) * out.w + x] = src.px[size_t(y / f) * src.w + x / f];
  return out;
}

Image crop(const Image& src, int x, int y, int w, int h) {
  Image out(w, h);
  // Reads outside the source return 0, so a rectangle that reaches past it is padded with
  // transparent pixels.
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) out.set(i, j, src.at(x + i, y + j));
  return out;
}

Image flippedX(const Image& src) {
  Image out(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) out.set(src.w - 1 - x, y, src.at(x, y));
  return out;
}

Image flippedY(const Image& src) {
  Image out(src.w, src.h);
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) out.set(x, src.h - 1 - y, src.at(x, y));
  return out;
}

Image rotated90(const Image& src) {
  Image out(src.h, src.w);
  // The top row becomes the right-hand column: in a 3 × 2 image (0,0) moves to (1,0).
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x) out.set(src.h - 1 - y, x, src.at(x, y));
  return out;
}

Image outlined(const Image& src, Rgba colour, bool diagonal) {
  Image out(src.w + 2, src.h + 2);
  for (int y = 0; y < out.h; ++y)
    for (int x = 0; x < out.w; ++x) {
      // Visible pixels, however faint, are left alone, but a neighbour needs alpha above 127 to
      // cast an outline.
      if (chA(src.at(x - 1, y - 1)) > 0) continue;
      bool edge = false;
      for (int dy = -1; dy <= 1 && !edge; ++dy)
        for (int dx = -1; dx <= 1 && !edge; ++dx) {
          if (!diagonal && dx != 0 && dy != 0) continue;
          if (chA(src.at(x - 1 + dx, y - 1 + dy)) > 127) edge = true;
        }
      if (edge) out.set(x, y, colour);
    }
  out.draw(src, 1, 1);
  return out;
}

Image withShadow(const Image& src, Rgba colour, int dx, int dy) {
  Image out(src.w + std::abs(dx), src.h + std::abs(dy));
  // The canvas grows on the side where the shadow falls: dx -2 puts the sprite at x 2 and the
  // shadow at 0.
  int ox = dx < 0 ? -dx : 0, oy = dy < 0 ? -dy : 0;
  out.drawTinted(src, ox + dx, oy + dy, colour);
  out.draw(src, ox, oy);
  return out;
}

void opaqueBounds(const Image& src, int& bx, int& by, int& bw, int& bh) {
  // The bounds start inverted, so x1 still at -1 means no visible pixel was found.
  int x0 = src.w, y0 = src.h, x1 = -1, y1 = -1;
  for (int y = 0; y < src.h; ++y)
    for (int x = 0; x < src.w; ++x)
      if (chA(src.at(x, y))) {
        x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
      }
  if (x1 < 0) {
    bx = by = bw = bh = 0;
    return;
  }
  bx = x0, by = y0, bw = x1 - x0 + 1, bh = y1 - y0 + 1;
}

static void appendData(png_structp png, png_bytep data, png_size_t len) {
  auto* out = static_cast<std::string*>(png_get_io_ptr(png));
  out->append(reinterpret_cast<const char*>(data), len);
}
static void noFlush(png_structp) {}

std::string encodePng(const Image& img) {
  std::string out;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  // libpng reports errors by jumping back here; the empty result is what Art::emitPng tests for.
  if (setjmp(png_jmpbuf(png))) {
    png_destroy_write_struct(&png, &info);
    return {};
  }
  png_set_write_fn(png, &out, appendData, noFlush);
  // Fast settings: the art compresses well on its own and the content build stays quick.
  png_set_compression_level(png, 6);
  png_set_filter(png, 0, PNG_FILTER_SUB);
  png_set_IHDR(png, info, img.w, img.h, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  std::vector<unsigned char> row(size_t(img.w) * 4);
  for (int y = 0; y < img.h; ++y) {
    for (int x = 0; x < img.w; ++x) {
      Rgba c = img.px[size_t(y) * img.w + x];
      unsigned char* p = &row[size_t(x) * 4];
      if (chA(c) == 0) c = 0;  // one transparent value: smaller files, stable bytes
      p[0] = chR(c), p[1] = chG(c), p[2] = chB(c), p[3] = chA(c);
    }
    png_write_row(png, row.data());
  }
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return out;
}

}  // namespace artc
