// Everything the layouts and the sprite data name exists in the built resource tree:
// images (plain or as a language variant), sheet frames, bitmap fonts and the
// rectangles of sprite modules.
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

// A logical name exists when the file or one of its language variants does.
bool resourceExists(const std::string& name) {
  if (fs::exists(kRes / name)) return true;
  // Shorter names have no four-character extension to cut off, and the subtraction below would
  // wrap around.
  if (name.size() < 4) return false;
  // Splits "images/title.png" into "images/title" and ".png". When the plain file is absent, both
  // the _en and the _zh variant must exist; one alone is not enough.
  std::string stem = name.substr(0, name.size() - 4), ext = name.substr(name.size() - 4);
  return fs::exists(kRes / (stem + "_en" + ext)) && fs::exists(kRes / (stem + "_zh" + ext));
}

// Problems with one image reference of a layout: a path, or [descriptor, frame].
void checkImage(const nlohmann::json& ref, const std::string& where, std::vector<std::string>& problems) {
  if (ref.is_string()) {
    if (!resourceExists(ref.get<std::string>())) problems.push_back(where + ": no image " + ref.get<std::string>());
    return;
  }
  // A reference of any other shape is passed over without a problem being noted.
  if (!ref.is_array() || ref.size() < 2 || !ref[1].is_string()) return;
  std::string desc = ref[0].is_string() ? ref[0].get<std::string>() : "", frame = ref[1];
  // An empty descriptor marks a plain image, so the second element is then a path and not a frame
  // name.
  if (desc.empty()) {
    if (!resourceExists(frame)) problems.push_back(where + ": no image " + frame);
    return;
  }
  auto doc = readJsonFile(kRes / desc);
  if (!doc.is_object() || !doc.contains("names")) {
    problems.push_back(where + ": no sheet descriptor " + desc);
    return;
  }
  if (!doc["names"].contains(frame)) problems.push_back(where + ": sheet " + desc + " has no frame " + frame);
  // Drops the four-character extension and appends the language directly: a descriptor
  // "images/ui_.jsn" needs the pages "images/ui_en.png" and "images/ui_zh.png". The underscore has
  // to be part of the descriptor's own name.
  std::string stem = desc.substr(0, desc.size() - 4);
  for (const char* lang : {"en", "zh"})
    if (!resourceExists(stem + lang + ".png")) problems.push_back(where + ": no page " + stem + lang + ".png");
}

// Chooses the checks by the record's type, then descends into its children. Problems are collected
// instead of failing at once, so one run lists them all. When present, "id" and "type" must be
// strings, because value() throws on another type.
void walk(const nlohmann::json& rec, const std::string& file, std::vector<std::string>& problems) {
  if (!rec.is_object()) return;
  std::string where = file + " #" + rec.value("id", std::string("?"));
  std::string type = rec.value("type", std::string());
  if (type == "sprite" && rec.contains("image")) checkImage(rec["image"], where, problems);
  if (type == "scale9sprite" && rec.contains("image") && rec["image"].is_array() && rec["image"].size() >= 2)
    checkImage(rec["image"][1], where, problems);
  if (type == "button") {
    // Each button image is optional: one that is absent or has an empty name is not checked.
    for (const char* key : {"imagedefault", "imageover"})
      if (rec.contains(key) && rec[key].is_array() && rec[key].size() >= 2 && rec[key][1].is_string() &&
          !rec[key][1].get<std::string>().empty())
        checkImage(rec[key][1], where + " " + key, problems);
  }
  if (type == "labelbmf" && rec.contains("font") && rec["font"].is_string()) {
    std::string font = rec["font"];
    if (!resourceExists(font)) problems.push_back(where + ": no bitmap font " + font);
  }
  // Only the existence of the named layout is checked. Its contents are not followed from here,
  // because the test walks every .tui file in the tree by itself.
  if ((type == "tui" || type == "scrollview") && rec.contains("tui") && rec["tui"].is_string()) {
    if (!resourceExists(rec["tui"].get<std::string>())) problems.push_back(where + ": no layout " + rec["tui"].get<std::string>());
  }
  if (rec.contains("children") && rec["children"].is_array())
    for (auto& c : rec["children"]) walk(c, file, problems);
}

}  // namespace

TEST(ContentReferences, LayoutsNameOnlyResourcesThatExist) {
  std::vector<std::string> problems;
  int layouts = 0;
  for (auto& e : fs::recursive_directory_iterator(kRes)) {
    if (!e.is_regular_file() || e.path().extension() != ".tui") continue;
    auto doc = readJsonFile(e.path());
    if (doc.is_discarded()) continue;  // scrambled or broken layouts are the loader's tests' business
    ++layouts;
    walk(doc, fs::relative(e.path(), kRes).string(), problems);
  }
  // With no layout parsed the problem list would be empty and the test would pass, so it reports a
  // skip instead.
  if (layouts == 0) GTEST_SKIP() << "no layouts yet";
  std::string all;
  for (auto& p : problems) all += "\n  " + p;
  EXPECT_TRUE(problems.empty()) << problems.size() << " missing resources (see assets/CATALOG.md):" << all;
}

// Follows the data from the bottom up: images give sizes, modules are rectangles in images, frames
// place modules, and animations play frames. The sizes must be gathered first, as the modules are
// measured against them.
TEST(ContentReferences, SpriteDataModulesLieInsideTheirImages) {
  auto doc = readJsonFile(kRes / "dat/sprite.jsn");
  ASSERT_TRUE(doc.is_object());
  std::vector<std::pair<int, int>> sizes;
  for (auto& im : doc["images"]) {
    std::string file = im["filename"];
    auto size = pngSize(kRes / file);
    EXPECT_EQ(size, std::make_pair(int(im["w"]), int(im["h"]))) << file;
    // Kept in list order, because a module's imageId is a position in this list counted from 1.
    sizes.push_back(size);
  }
  for (auto& [id, m] : doc["modules"].items()) {
    int img = m["imageId"];
    // Stops the test, not just this check, since the id is used as an index next: imageId 1 reads
    // sizes[0], and 0 would fall outside.
    ASSERT_TRUE(img >= 1 && img <= int(sizes.size())) << "module " << id;
    auto [w, h] = sizes[size_t(img - 1)];
    // A module may touch the edge: x 60 with width 40 fits an image 100 wide, while width 41 does
    // not.
    EXPECT_LE(int(m["x"]) + int(m["width"]), w) << "module " << id;
    EXPECT_LE(int(m["y"]) + int(m["height"]), h) << "module " << id;
  }
  // Modules are keyed by text, so moduleId must be a string that matches a key exactly.
  for (auto& [id, placements] : doc["frames"].items())
    for (auto& p : placements) EXPECT_TRUE(doc["modules"].contains(p["moduleId"].get<std::string>())) << "frame " << id;
  // The animations the game plays.
  for (const char* name : {"ghost", "ready", "fire_0", "fire_1", "fire_2", "heal", "ice_arrow", "air_blade",
                           "air_rage", "earth", "tour", "guihuo", "chest1", "chest2", "chest3", "chest4"}) {
    // Must stop the test here: reading a missing name with [] would insert a null, and the loop
    // over it would check nothing.
    ASSERT_TRUE(doc["anim"].contains(name)) << name;
    for (auto& f : doc["anim"][name]) {
      EXPECT_TRUE(doc["frames"].contains(f["frameId"].get<std::string>())) << name;
      EXPECT_GT(int(f["time"]), 0) << name;
    }
  }
}

TEST(ContentReferences, NamedImagesAndStripsHaveTheirSizes) {
  // Images the code cuts by fixed frame sizes: name, frame width, frame height, frames.
  struct Strip {
    // The size is that of one frame, and the frames lie side by side in a single row. For
    // ani_attack, 10 frames of 192 by 192 need an image 1920 wide and 192 high. A count of 1 is a
    // single picture with a fixed size.
    const char* name;
    int fw, fh, count;
  };
  const Strip strips[] = {
      {"images/ani_attack.png", 192, 192, 10},   {"images/ani_bomb.png", 192, 192, 15},
      {"images/ani_heal.png", 192, 192, 15},     {"images/ani_stuck.png", 192, 192, 10},
      {"images/ani_flash.png", 192, 192, 15},    {"images/ani_levelup.png", 350, 350, 15},
      {"images/ani_upgrade.png", 350, 350, 15},  {"images/ani_skill.png", 350, 350, 15},
      {"images/ani_passive.png", 104, 104, 8},   {"images/ani_enemyskill1.png", 192, 192, 10},
      {"images/ani_enemyskill3.png", 192, 192, 15}, {"images/ani_enemyskill6.png", 192, 192, 15},
      {"images/ani_enemyskill7.png", 192, 192, 25}, {"images/ani_enemyskill9.png", 192, 192, 15},
      {"images/ani_enemyskill13.png", 192, 192, 10}, {"images/blink.png", 36, 36, 5},
      {"images/bomb.png", 120, 120, 10},         {"images/fire.png", 64, 64, 3},
      {"fb_images/sprBird1.png", 88, 72, 5},     {"fb_images/sprBird2.png", 88, 72, 5},
      {"fb_images/sprBird3.png", 88, 72, 5},     {"fb_images/sprFruits.png", 60, 60, 5},
      {"images/brick.png", 100, 100, 1},         {"images/particle_blue_fire.png", 300, 300, 1},
      {"images/sick.png", 200, 200, 1},          {"images/particle_smoke.png", 72, 72, 1},
      {"images/particle_star.png", 48, 48, 1},   {"images/steal_hand.png", 200, 200, 1},
      {"images/particle_thorn.png", 20, 100, 1}, {"images/generic_mask.png", 100, 100, 1},
      {"images/texture_torch.png", 26, 792, 1},  {"images/texture_box.png", 582, 234, 1},
      {"images/texture_clouds.png", 998, 238, 1}, {"images/texture_cube.png", 256, 512, 1},
  };
  for (auto& s : strips) {
    auto [w, h] = pngSize(kRes / s.name);
    // Exact equality is needed: with cuts at fixed widths, an image even one pixel off would not
    // divide into whole frames.
    EXPECT_EQ(w, s.fw * s.count) << s.name;
    EXPECT_EQ(h, s.fh) << s.name;
  }
  for (const char* name : {"images/aim.png", "images/bolt.png", "images/dungeon_chain.png", "images/dungeon_skull.png",
                           "images/hit_heavy.png", "images/hit_light.png", "images/hit_resist.png",
                           "images/icon_check.png", "images/level_door.png", "images/light.png", "images/mask.png",
                           "images/ray.png", "images/debuff_1.png", "fb_images/bg.png", "fb_images/clouds.png",
                           "fb_images/floor.png", "fb_images/pillar.png"})
    EXPECT_GT(pngSize(kRes / name).first, 0) << name;
  // These numbered images have no fixed size, so a width above 0 is enough. Both ranges include
  // their last number, and none in between may be absent.
  for (int i = 1; i <= 7; ++i) EXPECT_GT(pngSize(kRes / ("images/self_" + std::to_string(i) + ".png")).first, 0) << i;
  for (int i = 1; i <= 15; ++i) EXPECT_GT(pngSize(kRes / ("images/mskill" + std::to_string(i) + ".png")).first, 0) << i;
}
