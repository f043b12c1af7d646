// Checks of the built resource tree against what the game reads from it: sheet
// descriptors against their pages, bitmap fonts, the catalogue, and every image the
// data tables and the board name.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "res_files.h"

namespace fs = std::filesystem;

namespace {

const fs::path kRes = QM_RES_DIR;
using content::pngSize;
using content::readJsonFile;
using content::slurp;

// Collects the keys of the descriptor's names table. A document without that table gives an empty
// set, so each name looked up in it is reported as absent.
std::set<std::string> frameNames(const std::string& descriptor) {
  std::set<std::string> out;
  auto doc = readJsonFile(kRes / descriptor);
  if (doc.is_object() && doc.contains("names"))
    for (auto& [k, v] : doc["names"].items()) out.insert(k);
  return out;
}

std::vector<fs::path> filesWithExtension(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  for (auto& e : fs::recursive_directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  return out;
}

}  // namespace

TEST(ContentArt, SheetDescriptorsDescribeTheirPages) {
  auto descriptors = filesWithExtension(kRes / "images", ".jsn");
  // With no descriptors the loop would check nothing and the test would pass.
  ASSERT_FALSE(descriptors.empty()) << "no sheet descriptors under " << kRes / "images";
  for (auto& d : descriptors) {
    SCOPED_TRACE(d.string());
    auto doc = readJsonFile(d);
    ASSERT_TRUE(doc.is_object());
    ASSERT_TRUE(doc.contains("options") && doc.contains("names"));
    auto& opt = doc["options"];
    fs::path page = d;
    page.replace_extension(".png");
    auto [w, h] = pngSize(page);
    ASSERT_GT(w, 0) << "page image missing: " << page;
    EXPECT_EQ(opt["sheetContentWidth"].get<int>(), w);
    EXPECT_EQ(opt["sheetContentHeight"].get<int>(), h);
    int count = int(opt["frames"].size());
    for (auto& f : opt["frames"]) {
      int x = f["x"], y = f["y"], fw = f["width"], fh = f["height"];
      // A frame may touch the edge of the page but not cross it: on a page 100 wide, x 80 with
      // width 20 is fine and x 81 is not.
      EXPECT_TRUE(x >= 0 && y >= 0 && fw > 0 && fh > 0 && x + fw <= w && y + fh <= h)
          << "frame " << f.dump() << " outside " << w << "x" << h;
      // A trimmed frame also records where it sat in the untrimmed image, and has to fit inside
      // that size.
      if (f.contains("sourceX")) {
        EXPECT_LE(int(f["sourceX"]) + fw, int(f["sourceWidth"]));
        EXPECT_LE(int(f["sourceY"]) + fh, int(f["sourceHeight"]));
      }
    }
    // Frame numbers count from 1, so with 5 frames 1 to 5 are valid and 0 is not.
    for (auto& [name, n] : doc["names"].items()) {
      EXPECT_TRUE(n.get<int>() >= 1 && n.get<int>() <= count) << name << " -> " << n;
    }
    // The layout loader finds a descriptor's page under its stem plus the language code.
    std::string stem = (d.parent_path() / d.stem()).string();
    // For images/a.jsn these are images/aen.png and images/azh.png. If either exists, both must
    // equal the page byte for byte.
    if (fs::exists(stem + "en.png") || fs::exists(stem + "zh.png")) {
      EXPECT_EQ(slurp(stem + "en.png"), slurp(page));
      EXPECT_EQ(slurp(stem + "zh.png"), slurp(page));
    }
  }
}

TEST(ContentArt, BitmapFontsFitTheirPages) {
  auto fonts = filesWithExtension(kRes / "fonts", ".fnt");
  ASSERT_FALSE(fonts.empty());
  for (auto& f : fonts) {
    SCOPED_TRACE(f.string());
    std::istringstream in(slurp(f));
    int w = 0, h = 0, chars = 0;
    bool digits[10] = {};
    for (std::string line; std::getline(in, line);) {
      auto value = [&](const std::string& key) {
        // The space before the key and the equals sign after it keep x from matching xoffset or
        // max. The + 2 skips both, and a key that is absent gives -1.
        auto at = line.find(" " + key + "=");
        return at == std::string::npos ? -1 : std::stoi(line.substr(at + key.size() + 2));
      };
      // The page line has to come before the char lines, because w and h stay 0 until it is read.
      if (line.rfind("page ", 0) == 0) {
        // The searched text is 6 characters long. With q at 10 and the closing quote at 21, the
        // name starts at 16 and has 21 - 10 - 6 = 5 characters.
        auto q = line.find("file=\"");
        std::string file = line.substr(q + 6, line.find('"', q + 6) - q - 6);
        std::tie(w, h) = pngSize(f.parent_path() / file);
        ASSERT_GT(w, 0) << "page missing: " << file;
      } else if (line.rfind("char ", 0) == 0) {
        // The space in the prefix keeps out the line that starts with chars.
        ++chars;
        int id = value("id");
        if (id >= '0' && id <= '9') digits[id - '0'] = true;
        EXPECT_LE(value("x") + value("width"), w) << line;
        EXPECT_LE(value("y") + value("height"), h) << line;
        EXPECT_GT(value("xadvance"), 0) << line;
      }
    }
    EXPECT_GT(chars, 10);
    for (int i = 0; i < 10; ++i) EXPECT_TRUE(digits[i]) << "digit " << i << " missing";
  }
}

TEST(ContentArt, CatalogueInTheSourcesMatchesTheBuild) {
  std::string built = slurp(kRes / "CATALOG.md"), kept = slurp(fs::path(QM_SOURCE_DIR) / "assets/CATALOG.md");
  ASSERT_FALSE(built.empty());
  // Comparing to a bool keeps both whole files out of the failure message.
  EXPECT_TRUE(built == kept) << "assets/CATALOG.md is stale: copy build/res/CATALOG.md over it";
  // Every path the catalogue lists exists in the tree.
  std::istringstream in(built);
  for (std::string line; std::getline(in, line);) {
    // Only table rows are read; the heading row, which starts with path, is skipped.
    if (line.rfind("| ", 0) != 0 || line.rfind("| path", 0) == 0) continue;
    // In a row that starts "| images/a.png |" the path begins at 2 and the space before the next
    // bar is at 14, so 12 characters are taken.
    std::string path = line.substr(2, line.find(" |", 2) - 2);
    EXPECT_TRUE(fs::exists(kRes / path)) << path;
  }
}

TEST(ContentArt, BoardTileKindsAreIconFrames) {
  auto icons = frameNames("images/texture_icon.jsn");
  // The kinds the battle and the well place, plus the fixed names the game shows.
  for (const char* name : {"fire_s", "water_s", "air_s", "earth_s", "coin", "meat", "carrion", "bomb", "skull",
                           "bone", "book", "torch", "mushroom", "bolt", "bolt_s", "fist", "sword_fire", "brick",
                           "bg", "ice", "chest_1", "chest_2", "chest_3", "chest_4", "ti_pop_stone", "ti_pop_fire",
                           "ti_pop_water", "ti_pop_air", "ti_pop_earth", "ti_pop_coin"})
    EXPECT_TRUE(icons.count(name)) << name;
}

TEST(ContentArt, EveryImageTheDataTablesNameExists) {
  auto icons = frameNames("images/texture_icon.jsn");
  auto monsters = frameNames("images/texture_monster.jsn");
  auto table = [](const char* name) { return readJsonFile(kRes / "dat" / name); };
  // A table may be an array or an object with a key for each record; both become a plain list, and
  // other shapes give an empty one.
  auto records = [](const nlohmann::json& t) {
    std::vector<nlohmann::json> out;
    if (t.is_array())
      for (auto& r : t) out.push_back(r);
    else if (t.is_object())
      for (auto& [k, r] : t.items()) out.push_back(r);
    return out;
  };
  // A number is turned into its text, so an image given as 7 is looked up as frame "7"; reading it
  // as a string would throw.
  auto text = [](const nlohmann::json& v) { return v.is_string() ? v.get<std::string>() : v.dump(); };
  int checked = 0;
  for (const char* name : {"items.jsn", "spell.jsn", "achievement.jsn"}) {
    for (auto& r : records(table(name))) {
      if (!r.is_object() || !r.contains("image")) continue;
      ++checked;
      EXPECT_TRUE(icons.count(text(r["image"]))) << name << " names icon '" << text(r["image"]) << "'";
    }
  }
  for (auto& r : records(table("monster.jsn"))) {
    if (!r.is_object() || !r.contains("image")) continue;
    ++checked;
    EXPECT_TRUE(monsters.count(text(r["image"]))) << "monster " << r.value("id", 0) << " names '" << text(r["image"])
                                                  << "'";
    for (const char* list : {"icons", "extra_icons"}) {
      // A monster without this list gets an empty string, which yields no pieces to check. The
      // piece sword is left out of the lookup.
      std::string kinds = r.value(list, std::string());
      std::stringstream ss(kinds);
      for (std::string k; std::getline(ss, k, ',');)
        if (!k.empty() && k != "sword") EXPECT_TRUE(icons.count(k)) << "monster tile '" << k << "'";
    }
  }
  for (auto& r : records(table("dungeon.jsn"))) {
    if (!r.is_object() || !r.contains("bg")) continue;
    ++checked;
    EXPECT_TRUE(fs::exists(kRes / "images" / text(r["bg"]))) << "dungeon background " << text(r["bg"]);
    // Dungeon 3 needs an icon frame named d3.
    if (r.contains("id")) EXPECT_TRUE(icons.count("d" + text(r["id"]))) << "dungeon icon d" << text(r["id"]);
  }
  // checked rises before the lookups of each record, so 0 means that no record had an image to
  // test.
  if (checked == 0) GTEST_SKIP() << "no data tables in " << kRes / "dat" << " yet";
}
