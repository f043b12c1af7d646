// Bitmap fonts in the common text form (.fnt) with one page image, made from glyph
// sprites: each glyph's shape is filled with a vertical colour ramp, outlined and scaled.
#include <algorithm>

#include "art.h"

namespace artc {

namespace {

// Gives the part of an image name that stands for a character: with the set "g5", 'A' is looked up
// as g5_A and '+' as g5_plus.
std::string glyphName(char c) {
  switch (c) {
    case '+': return "plus";
    case '-': return "minus";
    case '%': return "pct";
    case '/': return "slash";
    case ',': return "comma";
    case '.': return "dot";
    case ':': return "colon";
    case '!': return "excl";
    case '?': return "quest";
    case '\'': return "apos";
    case '#': return "hash";
    default: return std::string(1, c);
  }
}

}  // namespace

// font STEM scale=N ramp=NAME set=PREFIX chars=TEXT [face=NAME]
void makeFont(Art& art, const std::string& stem, const std::vector<std::string>& args) {
  // Only the first '=' splits an argument, so a value may contain more of them. A bare word such
  // as letters becomes a flag, and a repeated key keeps its last value.
  std::map<std::string, std::string> kv;
  for (auto& a : args) {
    if (auto eq = a.find('='); eq != std::string::npos)
      kv[a.substr(0, eq)] = a.substr(eq + 1);
    else
      kv[a] = "1";
  }
  int scale = std::stoi(kv.count("scale") ? kv["scale"] : "4");
  const auto& ramp = art.pal.ramp(kv.count("ramp") ? kv["ramp"] : "white");
  std::string set = kv.count("set") ? kv["set"] : "g5";
  std::string chars = kv["chars"];
  if (kv.count("letters")) {
    for (char c = 'A'; c <= 'Z'; ++c) chars += c;
  }
  const Rgba ink = art.pal.colour('K');

  struct Glyph {
    char c;
    Image im;
  };
  std::vector<Glyph> glyphs;
  int cellH = 0;
  for (char c : chars) {
    const Image& shape = art.img(set + "_" + glyphName(c));
    // The sprite serves only as a mask: pixels with any alpha take a ramp colour and their own
    // colour is ignored. With 4 ramp colours and a shape 8 high, rows 0 and 1 get index 3, the
    // lightest, and rows 6 and 7 get index 0.
    Image fill(shape.w, shape.h);
    for (int y = 0; y < shape.h; ++y)
      for (int x = 0; x < shape.w; ++x)
        if (chA(shape.at(x, y))) {
          // Light at the top, dark at the bottom: numbers read as raised metal or ember.
          int idx = int(ramp.size()) - 1 - (y * int(ramp.size())) / std::max(1, shape.h);
          fill.set(x, y, ramp[std::clamp(idx, 0, int(ramp.size()) - 1)]);
        }
    // Outline and shadow are added before scaling, so one drawn pixel of them becomes `scale` page
    // pixels. The advance further down subtracts `scale` for that reason.
    Image out = withShadow(outlined(fill, ink, true), withAlpha(ink, 255), 0, 1);
    glyphs.push_back({c, scaled(out, scale)});
    cellH = std::max(cellH, glyphs.back().im.h);
  }
  // One row per 16 glyphs.
  int perRow = 16, pad = 2;
  int maxW = 0;
  for (auto& g : glyphs) maxW = std::max(maxW, g.im.w);
  // Rounds up: 37 glyphs need (37 + 15) / 16 = 3 rows. All cells share the widest and tallest
  // glyph's size, and the extra pad leaves a gap at the far edges too.
  int rows = (int(glyphs.size()) + perRow - 1) / perRow;
  int W = perRow * (maxW + pad) + pad, H = rows * (cellH + pad) + pad;
  Image page(W, H);
  // Without a slash, find_last_of gives npos and adding 1 wraps to 0, so the whole stem is kept.
  std::string page_file = stem.substr(stem.find_last_of('/') + 1) + ".png";
  std::string chars_text;
  for (size_t i = 0; i < glyphs.size(); ++i) {
    int gx = pad + int(i % perRow) * (maxW + pad), gy = pad + int(i / perRow) * (cellH + pad);
    const Image& im = glyphs[i].im;
    // Shorter glyphs sit at the bottom of their cell. The same difference goes into y, to find the
    // pixels, and into yoffset, to keep the bottoms level in a line of text.
    page.draw(im, gx, gy + (cellH - im.h));
    // Glyph outlines overlap by one drawn pixel so words sit tight.
    int advance = im.w - scale;
    // The cast keeps ids in 0 to 255 where char is signed.
    chars_text += "char id=" + std::to_string(int((unsigned char)glyphs[i].c)) + " x=" + std::to_string(gx) +
                  " y=" + std::to_string(gy + (cellH - im.h)) + " width=" + std::to_string(im.w) +
                  " height=" + std::to_string(im.h) + " xoffset=0 yoffset=" + std::to_string(cellH - im.h) +
                  " xadvance=" + std::to_string(advance) + " page=0 chnl=15\n";
  }
  std::string face = kv.count("face") ? kv["face"] : page_file.substr(0, page_file.size() - 4);
  // The space has no picture, so it gets a zero-size entry of its own; that is why the chars count
  // is one more than the glyphs.
  int spaceAdvance = 4 * scale;
  std::string fnt = "info face=\"" + face + "\" size=" + std::to_string(cellH) +
                    " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=0 aa=1 padding=0,0,0,0 spacing=1,1\n" +
                    "common lineHeight=" + std::to_string(cellH + scale) + " base=" + std::to_string(cellH - scale) +
                    " scaleW=" + std::to_string(W) + " scaleH=" + std::to_string(H) + " pages=1 packed=0\n" +
                    "page id=0 file=\"" + page_file + "\"\n" + "chars count=" + std::to_string(glyphs.size() + 1) + "\n" +
                    "char id=32 x=0 y=0 width=0 height=0 xoffset=0 yoffset=0 xadvance=" + std::to_string(spaceAdvance) +
                    " page=0 chnl=15\n" + chars_text;
  art.emitPng(stem + ".png", page);
  art.files[stem + ".fnt"] = fnt;
  art.note(stem + ".fnt", "glyphs " + std::to_string(cellH) + " high",
           "bitmap font (" + face + "): " + chars + " and space");
}

}  // namespace artc
