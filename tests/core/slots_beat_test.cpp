/*
 * Checks beat values looked up in a table and save slots written to disk. The beat checks set a
 * table of four entries and ask by position, also before its start and past its end. The slot
 * checks load and save through one slot, then read the file itself or load it through a second
 * slot, so that what reached the disk is tested and not only what is in memory.
 */
#include <gtest/gtest.h>

#include "core/enc.h"
#include "core/mgr_beat.h"
#include "core/mgr_slotmanager.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

TEST(Beat, PositionsAndSpread) {
  mgr_beat b;
  EXPECT_EQ(b.getBeat(3, 10), 0) << "an empty table answers 0";
  b.setTable({0.1, 0.2, 0.4, 0.29});
  EXPECT_EQ(b.getBeat(1, 10), 0);
  EXPECT_EQ(b.getBeat(0, 10), 0);
  EXPECT_DOUBLE_EQ(b.getBeat(2, 10), 10);
  // 0.29 * 100 is 28.999999999999996 in binary, which a plain cut at two decimals would turn into
  // 28.99.
  EXPECT_DOUBLE_EQ(b.getBeat(5, 4), 29) << "cut at two decimals without binary drift";
  for (int i = 0; i < 50; ++i) {
    const double v = b.getBeat(3, 10);
    EXPECT_GE(v, 15);
    EXPECT_LE(v, 30);
    EXPECT_DOUBLE_EQ(v * 100, std::floor(v * 100 + 1e-6));
  }
  EXPECT_DOUBLE_EQ(b.getBeat(40, 10), 29) << "past the table";
}

TEST(Slots, NewSlotIsWrittenBlankAndSetClearsTheMark) {
  CoreServices core;
  SaveSlot s = mgr_slotmanager(core.documents(), "dev-1").newSlot();
  EXPECT_EQ(s.idx(), -1);
  s.load(2);
  // No save() has run yet: load() itself has to write the blank record for a slot without a file.
  const json first = mgr_settings::decodeContent(core.dir().read("documents/save_2.jsn"));
  EXPECT_EQ(first["blank"], true);
  EXPECT_EQ(first["key"], "dev-1");
  EXPECT_FALSE(s.set("key", "other"));
  EXPECT_TRUE(s.set("gold", "12"));
  s.save();
  const json after = mgr_settings::decodeContent(core.dir().read("documents/save_2.jsn"));
  EXPECT_FALSE(after.contains("blank"));
  SaveSlot again = mgr_slotmanager(core.documents(), "dev-1").newSlot();
  again.load(2);
  EXPECT_EQ(again.getInt("gold"), 12);
  EXPECT_TRUE(again.get("lasttime").is_number());
}

TEST(Slots, SlotFromAnotherDeviceOrUndecodableIsWiped) {
  // The first content decodes but carries another device's key; the second has the scrambling
  // prefix and does not decode.
  for (const std::string content : {std::string(R"({"key":"dev-2","gold":5})"), std::string("nzgarbage")}) {
    CoreServices core;
    core.dir().write("documents/save_1.jsn", content);
    SaveSlot s = mgr_slotmanager(core.documents(), "dev-1").newSlot();
    s.load(1);
    EXPECT_TRUE(s.get("gold").is_null());
    EXPECT_EQ(mgr_settings::decodeContent(core.dir().read("documents/save_1.jsn"))["blank"], true);
  }
}

TEST(Slots, ScrambledWhenCompressedAndNotDebug) {
  CoreServices core({.cfgOverrides = {{"settings_compressed", true}, {"debug", false}}});
  SaveSlot s = mgr_slotmanager(core.documents(), "dev-1").newSlot();
  s.load(0);
  s.set("won", true);
  s.save();
  EXPECT_TRUE(enc::isScrambled(core.dir().read("documents/save_0.jsn")));
  SaveSlot r = mgr_slotmanager(core.documents(), "dev-1").newSlot();
  r.load(0);
  EXPECT_TRUE(r.getBool("won"));
}

}  // namespace
