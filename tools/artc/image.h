#pragma once
// RGBA image with the few drawing operations the art recipes need. Pixels are
// 0xAARRGGBB; every operation is deterministic.
#include <cstdint>
#include <string>
#include <vector>

namespace artc {

using Rgba = uint32_t;

constexpr Rgba rgba(int r, int g, int b, int a = 255) {
  return (Rgba(a & 255) << 24) | (Rgba(r & 255) << 16) | (Rgba(g & 255) << 8) | Rgba(b & 255);
}
inline int chR(Rgba c) { return (c >> 16) & 255; }
inline int chG(Rgba c) { return (c >> 8) & 255; }
inline int chB(Rgba c) { return c & 255; }
inline int chA(Rgba c) { return (c >> 24) & 255; }
Rgba mix(Rgba a, Rgba b, double t);  // straight blend of two colours, t in 0..1
Rgba withAlpha(Rgba c, int a);

struct Image {
  int w = 0, h = 0;
  std::vector<Rgba> px;

  Image() = default;
  Image(int width, int height, Rgba fill = 0) : w(width), h(height), px(size_t(width) * height, fill) {}

  bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < w && y < h; }
  Rgba at(int x, int y) const { return inside(x, y) ? px[size_t(y) * w + x] : 0; }
  void set(int x, int y, Rgba c) {
    if (inside(x, y)) px[size_t(y) * w + x] = c;
  }
  void blend(int x, int y, Rgba c);  // source-over
  void fillRect(int x, int y, int rw, int rh, Rgba c);
  void blendRect(int x, int y, int rw, int rh, Rgba c);
  void line(int x0, int y0, int x1, int y1, Rgba c);
  void disc(double cx, double cy, double r, Rgba c);          // filled, hard edge
  void ring(double cx, double cy, double r, double width, Rgba c);
  void draw(const Image& src, int x, int y);                  // source-over at (x, y)
  void drawTinted(const Image& src, int x, int y, Rgba tint);  // every opaque pixel in one colour
};

Image scaled(const Image& src, int factor);  // nearest neighbour
Image crop(const Image& src, int x, int y, int w, int h);
Image flippedX(const Image& src);
Image flippedY(const Image& src);
Image rotated90(const Image& src);  // clockwise
Image outlined(const Image& src, Rgba colour, bool diagonal = false);  // grows by 1 px each side
Image withShadow(const Image& src, Rgba colour, int dx, int dy);
// Bounding box of the pixels with alpha > 0: x, y, w, h (0 size when empty).
void opaqueBounds(const Image& src, int& x, int& y, int& w, int& h);

// Small deterministic generator (xorshift) so every run makes the same bytes.
struct Rng {
  uint64_t s;
  explicit Rng(uint64_t seed) : s(seed * 2654435761u + 0x9E3779B97F4A7C15ull) { next(); }
  explicit Rng(const std::string& name);
  uint64_t next() {
    s ^= s << 13;
    s ^= s >> 7;
    s ^= s << 17;
    return s;
  }
  int range(int lo, int hi) { return lo + int(next() % uint64_t(hi - lo + 1)); }  // inclusive
  double unit() { return double(next() % 1000000) / 1000000.0; }
};

std::string encodePng(const Image& img);  // PNG bytes, empty on failure

}  // namespace artc
