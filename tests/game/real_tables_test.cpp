// The game's own tables (built into the resource tree) read by the model's rules.
#include <gtest/gtest.h>

#include "game/cst.h"
#include "game_fixture.h"

namespace {

JsonReader realTables() { return folderReader(QM_RES_DIR); }

TEST(RealTables, LoadWithoutProblems) {
  auto load = loadGameData(realTables());
  // One failure per problem, so a single run lists them all.
  for (const auto& p : load.problems) ADD_FAILURE() << p;
  const auto& items = load.data.itemsData;
  struct Case {
    const char* id;
    int type;
  } firstRun[] = {{cst::LEVEL_1_WEAPON, cst::ITEM_TYPE_WEAPON}, {cst::LEVEL_1_ARMOR, cst::ITEM_TYPE_ARMOR},
                  {cst::LEVEL_1_SHIELD, cst::ITEM_TYPE_SHIELD}, {cst::LEVEL_1_JEWEL, cst::ITEM_TYPE_JEWEL}};
  for (const auto& c : firstRun) {
    // Asserted before at(), which throws on a missing id.
    ASSERT_TRUE(items.count(c.id)) << c.id;
    EXPECT_EQ(items.at(c.id).type, c.type) << c.id;
  }
  EXPECT_TRUE(items.count(cst::LEVEL_1_SHOES));
  ASSERT_TRUE(load.data.spellData.count(1) && load.data.spellData.count(7));
  EXPECT_EQ(load.data.spellData.at(1).type, cst::SPELL_TYPE_FIRE);
  EXPECT_EQ(load.data.spellData.at(7).type, cst::SPELL_TYPE_WATER);
  for (int level = 1; level <= cst::MAX_LEVEL; ++level) {
    // A threshold of 0 would let even a gain of nothing raise the level, because a rest of exactly
    // 0 counts.
    EXPECT_GT(load.data.propertiesData[level].exp, 0) << "level " << level;
  }
}

// Replaces the fixture's tables with the game's own by a second init. The view answers "atk" at
// once, so each level-up is settled inside addExp and no choice stays owed between calls.
class RealGame : public GameTest {
 protected:
  void SetUp() override {
    GameTest::SetUp();
    game.levelUpView = [](std::function<void(const std::string&)> choose) { choose("atk"); };
    game.init(realTables());
  }
};

TEST_F(RealGame, ClimbsToTheCapOneLevelPerCall) {
  int calls = 0;
  // The limit on calls ends the loop if the level ever stops rising; the check after it then fails
  // instead of the test hanging.
  while (game.getLevel() < cst::MAX_LEVEL && calls < 1000) {
    int before = game.getLevel();
    // The whole threshold is passed and then doubled, so one call is enough for a level even from
    // 0 experience. The large surplus must still not raise two levels at once.
    game.addExp(game.getLevelUpExp());
    EXPECT_LE(game.getLevel(), before + 1);
    ++calls;
  }
  EXPECT_EQ(game.getLevel(), cst::MAX_LEVEL);
  EXPECT_FALSE(game.addExp(1e9));
  EXPECT_GT(game.getFixedAtk(), cst::LEVEL_1_ATK);
}

TEST_F(RealGame, EveryMonsterPictureAndItemIconIsInItsSheet) {
  for (const auto& [id, m] : game.monsterData()) {
    // The sheet is tested before its frames, so one that did not load gives failures rather than a
    // null access.
    EXPECT_TRUE(game.texture_monster && game.texture_monster->getFrameIndex(m.image)) << "monster " << id;
  }
  for (const auto& [id, item] : game.itemsData()) {
    EXPECT_TRUE(game.texture_icon && game.texture_icon->getFrameIndex(item.image)) << id << ": " << item.image;
  }
}

}  // namespace
