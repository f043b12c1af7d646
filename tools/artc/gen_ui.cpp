// Board tiles and the interface kit: tiles, nine-slice panels and buttons, all drawn
// at their small size from one colour ramp (dark -> light) of the palette.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace artc {

namespace {

Rgba rampAt(const std::vector<Rgba>& r, int i) { return r[std::clamp(i, 0, int(r.size()) - 1)]; }

// Rounded-rectangle test with corner radius r (in pixels).
bool inRounded(int x, int y, int w, int h, int r) {
  auto corner = [&](int cx, int cy) {
    double dx = x + 0.5 - cx, dy = y + 0.5 - cy;
    return dx * dx + dy * dy <= double(r) * r;
  };
  if (x < r && y < r) return corner(r, r);
  if (x >= w - r && y < r) return corner(w - r, r);
  if (x < r && y >= h - r) return corner(r, h - r);
  if (x >= w - r && y >= h - r) return corner(w - r, h - r);
  return x >= 0 && y >= 0 && x < w && y < h;
}

}  // namespace

Image makeTile(const Art& art, const std::string& rampName, const Image* symbol, const std::string& shape) {
  const int S = 22;
  Image tile(S, S);
  const Rgba ink = art.pal.colour('K');
  if (shape != "none") {
    const auto& r = art.pal.ramp(rampName);
    int n = int(r.size());
    int rad = shape == "circle" ? 11 : 5;
    for (int y = 0; y < S; ++y)
      for (int x = 0; x < S; ++x) {
        if (!inRounded(x, y, S, S, rad)) continue;
        bool edge = !inRounded(x - 1, y, S, S, rad) || !inRounded(x + 1, y, S, S, rad) ||
                    !inRounded(x, y - 1, S, S, rad) || !inRounded(x, y + 1, S, S, rad);
        Rgba c;
        if (edge)
          c = ink;
        else if (y >= S - 4)
          c = rampAt(r, 0);  // lip: the tile reads as a raised block
        else if (y <= 3 || x <= 2)
          c = rampAt(r, n - 1);
        else
          c = rampAt(r, n - 2);
        // Two-pixel bevel line under the lip and a soft checker in the body for texture.
        if (!edge && y == S - 5) c = rampAt(r, std::max(0, n - 3));
        if (!edge && c == rampAt(r, n - 2) && ((x + y) % 7 == 0) && y > 4 && y < S - 6) c = rampAt(r, n - 3 >= 0 ? n - 3 : 0);
        tile.set(x, y, c);
      }
    // Glint in the top-left corner.
    tile.set(3, 2, art.pal.colour('W'));
    tile.set(2, 3, art.pal.colour('W'));
  }
  if (symbol) {
    Image sym = *symbol;
    int sx = (S - sym.w) / 2, sy = (S - sym.h) / 2 - (shape == "none" ? 0 : 1);
    if (shape != "none") tile.drawTinted(sym, sx + 1, sy + 1, withAlpha(ink, 110));  // cast shadow
    tile.draw(sym, sx, sy);
  }
  return tile;
}

Image makePanel(const Art& art, int w, int h, const std::string& rampName, const std::string& style) {
  const auto& r = art.pal.ramp(rampName);
  int n = int(r.size());
  Image p(w, h);
  const Rgba ink = art.pal.colour('K');
  bool inset = style == "inset", dark = style == "dark", flat = style == "flat";
  int rad = style == "round" ? 4 : 2;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      if (!inRounded(x, y, w, h, rad)) continue;
      bool edge = !inRounded(x - 1, y, w, h, rad) || !inRounded(x + 1, y, w, h, rad) ||
                  !inRounded(x, y - 1, w, h, rad) || !inRounded(x, y + 1, w, h, rad);
      Rgba c;
      bool top = y <= 1 || x <= 1, bottom = y >= h - 2 || x >= w - 2;
      if (edge)
        c = ink;
      else if (!flat && (inset ? bottom : top) && !(inset ? top : bottom) && y > 0 && x > 0)
        c = rampAt(r, n - 1);
      else if (!flat && (inset ? top : bottom))
        c = rampAt(r, 0);
      else {
        c = rampAt(r, n - 2);
        // Gentle dither towards the bottom gives the panel weight without noise.
        if (!flat && y > h * 2 / 3 && (x + y) % 2 == 0 && (y % 4 == 0)) c = rampAt(r, n - 3);
      }
      if (dark && !edge) c = withAlpha(c, 215);
      // A hollow frame keeps its rim and bevel and lets what is behind show through.
      if (style == "hollow" && !edge && x >= 2 && y >= 2 && x < w - 2 && y < h - 2) c = 0;
      p.set(x, y, c);
    }
  if (style == "frame") {
    // An inner groove one pixel inside the bevel: panels read as framed boards.
    for (int x = 3; x < w - 3; ++x) p.set(x, 3, rampAt(r, 0)), p.set(x, h - 4, rampAt(r, n - 1));
    for (int y = 3; y < h - 3; ++y) p.set(3, y, rampAt(r, 0)), p.set(w - 4, y, rampAt(r, n - 1));
    // Rivets in the corners, mirrored so each lies wholly in the fixed border of a
    // nine-slice cut (a rivet pixel in the middle strips would be stretched into a bar).
    for (auto [cx, cy] : {std::pair{4, 4}, {w - 6, 4}, {4, h - 6}, {w - 6, h - 6}}) {
      p.set(cx, cy, rampAt(r, n - 1));
      p.set(cx + 1, cy + 1, ink);
    }
  }
  return p;
}

Image makeButton(const Art& art, int w, int h, const std::string& rampName, bool pressed) {
  const auto& r = art.pal.ramp(rampName);
  int n = int(r.size());
  Image b(w, h);
  const Rgba ink = art.pal.colour('K');
  int top = pressed ? 1 : 0;  // the pressed face sinks by one pixel onto a thinner lip
  int rad = std::min(4, h / 3);
  for (int y = top; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      int yy = y - top, hh = h - top;
      if (!inRounded(x, yy, w, hh, rad)) continue;
      bool edge = !inRounded(x - 1, yy, w, hh, rad) || !inRounded(x + 1, yy, w, hh, rad) ||
                  !inRounded(x, yy - 1, w, hh, rad) || !inRounded(x, yy + 1, w, hh, rad);
      int lip = pressed ? 1 : 3;
      Rgba c;
      if (edge)
        c = ink;
      else if (yy >= hh - 1 - lip)
        c = rampAt(r, 0);
      else if (yy <= (hh - lip) / 2)
        c = rampAt(r, pressed ? n - 2 : n - 1);
      else
        c = rampAt(r, pressed ? n - 3 : n - 2);
      b.set(x, y, c);
    }
  if (!pressed) {
    // Shine along the top edge.
    for (int x = rad + 1; x < w - rad - 1; ++x) b.set(x, 1, art.pal.colour('W'));
  }
  return b;
}

}  // namespace artc
