// Scene backgrounds, drawn at 160 × 284 (a quarter of the 640 × 1136 content) and
// written at 4×. Gradients use an ordered dither between neighbouring ramp colours,
// so every pixel stays a palette colour.
#include <algorithm>
#include <cmath>
#include <sstream>

#include "art.h"

namespace artc {

namespace {

// All coordinates in the scene functions are in these small pixels; nothing here scales them up.
const int W = 160, H = 284;

// Thresholds 0 to 15, each once. Indexing with & 3 repeats the square every 4 pixels, so a test
// such as "level > threshold" fills about level out of 16 pixels in an even pattern.
const int kBayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};

// Colour at position t (0 dark .. 1 light) along a ramp, dithered at (x, y).
Rgba dithered(const std::vector<Rgba>& r, double t, int x, int y) {
  // With 5 colours and t = 0.6 this gives 2.4, so i = 2 and f = 0.4. Then 6.4 beats the thresholds
  // 0 to 5, and 6 of 16 pixels take r[3] while the rest take r[2].
  t = std::clamp(t, 0.0, 1.0) * double(r.size() - 1);
  int i = int(std::floor(t));
  double f = t - i;
  // At t = 1 there is no next colour to mix with; returning here keeps r[i + 1] inside the ramp.
  if (i >= int(r.size()) - 1) return r.back();
  return f * 16 > kBayer[y & 3][x & 3] + 0.5 ? r[size_t(i) + 1] : r[size_t(i)];
}

std::string get(const std::map<std::string, std::string>& kv, const std::string& k, const std::string& d) {
  auto it = kv.find(k);
  return it == kv.end() ? d : it->second;
}

// Names must match a whole item between commas. Spaces are not trimmed, so "moss, lava" switches
// on moss but not lava.
bool has(const std::map<std::string, std::string>& kv, const std::string& feature) {
  std::stringstream ss(get(kv, "features", ""));
  for (std::string f; std::getline(ss, f, ',');)
    if (f == feature) return true;
  return false;
}

// Darkens towards the edges with the dither so the middle of the screen leads the eye.
void vignette(Image& im, const Art& art, double strength) {
  Rgba ink = art.pal.colour('K');
  for (int y = 0; y < im.h; ++y)
    for (int x = 0; x < im.w; ++x) {
      // Distances are scaled to the half width and to 60% of the height around a centre 40% down.
      // At the middle of the left edge d is about 0.14, so with strength 1 only thresholds 0 to 2
      // turn to ink; strength 0 leaves the picture unchanged.
      double dx = (x - im.w / 2.0) / (im.w / 2.0), dy = (y - im.h * 0.4) / (im.h * 0.6);
      double d = std::sqrt(dx * dx * 0.8 + dy * dy) - 0.75;
      if (d <= 0) continue;
      if (d * strength * 16 > kBayer[y & 3][x & 3]) im.set(x, y, ink);
    }
}

// Odd rows shift right by half a brick, and starting at -bw fills the gap this would leave on the
// left. Bricks are clipped to the given rectangle.
void bricks(Image& im, const std::vector<Rgba>& r, int x0, int y0, int x1, int y1, int bw, int bh, Rng& rng) {
  for (int row = 0; y0 + row * bh < y1; ++row) {
    int off = (row % 2) * (bw / 2);
    for (int bx = -bw; bx < x1; bx += bw) {
      // One shade serves the whole brick. The limits keep r[0] for the mortar and leave a lighter
      // colour above the shade for the top edge, so the ramp needs at least three colours.
      int shade = rng.range(1, int(r.size()) - 2);
      for (int y = y0 + row * bh; y < std::min(y1, y0 + (row + 1) * bh); ++y)
        for (int x = std::max(x0, bx + off); x < std::min(x1, bx + off + bw); ++x) {
          // Mortar is the brick's last row and last column, so a 12 by 6 brick shows a face of 11
          // by 5.
          bool mortar = y == y0 + (row + 1) * bh - 1 || x == bx + off + bw - 1;
          bool top = y == y0 + row * bh;
          Rgba c = mortar ? r[0] : top ? r[std::min<size_t>(size_t(shade) + 1, r.size() - 1)] : r[size_t(shade)];
          im.set(x, y, c);
        }
    }
  }
}

// Paints back to front: each step covers what lies under it, so the order of the blocks matters.
// Features draw from one shared random sequence, and switching on one that uses it also moves the
// random details of those after it.
void dungeon(Image& im, const Art& art, const std::map<std::string, std::string>& kv, Rng& rng) {
  const auto& wall = art.pal.ramp(get(kv, "wall", "stone"));
  const auto& floor = art.pal.ramp(get(kv, "floor", "grey"));
  const auto& accent = art.pal.ramp(get(kv, "accent", "red"));
  const Rgba ink = art.pal.colour('K');
  const int floorY = 122;
  // Back wall.
  bricks(im, wall, 0, 0, W, floorY, 12, 6, rng);
  // Ceiling falls into darkness.
  for (int y = 0; y < 24; ++y)
    for (int x = 0; x < W; ++x)
      if ((24 - y) * 16 / 24 > kBayer[y & 3][x & 3]) im.set(x, y, ink);
  // Central arch: a dark passage deeper than the wall.
  const int ax0 = 48, ax1 = 112, atop = 40;
  // The arch is a half circle of radius 32 around (80, 72), with straight sides from row 72 down
  // to the floor. The loops reach 6 pixels further out to take in the rim, which is 5 wide.
  const double acx = (ax0 + ax1) / 2.0, ar = (ax1 - ax0) / 2.0;
  for (int y = atop - 6; y < floorY; ++y)
    for (int x = ax0 - 6; x < ax1 + 6; ++x) {
      double dy = y - (atop + ar), dx = x - acx;
      bool inArch = y >= atop + ar ? (x >= ax0 && x < ax1) : (dx * dx + dy * dy <= ar * ar);
      bool inRim = y >= atop + ar ? (x >= ax0 - 5 && x < ax1 + 5) : (dx * dx + dy * dy <= (ar + 5) * (ar + 5));
      if (inArch) {
        // Runs from 0 at the top of the arch to nearly 1 at the floor, so the passage is ink above
        // and lightens downwards. Halfway, 0.5 * 0.9 over three colours gives 0.9, and most pixels
        // take the middle one.
        double depth = double(y - atop) / (floorY - atop);
        im.set(x, y, dithered({ink, art.pal.colour('k'), wall[0]}, depth * 0.9, x, y));
      } else if (inRim) {
        // Voussoirs: light blocks around the opening.
        double ang = std::atan2(dy, dx);
        // Splits the circle into sectors of 20 degrees; adding pi makes the angle non-negative
        // first. Odd and even blocks alternate between two wall colours, and a thin slice at each
        // sector's start is the joint. On the straight sides every eighth row is a joint as well.
        int block = int((ang + M_PI) / (M_PI / 9));
        bool joint = std::fmod(ang + M_PI, M_PI / 9) < 0.06 || (y >= atop + ar && (y - int(atop + ar)) % 8 == 7);
        im.set(x, y, joint ? wall[0] : wall[size_t(std::min<int>(int(wall.size()) - 1, 2 + block % 2))]);
      }
    }
  if (has(kv, "void")) {
    // Stars beyond the arch.
    for (int i = 0; i < 30; ++i) {
      int x = rng.range(ax0 + 4, ax1 - 4), y = rng.range(atop + 4, floorY - 10);
      double dx = x - acx, dy = y - (atop + ar);
      // In the round part, stars closer than 3 pixels to the edge or outside it are dropped, so
      // fewer than 30 may show.
      if (y < atop + ar && dx * dx + dy * dy > (ar - 3) * (ar - 3)) continue;
      im.set(x, y, i % 5 ? art.pal.colour('J') : art.pal.colour('W'));
    }
  }
  // Pillars at the sides.
  for (int side = 0; side < 2; ++side) {
    // The two pillars cover columns 6 to 23 and 136 to 153, mirror images in place though both are
    // lit from the left.
    int px = side ? W - 24 : 6, pw = 18;
    for (int y = 8; y < floorY + 4; ++y)
      for (int x = px; x < px + pw; ++x) {
        int u = x - px;
        Rgba c = u == 0 || u == pw - 1 ? ink : u < 4 ? wall.back() : u > pw - 5 ? wall[1] : wall[2];
        // Overrides the edge ink as well, so a joint crosses the full width. The first is at row
        // 27, then one every 20 rows.
        if ((y - 8) % 20 == 19) c = wall[0];
        im.set(x, y, c);
      }
    // Bands 2 pixels wider than the shaft on each side, two at the head and one at the foot. The
    // floor is painted afterwards from row 122 and cuts off what hangs below it.
    for (int y : {8, 12, floorY - 2})
      for (int x = px - 2; x < px + pw + 2; ++x)
        for (int k = 0; k < 4; ++k) im.set(x, y + k, k == 0 ? wall.back() : k == 3 ? ink : wall[2]);
  }
  // Floor in perspective: tiles whose rows widen towards the viewer.
  const double vx = W / 2.0, vy = 70;
  for (int y = floorY; y < H; ++y) {
    // Grows from about 0.24 at the wall to almost 1 at the bottom. Dividing by it turns screen
    // columns into floor units, so a 16-unit tile is about 4 pixels wide at the wall and 16 at the
    // viewer.
    double depth = (y - vy) / (H - vy);
    for (int x = 0; x < W; ++x) {
      double u = (x - vx) / depth;  // floor coordinate across
      double v = 40.0 / depth;      // floor coordinate into the scene
      // fmod keeps the sign of its argument, so 1000 is added to make u positive across the screen
      // (it reaches about -329). Dividing the line width by depth cancels the perspective: lines
      // running into the scene stay about one pixel wide.
      bool line = std::fabs(std::fmod(u + 1000, 16.0)) < 1.2 / depth * 0.9 || std::fmod(v, 6.0) < 0.6;
      // Falls from 1 at the wall to 0 at 120 rows below it, so the floor darkens towards the
      // viewer.
      double light = 1.0 - std::min(1.0, (y - floorY) / 120.0);
      Rgba c = line ? floor[0] : dithered(floor, 0.35 + 0.45 * light, x, y);
      im.set(x, y, c);
    }
  }
  // The rim where wall meets floor.
  for (int x = 0; x < W; ++x) im.set(x, floorY, ink), im.set(x, floorY + 1, wall[0]);

  if (has(kv, "banners")) {
    for (int side = 0; side < 2; ++side) {
      int bx = side ? W - 42 : 28;
      for (int y = 26; y < 70; ++y)
        for (int x = bx; x < bx + 14; ++x) {
          int u = x - bx;
          // The cut grows from one pixel at row 63 to 13 at row 69. Skipped pixels keep the wall
          // already drawn behind the banner.
          if (y > 62 && std::abs(u - 7) < (y - 62)) continue;  // swallow-tail end
          Rgba c = u == 0 || u == 13 ? ink : u < 3 ? accent.back() : accent[accent.size() / 2];
          if (y == 26) c = art.pal.colour('y');
          im.set(x, y, c);
        }
      for (int y = 38; y < 50; ++y)
        for (int x = bx + 4; x < bx + 10; ++x)
          if ((x + y) % 3) im.set(x, y, art.pal.colour('y'));
    }
  }
  if (has(kv, "moss")) {
    const auto& g = art.pal.ramp("green");
    for (int i = 0; i < 260; ++i) {
      // Squaring the random number gathers the moss near the floor: 0.5 lands 15 rows up, not 30.
      int x = rng.range(0, W - 1), y = floorY - int(std::pow(rng.unit(), 2) * 60);
      im.set(x, y, g[size_t(rng.range(0, 2))]);
    }
  }
  if (has(kv, "icicles")) {
    const auto& c = art.pal.ramp("ice");
    for (int x = 2; x < W; x += rng.range(3, 7)) {
      int len = rng.range(4, 16);
      for (int y = 24; y < 24 + len; ++y) {
        // Narrows downwards: an icicle 16 long starts 7 pixels wide and ends in a single pixel.
        int half = (24 + len - y) / 5;
        for (int dx = -half; dx <= half; ++dx) im.set(x + dx, y, c[size_t(std::min(3, 1 + (dx < 0 ? 2 : 0) + (y % 2)))]);
      }
    }
    for (int i = 0; i < 200; ++i) im.set(rng.range(0, W - 1), rng.range(floorY + 2, H - 1), c.back());
  }
  if (has(kv, "lava")) {
    const auto& e = art.pal.ramp("ember");
    for (int k = 0; k < 9; ++k) {
      int x = rng.range(0, W - 1), y = rng.range(floorY + 6, H - 10);
      for (int s = 0; s < 40; ++s) {
        im.set(x, y, e[size_t(rng.range(3, 5))]);
        im.set(x, y + 1, e[2]);
        // The added 1 turns the sideways jitter into a drift to the right, so each stream crosses
        // the floor instead of wandering on the spot.
        x += rng.range(-1, 1) + 1;
        y += rng.range(-1, 1);
      }
    }
    for (int y = floorY - 30; y < floorY; ++y)
      for (int x = 0; x < W; ++x)
        if ((y - floorY + 30) * 8 / 30 > kBayer[y & 3][x & 3] + 8) im.set(x, y, e[1]);
  }
  if (has(kv, "bones")) {
    Rgba b = art.pal.colour('w'), bl = art.pal.colour('W');
    for (int i = 0; i < 14; ++i) {
      int x = rng.range(4, W - 8), y = rng.range(floorY + 6, floorY + 60);
      // Integer halves give a slant of two rows over five pixels, down for odd bones and up for
      // even ones; the two end pixels take the second colour.
      for (int k = 0; k < 5; ++k) im.set(x + k, y + (i % 2 ? k / 2 : -k / 2), k % 4 ? b : bl);
    }
  }
  if (has(kv, "chains")) {
    Rgba c1 = art.pal.colour('G'), c2 = art.pal.colour('g');
    for (int cx : {36, 124}) {
      int len = rng.range(30, 60);
      // Every three rows the link moves one column and changes colour, which reads as links seen
      // in turn from the front and the side.
      for (int y = 20; y < 20 + len; ++y) im.set(cx + ((y / 3) % 2), y, (y / 3) % 2 ? c1 : c2);
    }
  }
  if (has(kv, "crystals")) {
    const auto& c = art.pal.ramp(get(kv, "crystal", "purple"));
    for (int i = 0; i < 7; ++i) {
      int x = rng.range(4, W - 8), base = floorY + rng.range(0, 14), h = rng.range(6, 16);
      for (int y = base - h; y < base; ++y) {
        // Widens by one pixel on each side every three rows below the tip: a crystal 15 high is 9
        // pixels wide at its base.
        int half = std::max(0, (y - (base - h)) / 3);
        for (int dx = -half; dx <= half; ++dx) im.set(x + dx, y, dx < 0 ? c.back() : c[1]);
      }
    }
  }
  if (has(kv, "water")) {
    const auto& b = art.pal.ramp("blue");
    for (int y = floorY + 20; y < floorY + 50; ++y)
      for (int x = 20; x < W - 20; ++x) {
        // The pool is an ellipse with half axes 60 and 15 around (80, 157). Its light ripples are
        // every fifth row, stepping up one row for each 7 columns.
        double dx = (x - W / 2.0) / 60.0, dy = (y - (floorY + 35)) / 15.0;
        if (dx * dx + dy * dy < 1) im.set(x, y, (y + x / 7) % 5 == 0 ? b[3] : b[size_t(1 + (y % 2))]);
      }
  }
  if (has(kv, "roots")) {
    Rgba r1 = art.pal.colour('b'), r2 = art.pal.colour('n');
    for (int k = 0; k < 8; ++k) {
      int x = rng.range(0, W - 1), y = 22;
      // Each root starts at row 22 and falls one row per step, so its 50 steps end at row 71, well
      // above the floor.
      for (int s = 0; s < 50 && y < floorY; ++s) {
        im.set(x, y, s % 3 ? r1 : r2);
        im.set(x + 1, y, r2);
        y += 1;
        x += rng.range(-1, 1);
      }
    }
  }
  if (has(kv, "sand")) {
    const auto& s = art.pal.ramp("gold");
    for (int i = 0; i < 400; ++i) {
      int x = rng.range(0, W - 1), y = rng.range(floorY + 2, H - 1);
      im.set(x, y, s[size_t(rng.range(0, 1))]);
    }
  }
  if (has(kv, "webs")) {
    Rgba c = art.pal.colour('w');
    for (int corner = 0; corner < 2; ++corner)
      for (int k = 0; k < 5; ++k)
        for (int t = 0; t < 24; ++t) {
          // Five threads fan out from the corner, 22.5 degrees apart from level to straight down.
          // At every sixth step a short cross thread is added, and the second corner mirrors the
          // columns.
          double a = (k / 4.0) * M_PI / 2;
          int x = int(t * std::cos(a)), y = 24 + int(t * std::sin(a));
          im.set(corner ? W - 1 - x : x, y, c);
          if (t % 6 == 5)
            for (int j = 0; j < 6; ++j) im.set(corner ? W - 1 - (x + j) : x + j, y - j / 2, c);
        }
  }
  vignette(im, art, std::stod(get(kv, "vignette", "1.0")));
}

// Sky scenes: dithered gradient, stars, moon, hills and an optional castle.
void sky(Image& im, const Art& art, const std::map<std::string, std::string>& kv, Rng& rng) {
  const auto& skyRamp = art.pal.ramp(get(kv, "sky", "night"));
  const auto& hills = art.pal.ramp(get(kv, "hills", "night"));
  // The gradient is lightest at this row and stays so below it, since dithered clamps t. Clouds
  // are placed between rows 30 and horizon - 60, so with them the horizon must be at least 90.
  int horizon = std::stoi(get(kv, "horizon", "190"));
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) im.set(x, y, dithered(skyRamp, double(y) / horizon, x, y));
  if (has(kv, "stars"))
    for (int i = 0; i < 90; ++i) {
      int x = rng.range(0, W - 1), y = rng.range(0, horizon - 40);
      im.set(x, y, i % 7 == 0 ? art.pal.colour('Y') : art.pal.colour('w'));
      // Every thirteenth star also gets four arms around its centre.
      if (i % 13 == 0) im.set(x + 1, y, art.pal.colour('w')), im.set(x - 1, y, art.pal.colour('w')),
                      im.set(x, y + 1, art.pal.colour('w')), im.set(x, y - 1, art.pal.colour('w'));
    }
  if (has(kv, "moon")) {
    int mx = std::stoi(get(kv, "moonx", "118")), my = std::stoi(get(kv, "moony", "46"));
    im.disc(mx, my, 13, art.pal.colour('Y'));
    im.disc(mx + 4, my - 3, 11, art.pal.colour('W'));
    im.disc(mx - 5, my + 4, 2.5, art.pal.colour('y'));
    im.disc(mx + 3, my + 6, 1.8, art.pal.colour('Y'));
  }
  if (has(kv, "sun")) {
    // Shares the moonx and moony keys with the moon, only with other defaults. If both features
    // are on and the keys are set, the sun covers the moon.
    int mx = std::stoi(get(kv, "moonx", "80")), my = std::stoi(get(kv, "moony", "120"));
    im.disc(mx, my, 22, art.pal.colour('O'));
    im.disc(mx, my, 17, art.pal.colour('y'));
  }
  if (has(kv, "clouds"))
    for (int k = 0; k < 6; ++k) {
      int cx = rng.range(0, W), cy = rng.range(30, horizon - 60);
      // Five overlapping discs, 6 pixels apart, form one cloud; every second disc sits 3 rows
      // higher.
      for (int j = 0; j < 5; ++j)
        im.disc(cx + j * 6 - 12, cy - (j % 2) * 3, 5 + (j % 3), k % 2 ? art.pal.colour('w') : art.pal.colour('G'));
    }
  // Three ranges of hills, far to near, each a darker ramp step.
  for (int layer = 0; layer < 3; ++layer) {
    // With the horizon at 190 the ranges centre on rows 160, 182 and 204 and get flatter towards
    // the viewer. Each is filled to the bottom, so the far one has to be drawn first.
    double base = horizon - 30 + layer * 22, amp = 18 - layer * 4;
    double ph = rng.unit() * 10;
    for (int x = 0; x < W; ++x) {
      // The weights 0.6 and 0.4 add up to 1, so the crest stays within `amp` of `base`: rows 142
      // to 178 for the far range at the default horizon.
      int top = int(base - amp * (0.6 * std::sin(x * 0.045 + ph) + 0.4 * std::sin(x * 0.13 + ph * 2)));
      Rgba c = hills[size_t(std::max(0, int(hills.size()) - 2 - layer))];
      for (int y = top; y < H; ++y) im.set(x, y, c);
      // Drawn after the fill, which includes this pixel, to give the crest a lighter edge. The max
      // keeps short ramps at index 0.
      im.set(x, top, hills[size_t(std::max(0, int(hills.size()) - 1 - layer))]);
    }
  }
  if (has(kv, "castle")) {
    Rgba c = art.pal.colour('K');
    Rgba win = art.pal.colour('O');
    int cx = std::stoi(get(kv, "castlex", "48")), base = horizon - 10;
    // Draws a block h high above `base` and 20 rows below it, so it is rooted in the hills.
    // Battlements are every second column, two pixels high, and windows repeat every 9 rows from
    // the top.
    auto tower = [&](int x, int w, int h) {
      for (int y = base - h; y < base + 20; ++y)
        for (int i = 0; i < w; ++i) im.set(x + i, y, c);
      for (int i = 0; i < w; i += 2) im.set(x + i, base - h - 1, c), im.set(x + i, base - h - 2, c);
      for (int y = base - h + 6; y < base; y += 9) im.set(x + w / 2, y, win), im.set(x + w / 2, y + 1, win);
    };
    tower(cx, 40, 30);
    tower(cx - 6, 10, 50);
    tower(cx + 34, 10, 46);
    tower(cx + 15, 10, 64);
    // The pole rises from the middle of the tallest tower, whose battlements end at base - 66.
    for (int y = 0; y < 10; ++y) im.set(cx + 20, base - 64 - 2 - y, c);
    for (int x = 0; x < 6; ++x) im.set(cx + 21 + x, base - 76 + x / 3, art.pal.colour('R'));
  }
  if (has(kv, "temple")) {
    const auto& s = art.pal.ramp("stone");
    int base = horizon + 10, cx = W / 2;
    // Four steps, each 5 high and 6 narrower on both sides, so their widths are 100, 88, 76 and
    // 64.
    for (int step = 0; step < 4; ++step)
      for (int y = base - (step + 1) * 5; y < base - step * 5; ++y)
        for (int x = cx - 50 + step * 6; x < cx + 50 - step * 6; ++x) im.set(x, y, y == base - (step + 1) * 5 ? s[3] : s[1]);
    for (int p = 0; p < 5; ++p)
      for (int y = base - 60; y < base - 20; ++y)
        for (int x = cx - 36 + p * 16; x < cx - 30 + p * 16; ++x) im.set(x, y, x == cx - 36 + p * 16 ? s[3] : s[2]);
    for (int y = base - 74; y < base - 60; ++y) {
      // The roof tapers from 86 pixels wide in its lowest row to 8 in its top row.
      int half = 46 - (base - 60 - y) * 3;
      for (int x = cx - half; x < cx + half; ++x) im.set(x, y, y == base - 74 ? s[3] : s[1]);
    }
  }
  if (has(kv, "tree"))
    for (int k = 0; k < 5; ++k) {
      int tx = rng.range(0, W - 1), ty = horizon + rng.range(10, 60);
      Rgba c = art.pal.colour('v');
      for (int y = ty - 16; y < ty; ++y) {
        // The crown widens from one pixel at the top to 15 in its last row, just above the trunk.
        int half = (y - (ty - 16)) / 2;
        for (int x = tx - half; x <= tx + half; ++x) im.set(x, y, c);
      }
      im.fillRect(tx - 1, ty, 2, 4, art.pal.colour('n'));
    }
  if (has(kv, "fog"))
    for (int y = horizon - 10; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (((y - horizon) % 23 < 3) && kBayer[y & 3][x & 3] < 6) im.set(x, y, art.pal.colour('G'));
  vignette(im, art, std::stod(get(kv, "vignette", "0.8")));
}

// An interior of wooden planks with a rug and shelves: the menus of the hub.
void room(Image& im, const Art& art, const std::map<std::string, std::string>& kv, Rng& rng) {
  // Both ramps need at least four colours, since index 3 is read directly for the light edges.
  const auto& wood = art.pal.ramp(get(kv, "wall", "wood"));
  const auto& rug = art.pal.ramp(get(kv, "accent", "red"));
  for (int x = 0; x < W; x += 10) {
    int shade = rng.range(1, 2);
    for (int y = 0; y < H; ++y)
      for (int i = 0; i < 10; ++i) {
        Rgba c = i == 9 ? wood[0] : i == 0 ? wood[3] : wood[size_t(shade)];
        // Adding x * 7 shifts the knots from plank to plank: the first plank has one at row 47,
        // the second at row 24.
        if ((y + x * 7) % 47 == 0 && i > 2 && i < 7) c = wood[0];  // knots
        im.set(x + i, y, c);
      }
  }
  // Beams.
  for (int by : {0, 90})
    for (int y = by; y < by + 8; ++y)
      for (int x = 0; x < W; ++x) im.set(x, y, y == by ? wood[3] : y == by + 7 ? art.pal.colour('K') : wood[1]);
  // A rug below the middle.
  for (int y = 200; y < H; ++y)
    for (int x = 14; x < W - 14; ++x) {
      // The border is 4 pixels wide on the left, right and top; there is none at the bottom, where
      // the rug runs off the screen.
      bool border = x < 18 || x >= W - 18 || y < 204;
      im.set(x, y, border ? rug[3] : ((x / 6 + y / 6) % 2 ? rug[1] : rug[2]));
    }
  vignette(im, art, std::stod(get(kv, "vignette", "1.0")));
}

}  // namespace

Image makeBackground(const Art& art, const std::string& style, const std::map<std::string, std::string>& kv) {
  Image im(W, H, art.pal.colour('K'));
  // The random sequence depends only on the style and the seed, so other keys can be changed
  // without reseeding it.
  Rng rng(style + get(kv, "seed", "1"));
  if (style == "dungeon")
    dungeon(im, art, kv, rng);
  else if (style == "sky")
    sky(im, art, kv, rng);
  else if (style == "room")
    room(im, art, kv, rng);
  else
    fail(art, "background style '" + style + "' is not known");
  return im;
}

}  // namespace artc
