/*
 * Turns a text font descriptor into a drawable font and keeps the results in a registry by name.
 * parseBmFont walks the lines, pairsOf splits each line's tail into strings and readInt converts
 * the numbers; the first bad line ends the parse. registerCharset then makes one image sheet per
 * accepted page and numbers the glyph frames on it. Fonts are handed out as shared pointers, so
 * one still held elsewhere outlives clear().
 */
#include "platform/bmfont/bitmap_font.h"

#include <charconv>
#include <fstream>
#include <sstream>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace qm {
namespace {

// Splits `key=value key="quoted value"` into pairs.
std::map<std::string, std::string> pairsOf(std::string_view rest) {
  // The line id=65 file="a b.png" gives "65" and "a b.png". Reading stops when no '=' is left, and
  // a repeated key keeps its last value.
  std::map<std::string, std::string> out;
  size_t i = 0;
  while (i < rest.size()) {
    while (i < rest.size() && (rest[i] == ' ' || rest[i] == '\t')) ++i;
    size_t eq = rest.find('=', i);
    if (eq == std::string_view::npos) break;
    std::string key(rest.substr(i, eq - i));
    size_t v = eq + 1;
    std::string value;
    if (v < rest.size() && rest[v] == '"') {
      size_t close = rest.find('"', v + 1);
      // An unclosed quote takes the rest of the line as its value; i then passes the end and the
      // loop stops.
      if (close == std::string_view::npos) close = rest.size();
      value = rest.substr(v + 1, close - v - 1);
      i = close + 1;
    } else {
      size_t end = rest.find_first_of(" \t", v);
      if (end == std::string_view::npos) end = rest.size();
      value = rest.substr(v, end - v);
      i = end;
    }
    out[key] = value;
  }
  return out;
}

// The whole value must be a number: "12px" leaves characters unread and fails, as does an empty
// value.
bool readInt(const std::map<std::string, std::string>& kv, const char* key, int& out) {
  auto it = kv.find(key);
  if (it == kv.end()) return true;  // absent keys keep their default
  const std::string& s = it->second;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), out);
  return ec == std::errc() && ptr == s.data() + s.size();
}

}  // namespace

BmFontParse parseBmFont(std::string_view text) {
  BmFontParse result;
  BmFontDescriptor font;
  bool haveCommon = false;
  int lineNo = 0;
  size_t pos = 0;
  // With <= a last empty line is still visited, harmlessly, as its empty tag matches nothing.
  // After a final line without a newline, pos becomes size + 1 and ends the loop.
  while (pos <= text.size()) {
    size_t nl = text.find('\n', pos);
    std::string_view line = text.substr(pos, nl == std::string_view::npos ? std::string_view::npos : nl - pos);
    pos = nl == std::string_view::npos ? text.size() + 1 : nl + 1;
    ++lineNo;
    // With Windows line ends the last value would otherwise keep the '\r' and fail to read as a
    // number.
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    size_t sp = line.find(' ');
    std::string_view tag = line.substr(0, sp);
    auto kv = pairsOf(sp == std::string_view::npos ? std::string_view() : line.substr(sp + 1));
    bool ok = true;
    if (tag == "common") {
      haveCommon = true;
      ok = readInt(kv, "lineHeight", font.lineHeight) && readInt(kv, "base", font.base);
    } else if (tag == "page") {
      int id = 0;
      // The id becomes a vector index, so the upper bound also limits the resize below. Id 2 as
      // the first page makes three entries, with empty names for 0 and 1 until their lines arrive.
      ok = readInt(kv, "id", id) && id >= 0 && id < 256;
      if (ok) {
        if (font.pages.size() <= static_cast<size_t>(id)) font.pages.resize(id + 1);
        font.pages[id] = kv["file"];
      }
    } else if (tag == "char") {
      // Starting at -1 makes a line without an id fail the check at the end; the other fields may
      // be absent and stay 0.
      int id = -1;
      BmGlyph g;
      ok = readInt(kv, "id", id) && readInt(kv, "x", g.x) && readInt(kv, "y", g.y) &&
           readInt(kv, "width", g.width) && readInt(kv, "height", g.height) &&
           readInt(kv, "xoffset", g.xOffset) && readInt(kv, "yoffset", g.yOffset) &&
           readInt(kv, "xadvance", g.xAdvance) && readInt(kv, "page", g.page) && id >= 0;
      if (ok) font.glyphs[static_cast<char32_t>(id)] = g;
    } else if (tag == "kerning") {
      int first = -1, second = -1, amount = 0;
      ok = readInt(kv, "first", first) && readInt(kv, "second", second) &&
           readInt(kv, "amount", amount) && first >= 0 && second >= 0;
      if (ok) font.kerning[{static_cast<char32_t>(first), static_cast<char32_t>(second)}] = amount;
    }
    if (!ok) {
      result.error = "bad \"" + std::string(tag) + "\" on line " + std::to_string(lineNo);
      return result;
    }
  }
  if (!haveCommon) {
    result.error = "no \"common\" line";
    return result;
  }
  if (font.glyphs.empty()) {
    result.error = "no glyphs";
    return result;
  }
  result.font = std::move(font);
  return result;
}

Charsets& Charsets::shared() {
  static Charsets c;
  return c;
}

bool Charsets::registerCharset(const std::string& name, const std::filesystem::path& file,
                               int spaceAdvance) {
  if (fonts_.count(name) != 0) return true;
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    logWarn("bitmap font: cannot read \"" + file.string() + "\"");
    return false;
  }
  std::stringstream ss;
  ss << in.rdbuf();
  BmFontParse parsed = parseBmFont(ss.str());
  if (!parsed.font) {
    logWarn("bitmap font: \"" + file.string() + "\": " + parsed.error);
    return false;
  }
  // Filled in privately and stored only at the end, so find() never returns a half-built font.
  auto font = std::make_shared<BitmapFont>();
  font->descriptor = std::move(*parsed.font);
  font->spaceAdvance = spaceAdvance;
  const BmFontDescriptor& d = font->descriptor;
  std::vector<std::vector<SheetFrame>> frames(d.pages.size());
  for (const auto& [code, g] : d.glyphs) {
    // A glyph on an undeclared page gets no frameOf entry. BitmapText relies on this: an entry
    // there means that g.page is a valid index into pages.
    if (g.page < 0 || static_cast<size_t>(g.page) >= d.pages.size()) continue;
    frames[g.page].push_back({g.x, g.y, g.width, g.height});
    // The size after the push is the 1-based frame number, counted separately for each page: the
    // first glyph on a page gets 1.
    font->frameOf[code] = static_cast<int>(frames[g.page].size());
  }
  // Adds one entry per page, an empty pointer for a refused name, so that indexes in pages match
  // those in the descriptor.
  for (size_t p = 0; p < d.pages.size(); ++p) {
    ImageSheetPtr sheet;
    if (files::isSafeName(d.pages[p])) {
      sheet = ImageSheet::create((file.parent_path() / d.pages[p]).string(), frames[p]);
    } else {
      logWarn("bitmap font: page \"" + d.pages[p] + "\" refused");
    }
    font->pages.push_back(sheet);  // a page that did not load draws nothing
  }
  fonts_[name] = std::move(font);
  return true;
}

std::shared_ptr<const BitmapFont> Charsets::find(const std::string& name) const {
  auto it = fonts_.find(name);
  return it == fonts_.end() ? nullptr : it->second;
}

void Charsets::clear() { fonts_.clear(); }

}  // namespace qm
