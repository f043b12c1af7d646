/*
 * Checks random drops, learned crafts, the list of running craft tasks and the scheduled
 * notification. Drops are counted over many calls from the fixture's fixed random seed. Crafts and
 * tasks are stored as "|"-separated texts, so those tests compare both the parsed lists and the
 * settings. The clock and the notification service are replaced, which gives known times and
 * records what is scheduled.
 */
#include <gtest/gtest.h>

#include "game_fixture.h"
#include "platform/native/native.h"
#include "platform/native/notifications.h"

namespace {

using nlohmann::json;

using Drops = GameTest;

TEST_F(Drops, ByRate_Seeded) {
  // item1 drops at 100 %, item2 at 0 %, item3 at 50 %.
  struct Case {
    // One name is picked from the list first and then its own rate decides. item1 drops at 100 %,
    // yet beside item2 it comes up in only about 500 of 1000 calls.
    std::string list;
    std::string id;
    int low, high;  // how often `id` drops out of 1000 calls
  } cases[] = {
      {"item1,item2", "item1", 430, 570},
      {"item1,item2", "item2", 0, 0},
      {"item1", "item1", 1000, 1000},
      {"item3", "item3", 430, 570},
      {"ghost,phantom", "ghost", 0, 0},
      {"", "", 0, 0},
  };
  for (const auto& c : cases) {
    int hits = 0, nothing = 0;
    for (int i = 0; i < 1000; ++i) {
      auto got = game.getRandomItem(c.list);
      if (got.empty()) ++nothing;
      else if (got == c.id) ++hits;
    }
    // An empty result counts as nothing, not as a hit, so the case with an empty id needs its own
    // check.
    if (!c.id.empty()) {
      EXPECT_GE(hits, c.low) << c.list << " " << c.id;
      EXPECT_LE(hits, c.high) << c.list << " " << c.id;
    } else {
      EXPECT_EQ(nothing, 1000);
    }
  }
}

TEST_F(Drops, MonsterDropsAndUnknownMonster) {
  int item1 = 0;
  for (int i = 0; i < 200; ++i) item1 += game.getMonsterRandomItem(1) == "item1";
  // A loose lower bound, since the drop is random: 60 of 200 calls.
  EXPECT_GT(item1, 60);
  EXPECT_EQ(game.getMonsterRandomItem(2), "") << "its only drop is not in the item table";
  EXPECT_EQ(game.getMonsterRandomItem(77), "");
}

using Crafts = GameTest;

TEST_F(Crafts, LearnedList) {
  game.addNewCraft("1");
  game.addNewCraft("1");
  game.addNewCraft("2");
  // Learning craft 1 a second time adds no second entry.
  EXPECT_EQ(str("craft"), "1|2|");
  // Scroll 2's craft is the number 2, scroll 1's the text "1": both count alike.
  EXPECT_TRUE(game.isLearnedCraft(game.findItem("scroll1")->craft));
  EXPECT_TRUE(game.isLearnedCraft(game.findItem("scroll2")->craft));
  // Craft ids are compared by their number, so "2.0" finds the stored "2".
  EXPECT_TRUE(game.isLearnedCraft("2.0"));
  EXPECT_FALSE(game.isLearnedCraft("3"));
  settings.set("craft", "||4||");
  EXPECT_EQ(game.getCraftList(), (std::vector<std::string>{"4"}));
  // A stored number is not a list text and gives no crafts, not craft 17.
  settings.set("craft", 17);
  EXPECT_TRUE(game.getCraftList().empty());
}

TEST_F(Crafts, Tasks_KeepStoredOrder) {
  // A fixed clock makes the begin time known: tasks added now begin at 1000, those after the next
  // change at 2000.
  game.clockSeconds = [] { return 1000LL; };
  game.addNewTask("1", 0);
  game.clockSeconds = [] { return 2000LL; };
  game.addNewTask("2", 3);
  game.addNewTask("1", 2);
  auto list = game.getTaskList();
  ASSERT_EQ(list.size(), 3u);
  EXPECT_EQ(list[0].name, "1");
  EXPECT_EQ(list[0].beginTime, 1000);
  EXPECT_EQ(list[0].count, 1) << "a count of 0 is stored as 1";
  EXPECT_EQ(list[1].name, "2");
  EXPECT_EQ(list[1].ret, 1) << "craft 2 has one result";
  EXPECT_EQ(list[2].count, 2);
  // ret numbers one of the craft's results, counted from 1. For craft 1 it may be 1 or 2, so only
  // the range is checked.
  EXPECT_GE(list[0].ret, 1);
  EXPECT_LE(list[0].ret, 2);

  // Craft 1 has two tasks here. Finishing marks the first by setting its begin time to 0, while
  // removing takes the last, so the finished one stays in front.
  game.finishTaskByCraftId("1");
  game.removeTaskByCraftId("1");  // the last task of craft 1
  list = game.getTaskList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "1");
  EXPECT_EQ(list[0].beginTime, 0);
  EXPECT_EQ(list[1].name, "2");
  EXPECT_EQ(list[1].beginTime, 2000);
  EXPECT_EQ(game.getTaskByCraftId("2")->count, 3);
  EXPECT_FALSE(game.getTaskByCraftId("9").has_value());
  game.addNewTask("9", 1);  // unknown craft: nothing stored
  EXPECT_EQ(game.getTaskList().size(), 2u);
}

TEST_F(Crafts, TaskStrings_ReadLeniently) {
  // The fields are name, begin time, ret and count. The empty piece is skipped, "x" reads as time
  // 0, and the missing ret and count become 1, as the saved text below shows.
  settings.set("craft.task", "3#100#2#4||5#x|");
  auto list = game.getTaskList();
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].name, "3");
  EXPECT_EQ(list[0].beginTime, 100);
  EXPECT_EQ(list[0].ret, 2);
  EXPECT_EQ(list[0].count, 4);
  EXPECT_EQ(list[1].beginTime, 0);
  game.saveTaskList(list);
  EXPECT_EQ(str("craft.task"), "3#100#2#4|5#0#1#1|");
}

// Records each notification as "alert/badge/sound" in the caller's list. Only cancelAll empties
// that list, so a single remaining entry means setNotifications cleared the earlier one through
// it.
class FakeNotifications final : public qm::Notifications {
 public:
  explicit FakeNotifications(std::vector<std::pair<std::int64_t, std::string>>& out) : out_(out) {}
  qm::NotificationId schedule(std::int64_t seconds, const qm::LocalNotification& n) override {
    out_.push_back({seconds, n.alert + "/" + std::to_string(n.badge) + "/" + n.sound});
    return out_.size();
  }
  void cancel(qm::NotificationId) override {}
  void cancelAll() override { out_.clear(); }

 private:
  std::vector<std::pair<std::int64_t, std::string>>& out_;
};

TEST_F(Crafts, Notifications_OnlyTheLastStaysScheduled) {
  // Declared before the fake, which keeps a reference to it and is destroyed first.
  std::vector<std::pair<std::int64_t, std::string>> scheduled;
  qm::ScopedNative<qm::Notifications> fake(std::make_unique<FakeNotifications>(scheduled));
  game.setNotifications("first", 60);
  game.setNotifications("second", 120);
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0], (std::pair<std::int64_t, std::string>{120, "second/1/alarm.caf"}));
}

}  // namespace
