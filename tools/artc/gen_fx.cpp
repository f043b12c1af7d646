// Frame strips of the one-shot effects (frames side by side, left to right) and the
// particle images. Frames are drawn at their small size from a colour ramp; t runs
// from 0 on the first frame to 1 on the last.
#include <algorithm>
#include <cmath>

#include "art.h"

namespace artc {

namespace {

// A key that is present with an empty value returns that empty string; the default d stands in
// only when the key is absent.
std::string get(const std::map<std::string, std::string>& kv, const std::string& k, const std::string& d) {
  auto it = kv.find(k);
  return it == kv.end() ? d : it->second;
}

// Picks the nearest ramp entry without mixing neighbours, so the art keeps to palette colours.
// With six entries, t = 0.3 gives 1.5, which rounds to index 2. The clamp lets callers pass a t
// slightly outside 0..1; the ramp must hold at least one colour.
Rgba rampAt(const std::vector<Rgba>& r, double t) {
  int i = std::clamp(int(std::lround(t * double(r.size() - 1))), 0, int(r.size()) - 1);
  return r[size_t(i)];
}

// A four-pointed sparkle of radius r.
void sparkle(Image& f, double cx, double cy, int r, Rgba c, Rgba core) {
  // The two arms cross at the centre, so that pixel is blended twice here. The core goes on last
  // and covers it.
  for (int k = -r; k <= r; ++k) {
    f.blend(int(cx) + k, int(cy), c);
    f.blend(int(cx), int(cy) + k, c);
  }
  f.blend(int(cx), int(cy), core);
}

// Paints one frame of the effect named by kind, using nothing from earlier frames: movement comes
// from evaluating the same formulas at a later t. The cloud and flame kinds also use index, so
// their look shifts by a fixed amount per frame however many frames the strip has.
void drawFrame(Image& f, const Art& art, const std::string& kind, double t, int index, const std::vector<Rgba>& r,
               Rng& rng) {
  // R is half the shorter side, and the shapes below are sized as fractions of it, so one recipe
  // scales to different frame sizes. The centre falls between pixels when a side is even, which is
  // why per-pixel tests add 0.5.
  const double cx = f.w / 2.0, cy = f.h / 2.0, R = std::min(f.w, f.h) / 2.0;
  const Rgba white = art.pal.colour('W');
  if (kind == "slash") {
    // A thin crescent swept across the frame: bright at its head, fading along its trail.
    double head = -2.4 + t * 3.4, trail = 1.5;
    // Stays at 255 until t = 0.6, where (1 - 0.6) * 2.5 is 1, then falls evenly to 0 on the last
    // frame.
    int alpha = int(255 * std::min(1.0, (1 - t) * 2.5));
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy) / R;
        double a = std::atan2(dy, dx);
        double behind = head - a;
        // atan2 jumps from pi to -pi on the left side of the frame. With the head at -2.4 and a
        // pixel at 3.0, behind is -5.4; adding a full turn gives 0.88, inside the trail. Without
        // this the crescent would be cut off at that seam.
        if (behind < -M_PI) behind += 2 * M_PI;
        if (behind < 0 || behind > trail) continue;
        double rel = 1 - behind / trail;  // 1 at the head
        // Half-thickness as a fraction of R: 0.02 at the tail, 0.12 at the head, measured either
        // side of an arc at 0.7 R. White fills the inner 45% of that band, and only in the leading
        // 70% of the trail.
        double thick = 0.02 + 0.1 * rel;
        double off = std::fabs(d - 0.7);
        if (off < thick)
          f.blend(x, y, withAlpha(off < thick * 0.45 && rel > 0.3 ? white : rampAt(r, 0.3 + 0.7 * rel), alpha));
      }
    // Sparks start just behind the head and lie outside the arc; the (0.3 + t) factor throws them
    // further out as the sweep goes on.
    for (int i = 0; i < 5; ++i) {
      double a = head - 0.2 * rng.unit(), d = 0.7 + (0.1 + 0.3 * rng.unit()) * (0.3 + t);
      f.blend(int(cx + std::cos(a) * d * R), int(cy + std::sin(a) * d * R), withAlpha(rampAt(r, 1), alpha));
    }
  } else if (kind == "burst") {
    // Fireball: a bright core that swells, then a smoke ring that spreads and fades.
    double core = R * (0.2 + 0.7 * std::sin(std::min(1.0, t * 2) * M_PI / 2)) * (1 - std::max(0.0, t - 0.5) * 1.6);
    // The core radius above runs from 0.2 R to 0.9 R at t = 0.5, then shrinks to 0.18 R at the
    // end, while this ring keeps widening to 0.95 R. The ring therefore emerges as the core draws
    // back.
    double ring = R * (0.3 + 0.65 * t);
    // Starting after 0.25 also keeps the alpha in range: 1.2 - t is then below 0.95, while before
    // t = 0.2 it would exceed 1. The ring is drawn ahead of the core so the fire covers it.
    if (t > 0.25) f.ring(cx, cy, ring, std::max(1.0, R * 0.25 * (1 - t)), withAlpha(art.pal.colour('g'), int(255 * (1.2 - t))));
    if (core > 0.5) {
      // Painted from largest to smallest, each disc leaving a rim of the one beneath. The inner
      // ones shift up and left so the light seems to come from that side.
      f.disc(cx, cy, core + 1, art.pal.colour('m'));
      f.disc(cx, cy, core, rampAt(r, 0.35));
      f.disc(cx - core * 0.1, cy - core * 0.1, core * 0.75, rampAt(r, 0.65));
      f.disc(cx - core * 0.2, cy - core * 0.2, core * 0.4, rampAt(r, 1));
    }
    for (int i = 0; i < 10; ++i) {
      double a = rng.unit() * 2 * M_PI, d = (0.3 + t * 0.7) * R * (0.7 + 0.4 * rng.unit());
      // Stopping at t = 0.8 keeps the sparks in the circle: the furthest they get is about (0.3 +
      // 0.56) * 1.1 = 0.95 R.
      if (t < 0.8) f.blend(int(cx + std::cos(a) * d), int(cy + std::sin(a) * d), rampAt(r, 0.8));
    }
  } else if (kind == "rise") {
    // Healing and power: motes and plus signs rise and fade around a soft column.
    Rng m(std::string("rise") + char('a' + index % 3));
    for (int i = 0; i < 12; ++i) {
      double x0 = cx + (rng.unit() - 0.5) * R * 1.4;
      // i * 7 % 5 runs through 0, 2, 4, 1, 3, so neighbouring motes get different speeds between
      // 0.5 and 1.
      double sp = 0.5 + 0.5 * double((i * 7) % 5) / 4;
      // The fmod sends a mote that leaves near the top back to just below the bottom edge. The
      // 0.083 step, about a twelfth, spreads the twelve motes over the height. For i = 3 at t =
      // 0.5 the speed is 0.625, the phase 0.56 and y about 0.49 of the height.
      double y = f.h * (1.05 - std::fmod(t * sp + i * 0.083, 1.0));
      Rgba c = rampAt(r, 0.4 + 0.6 * double(i % 3) / 2);
      if (i % 4 == 0) {
        for (int k = -2; k <= 2; ++k) f.blend(int(x0) + k, int(y), c), f.blend(int(x0), int(y) + k, c);
      } else {
        f.blend(int(x0), int(y), c);
        // The dimmer pixel sits below the mote, so it reads as a tail behind upward movement.
        f.blend(int(x0), int(y) + 1, withAlpha(c, 140));
      }
    }
    // Zero at both ends of the strip and highest in the middle, so the column fades in and out.
    // Only one pixel in three is touched, on diagonals, which keeps it soft.
    double glow = std::sin(t * M_PI);
    for (int y = 0; y < f.h; ++y)
      for (int x = 0; x < f.w; ++x) {
        double dx = std::fabs(x + 0.5 - cx) / (R * 0.6);
        if (dx < 1 && ((x + y) % 3 == 0)) f.blend(x, y, withAlpha(rampAt(r, 0.7), int(90 * glow * (1 - dx))));
      }
  } else if (kind == "pillar") {
    // Level up: a column of light grows from the ground, rings climb it, sparkles burst.
    double hgt = f.h * std::min(1.0, t * 2.2), w = R * 0.35 * std::sin(std::min(1.0, t * 1.4) * M_PI);
    // The column reaches full height at t = 0.45. Its half-width w peaks at t = 0.36 and is back
    // to zero by 0.71; from then on x covers a single pixel column, which fades through the alpha.
    for (int y = int(f.h - hgt); y < f.h; ++y)
      for (int x = int(cx - w); x <= int(cx + w); ++x) {
        // The floor of 1 avoids dividing by zero when the column has no width.
        double u = std::fabs(x + 0.5 - cx) / std::max(1.0, w);
        f.blend(x, y, withAlpha(u < 0.4 ? white : rampAt(r, 1 - u * 0.5), int(230 * (1 - t * 0.6))));
      }
    for (int k = 0; k < 3; ++k) {
      // Three rings a third of the height apart; each climbs one and a half heights over the strip
      // and re-enters at the bottom.
      double yy = f.h * (1 - std::fmod(t * 1.5 + k / 3.0, 1.0));
      double rw = R * (0.5 + 0.3 * k / 2.0);
      for (int x = int(cx - rw); x <= int(cx + rw); ++x) {
        double u = (x - cx) / rw;
        // Draws just the near half of a flattened ellipse, lowest in the middle, so it looks like
        // a hoop around the column. Truncating the start of x can put u slightly below -1, and the
        // max keeps the square root from seeing a negative number.
        int y = int(yy + std::sqrt(std::max(0.0, 1 - u * u)) * rw * 0.25);
        f.blend(x, y, withAlpha(rampAt(r, 0.8), int(255 * (1 - t))));
      }
    }
    if (t > 0.4)
      for (int i = 0; i < 8; ++i) {
        // Eight directions 45 degrees apart, turning slowly with t. The distance counts from t =
        // 0.4, so the sparkles leave the centre when they appear and end 0.96 R away.
        double a = i * M_PI / 4 + t, d = R * (t - 0.4) * 1.6;
        sparkle(f, cx + std::cos(a) * d, cy * 0.8 + std::sin(a) * d, 2, rampAt(r, 1), white);
      }
  } else if (kind == "star") {
    // Upgrade and skill: a spinning star of rays inside rings that open out.
    double rot = t * M_PI, rr = R * (0.3 + 0.7 * std::sin(t * M_PI / 2));
    // Both branches give 1 at t = 0.8, so the fade starts without a jump; at t = 0.9 alpha is 127.
    int alpha = int(255 * (t < 0.8 ? 1 : (1 - t) * 5));
    for (int k = 0; k < 8; ++k) {
      double a = rot + k * M_PI / 4;
      // Odd rays are shorter, giving four long points and four short ones.
      double len = rr * (k % 2 ? 0.6 : 1.0);
      // Half-pixel steps leave no gaps in a slanted ray. The colour runs from the top of the ramp
      // at the centre to 0.4 at the tip.
      for (double s = 0; s < len; s += 0.5) f.blend(int(cx + std::cos(a) * s), int(cy + std::sin(a) * s), withAlpha(rampAt(r, 1 - s / len * 0.6), alpha));
    }
    f.ring(cx, cy, rr * 0.9, 1.5, withAlpha(rampAt(r, 0.7), alpha));
    f.ring(cx, cy, rr * 0.55, 1, withAlpha(rampAt(r, 0.9), alpha));
    f.disc(cx, cy, R * 0.12 * (1 + std::sin(t * M_PI)), withAlpha(white, alpha));
  } else if (kind == "circle") {
    // A magic circle: two counter-turning rings of runes.
    int alpha = int(255 * std::sin(t * M_PI));
    for (int ring = 0; ring < 2; ++ring) {
      // Each ring makes half a turn, which is six steps of the twelve runes, so the runes finish
      // on the same set of positions they started from.
      double rad = R * (ring ? 0.62 : 0.9), rot = (ring ? -1 : 1) * t * M_PI;
      f.ring(cx, cy, rad, 1, withAlpha(rampAt(r, 0.8), alpha));
      for (int k = 0; k < 12; ++k) {
        double a = rot + k * M_PI / 6;
        f.blend(int(cx + std::cos(a) * (rad - 2)), int(cy + std::sin(a) * (rad - 2)), withAlpha(rampAt(r, 1), alpha));
        f.blend(int(cx + std::cos(a) * (rad - 3)), int(cy + std::sin(a) * (rad - 3)), withAlpha(rampAt(r, 0.6), alpha));
      }
    }
    for (int k = 0; k < 5; ++k) {  // a star joining five points
      // Each line spans 144 degrees, two fifths of a turn, so it skips a point. Five of them make
      // two full turns and close the star, which starts pointing up and turns with t.
      double a1 = -M_PI / 2 + t + k * 4 * M_PI / 5, a2 = a1 + 4 * M_PI / 5;
      f.line(int(cx + std::cos(a1) * R * 0.6), int(cy + std::sin(a1) * R * 0.6), int(cx + std::cos(a2) * R * 0.6),
             int(cy + std::sin(a2) * R * 0.6), withAlpha(rampAt(r, 0.9), alpha));
    }
  } else if (kind == "pulse") {
    // Passive glow: a ring that breathes.
    double s = 0.5 + 0.5 * std::sin(t * 2 * M_PI);
    // One full sine period over the strip: s is 0.5 at both ends, so the last frame matches the
    // first and the strip can loop. It peaks at t = 0.25 and bottoms out at 0.75, when the inner
    // ring vanishes.
    f.ring(cx, cy, R * (0.7 + 0.2 * s), 1.5 + s, withAlpha(rampAt(r, 0.6 + 0.4 * s), int(120 + 120 * s)));
    f.ring(cx, cy, R * (0.7 + 0.2 * s) - 3, 1, withAlpha(rampAt(r, 1), int(80 * s)));
  } else if (kind == "flash") {
    // A white flash with a forked bolt at its peak.
    double s = t < 0.2 ? t / 0.2 : (1 - t) / 0.8;
    // s climbs to 1 at t = 0.2 and then falls four times as slowly, reaching 0.5 at t = 0.6. It
    // drives both size and alpha of the two discs.
    f.disc(cx, cy, R * (0.4 + 0.6 * s), withAlpha(rampAt(r, 1), int(200 * s)));
    f.disc(cx, cy, R * 0.35 * s, withAlpha(white, int(255 * s)));
    // Drawn after the discs so the bolt stays visible on top of the flash, and gone for the second
    // half.
    if (t < 0.5) {
      double x = cx + (rng.unit() - 0.5) * 4, y = 0;
      while (y < f.h) {
        // Each segment goes down by at least 4 pixels, which guarantees the loop ends, and drifts
        // sideways by up to 4.
        double nx = x + (rng.unit() - 0.5) * 8, ny = y + 4 + rng.unit() * 4;
        f.line(int(x), int(y), int(nx), int(ny), white);
        x = nx, y = ny;
      }
    }
  } else if (kind == "cloud") {
    // Poison and spores: puffs that billow out and thin away.
    for (int i = 0; i < 9; ++i) {
      // i * 3 % 4 varies the distance by a factor of 0.8 to 1.1, so the nine puffs do not form an
      // even ring.
      double a = i * 2 * M_PI / 9 + index * 0.05, d = R * (0.15 + 0.55 * t) * (0.8 + 0.3 * ((i * 3) % 4) / 3.0);
      // The two factors nearly cancel at first: the puff radius is 0.22 R at t = 0 and still 0.22
      // R at 0.5, then drops to 0.185 R.
      double pr = R * (0.22 + 0.15 * t) * (1 - 0.5 * t);
      int alpha = int(230 * (1 - t));
      f.disc(cx + std::cos(a) * d, cy + std::sin(a) * d, pr, withAlpha(rampAt(r, 0.3 + 0.2 * (i % 3)), alpha));
      f.disc(cx + std::cos(a) * d - 1, cy + std::sin(a) * d - 1, pr * 0.5, withAlpha(rampAt(r, 0.9), alpha));
    }
  } else if (kind == "shards") {
    // Ice or bones: shards fly in from the rim and meet at the centre.
    for (int i = 0; i < 8; ++i) {
      // The distance falls from 0.9 R to 0 on the last frame. Each shard is five pixels laid from
      // there towards the centre, with the brightest at the outer end.
      double a = i * M_PI / 4 + 0.3, d = R * (1 - t) * 0.9;
      double x = cx + std::cos(a) * d, y = cy + std::sin(a) * d;
      for (int k = 0; k < 5; ++k)
        f.blend(int(x - std::cos(a) * k), int(y - std::sin(a) * k), rampAt(r, 1 - k / 5.0));
    }
    if (t > 0.7) f.disc(cx, cy, R * (t - 0.7) * 2, withAlpha(rampAt(r, 1), 200));
  } else if (kind == "rain") {
    // Things raining down across the frame (bones, stones).
    for (int i = 0; i < 10; ++i) {
      double x = (i + 0.5) * f.w / 10.0 + std::sin(i * 7.0) * 3;
      // The range is -6 up to 1.2 heights less 6, so pieces enter from above the frame and wrap
      // after leaving it. In a frame 40 high, piece 2 at t = 0.5 has 40 + 26 = 66, which wraps at
      // 48 to 18 and gives y = 12.
      double y = std::fmod(t * f.h * 2 + i * 13, f.h * 1.2) - 6;
      Rgba c = rampAt(r, 0.5 + 0.5 * (i % 2));
      // The integer halves step 0, 0, 1, 1, so a piece is a short slanted bar; odd pieces slope
      // down, even ones up.
      for (int k = 0; k < 4; ++k) f.blend(int(x) + k - 2, int(y) + (i % 2 ? k / 2 : -k / 2), c);
      f.blend(int(x) - 2, int(y) - 1, rampAt(r, 1)), f.blend(int(x) + 2, int(y) + 1, rampAt(r, 1));
    }
  } else if (kind == "ringfire") {
    // A ring of flames that rises and closes.
    double rad = R * (0.9 - 0.4 * t);
    for (int k = 0; k < 14; ++k) {
      double a = k * 2 * M_PI / 14 + t;
      // Squashing y to 0.6 makes the ring look as if it lies on the ground. The flames still grow
      // straight up from it, since j is subtracted from y afterwards.
      double x = cx + std::cos(a) * rad, y = cy + std::sin(a) * rad * 0.6;
      double fh = 4 + 3 * std::sin(t * 12 + k);
      for (int j = 0; j < int(fh); ++j) {
        double u = j / fh;
        f.blend(int(x), int(y - j), rampAt(r, 1 - u));
        // The second column covers only the lower 60% of the flame, so it narrows to one pixel at
        // the tip.
        if (j < fh * 0.6) f.blend(int(x) + 1, int(y - j), rampAt(r, 0.7 - u * 0.5));
      }
    }
  } else if (kind == "claws") {
    // Three claw marks torn across the frame.
    for (int k = 0; k < 3; ++k) {
      double off = (k - 1) * R * 0.4, len = std::min(1.0, t * 2.2);
      // The marks are fully drawn at t = 0.45. With steps of 0.01, s moves 0.016 R in x and y,
      // under a pixel for R up to 62; a larger frame needs a finer step to stay unbroken.
      for (double s = 0; s < len; s += 0.01) {
        double x = cx - R * 0.8 + s * R * 1.6 + off * 0.3, y = cy - R * 0.8 + s * R * 1.6 - off;
        // Opaque until t = 0.6, then down to 0 at t = 1.
        int a = int(255 * (1 - std::max(0.0, t - 0.6) * 2.5));
        f.blend(int(x), int(y), withAlpha(rampAt(r, 1), a));
        f.blend(int(x) + 1, int(y), withAlpha(rampAt(r, 0.5), a));
      }
    }
  } else if (kind == "twinkle") {
    // The sparkle of an item view: grows, peaks, shrinks.
    int rr = int(std::lround(std::sin(t * M_PI) * (std::min(f.w, f.h) / 2 - 1)));
    // The arm length is 0 on the first and last frames, and this test leaves them empty instead of
    // showing a lone dot. In a 16-pixel frame the arms peak at 7, reaching from 1 to 15.
    if (rr > 0) sparkle(f, cx, cy, rr, rampAt(r, 0.8), white);
    if (rr > 2) f.blend(int(cx) - 1, int(cy) - 1, rampAt(r, 1)), f.blend(int(cx) + 1, int(cy) + 1, rampAt(r, 1));
  } else if (kind == "flame") {
    // Brazier fire: layered tongues that flicker between frames.
    for (int layer = 0; layer < 3; ++layer) {
      double w = R * (0.8 - layer * 0.22), h = f.h * (0.85 - layer * 0.2);
      for (int y = int(f.h - h); y < f.h; ++y) {
        double u = double(f.h - y) / h;
        if (u > 1) continue;  // the row above the tongue's top: nothing to draw
        // The square root closes the tongue to a point at u = 1, and the skip above keeps its
        // argument from going negative. The ripple depends on u, index and layer, so the layers do
        // not flicker in step.
        double half = w * std::sqrt(1 - u) * (1 + 0.15 * std::sin(u * 9 + index * 2.1 + layer));
        // Multiplying by u pins the base in place while the tip swings.
        double sway = std::sin(u * 4 + index * 1.7) * 1.5 * u;
        // Layers take ramp entries 1, 3 and 5, capped at the last; a ramp of four gives 1, 3, 3.
        // The narrower, shorter layers come later and overwrite the middle of the wider ones.
        for (int x = int(cx - half + sway); x <= int(cx + half + sway); ++x) f.set(x, y, r[size_t(std::min<int>(int(r.size()) - 1, 1 + layer * 2))]);
      }
    }
  } else {
    fail(art, "effect '" + kind + "' is not known");
  }
}

}  // namespace

// Each frame is drawn on its own image and then copied into its slot, so shapes that run past a
// frame's edge are not drawn straight into its neighbour.
Image makeEffectStrip(const Art& art, const std::string& kind, int fw, int fh, int count,
                      const std::map<std::string, std::string>& kv) {
  const auto& r = art.pal.ramp(get(kv, "ramp", "ember"));
  Image strip(fw * count, fh);
  for (int i = 0; i < count; ++i) {
    Image f(fw, fh);
    // The frame number is part of the seed text, so each frame has its own random sequence; the
    // seed key varies the effect without changing its kind.
    Rng rng(kind + std::to_string(i) + get(kv, "seed", ""));
    // Five frames give t = 0, 0.25, 0.5, 0.75 and 1. A single frame takes t = 0, which avoids
    // dividing by zero.
    drawFrame(f, art, kind, count > 1 ? double(i) / (count - 1) : 0.0, i, r, rng);
    strip.draw(f, i * fw, 0);
  }
  return strip;
}

// Draws one still image. The kinds here are tested first and an unmatched name goes on to
// makeObject, so a name used in both places is drawn by this function.
Image makeParticle(const Art& art, const std::string& kind, int w, int h, const std::map<std::string, std::string>& kv) {
  const auto& r = art.pal.ramp(get(kv, "ramp", "white"));
  Image f(w, h);
  const double cx = w / 2.0, cy = h / 2.0, R = std::min(w, h) / 2.0;
  Rng rng(kind + get(kv, "seed", ""));
  if (kind == "puff") {
    for (int i = 0; i < 5; ++i) {
      double a = i * 2 * M_PI / 5, d = R * 0.35;
      f.disc(cx + std::cos(a) * d, cy + std::sin(a) * d, R * 0.5, rampAt(r, 0.4));
    }
    f.disc(cx - R * 0.15, cy - R * 0.2, R * 0.45, rampAt(r, 0.8));
    f.disc(cx - R * 0.25, cy - R * 0.3, R * 0.2, rampAt(r, 1));
  } else if (kind == "star") {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double dx = std::fabs(x + 0.5 - cx) / R, dy = std::fabs(y + 0.5 - cy) / R;
        // Adding square roots gives a star with inward-curving sides: it reaches R along the axes
        // but only 0.25 R in dx and dy on the diagonals, where 0.5 + 0.5 is 1.
        double v = std::sqrt(dx) + std::sqrt(dy);
        if (v < 1.0) f.set(x, y, v < 0.5 ? rampAt(r, 1) : rampAt(r, 0.6));
      }
  } else if (kind == "wisp") {
    // A ghostly flame: round at the bottom, licking up to a point.
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double u = double(y) / h;  // 0 top .. 1 bottom
        // The upper 60% widens as a curve and the lower 40% closes as a quarter ellipse. Both give
        // 0.75 R at u = 0.6, so the outline has no step there; change the two 0.75 factors
        // together.
        double half = R * (u < 0.6 ? std::pow(u / 0.6, 1.4) * 0.75 : 0.75 * std::sqrt(std::max(0.0, 1 - (u - 0.6) / 0.4 * (u - 0.6) / 0.4)));
        double sway = std::sin(u * 6) * R * 0.12 * (1 - u);
        // The half-width is 0 on the top row, so the floor prevents a division by zero.
        double d = std::fabs(x + 0.5 - cx - sway) / std::max(0.5, half);
        if (d < 1) f.set(x, y, rampAt(r, 1 - d * 0.7 - (1 - u) * 0.2));
      }
  } else if (kind == "hand") {
    // A grasping hand of shadow: palm with four fingers and a thumb.
    Rgba c = rampAt(r, 0.5), hi = rampAt(r, 1);
    f.disc(cx, cy + R * 0.25, R * 0.42, c);
    for (int k = 0; k < 4; ++k) {
      double fx = cx - R * 0.36 + k * R * 0.24;
      // abs(k - 1.5) is 1.5 for the outer fingers and 0.5 for the inner ones, so their tips stand
      // 0.6 R and 0.7 R above the centre. The fingers run down far enough to overlap the palm.
      for (double y = cy - R * (0.75 - std::abs(k - 1.5) * 0.1); y < cy + R * 0.1; y += 0.5) f.disc(fx, y, R * 0.1, c);
      f.disc(fx, cy - R * (0.75 - std::abs(k - 1.5) * 0.1), R * 0.1, hi);
    }
    for (double s = 0; s < 1; s += 0.02) f.disc(cx + R * (0.35 + s * 0.3), cy + R * (0.3 - s * 0.35), R * 0.1, c);
  } else if (kind == "brick") {
    // The brick uses the stone ramp whatever ramp the recipe names, and its height is fixed at 12
    // rows with the outline; only its length follows w.
    const auto& s = art.pal.ramp("stone");
    f.fillRect(1, int(cy) - 5, w - 2, 10, s[1]);
    f.fillRect(1, int(cy) - 5, w - 2, 2, s[3]);
    f.fillRect(1, int(cy) + 3, w - 2, 2, s[0]);
    for (int x = 1; x < w - 1; ++x) f.set(x, int(cy) - 6, art.pal.colour('K')), f.set(x, int(cy) + 5, art.pal.colour('K'));
    for (int y = int(cy) - 6; y <= int(cy) + 5; ++y) f.set(0, y, art.pal.colour('K')), f.set(w - 1, y, art.pal.colour('K'));
  } else if (kind == "sick") {
    // A bubble of sickness with a tiny skull in it.
    f.disc(cx, cy, R * 0.8, withAlpha(rampAt(r, 0.4), 200));
    f.ring(cx, cy, R * 0.8, 2, rampAt(r, 0.8));
    f.disc(cx - R * 0.35, cy - R * 0.35, R * 0.12, art.pal.colour('W'));
    f.disc(cx, cy, R * 0.3, art.pal.colour('w'));
    f.disc(cx - R * 0.12, cy - R * 0.02, R * 0.08, art.pal.colour('K'));
    f.disc(cx + R * 0.12, cy - R * 0.02, R * 0.08, art.pal.colour('K'));
  } else if (kind == "thorn") {
    for (int y = 0; y < h; ++y) {
      // Widest at the top and narrowing downwards. The 0.3 allowance below keeps the tip: at w =
      // 8, h = 16 the last row has a half-width of 0.25, and the two middle pixels, 0.5 from the
      // axis, would otherwise be lost.
      double half = (w / 2.0) * (1 - double(y) / h);
      for (int x = 0; x < w; ++x)
        if (std::fabs(x + 0.5 - cx) <= half + 0.3) f.set(x, y, x < cx ? rampAt(r, 1) : rampAt(r, 0.5));
    }
  } else if (kind == "glow") {
    // A soft round light, alpha falling off with an ordered dither.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double d = std::sqrt((x + 0.5 - cx) * (x + 0.5 - cx) + (y + 0.5 - cy) * (y + 0.5 - cy)) / R;
        if (d >= 1) continue;
        double v = 1 - d;
        // Four alpha steps of 45, each split into sixteenths for the dither. At v = 0.4 the level
        // is 25, step 1 with remainder 9, so nine cells of every 4x4 block get alpha 90 and the
        // other seven get 45.
        int level = int(v * 4 * 16);
        int a = (level / 16) * 45 + ((level % 16) > bayer[y & 3][x & 3] ? 45 : 0);
        f.set(x, y, withAlpha(rampAt(r, v), std::min(200, a)));
      }
  } else if (kind == "rays") {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double dx = x + 0.5 - cx, dy = y + 0.5 - cy, d = std::sqrt(dx * dx + dy * dy) / R;
        if (d >= 1) continue;
        double a = std::atan2(dy, dx);
        // cos(a * 8) peaks eight times around the circle, and the 0.55 limit leaves beams about 14
        // degrees wide. The d < 0.25 test fills the hub where they meet.
        double ray = std::cos(a * 8);
        if (ray > 0.55 || d < 0.25) f.set(x, y, withAlpha(rampAt(r, 1 - d * 0.5), int(220 * (1 - d))));
      }
  } else if (kind == "aim") {
    Rgba c = rampAt(r, 1), s = art.pal.colour('K');
    for (int corner = 0; corner < 4; ++corner) {
      // The low bit of corner picks right, the next picks bottom, and dx, dy point inwards. Corner
      // 3 starts at (w - 2, h - 2) and walks left and up.
      int x0 = corner % 2 ? w - 2 : 1, y0 = corner / 2 ? h - 2 : 1, dx = corner % 2 ? -1 : 1, dy = corner / 2 ? -1 : 1;
      for (int k = 0; k < 6; ++k) {
        f.set(x0 + dx * k, y0, c), f.set(x0, y0 + dy * k, c);
        // The shadow lies one pixel inside the bright arms. At k = 0 it falls on the second pixel
        // of both arms, and the k = 1 pass paints them bright again, so the bright pair must come
        // first in the loop body.
        f.set(x0 + dx * k, y0 + dy, s), f.set(x0 + dx, y0 + dy * k, s);
      }
    }
  } else if (kind == "mask") {
    // White shows, black hides: a rounded rectangle with a black rim.
    Rgba black = rgba(0, 0, 0), white = rgba(255, 255, 255);
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        int ix = std::min(x, w - 1 - x), iy = std::min(y, h - 1 - y);
        // ix and iy are distances to the nearest edges, so one test serves all four corners. The
        // rim is 4 pixels and the corner arc has radius 8 about (12, 12): (6, 7) gives 36 + 25 =
        // 61 and is inside, (4, 4) gives 128 and is not.
        bool in = ix >= 4 && iy >= 4 && !(ix < 12 && iy < 12 && (12 - ix) * (12 - ix) + (12 - iy) * (12 - iy) > 64);
        f.set(x, y, in ? white : black);
      }
  } else if (kind == "vignette") {
    // Vision overlay: clear in the middle, darker and cooler towards every edge.
    static const int bayer[4][4] = {{0, 8, 2, 10}, {12, 4, 14, 6}, {3, 11, 1, 9}, {15, 7, 13, 5}};
    Rgba ink = art.pal.colour('K');
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        double dx = (x + 0.5 - cx) / cx, dy = (y + 0.5 - cy) / cy;
        // Cubes in place of squares give a shape between an ellipse and a rectangle. d is close to
        // 1 at the middle of each edge and about 1.26 in the corners, and it follows the image's
        // proportions.
        double d = std::pow(std::pow(std::fabs(dx), 3) + std::pow(std::fabs(dy), 3), 1 / 3.0);
        double v = std::clamp((d - 0.55) / 0.45, 0.0, 1.0);
        int level = int(v * 6 * 16);
        // v = 0.55 gives level 52, or 3 steps with remainder 4: four cells of each 4x4 block take
        // a fourth step (alpha 168) and the rest stay at 126. The clear middle has 0 steps and is
        // left unpainted.
        int steps = level / 16 + ((level % 16) > bayer[y & 3][x & 3] ? 1 : 0);
        if (steps) f.set(x, y, withAlpha(ink, std::min(255, steps * 42)));
      }
  } else if (!makeObject(art, kind, f, kv)) {
    // Reached only after makeObject has also returned false for the name.
    fail(art, "particle '" + kind + "' is not known");
  }
  return f;
}

}  // namespace artc
