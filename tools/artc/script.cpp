/*
 * Interprets the palette, sprite and art script texts and collects the results in one Art object.
 * The palette has to be loaded first, since sprite rows are turned into colours as they are read;
 * scripts come last and refer to images by name. runScript cleans up and joins lines, and
 * runCommand makes new named images from old ones or adds finished bytes to art.files and entries
 * to art.catalog, which catalogText prints. Grades and animations sit in file-wide variables, so
 * they carry over from one script to the next and script order matters. Errors are thrown as
 * exceptions and end the run.
 */
#include "script.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <stdexcept>

namespace artc {

// Prefixes the message with the current source name and line, which the loaders keep up to date in
// art. It must not return: callers such as toInt and Art::img have nothing valid to go on with
// afterwards.
void fail(const Art& art, const std::string& msg) {
  throw std::runtime_error(art.sourceName + ":" + std::to_string(art.lineNo) + ": " + msg);
}

// The palette knows nothing of the current line, so this exception carries no position;
// loadSprites catches it and adds one.
Rgba Palette::colour(char c) const {
  auto it = colours.find(c);
  if (it == colours.end()) throw std::runtime_error(std::string("unknown palette character '") + c + "'");
  return it->second;
}

const std::vector<Rgba>& Palette::ramp(const std::string& name) const {
  auto it = ramps.find(name);
  if (it == ramps.end()) throw std::runtime_error("unknown ramp '" + name + "'");
  return it->second;
}

const Image& Art::img(const std::string& name) const {
  auto it = images.find(name);
  if (it == images.end()) fail(*this, "no image named '" + name + "'");
  return it->second;
}

// Keeps two forms of the image: the encoded bytes for the resource tree and the pixels in shown,
// from which the contact command builds its page.
void Art::emitPng(const std::string& path, const Image& im) {
  std::string bytes = encodePng(im);
  if (bytes.empty()) fail(*this, "cannot encode " + path);
  files[path] = std::move(bytes);
  shown.emplace_back(path, im);
}

void Art::note(const std::string& path, const std::string& size, const std::string& purpose) {
  catalog.push_back({path, size, purpose});
}

namespace {

// Splits on any run of whitespace, so a word is never empty and callers may read its first
// character without a check.
std::vector<std::string> words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

std::string trim(const std::string& s) {
  size_t a = s.find_first_not_of(" \t\r"), b = s.find_last_not_of(" \t\r");
  return a == std::string::npos ? "" : s.substr(a, b - a + 1);
}

int toInt(const Art& art, const std::string& s) {
  try {
    size_t used = 0;
    int v = std::stoi(s, &used);
    // stoi stops at the first character that doesn't fit, so "12px" would pass as 12 without this
    // test. The throw lands in the handler below, which also takes numbers too large for int.
    if (used != s.size()) throw std::invalid_argument(s);
    return v;
  } catch (const std::exception&) {
    fail(art, "not a number: '" + s + "'");
  }
}

// Words without '=' are skipped and a repeated key keeps its last value. The split is at the first
// '=', so a=b=c stores b=c under a.
std::map<std::string, std::string> keyValues(const std::vector<std::string>& w, size_t from) {
  std::map<std::string, std::string> kv;
  for (size_t i = from; i < w.size(); ++i) {
    auto eq = w[i].find('=');
    if (eq != std::string::npos) kv[w[i].substr(0, eq)] = w[i].substr(eq + 1);
  }
  return kv;
}

std::string sizeText(const Image& im) { return std::to_string(im.w) + "×" + std::to_string(im.h); }

// Sprite data of the animation player over strips already written: each frame of a
// strip is one module, placed centred on the sprite's origin.
struct AnimDef {
  // The sizes fw and fh are those of one frame; the strip holds count of them side by side, so it
  // is fw * count wide.
  std::string name, path;
  int ticks, fw, fh, count;
};
// Filled by the anim command and read by spritedata, so animations declared after spritedata has
// run don't reach its output.
std::vector<AnimDef> g_anims;
std::map<std::string, std::vector<std::string>> g_tiers;  // grade name -> recolour pairs

// Each pixel is looked up once in a finished table, so pairs don't chain and a>b b>a exchanges two
// colours. Only exact 32-bit matches are replaced: pixels that were blended or had their alpha
// changed keep their colour.
Image recolored(const Art& art, const Image& src, const std::vector<std::string>& pairs) {
  std::map<Rgba, Rgba> swap;
  for (auto& p : pairs) {
    if (p.size() != 3 || p[1] != '>') fail(art, "recolour pairs are written a>b");
    swap[art.pal.colour(p[0])] = p[2] == '.' ? 0 : art.pal.colour(p[2]);
  }
  Image im = src;
  for (auto& px : im.px)
    if (auto it = swap.find(px); it != swap.end()) px = it->second;
  return im;
}

// An icon frame: outlined, with a soft shadow, centred in a 22 × 22 frame.
Image iconFrame(const Art& art, const Image& src) {
  Image o = outlined(src, art.pal.colour('K'));
  // The extra pixel leaves room for the shadow, which is shifted by 1. A 16 × 16 sprite is 18 wide
  // once outlined and sits at x 2 in the 22 frame; a 24 wide one becomes 26 in a frame of 27, with
  // the shadow ending at the last column.
  Image f(std::max(22, o.w + 1), std::max(22, o.h + 1));
  int x = (f.w - o.w) / 2, y = (f.h - o.h) / 2;
  f.drawTinted(o, x + 1, y + 1, withAlpha(art.pal.colour('K'), 110));
  f.draw(o, x, y);
  return f;
}

// Turns g_anims into four linked tables: a strip is an image, a frame of it is a module and also a
// frame with the same id, and an animation lists those ids with their duration. When write is
// false only the catalogue entry is made.
void writeSpriteData(Art& art, const std::string& dataPath, bool write) {
  nlohmann::ordered_json images = nlohmann::ordered_json::array(), modules = nlohmann::ordered_json::object(),
                         frames = nlohmann::ordered_json::object(), anim = nlohmann::ordered_json::object();
  int imageId = 0;
  for (auto& a : g_anims) {
    // Image ids count from 1 in the order of the images array, so both have to advance together.
    ++imageId;
    images.push_back({{"filename", a.path}, {"w", a.fw * a.count}, {"h", a.fh}});
    nlohmann::ordered_json list = nlohmann::ordered_json::array();
    for (int i = 0; i < a.count; ++i) {
      std::string mid = a.name + "_" + std::to_string(i + 1);
      modules[mid] = {{"id", mid}, {"imageId", imageId}, {"x", i * a.fw}, {"y", 0}, {"width", a.fw}, {"height", a.fh}};
      // The negative half size puts the module's centre on the origin: a 48 wide frame starts at x
      // -24. Odd sizes round towards zero, so 5 gives -2.
      frames[mid] = nlohmann::ordered_json::array({{{"moduleId", mid}, {"x", -a.fw / 2}, {"y", -a.fh / 2}}});
      list.push_back({{"frameId", mid}, {"time", a.ticks}, {"x", 0}, {"y", 0}});
    }
    anim[a.name] = list;
  }
  if (write) {
    nlohmann::ordered_json doc = {{"images", images}, {"modules", modules}, {"frames", frames}, {"anim", anim}};
    art.files[dataPath] = doc.dump(1) + "\n";
  }
  // Noted whether or not the file is written, so the catalogue reads the same in both cases.
  art.note(dataPath, "", "sprite data over the spr_ strips (made here unless res/ keeps its own): " +
                             std::to_string(g_anims.size()) + " animations");
}

// x, y, w and h are the place on the sheet; sx and sy are where that piece starts in the named
// image.
struct RectFrame {
  std::string name, image;
  int x, y, w, h, sx, sy;
};

// Runs one command, with its name in w[0] and its arguments after it; w must not be empty. A new
// image is stored under the name given in the script, and later commands find it there.
void runCommand(Art& art, const std::vector<std::string>& w, const std::string& purpose,
                std::vector<RectFrame>* rects) {
  const std::string& cmd = w[0];
  // n counts the command word too: need(3) makes w[1] and w[2] available and reports "needs 2
  // arguments".
  auto need = [&](size_t n) {
    if (w.size() < n) fail(art, cmd + " needs " + std::to_string(n - 1) + " arguments");
  };
  if (cmd == "recolor") {
    need(3);
    art.put(w[1], recolored(art, art.img(w[2]), std::vector<std::string>(w.begin() + 3, w.end())));
  } else if (cmd == "tierdef") {
    // tierdef GRADE a>b ...: one grade of an upgrade chain as a recolouring
    need(2);
    g_tiers[w[1]] = std::vector<std::string>(w.begin() + 2, w.end());
  } else if (cmd == "tiers") {
    // tiers SRC PREFIX GRADE...: PREFIX1, PREFIX2, ... one per grade, as icon frames
    need(4);
    for (size_t i = 3; i < w.size(); ++i) {
      auto it = g_tiers.find(w[i]);
      if (it == g_tiers.end()) fail(art, "no grade named '" + w[i] + "'");
      // The grades start at word 3, so i - 2 numbers the results from 1.
      art.put(w[2] + std::to_string(i - 2), iconFrame(art, recolored(art, art.img(w[1]), it->second)));
    }
  } else if (cmd == "icon") {
    need(3);
    art.put(w[1], iconFrame(art, art.img(w[2])));
  } else if (cmd == "flipx" || cmd == "flipy" || cmd == "rot") {
    need(3);
    const Image& s = art.img(w[2]);
    art.put(w[1], cmd == "flipx" ? flippedX(s) : cmd == "flipy" ? flippedY(s) : rotated90(s));
  } else if (cmd == "outline") {
    need(3);
    Rgba c = art.pal.colour(w.size() > 3 ? w[3][0] : 'K');
    // The diag flag is read from the fifth word only, so a colour has to be written out to use it.
    art.put(w[1], outlined(art.img(w[2]), c, w.size() > 4 && w[4] == "diag"));
  } else if (cmd == "shadow") {
    need(6);
    // With the tint at full alpha the shadow takes over the sprite's own opacity, pixel by pixel.
    Rgba c = withAlpha(art.pal.colour(w[3][0]), 255);
    art.put(w[1], withShadow(art.img(w[2]), c, toInt(art, w[4]), toInt(art, w[5])));
  } else if (cmd == "alpha") {
    // alpha NEW SRC A: every pixel's opacity times A/255
    need(4);
    // Works on a copy, so SRC keeps its opacity for later commands.
    Image im = art.img(w[2]);
    int a = toInt(art, w[3]);
    for (auto& p : im.px) p = withAlpha(p, chA(p) * a / 255);
    art.put(w[1], std::move(im));
  } else if (cmd == "bar") {
    // bar NEW W H RAMP: a flat bar fill with a highlight row, stretched sideways by screens
    need(5);
    const auto& r = art.pal.ramp(w[4]);
    int bw = toInt(art, w[2]), bh = toInt(art, w[3]);
    // Ramps are used from dark to light: the body takes the last colour but one, the top row the
    // last and the bottom row the first.
    Image b(bw, bh, r[r.size() - 2]);
    for (int x = 0; x < bw; ++x) b.set(x, 0, r.back()), b.set(x, bh - 1, r[0]);
    art.put(w[1], std::move(b));
  } else if (cmd == "scale") {
    need(4);
    art.put(w[1], scaled(art.img(w[2]), toInt(art, w[3])));
  } else if (cmd == "stack") {
    // stack NEW W H SRC@X,Y ...   (X or Y may be c: centred)
    need(4);
    Image canvas(toInt(art, w[2]), toInt(art, w[3]));
    for (size_t i = 4; i < w.size(); ++i) {
      auto at = w[i].find('@');
      // Without '@' the position is npos, so the whole word is the name and the image stays
      // centred. Later entries are drawn over earlier ones.
      std::string name = w[i].substr(0, at);
      const Image& s = art.img(name);
      // Centring is the starting value and a number replaces it for one axis at a time: a 16 wide
      // image on a 40 wide canvas gets x 12.
      int x = (canvas.w - s.w) / 2, y = (canvas.h - s.h) / 2;
      if (at != std::string::npos) {
        std::string pos = w[i].substr(at + 1);
        auto comma = pos.find(',');
        if (comma == std::string::npos) fail(art, "stack positions are written name@x,y");
        std::string xs = pos.substr(0, comma), ys = pos.substr(comma + 1);
        if (xs != "c") x = toInt(art, xs);
        if (ys != "c") y = toInt(art, ys);
      }
      canvas.draw(s, x, y);
    }
    art.put(w[1], std::move(canvas));
  } else if (cmd == "tile") {
    need(4);
    const Image* sym = w[3] == "-" ? nullptr : &art.img(w[3]);
    art.put(w[1], makeTile(art, w[2], sym, w.size() > 4 ? w[4] : "round"));
  } else if (cmd == "panel") {
    need(6);
    art.put(w[1], makePanel(art, toInt(art, w[2]), toInt(art, w[3]), w[4], w[5]));
  } else if (cmd == "button") {
    need(5);
    int bw = toInt(art, w[2]), bh = toInt(art, w[3]);
    // One command makes two images, the normal one and the pressed one under the same name plus
    // _down.
    art.put(w[1], makeButton(art, bw, bh, w[4], false));
    art.put(w[1] + "_down", makeButton(art, bw, bh, w[4], true));
  } else if (cmd == "bg") {
    need(3);
    art.put(w[1], makeBackground(art, w[2], keyValues(w, 3)));
  } else if (cmd == "fx") {
    need(6);
    art.put(w[1], makeEffectStrip(art, w[2], toInt(art, w[3]), toInt(art, w[4]), toInt(art, w[5]), keyValues(w, 6)));
  } else if (cmd == "particle") {
    need(5);
    art.put(w[1], makeParticle(art, w[2], toInt(art, w[3]), toInt(art, w[4]), keyValues(w, 5)));
  } else if (cmd == "out") {
    need(3);
    Image im = scaled(art.img(w[2]), w.size() > 3 ? toInt(art, w[3]) : 1);
    art.emitPng(w[1], im);
    art.note(w[1], sizeText(im), purpose);
  } else if (cmd == "sheet") {
    // sheet STEM SCALE [lang] name[=image] ...
    need(4);
    size_t i = 3;
    bool lang = false;
    // A first word of lang is taken as the flag, so it can't be the first frame's name.
    if (w[i] == "lang") lang = true, ++i;
    makeSheet(art, w[1], toInt(art, w[2]), std::vector<std::string>(w.begin() + long(i), w.end()), purpose, lang);
  } else if (cmd == "font") {
    need(2);
    makeFont(art, w[1], std::vector<std::string>(w.begin() + 2, w.end()));
    // Depends on makeFont having added its catalogue entry last; the script's purpose replaces
    // that entry's text only when one was given.
    art.catalog.back().purpose = purpose.empty() ? art.catalog.back().purpose : purpose;
  } else if (cmd == "text") {
    // text NEW RAMP SPACING WORD: the word in the g5 glyphs, filled top-light from a ramp
    need(5);
    const auto& r = art.pal.ramp(w[2]);
    int gap = toInt(art, w[3]);
    int tw = 0, th = 0;
    for (char c : w[4]) {
      const Image& g = art.img("g5_" + std::string(1, c));
      tw += g.w + gap, th = std::max(th, g.h);
    }
    // The loop adds a gap after every glyph, and the last one is taken off here: three 5 wide
    // glyphs with gap 1 give 17, not 18.
    Image out(std::max(1, tw - gap), th);
    int x = 0;
    for (char c : w[4]) {
      const Image& g = art.img("g5_" + std::string(1, c));
      // The colour depends on the row measured against the tallest glyph, so bands line up across
      // the word. With 4 colours and height 8, rows 0 and 1 take index 3 and rows 6 and 7 index 0.
      for (int y = 0; y < g.h; ++y)
        for (int i = 0; i < g.w; ++i)
          if (chA(g.at(i, y))) out.set(x + i, y, r[size_t(std::clamp(int(r.size()) - 1 - y * int(r.size()) / th, 0, int(r.size()) - 1))]);
      x += g.w + gap;
    }
    art.put(w[1], std::move(out));
  } else if (cmd == "frames") {
    // frames PREFIX STRIP FW: cuts a strip into PREFIX1, PREFIX2, ... of width FW
    need(4);
    const Image& strip = art.img(w[2]);
    int fw = toInt(art, w[3]);
    // The test for zero has to come first, because the remainder by 0 is undefined.
    if (fw <= 0 || strip.w % fw) fail(art, "strip width is not a multiple of " + w[3]);
    for (int i = 0; i < strip.w / fw; ++i) art.put(w[1] + std::to_string(i + 1), crop(strip, i * fw, 0, fw, strip.h));
  } else if (cmd == "row") {
    // row NEW IMG...: images side by side, top-aligned (hand-made strips)
    need(3);
    int rw = 0, rh = 0;
    for (size_t i = 2; i < w.size(); ++i) rw += art.img(w[i]).w, rh = std::max(rh, art.img(w[i]).h);
    Image out(rw, rh);
    int x = 0;
    for (size_t i = 2; i < w.size(); ++i) out.draw(art.img(w[i]), x, 0), x += art.img(w[i]).w;
    art.put(w[1], std::move(out));
  } else if (cmd == "crop") {
    need(7);
    art.put(w[1], crop(art.img(w[2]), toInt(art, w[3]), toInt(art, w[4]), toInt(art, w[5]), toInt(art, w[6])));
  } else if (cmd == "anim") {
    // anim NAME TICKS PATH FW FH COUNT: an animation over a strip written before
    need(7);
    // The strip must already be in art.files, so the command that writes it has to run earlier.
    if (!art.files.count(w[3])) fail(art, "no strip written at " + w[3]);
    // The fields are in AnimDef's order, which has the path before the ticks, unlike the command.
    g_anims.push_back({w[1], w[3], toInt(art, w[2]), toInt(art, w[4]), toInt(art, w[5]), toInt(art, w[6])});
  } else if (cmd == "spritedata") {
    // Sprite data kept by hand in the sources wins; this one is the default.
    need(2);
    // The default is made when no source tree was given or when that tree has no file at this
    // path.
    writeSpriteData(art, w[1], g_sourceRes.empty() || !std::filesystem::exists(std::filesystem::path(g_sourceRes) / w[1]));
  } else if (cmd == "preview") {
    // preview PATH SCALE PREFIX: the images named PREFIX* side by side, scaled, for looking at
    need(4);
    int f = toInt(art, w[2]);
    std::vector<const Image*> list;
    int cw = 0, ch = 0;
    // Names are sorted, so those sharing a prefix are neighbours: the walk starts at the first
    // name not below the prefix and stops at the first that doesn't begin with it.
    for (auto it = art.images.lower_bound(w[3]); it != art.images.end() && it->first.rfind(w[3], 0) == 0; ++it) {
      list.push_back(&it->second);
      cw = std::max(cw, it->second.w), ch = std::max(ch, it->second.h);
    }
    if (list.empty()) fail(art, "nothing to preview");
    // Aims at a page about 1600 pixels wide after scaling, with a border of 1 pixel round each
    // cell: 22 wide images at scale 4 take 96 pixels, so 16 columns.
    int cols = std::max(1, 1600 / ((cw + 2) * f));
    int rows = (int(list.size()) + cols - 1) / cols;
    Image page(cols * (cw + 2), rows * (ch + 2), art.pal.colour('g'));
    for (size_t i = 0; i < list.size(); ++i) page.draw(*list[i], int(i % cols) * (cw + 2) + 1, int(i / cols) * (ch + 2) + 1);
    // Stored directly and not through emitPng, so previews appear neither on the contact page nor
    // in the catalogue.
    art.files[w[1]] = encodePng(scaled(page, f));
  } else if (cmd == "contact") {
    // contact PATH: every image written so far on one page, each fitted into a 200 × 200 cell
    need(2);
    const int cell = 200, cols = 10;
    int rows = (int(art.shown.size()) + cols - 1) / cols;
    Image page(cols * cell, rows * cell, art.pal.colour('k'));
    for (size_t i = 0; i < art.shown.size(); ++i) {
      const Image& im = art.shown[i].second;
      int cx = int(i % cols) * cell, cy = int(i / cols) * cell;
      // Rounds up the division by the 192 usable pixels: an image 400 wide gives 3 and is drawn
      // 133 wide. Small images grow instead by a whole factor of at most 4, so a 50 × 50 one is
      // drawn at 150 × 150.
      int shrink = std::max(1, std::max((im.w + cell - 9) / (cell - 8), (im.h + cell - 9) / (cell - 8)));
      int grow = std::max(1, std::min((cell - 8) / std::max(1, im.w), (cell - 8) / std::max(1, im.h)));
      grow = std::min(grow, 4);
      int dw = shrink > 1 ? im.w / shrink : im.w * grow, dh = shrink > 1 ? im.h / shrink : im.h * grow;
      for (int y = 0; y < dh; ++y)
        for (int x = 0; x < dw; ++x) {
          int sx = shrink > 1 ? x * shrink : x / grow, sy = shrink > 1 ? y * shrink : y / grow;
          int px = cx + (cell - dw) / 2 + x, py = cy + (cell - dh) / 2 + y;
          bool check = ((px / 8) + (py / 8)) % 2;
          // The checkerboard goes down first and the image is blended over it, which makes
          // transparent parts visible.
          page.set(px, py, check ? art.pal.colour('g') : art.pal.colour('G'));
          page.blend(px, py, im.at(sx, sy));
        }
    }
    std::string bytes = encodePng(page);
    art.files[w[1]] = bytes;
  } else if (cmd == "rects") {
    // rects STEM W H, then lines "+ name image x y w h sx sy" (image drawn at final size)
    need(4);
    if (!rects) fail(art, "rects cannot nest");
    // Just empties the list. runScript remembers the command's words, gathers the '+' lines and
    // calls finishRects when the block ends.
    rects->clear();
  } else {
    fail(art, "unknown command '" + cmd + "'");
  }
}

// Builds the sheet and its descriptor from a closed rects block; head is the rects command split
// into words, so head[1] is the stem. The images are looked up here, not when their '+' line is
// read.
void finishRects(Art& art, const std::vector<std::string>& head, const std::string& purpose,
                 const std::vector<RectFrame>& rects) {
  int W = toInt(art, head[2]), H = toInt(art, head[3]);
  Image sheet(W, H);
  nlohmann::ordered_json frames = nlohmann::ordered_json::array(), names = nlohmann::ordered_json::object();
  int n = 0;
  for (auto& r : rects) {
    const Image& src = art.img(r.image);
    sheet.draw(crop(src, r.sx, r.sy, r.w, r.h), r.x, r.y);
    nlohmann::ordered_json f = {{"x", r.x}, {"y", r.y}, {"width", r.w}, {"height", r.h}};
    // The source fields are written only when the piece is smaller or larger than its image;
    // otherwise the frame is the whole picture and x, y, width and height say enough.
    if (r.w != src.w || r.h != src.h) {
      f["sourceX"] = r.sx, f["sourceY"] = r.sy, f["sourceWidth"] = src.w, f["sourceHeight"] = src.h;
    }
    frames.push_back(f);
    // Names map to frame numbers that start at 1, in the order of the '+' lines.
    names[r.name] = ++n;
  }
  nlohmann::ordered_json doc = {
      {"options", {{"frames", frames}, {"sheetContentWidth", W}, {"sheetContentHeight", H}}}, {"names", names}};
  art.emitPng(head[1] + ".png", sheet);
  // Layouts find a descriptor's page under its stem plus the language code.
  art.files[head[1] + "en.png"] = art.files[head[1] + ".png"];
  art.files[head[1] + "zh.png"] = art.files[head[1] + ".png"];
  art.files[head[1] + ".jsn"] = doc.dump(1) + "\n";
  art.note(head[1] + ".png", std::to_string(W) + "×" + std::to_string(H), purpose);
}

}  // namespace

// Read from top to bottom, so a ramp can use only colours defined above it.
void loadPalette(Art& art, const std::filesystem::path&, const std::string& text) {
  art.sourceName = "palette.txt";
  std::istringstream in(text);
  art.lineNo = 0;
  for (std::string line; std::getline(in, line);) {
    ++art.lineNo;
    // A '#' in the first column blanks the line; the next test catches an indented one. Further
    // right it stays in the line, where a colour's name is not read anyway.
    auto w = words(line.substr(0, line.find('#') == 0 ? 0 : line.size()));
    if (w.empty() || w[0][0] == '#') continue;
    if (w[0] == "ramp") {
      if (w.size() < 3) fail(art, "a ramp needs colours");
      std::vector<Rgba> r;
      for (size_t i = 2; i < w.size(); ++i) r.push_back(art.pal.colour(w[i][0]));
      art.pal.ramps[w[1]] = r;
      continue;
    }
    if (w[0].size() != 1 || w.size() < 2 || w[1].size() != 6) fail(art, "palette lines are: <char> <rrggbb> <name>");
    // The six hex digits are split into bytes: ff8000 gives 255, 128, 0, and rgba's default makes
    // the colour opaque.
    unsigned v = std::stoul(w[1], nullptr, 16);
    art.pal.colours[w[0][0]] = rgba((v >> 16) & 255, (v >> 8) & 255, v & 255);
  }
  // Set after the loop so that '.' ends up transparent whatever the palette text says.
  art.pal.colours['.'] = 0;
}

// A line "= name" opens a sprite, the lines below it are its pixel rows, one character per pixel,
// and a blank line, a '#' line, the next "= " or the end of the text closes it.
void loadSprites(Art& art, const std::string& name, const std::string& text) {
  art.sourceName = name;
  art.lineNo = 0;
  std::istringstream in(text);
  std::string current;
  std::vector<std::string> rows;
  // Stores the sprite gathered so far and resets for the next; without an open sprite it does
  // nothing. The widest row sets the width, and shorter rows stay transparent on the right.
  auto flush = [&] {
    if (current.empty()) return;
    if (rows.empty()) fail(art, "sprite '" + current + "' has no rows");
    size_t width = 0;
    for (auto& r : rows) width = std::max(width, r.size());
    Image im(int(width), int(rows.size()));
    for (size_t y = 0; y < rows.size(); ++y)
      for (size_t x = 0; x < rows[y].size(); ++x) {
        try {
          im.set(int(x), int(y), art.pal.colour(rows[y][x]));
        } catch (const std::exception& e) {
          fail(art, "sprite '" + current + "': " + e.what());
        }
      }
    // art.images is shared by all the sprite sources, so a name must be unique across them too.
    if (art.images.count(current)) fail(art, "sprite '" + current + "' defined twice");
    art.put(current, std::move(im));
    current.clear();
    rows.clear();
  };
  for (std::string line; std::getline(in, line);) {
    ++art.lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.rfind("= ", 0) == 0) {
      flush();
      current = trim(line.substr(2));
    } else if (trim(line).empty() || line[0] == '#') {
      flush();
    } else if (!current.empty()) {
      // Trimming allows indented rows, so an empty pixel at the left has to be written as '.', not
      // as a space. Lines outside a sprite are ignored.
      rows.push_back(trim(line));
    }
  }
  flush();
}

void runScript(Art& art, const std::string& name, const std::string& text) {
  art.sourceName = name;
  art.lineNo = 0;
  std::istringstream in(text);
  std::string pending;
  std::vector<std::string> rectHead;
  std::string rectPurpose;
  std::vector<RectFrame> rects;
  // A filled rectHead marks an open block; clearing it makes sure that a block is finished once.
  auto closeRects = [&] {
    if (!rectHead.empty()) finishRects(art, rectHead, rectPurpose, rects);
    rectHead.clear();
  };
  for (std::string line; std::getline(in, line);) {
    ++art.lineNo;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    auto hash = line.find('#');
    // A '#' further along the line starts a comment only when the line has no " -- ", so a purpose
    // text may contain one, as in "-- icon #2".
    if (hash == 0 || (hash != std::string::npos && line.find(" -- ") == std::string::npos)) line = line.substr(0, hash);
    if (!line.empty() && line.back() == '\\') {
      // The pieces are joined with a space, so a word can't be continued across the break. The
      // comment was cut off before this test, so a backslash inside it has no effect.
      pending += line.substr(0, line.size() - 1) + " ";
      continue;
    }
    line = pending + line;
    pending.clear();
    std::string purpose;
    if (auto dash = line.find(" -- "); dash != std::string::npos) {
      purpose = trim(line.substr(dash + 4));
      line = line.substr(0, dash);
    }
    auto w = words(line);
    // Skipping comes before closeRects, so blank and comment lines may stand inside a rects block.
    if (w.empty()) continue;
    if (w[0] == "+") {
      if (rectHead.empty()) fail(art, "'+' lines belong to a rects block");
      if (w.size() != 9) fail(art, "rect lines are: + name image x y w h sx sy");
      rects.push_back({w[1], w[2], toInt(art, w[3]), toInt(art, w[4]), toInt(art, w[5]), toInt(art, w[6]),
                       toInt(art, w[7]), toInt(art, w[8])});
      continue;
    }
    // An open block is finished before the next command runs, so that command can use the sheet,
    // and a following rects doesn't clear frames still waiting to be drawn.
    closeRects();
    runCommand(art, w, purpose, &rects);
    // Stored after runCommand has checked the word count, which finishRects relies on when it
    // reads head[1] to head[3].
    if (w[0] == "rects") rectHead = w, rectPurpose = purpose;
  }
  // A block at the end of the text has no following command to close it.
  closeRects();
}

std::string catalogText(const Art& art) {
  std::vector<CatalogEntry> entries = art.catalog;
  // Sorting makes the text independent of the order in which paths were noted; the stable sort
  // keeps entries with the same path in the order they were made.
  std::stable_sort(entries.begin(), entries.end(), [](auto& a, auto& b) { return a.path < b.path; });
  std::string out =
      "# Image catalogue\n\n"
      "Made by `tools/artc` from `assets/` at build time into `build/res/` (this file is checked against it by a\n"
      "test; rebuild and copy `build/res/CATALOG.md` here after changing the art). Paths are logical resource\n"
      "names. Sizes are in pixels, which are content units at scale 1. Pixel art is drawn small and scaled up\n"
      "by whole numbers: most images are made at 4 × their drawn size; sheet frames of `texture_icon` and the\n"
      "sprite-data images are at drawn size and are shown at scale 4 (tiles are fitted to their cell).\n\n"
      "Layout references: a plain image is `\"image\": \"images/ui/btn_green_m.png\"`; a sheet frame is\n"
      "`\"image\": [\"images/texture_icon.jsn\", \"coin\"]` (descriptors list their frame names).\n\n"
      "| path | size | purpose |\n|---|---|---|\n";
  for (auto& e : entries) out += "| " + e.path + " | " + e.size + " | " + e.purpose + " |\n";
  return out;
}

}  // namespace artc
