// Nine-slice images against their cuts: the strips a panel stretches must hold no detail,
// or the detail is drawn as a bar across the panel.
#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>
#include <sstream>

#include "res_files.h"
#include "toolkit/tui_layout.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRes = QM_RES_DIR;
using content::slurp;

// The size and insets are what the layout or catalogue declares, not what the image has;
// cutProblems compares the two. The field where names the source in messages.
struct Cut {
  std::string image, where;
  int iw = 0, ih = 0;
  tui::SliceInsets insets;
};

int numberOr0(const nlohmann::json& rec, const char* key) {
  auto it = rec.find(key);
  return it != rec.end() && it->is_number() ? it->get<int>() : 0;
}

// Records an entry only if the image name and both sizes have the expected types, and passes over
// other records in silence. Children are visited either way, so a nested panel is found under any
// kind of parent.
void collectLayoutCuts(const nlohmann::json& rec, const std::string& file, std::vector<Cut>& out) {
  if (!rec.is_object()) return;
  const auto image = rec.find("image");
  const auto size = rec.find("imagesize");
  if (rec.value("type", "") == "scale9sprite" && image != rec.end() && image->is_array() &&
      image->size() >= 2 && (*image)[1].is_string() && size != rec.end() && size->is_array() &&
      size->size() >= 2 && (*size)[0].is_number() && (*size)[1].is_number()) {
    out.push_back({(*image)[1].get<std::string>(),
                   file + " #" + rec.value("id", "?"),
                   (*size)[0].get<int>(),
                   (*size)[1].get<int>(),
                   {double(numberOr0(rec, "insetleft")), double(numberOr0(rec, "insetright")),
                    double(numberOr0(rec, "insettop")), double(numberOr0(rec, "insetbottom"))}});
  }
  if (auto c = rec.find("children"); c != rec.end() && c->is_array())
    for (const auto& child : *c) collectLayoutCuts(child, file, out);
}

// The cut the art catalogue gives each nine-slice image: "imagesize [w, h], insets n".
std::vector<Cut> catalogueCuts() {
  std::vector<Cut> out;
  // A row like "| panel.png | ... imagesize [90, 60], insets 20" yields a 90 by 60 cut with 20 on
  // all four sides. Rows without this wording are skipped.
  const std::regex row(R"(^\| (\S+\.png) \|.*imagesize \[(\d+), (\d+)\], insets (\d+))");
  std::istringstream in(slurp(kRes / "CATALOG.md"));
  for (std::string line; std::getline(in, line);) {
    std::smatch m;
    if (!std::regex_search(line, m, row)) continue;
    const double n = std::stod(m[4]);
    out.push_back({m[1], "CATALOG.md", std::stoi(m[2]), std::stoi(m[3]), {n, n, n, n}});
  }
  return out;
}

// Problems of one cut: a size that is not the image's, insets wider than it, or a stretched
// strip whose pixels change along the direction it is stretched in.
std::vector<std::string> cutProblems(const Cut& c) {
  const std::string what = c.where + " (" + c.image + "): ";
  SDL_Surface* raw = IMG_Load((kRes / c.image).string().c_str());
  if (!raw) return {what + "cannot be read"};
  // Four bytes per pixel let px read and compare colour and alpha as a single Uint32, whatever
  // format the file was stored in.
  SDL_Surface* s = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  if (!s) return {what + "cannot be converted"};
  std::vector<std::string> problems;
  // Steps between rows by pitch, since rows may be padded. It does no bounds check, so x and y
  // must lie inside the image.
  auto px = [&](int x, int y) {
    return *reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch +
                                            x * 4);
  };
  const auto used = tui::resolveInsets(c.insets, c.iw, c.ih);
  // These checks come first because the pieces are computed from the declared size: pixels are
  // read only once that size matches the image and the insets fit inside it.
  if (s->w != c.iw || s->h != c.ih) {
    problems.push_back(what + "imagesize " + std::to_string(c.iw) + "x" + std::to_string(c.ih) +
                       " but the image is " + std::to_string(s->w) + "x" + std::to_string(s->h));
  } else if (used.left + used.right > c.iw || used.top + used.bottom > c.ih) {
    problems.push_back(what + "insets wider than the image");
  } else {
    // Only the source rectangles (fx, fy, fw, fh) are used below; the target size of 1000 by 1000
    // just has to be given.
    const auto pieces = tui::nineSlice(c.iw, c.ih, c.insets, {1000, 1000}, {0, 0});
    static const char* kNames[9] = {"tl", "tc", "tr", "cl", "cc", "cr", "bl", "bc", "br"};
    // The corners 0, 2, 6 and 8 are left out, since they are not stretched.
    for (int i : {1, 3, 4, 5, 7}) {
      const auto& p = pieces[size_t(i)];
      // The top and bottom strips (1, 7) stretch only in width, the side strips (3, 5) only in
      // height, and the centre (4) both ways.
      const bool wide = i != 3 && i != 5, tall = i != 1 && i != 7;
      const int x0 = int(p.fx), y0 = int(p.fy), x1 = x0 + int(p.fw), y1 = y0 + int(p.fh);
      int bad = 0, bx = 0, by = 0;
      for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
          // Along a stretched direction each pixel must equal the first one of its row or column.
          // A top strip may thus hold a vertical gradient, as each row is uniform, but the centre
          // must be a single colour.
          const bool same = (!wide || px(x, y) == px(x0, y)) && (!tall || px(x, y) == px(x, y0));
          // Keeps the place of the first differing pixel only; the comma puts both assignments
          // under the if.
          if (!same && bad++ == 0) bx = x, by = y;
        }
      }
      if (bad) {
        problems.push_back(what + "stretched piece " + kNames[i] + " changes at pixel " +
                           std::to_string(bx) + ", " + std::to_string(by));
      }
    }
  }
  SDL_FreeSurface(s);
  return problems;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string all;
  for (const auto& l : lines) all += "\n  " + l;
  return all;
}

}  // namespace

TEST(ContentNineSlice, CataloguedCutsStretchOnlyPlainStrips) {
  const auto cuts = catalogueCuts();
  // Without this, a catalogue whose wording no longer fits the pattern would pass with nothing
  // checked.
  ASSERT_FALSE(cuts.empty()) << "the catalogue names no nine-slice image";
  std::vector<std::string> problems;
  for (const auto& c : cuts)
    for (auto& p : cutProblems(c)) problems.push_back(std::move(p));
  EXPECT_TRUE(problems.empty()) << joined(problems);
}

TEST(ContentNineSlice, LayoutCutsStretchOnlyPlainStrips) {
  std::vector<Cut> cuts;
  for (const auto& e : fs::recursive_directory_iterator(kRes)) {
    if (!e.is_regular_file() || e.path().extension() != ".tui") continue;
    const auto doc = nlohmann::json::parse(slurp(e.path()), nullptr, false);
    // A layout that does not parse is left out, so only readable ones are judged here.
    if (!doc.is_discarded()) collectLayoutCuts(doc, fs::relative(e.path(), kRes).string(), cuts);
  }
  ASSERT_FALSE(cuts.empty()) << "no layout holds a nine-slice image";
  std::vector<std::string> problems;
  for (const auto& c : cuts)
    for (auto& p : cutProblems(c)) problems.push_back(std::move(p));
  EXPECT_TRUE(problems.empty()) << joined(problems);
}
