/*
 * Lays out a string as a group of glyph images centred on the group's own origin. create() looks
 * the font up once, joins the parent and calls setText(), which rebuilds the images through
 * layout() and then runs the change hook. layout() breaks the decoded text into lines, measures
 * them and places the glyphs; without a font the group stays empty with zero size.
 */
#include "platform/bmfont/bitmap_text.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/display/image.h"

namespace qm {

// The lead byte tells how many bytes follow: C3 A9 has one, and 3 << 6 | 0x29 gives U+00E9. A
// malformed or cut-off sequence yields U+FFFD and skips one byte, so decoding resumes at the very
// next one.
std::u32string decodeUtf8(const std::string& text) {
  std::u32string out;
  const size_t n = text.size();
  size_t i = 0;
  while (i < n) {
    auto c = static_cast<unsigned char>(text[i]);
    int extra = c < 0x80 ? 0 : (c >> 5) == 0x6 ? 1 : (c >> 4) == 0xE ? 2 : (c >> 3) == 0x1E ? 3 : -1;
    bool ok = extra >= 0 && i + extra < n;
    char32_t cp = ok ? (extra == 0 ? c : c & (0x3F >> extra)) : 0;
    for (int k = 1; ok && k <= extra; ++k) {
      auto cc = static_cast<unsigned char>(text[i + k]);
      ok = (cc & 0xC0) == 0x80;
      cp = (cp << 6) | (cc & 0x3F);
    }
    out.push_back(ok ? cp : U'\uFFFD');
    i += ok ? extra + 1 : 1;
  }
  return out;
}

std::shared_ptr<BitmapText> BitmapText::create(const std::string& text, const std::string& charset,
                                               Group* parent, Hook onChange) {
  auto t = std::make_shared<BitmapText>();
  t->charset_ = charset;
  t->font_ = Charsets::shared().find(charset);
  if (!t->font_) logWarn("bitmap text: no charset \"" + charset + "\"");
  t->onChange_ = std::move(onChange);
  if (parent != nullptr) parent->insert(t);
  t->setText(text);
  return t;
}

void BitmapText::setText(const std::string& text, std::optional<double> wrapWidth) {
  text_ = text;
  // Without a value the earlier wrap width stays; zero or less turns wrapping off.
  if (wrapWidth) wrap_ = std::max(0.0, *wrapWidth);
  layout();
  if (onChange_) onChange_(*this);
}

void BitmapText::layout() {
  removeAll();
  w_ = h_ = 0;
  lines_ = 0;
  if (!font_) return;
  const BmFontDescriptor& d = font_->descriptor;

  auto glyphOf = [&](char32_t c) -> const BmGlyph* {
    auto it = d.glyphs.find(c);
    return it == d.glyphs.end() ? nullptr : &it->second;
  };
  // Includes the kerning against prev, which is 0 at the start of a line. A positive spaceAdvance
  // overrides the font's own space glyph, and a missing glyph adds no width of its own.
  auto advanceOf = [&](char32_t c, char32_t prev) {
    double a = 0;
    if (c == U' ' && font_->spaceAdvance > 0) {
      a = font_->spaceAdvance;
    } else if (const BmGlyph* g = glyphOf(c)) {
      a = g->xAdvance;
    }
    if (auto k = d.kerning.find({prev, c}); k != d.kerning.end()) a += k->second;
    return a;
  };

  // Break into lines: at "\n", and at the last space (or before the glyph) that passes `wrap_`.
  std::vector<std::u32string> lines{{}};
  std::vector<double> widths{0};
  for (char32_t c : decodeUtf8(text_)) {
    if (c == U'\r') continue;
    if (c == U'\n') {
      lines.emplace_back();
      widths.push_back(0);
      continue;
    }
    std::u32string& line = lines.back();
    double add = advanceOf(c, line.empty() ? 0 : line.back());
    // A space never starts a new line; it may hang past the limit, and measure() ignores it at the
    // end.
    if (wrap_ > 0 && !line.empty() && widths.back() + add > wrap_ && c != U' ') {
      // If "e" overflows "ab cd", the line becomes "ab" and "cd" is carried down to form "cde";
      // the space itself is dropped. With no space in the line, only the new glyph moves down.
      size_t space = line.rfind(U' ');
      std::u32string carried;
      if (space != std::u32string::npos) {
        carried = line.substr(space + 1);
        line.erase(space);
      }
      // This may reallocate and leave the reference line dangling, so only lines.back() is used
      // from here on.
      lines.push_back(carried);
      widths.push_back(0);
      add = advanceOf(c, lines.back().empty() ? 0 : lines.back().back());
    }
    lines.back().push_back(c);
    // Widths are measured again below; keep a running one for the wrap test.
    double wsum = 0;
    char32_t prev = 0;
    for (char32_t ch : lines.back()) {
      wsum += advanceOf(ch, prev);
      prev = ch;
    }
    widths.back() = wsum;
  }

  auto measure = [&](const std::u32string& line) {
    std::u32string trimmed = line;
    while (!trimmed.empty() && trimmed.back() == U' ') trimmed.pop_back();
    double wsum = 0;
    char32_t prev = 0;
    for (char32_t ch : trimmed) {
      wsum += advanceOf(ch, prev);
      prev = ch;
    }
    return wsum;
  };

  // lines starts with one empty entry, so empty text still has the height of one line.
  lines_ = static_cast<int>(lines.size());
  for (auto& l : lines) w_ = std::max(w_, measure(l));
  // The spacing goes between lines; a line is never drawn above the one before it.
  const double pitch = std::max(1.0, d.lineHeight + lineSpacing_);
  // With lineHeight 20 and spacing 4, three lines are 20 + 2 * 24 = 68 high, and their tops lie at
  // -34, -10 and 14.
  h_ = lines_ > 0 ? d.lineHeight + pitch * (lines_ - 1) : 0;
  bool missing = false;
  for (int i = 0; i < lines_; ++i) {
    double top = -h_ / 2 + i * pitch;
    double cursor = -measure(lines[i]) / 2;
    char32_t prev = 0;
    for (char32_t c : lines[i]) {
      double advance = advanceOf(c, prev);
      // Kerning shifts this glyph itself, so it is applied before drawing. At cursor 50 with
      // kerning -2 and a plain advance of 10, the glyph is placed from 48 and the next starts at
      // 58.
      if (auto k = d.kerning.find({prev, c}); k != d.kerning.end()) cursor += k->second;
      const BmGlyph* g = glyphOf(c);
      if (g == nullptr && c != U' ') missing = true;
      auto frame = font_->frameOf.find(c);
      // The frameOf test must precede the pages lookup, since it vouches for the page index.
      // Glyphs without area still move the cursor.
      if (g != nullptr && g->width > 0 && g->height > 0 && frame != font_->frameOf.end() &&
          font_->pages[g->page]) {
        auto img = Image::create(font_->pages[g->page], frame->second);
        img->anchorX = 0;
        img->anchorY = 0;
        img->x = cursor + g->xOffset;
        img->y = top + g->yOffset;
        insert(img);
      }
      // Kerning went into the cursor already; move on by the plain advance.
      auto k = d.kerning.find({prev, c});
      cursor += advance - (k != d.kerning.end() ? k->second : 0);
      prev = c;
    }
  }
  // Warns once per layout, however many glyphs are missing.
  if (missing) logWarn("bitmap text: charset \"" + charset_ + "\" lacks glyphs for \"" + text_ + "\"");
}

}  // namespace qm
