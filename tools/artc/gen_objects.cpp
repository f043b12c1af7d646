// Drawn objects that recipes size exactly: the victory chest, torch frames, cube-set
// tiles and faces, clouds, the flying bird and its fruit, pillars and ground.
#include <algorithm>
#include <array>
#include <cmath>

#include "art.h"

namespace artc {

namespace {

std::string get(const std::map<std::string, std::string>& kv, const std::string& k, const std::string& d) {
  auto it = kv.find(k);
  return it == kv.end() ? d : it->second;
}
// An absent key gives d, but a present one must start with a number: std::stoi throws on text such
// as "x" or on an empty value, and reads "12px" as 12.
int geti(const std::map<std::string, std::string>& kv, const std::string& k, int d) {
  auto it = kv.find(k);
  return it == kv.end() ? d : std::stoi(it->second);
}

// Box with an outline, shaded from a ramp: light top-left, dark bottom-right.
void block(Image& f, const Art& art, int x, int y, int w, int h, const std::vector<Rgba>& r) {
  // The tests run in order, so ink wins over the highlight and the highlight over the shadow: the
  // pixel at the top right inside the outline is light. The ramp needs at least two colours,
  // because the body is its second lightest.
  Rgba ink = art.pal.colour('K');
  int n = int(r.size());
  for (int j = 0; j < h; ++j)
    for (int i = 0; i < w; ++i) {
      Rgba c = r[size_t(n - 2)];
      if (i == 0 || j == 0 || i == w - 1 || j == h - 1)
        c = ink;
      else if (j == 1 || i == 1)
        c = r[size_t(n - 1)];
      else if (j == h - 2 || i == w - 2)
        c = r[0];
      f.set(x + i, y + j, c);
    }
}

// The body takes about 55% of the height and the lid a quarter, with minimum sizes so that a small
// image still has room for bands and lock. At h = 40 the body is 22 rows, the lid 10, and the body
// starts at row 18. lidLift matters only while the chest is closed.
void chest(Image& f, const Art& art, int open, int lidLift) {
  const auto& wood = art.pal.ramp("wood");
  const auto& gold = art.pal.ramp("gold");
  Rgba ink = art.pal.colour('K');
  int w = f.w, h = f.h;
  int bodyH = std::max(8, h * 11 / 20), lidH = std::max(5, h / 4);
  int by = h - bodyH;
  if (open) {
    // Light pouring out of the open chest.
    for (int y = 0; y < by + 2; ++y) {
      // u is 1 on the top row and near 0 at the box, so the beam narrows to 60% and fades out as
      // it goes up. Above u = 0.4 only every other pixel is lit.
      double u = double(by + 2 - y) / (by + 2);
      int half = int((w / 2 - 3) * (1 - u * 0.4));
      for (int x = w / 2 - half; x < w / 2 + half; ++x)
        if ((x + y) % 2 == 0 || u < 0.4) f.blend(x, y, withAlpha(gold[3], int(170 * (1 - u))));
    }
    // Coins heaped in the box.
    for (int x = 3; x < w - 3; ++x) f.set(x, by + 1, (x % 3) ? gold[2] : gold[3]), f.set(x, by, (x % 4 == 1) ? gold[3] : 0);
  }
  block(f, art, 0, by, w, bodyH, wood);
  // Iron bands and the lock plate.
  for (int bx : {3, w - 5})
    for (int y = by + 1; y < h - 1; ++y) f.set(bx, y, gold[1]), f.set(bx + 1, y, gold[2]);
  block(f, art, w / 2 - 3, by + 1, 6, 6, gold);
  f.set(w / 2, by + 3, ink), f.set(w / 2, by + 4, ink);
  if (!open) {
    // With no lift the lid's bottom row lands on the body's top row, so the two share one ink line
    // in place of a double one. A lift of 3 raises the whole lid by three rows.
    int ly = by - lidH + 1 - lidLift;
    block(f, art, 0, ly, w, lidH, wood);
    for (int x = 1; x < w - 1; ++x) f.set(x, ly + lidH - 1, ink);
    for (int bx : {3, w - 5})
      for (int y = ly + 1; y < ly + lidH - 1; ++y) f.set(bx, y, gold[1]), f.set(bx + 1, y, gold[2]);
  } else {
    // The lid stands open behind, seen from its underside.
    int ly = std::max(0, by - lidH - 2);
    // The open lid is three rows high, so block gives it an outline around a single light row. It
    // comes after the light and covers it.
    block(f, art, 1, ly, w - 2, 3, art.pal.ramp("w_wood"));
  }
}

// The sway repeats every 12 values of k and the height every 6, so frames 0 to 11 form a seamless
// loop. The geometry is in fixed pixels, with the bowl at row 14; only the handle's length follows
// the image height.
void torchFrame(Image& f, const Art& art, int k) {
  const auto& e = art.pal.ramp("ember");
  int cx = f.w / 2;
  // Wall bracket and the wooden handle.
  for (int y = 14; y < f.h - 1; ++y) f.set(cx, y, art.pal.colour('B')), f.set(cx + 1, y, art.pal.colour('b'));
  for (int x = cx - 3; x <= cx + 4; ++x) f.set(x, 14, art.pal.colour('G')), f.set(x, 15, art.pal.colour('g'));
  for (int y = 16; y < 20; ++y) f.set(cx - 3, y, art.pal.colour('g')), f.set(cx + 4, y, art.pal.colour('g'));
  // The flame: a tongue whose sway and height change from frame to frame.
  double sway = std::sin(k * 2 * M_PI / 12) * 1.5, hgt = 10 + 2 * std::sin(k * 4 * M_PI / 12 + 1);
  for (int y = 0; y < 15; ++y) {
    double u = (14 - y) / hgt;  // 0 at the bowl, 1 at the tip
    // Rows above the tip would give the square root below a negative argument.
    if (u > 1) continue;
    double half = 3.5 * std::sqrt(1 - u) * (1 - u * 0.3);
    double off = sway * u;
    // The extra pixel on the right centres the flame on the two-pixel handle at cx and cx + 1.
    for (int x = int(cx - half + off); x <= int(cx + 1 + half + off); ++x) {
      double inner = std::fabs(x - cx - 0.5 - off) / std::max(0.5, half);
      // Hottest at the middle of the base, entry 5, and cooler outwards and upwards: inner = 0.5
      // with u = 0.5 gives 2.5, so entry 2. The ramp needs six colours.
      f.set(x, y, e[size_t(std::clamp(int(5 - inner * 3 - u * 2), 1, 5))]);
    }
  }
}

void cubeTile(Image& f, const Art& art, int kind) {
  static const char* ramps[] = {"red", "orange", "gold", "green", "blue", "purple", "ice"};
  // kind counts from 1 and wraps after seven, so 8 is red again. It must not be below 1, since the
  // remainder would turn negative and index before the array.
  block(f, art, 0, 0, f.w, f.h, art.pal.ramp(ramps[(kind - 1) % 7]));
  f.set(2, 2, art.pal.colour('W')), f.set(3, 2, art.pal.colour('W')), f.set(2, 3, art.pal.colour('W'));
}

void cubeFace(Image& f, const Art& art, int kind, bool hurt) {
  Rgba ink = art.pal.colour('K'), white = art.pal.colour('W');
  int cx = f.w / 2, ey = f.h / 2 - 2;
  for (int side : {-1, 1}) {
    int ex = cx + side * 4;
    if (hurt) {
      // Squeezed shut: two little crosses.
      f.set(ex - 1, ey - 1, ink), f.set(ex + 1, ey + 1, ink), f.set(ex, ey, ink), f.set(ex + 1, ey - 1, ink),
          f.set(ex - 1, ey + 1, ink);
    } else {
      f.fillRect(ex - 1, ey - 1, 3, 3, white);
      // The pupil is centred for even kinds and one pixel to the right for odd ones.
      f.set(ex + (kind % 2), ey, ink);
    }
  }
  // A hurt mouth zigzags between two rows. The calm one is flat with both ends one pixel higher,
  // because the comparison counts as 1 there and is subtracted from y.
  if (hurt)
    for (int x = cx - 3; x <= cx + 3; ++x) f.set(x, ey + 5 + ((x + cx) % 2), ink);
  else
    for (int x = cx - 2; x <= cx + 2; ++x) f.set(x, ey + 5 - (std::abs(x - cx) == 2), ink);
}

void cloud(Image& f, const Art& art, Rng& rng) {
  Rgba white = art.pal.colour('W'), shade = art.pal.colour('w'), ink = art.pal.colour('G');
  int n = 5 + rng.range(0, 2);
  std::vector<std::array<double, 3>> puffs;
  for (int i = 0; i < n; ++i) {
    double x = f.w * (0.18 + 0.64 * i / (n - 1)), r = f.h * (0.22 + 0.12 * rng.unit());
    // The sine lifts the middle puffs by up to 0.9 of their radius and the outer two by only 0.4,
    // which gives the cloud its domed top.
    double y = f.h * 0.62 - r * (0.4 + 0.5 * std::sin(M_PI * i / (n - 1)));
    puffs.push_back({x, y, r});
  }
  // One pass over the puffs per colour, not one puff at a time: otherwise the dark rim of a later
  // puff would cut across the body of an earlier one.
  for (auto& p : puffs) f.disc(p[0], p[1], p[2] + 1, ink);
  for (int x = 0; x < f.w; ++x)
    for (int y = int(f.h * 0.62); y < f.h * 0.62 + 2; ++y)
      if (x > f.w * 0.12 && x < f.w * 0.88) f.set(x, y, ink);
  for (auto& p : puffs) f.disc(p[0], p[1], p[2], shade);
  for (auto& p : puffs) f.disc(p[0] - p[2] * 0.2, p[1] - p[2] * 0.25, p[2] * 0.75, white);
  // Must come after the discs: it clears what hangs below the base line and leaves a flat
  // underside.
  for (int y = int(f.h * 0.62) + 2; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) f.set(x, y, 0);
}

void bird(Image& f, const Art& art, int frame, const std::string& rampName) {
  const auto& r = art.pal.ramp(rampName);
  Rgba ink = art.pal.colour('K'), white = art.pal.colour('W');
  int cx = f.w / 2, cy = f.h / 2 + 1;
  // Body.
  for (int y = -6; y <= 6; ++y)
    for (int x = -8; x <= 8; ++x) {
      // An ellipse 8 pixels by 6; d is 1 on its edge, and the band above 0.8 becomes the outline.
      double d = (x * x) / 64.0 + (y * y) / 36.0;
      if (d <= 1) f.set(cx + x, cy + y, d > 0.8 ? ink : (y < -2 ? r[3] : y > 3 ? r[1] : r[2]));
    }
  // Belly, eye, beak.
  for (int y = 1; y <= 4; ++y)
    for (int x = -4; x <= 2; ++x) f.set(cx + x, cy + y, art.pal.colour('Y'));
  f.fillRect(cx + 3, cy - 4, 3, 3, white);
  f.set(cx + 5, cy - 3, ink);
  f.fillRect(cx + 7, cy - 1, 4, 2, art.pal.colour('o'));
  f.fillRect(cx + 7, cy + 1, 3, 1, art.pal.colour('r'));
  // Wing: up, middle, down, middle, up across the five frames.
  int wy = std::array<int, 5>{-5, -1, 3, -1, -5}[size_t(frame % 5)];
  for (int x = -7; x <= -1; ++x) {
    // The wing tilts by one pixel across its length, front end up when raised and down when
    // lowered. Because top can be on either side of cy, the fill below orders the two with min and
    // max.
    int top = cy + wy + (x + 4) * (wy < 0 ? -1 : 1) / 3;
    for (int y = std::min(top, cy); y <= std::max(top, cy); ++y) f.set(cx + x, y, r[3]);
    f.set(cx + x, top, ink);
  }
  // The blink of the fifth frame.
  if (frame == 4) f.fillRect(cx + 3, cy - 3, 3, 1, ink);
}

void fruit(Image& f, const Art& art, int kind) {
  static const char* body[] = {"red", "gold", "purple", "orange", "green"};
  // Here kind counts from 0, unlike the cube tiles, and wraps after five.
  const auto& r = art.pal.ramp(body[kind % 5]);
  double cx = f.w / 2.0, cy = f.h / 2.0 + 1;
  f.disc(cx, cy, 6.5, art.pal.colour('K'));
  f.disc(cx, cy, 5.5, r[1]);
  f.disc(cx - 0.8, cy - 0.8, 4.2, r[2]);
  f.disc(cx - 2, cy - 2, 1.5, r[3]);
  f.fillRect(int(cx), 0, 1, 3, art.pal.colour('b'));
  f.fillRect(int(cx) + 1, 1, 3, 2, art.pal.colour('E'));
}

void pillar(Image& f, const Art& art) {
  const auto& s = art.pal.ramp("green");
  Rgba ink = art.pal.colour('K');
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      bool cap = y < 12;
      // The first 12 rows use the full width as the cap; the shaft below is 2 pixels narrower on
      // each side, and those margins are left unset.
      int inset = cap ? 0 : 2;
      if (x < inset || x >= f.w - inset) continue;
      int u = x - inset, uw = f.w - 2 * inset;
      Rgba c = u == 0 || u == uw - 1 || (cap && (y == 0 || y == 11)) ? ink
               : u < 3                                                ? s[3]
               : u > uw - 5                                           ? s[0]
                                                                      : s[2];
      // A thin second highlight beside the lit left edge, separated from it by one pixel of body
      // colour.
      if (!cap && u == 4) c = s[3];
      f.set(x, y, c);
    }
}

void ground(Image& f, const Art& art) {
  const auto& g = art.pal.ramp("green");
  const auto& d = art.pal.ramp("wood");
  Rgba ink = art.pal.colour('K');
  for (int y = 0; y < f.h; ++y)
    for (int x = 0; x < f.w; ++x) {
      // Bands from the top: one ink row, five of grass, one dark row, then soil. Across x the
      // grass repeats every 8 pixels, the soil patches every 12 and the specks every 11, so only a
      // width that is a multiple of 264 tiles without a visible seam.
      Rgba c;
      if (y == 0)
        c = ink;
      else if (y < 6)
        c = ((x / 4 + y) % 2) ? g[3] : g[2];
      else if (y == 6)
        c = g[0];
      else
        c = ((x + y * 3) % 11 == 0) ? d[0] : ((x / 6 + y / 4) % 2 ? d[2] : d[3]);
      f.set(x, y, c);
    }
}

}  // namespace

// Draws the named object into f at the size the caller gave it. An unknown name returns false with
// f untouched, which leaves the error message to the caller. Numeric options that are absent take
// the defaults given here.
bool makeObject(const Art& art, const std::string& kind, Image& f, const std::map<std::string, std::string>& kv) {
  Rng rng(kind + get(kv, "seed", ""));
  if (kind == "chest")
    chest(f, art, geti(kv, "open", 0), geti(kv, "lift", 0));
  else if (kind == "torch")
    torchFrame(f, art, geti(kv, "frame", 0));
  else if (kind == "cubetile")
    cubeTile(f, art, geti(kv, "kind", 1));
  else if (kind == "cubeface")
    cubeFace(f, art, geti(kv, "kind", 1), geti(kv, "hurt", 0) != 0);
  else if (kind == "cloud")
    cloud(f, art, rng);
  else if (kind == "bird")
    bird(f, art, geti(kv, "frame", 0), get(kv, "ramp", "gold"));
  else if (kind == "fruit")
    fruit(f, art, geti(kv, "kind", 0));
  else if (kind == "pillar")
    pillar(f, art);
  else if (kind == "ground")
    ground(f, art);
  else
    return false;
  return true;
}

}  // namespace artc
