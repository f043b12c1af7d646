/*
 * Checks how a table of typed settings is resolved for one app store and how it is read from text
 * or file. Loading picks the value in the store's column, falls back to the entry's default in
 * some cases, and keeps the raw table beside the resolved values. The queries has() and get() look
 * at the resolved side, cfgex() at the raw one. Most tests use a small table with one case per
 * entry; the last one reads the file that ships.
 */
#include "core/cfg.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iostream>
#include <sstream>

#include "core/enc.h"
#include "support/temp_dir.h"

namespace {

// The key names tell the case, and the type is given in three spellings because its letter case
// must not matter.
const char* kFile = R"({
  "flagUpper":  {"type": "bool", "default": "false", "apple": "TRUE", "google": "false"},
  "flagMixed":  {"type": "Bool", "default": "false", "apple": "True"},
  "flagYes":    {"type": "bool", "default": "false", "apple": "yes"},
  "flagOne":    {"type": "bool", "default": "false", "apple": "1"},
  "flagEmpty":  {"type": "BOOL", "default": "false", "apple": ""},
  "flagDefOn":  {"type": "bool", "default": "true", "apple": ""},
  "flagNoStore":{"type": "bool", "default": "true", "google": "true"},
  "text":       {"type": "text", "default": "fallback", "apple": "mine", "google": "theirs"},
  "textEmpty":  {"type": "text", "default": "fallback", "apple": ""},
  "textNoDef":  {"type": "text", "apple": ""},
  "textNoStore":{"type": "text", "default": "fallback", "google": "g"},
  "productid":  {"type": "number", "default": "", "apple": 1207},
  "cheatpassword": {"type": "text", "default": "", "apple": "abcdefghij"}
})";

TEST(Cfg, ResolvesFlagsTextsAndDefaultsForTheStore) {
  cfg c;
  ASSERT_TRUE(c.loadText(kFile, "apple"));
  EXPECT_EQ(c.targetappstore(), "apple");
  // Only the word "true", in any letter case, switches a flag on: "TRUE" and "True" do, "yes" and
  // "1" do not. An unknown key reads as false.
  const std::pair<const char*, bool> flags[] = {
      {"flagUpper", true}, {"flagMixed", true},  {"flagYes", false},    {"flagOne", false},
      {"flagEmpty", false}, {"flagDefOn", true}, {"flagNoStore", false}, {"absentFlag", false}};
  for (auto [k, v] : flags) EXPECT_EQ(c.getBool(k), v) << k;
  EXPECT_EQ(c.getStr("text"), "mine");
  EXPECT_EQ(c.getStr("textEmpty"), "fallback");
  EXPECT_TRUE(c.has("textNoDef"));
  EXPECT_EQ(c.getStr("textNoDef"), "");
  // No member for the store: absent, not the default.
  EXPECT_FALSE(c.has("textNoStore"));
  EXPECT_TRUE(c.get("textNoStore").is_null());
  EXPECT_EQ(c.getNumber("productid"), 1207);
  // The raw table still has its entries after resolving.
  EXPECT_TRUE(c.cfgex().contains("text"));
}

TEST(Cfg, StoreChoice) {
  // A true first argument gives "google" whatever store the second names. With false, "none"
  // becomes "apple" and a real name such as "amazon" passes through.
  EXPECT_EQ(cfg::storeFor(true, "apple"), "google");
  EXPECT_EQ(cfg::storeFor(false, "none"), "apple");
  EXPECT_EQ(cfg::storeFor(false, ""), "apple");
  EXPECT_EQ(cfg::storeFor(false, "amazon"), "amazon");
  cfg c;
  c.loadText(kFile, cfg::storeFor(true, "apple"));
  EXPECT_EQ(c.getStr("text"), "theirs");
  EXPECT_FALSE(c.getBool("flagUpper"));
}

TEST(Cfg, ScrambledAndByteOrderMarkFormsGiveTheSameTable) {
  TempDir dir;
  cfg plain, bom, scrambled;
  // All three objects load without naming a store, so they resolve the same column and may be
  // compared value by value.
  plain.loadFile(dir.write("plain.jsn", kFile));
  bom.loadFile(dir.write("bom.jsn", std::string("\xEF\xBB\xBF") + kFile));
  scrambled.loadFile(dir.write("nz.jsn", enc::wrap(kFile)));
  for (const char* k : {"flagUpper", "text", "textEmpty", "productid"}) {
    EXPECT_EQ(bom.get(k), plain.get(k)) << k;
    EXPECT_EQ(scrambled.get(k), plain.get(k)) << k;
  }
}

TEST(Cfg, MissingOrBrokenFileLeavesAnEmptyTable) {
  TempDir dir;
  cfg missing, broken;
  EXPECT_FALSE(missing.loadFile(dir / "nope.jsn"));
  // The text breaks off inside an object, so parsing fails and loadFile returns false; nothing
  // read up to that point may show up in the queries.
  EXPECT_FALSE(broken.loadFile(dir.write("bad.jsn", "{\"debug\": {\"type\": \"bool\"")));
  // Pointers, because a braced list of the objects themselves would hold copies.
  for (cfg* c : {&missing, &broken}) {
    EXPECT_FALSE(c->getBool("debug"));
    EXPECT_FALSE(c->has("text"));
  }
}

TEST(Cfg, SecretsNeverReachTheConsole) {
  std::ostringstream captured;
  // Loading prints the values to std::cout, so its buffer is swapped for the call and put back
  // before the checks, letting the test's own messages reach the console.
  auto* old = std::cout.rdbuf(captured.rdbuf());
  cfg c;
  c.loadText(kFile, "apple");
  std::cout.rdbuf(old);
  // This line gives the next one its weight: printing did take place, so the password's absence is
  // not just silence. The value itself stays readable through getStr.
  EXPECT_NE(captured.str().find("cfg text = mine"), std::string::npos);
  EXPECT_EQ(captured.str().find("abcdefghij"), std::string::npos);
  EXPECT_EQ(c.getStr("cheatpassword"), "abcdefghij");
}

TEST(Cfg, ShippedFileHasEveryKeyOfTheTable) {
  cfg c;
  // QM_SOURCE_DIR is set at build time, which makes the path independent of the folder the tests
  // run in.
  ASSERT_TRUE(c.loadFile(std::filesystem::path(QM_SOURCE_DIR) / "res/dat/cfgex.jsn", "apple"));
  const char* keys[] = {
      "productid", "appName", "version", "ver", "appstoreRateURL", "googleplaystoreLink",
      "supportemail", "facebookurl", "twitterurl", "weibourl", "websiteurl", "storepageurl",
      "cheatpassword", "gamecenter_leadboard", "chartboost_id", "chartboost_sign", "vungle_id",
      "vungle_interstitial", "vungle_rewarded", "ttad_app_id", "ttad_app_name",
      "ttad_rewarded_id", "ttad_rewarded_name", "Admob_AppId", "fbAppID", "shareImageUrl",
      "shortUrl", "iOSAppId", "androidAppPackageName", "enableAds", "enabledInstagram",
      "settings_compressed", "debug", "debugprint", "debuglog", "errorprint", "errorlog",
      "debugfps", "debugdisabledaudio", "debuglabel", "simulatorpretendios"};
  // Looks in the raw table, where an entry counts even if it has no value for this store. That is
  // why chartboost_id passes here although has() is false for it further down.
  for (const char* k : keys) EXPECT_TRUE(c.cfgex().contains(k)) << k;
  EXPECT_TRUE(c.get("productid").is_number());
  EXPECT_TRUE(c.get("ver").is_number());
  const std::string pw = c.getStr("cheatpassword");
  // Checks the shape alone, ten letters from a to z, so the value need not be repeated here.
  EXPECT_EQ(pw.size(), 10u);
  for (char ch : pw) EXPECT_TRUE(ch >= 'a' && ch <= 'z');
  // No request goes anywhere until a build sets the service addresses.
  EXPECT_EQ(c.getStr("cloudsave_url"), "");
  EXPECT_EQ(c.getStr("adconfig_url"), "");
  // The desktop build sets up no ad network whose set-up depends on its id being present.
  EXPECT_FALSE(c.has("chartboost_id"));
  EXPECT_FALSE(c.has("vungle_id"));
}

}  // namespace
