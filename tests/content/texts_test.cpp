/*
 * Checks the English and Chinese texts against each other, against the data tables and against the
 * keys and values the game uses. Most tests build a list of keys from tables() or from fixed names
 * and look them up in the maps of en() and zh(); the rest compare placeholders, or look in a text
 * for a number taken from a table. The first test reads the language files directly, and its
 * demand for equal keys lets others walk a single language or skip a key without a partner.
 */
#include <regex>
#include <set>
#include <string>

#include "content/content_data.h"

using namespace content;

namespace {

// Loaded on the first call and kept until the program ends, so the tests share one map and may
// hold pointers and iterators into it.
const std::map<std::string, std::string>& en() {
  static const auto m = language("en");
  return m;
}
const std::map<std::string, std::string>& zh() {
  static const auto m = language("zh");
  return m;
}

// Braces are kept and repeats collapse: "{1} x{2}, {1}" gives {1} and {2}. Comparing two of these
// sets therefore ignores word order and how often a value is shown.
std::set<std::string> placeholders(const std::string& text) {
  std::set<std::string> out;
  static const std::regex re("\\{[0-9A-Za-z_]+\\}");
  for (auto it = std::sregex_iterator(text.begin(), text.end(), re); it != std::sregex_iterator(); ++it)
    out.insert(it->str());
  return out;
}

bool hasCjk(const std::string& s) {
  // Any code point of the CJK blocks or full-width forms starts with one of these lead bytes.
  for (size_t i = 0; i + 2 < s.size(); ++i) {
    // Made unsigned because a plain char may be signed, and then bytes from 0x80 up would compare
    // as negative. An accented Latin letter starts lower, at 0xC3 for instance, and continuation
    // bytes end at 0xBF, so neither is mistaken for Chinese.
    unsigned char c = static_cast<unsigned char>(s[i]);
    if (c >= 0xE3 && c <= 0xEF) return true;
  }
  return false;
}

}  // namespace

TEST(ContentTexts, EachLanguageFileHasAPartnerWithTheSameKeys) {
  for (const char* base : {"lang/lang_", "lang/clang_"}) {
    // Each pair of files is compared on its own. A key in lang_en.jsn whose partner sits in
    // clang_zh.jsn is still reported.
    json e = readJson(std::string(base) + "en.jsn");
    json z = readJson(std::string(base) + "zh.jsn");
    ASSERT_TRUE(e.is_object() && z.is_object()) << base;
    for (auto it = e.begin(); it != e.end(); ++it) {
      EXPECT_TRUE(it->is_string()) << it.key();
      EXPECT_TRUE(z.contains(it.key())) << base << "zh lacks " << it.key();
    }
    // The second pass is needed for the other direction: the first cannot see a key that only the
    // Chinese file has.
    for (auto it = z.begin(); it != z.end(); ++it) {
      EXPECT_TRUE(it->is_string()) << it.key();
      EXPECT_TRUE(e.contains(it.key())) << base << "en lacks " << it.key();
    }
  }
}

TEST(ContentTexts, BothLanguagesFillTheSamePlaceholders) {
  for (auto& [key, text] : en()) {
    auto z = zh().find(key);
    if (z == zh().end()) continue;  // reported above
    // Both languages must use the same values, but each may order them as its grammar needs.
    EXPECT_EQ(placeholders(text), placeholders(z->second)) << key;
    EXPECT_FALSE(text.empty()) << key;
    EXPECT_FALSE(z->second.empty()) << key;
  }
}

TEST(ContentTexts, ChineseTextsAreWrittenInChinese) {
  // Texts that are only placeholders or signs need no Chinese characters.
  for (auto& [key, text] : zh()) {
    // Removes numbered placeholders, line breaks, digits and signs, the letter x among them. "{1}
    // x{2}" leaves nothing and is skipped; "HP +5" leaves "HP" and so needs a Chinese character. A
    // placeholder with a name is not removed.
    std::string bare = std::regex_replace(text, std::regex("\\{[0-9]+\\}|<br>|[ :+x%0-9.,!?/()-]"), "");
    if (bare.empty()) continue;
    EXPECT_TRUE(hasCjk(text)) << key << ": " << text;
  }
}

TEST(ContentTexts, EveryRecordHasItsNameAndDescription) {
  const auto& t = tables();
  // All keys are gathered first and then looked up in both languages, so one run lists every
  // missing text.
  std::vector<std::string> keys;
  for (auto it = t.items.begin(); it != t.items.end(); ++it) {
    keys.push_back(it.key() + ".name");
    keys.push_back(it.key() + ".desc");
  }
  for (auto& m : t.monsters) keys.push_back("monster." + std::to_string(int(num(m, "id"))) + ".name");
  // Skill 0, which the monster table also allows, has no text.
  for (int s = 1; s <= 15; ++s) {
    keys.push_back("mskill" + std::to_string(s) + ".name");
    keys.push_back("mskill" + std::to_string(s) + ".desc");
  }
  for (auto& s : t.spells) {
    std::string id = std::to_string(int(num(s, "id")));
    keys.push_back("spell" + id + ".name");
    keys.push_back("spell" + id + ".desc");
  }
  for (auto& a : t.achievements) {
    std::string id = std::to_string(int(num(a, "id")));
    keys.push_back("achi." + id + ".name");
    keys.push_back("achi." + id + ".desc");
  }
  for (auto& d : t.dungeons) keys.push_back("dungeon." + std::to_string(int(num(d, "id"))) + ".name");
  for (auto& c : t.crafts) keys.push_back("craft" + std::to_string(int(num(c, "id"))) + ".name");
  // Tributes are named by their position, counted from 1, not by an id field.
  for (size_t i = 1; i <= t.tributes.size(); ++i) keys.push_back("tribute" + std::to_string(i) + ".name");
  for (auto it = t.usditems.begin(); it != t.usditems.end(); ++it) keys.push_back(it.key() + ".name");
  for (auto& k : keys) {
    EXPECT_TRUE(en().count(k)) << "en lacks " << k;
    EXPECT_TRUE(zh().count(k)) << "zh lacks " << k;
  }
}

TEST(ContentTexts, EveryTipBoxAndTalkTheGameShowsExists) {
  std::vector<std::string> keys = {
      "tip.finish_achi", "tip.bossappear", "tip.newmonsterappear", "tip.monsterdie", "tip.monsterdie2",
      "tip.gotitem", "tip.no_more_space", "tip.low_level", "tip.learned_new_craft", "tip.equip_succ",
      "tip.buy_succ", "tip.shop_too_more", "tip.not_enough_stuff", "tip.craft_task_begin",
      "tip.dungeon_locked", "tip.ti_lowlevel", "tip.nomoretap", "tip.fire_elements_short",
      "tip.water_elements_short", "tip.air_elements_short", "tip.earth_elements_short",
      "tip.got_levelclear_exp", "tip.game_use_item", "tip.ad_need_cache",
      "msgbox.abandon_dropped_item", "msgbox.abandon_dropped_item_ok", "msgbox.abandon_dropped_item_cancel",
      "msgbox.ad_bonus", "msgbox.ad_bonus2", "msgbox.ad_bonus_ok", "msgbox.ad_bonus_cancel",
      "msgbox.ad_bonus_over", "msgbox.bought_and_learn_scroll", "msgbox.bought_and_learn_scroll_ok",
      "msgbox.bought_and_learn_scroll_cancel", "msgbox.craft_short_money", "msgbox.craft_short_warning",
      "msgbox.gc_not_avaliable", "msgbox.getmorebag", "msgbox.getmorebag_ok", "msgbox.getmorebag_cancel",
      "msgbox.getmorebag_succ", "msgbox.needkey", "msgbox.needkey_ok", "msgbox.needkey_cancel",
      "msgbox.not_enough_money", "msgbox.ti_needlogin", "msgbox.ti_OK", "msgbox.ti_Cancel",
      "msgbox.trans", "msgbox.victory_discard_award", "msgbox.victory_discard_award_ok",
      "msgbox.victory_discard_award_cancel", "msgbox.weixin", "notify.stuff_crafted",
      "shareerror_title_facebook", "shareerror_message_facebook", "shareerror_button_facebook",
      "caption.choose_weapon", "caption.choose_armor", "caption.choose_shield", "caption.choose_jewel",
      "text.already_learn", "text.current_equipment_desc", "text.equipment_desc", "text.hour_sign",
      "text.item_desc", "text.item_desc_withlevel", "text.item_desc2", "text.item_desc2_withlevel",
      "text.min_sign", "text.no_equipment", "text.sec_sign", "text.skillnil", "text.spell_unlock",
      "text.suvival_caption", "text.suvival_desc", "text.unknow", "scn_opening.root.lblIntro_1"};
  // The numbers have gaps on purpose of the list: 12 to 15 are not asked for, so only the numbers
  // written here are required.
  for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27, 28,
                29, 30, 31, 32, 33, 34, 211})
    keys.push_back("tour." + std::to_string(n));
  for (auto& k : keys) {
    EXPECT_TRUE(en().count(k)) << "en lacks " << k;
    EXPECT_TRUE(zh().count(k)) << "zh lacks " << k;
  }
}

TEST(ContentTexts, TemplatesTakeTheValuesTheScreensPass) {
  struct Case {
    const char* key;
    int values;  // placeholders {1}..{values} that the callers fill
  };
  for (const Case& c : {Case{"text.item_desc", 2}, Case{"text.item_desc_withlevel", 3},
                        Case{"text.item_desc2", 1}, Case{"text.item_desc2_withlevel", 2},
                        Case{"text.equipment_desc", 5}, Case{"text.current_equipment_desc", 3},
                        Case{"text.spell_unlock", 1}, Case{"tip.gotitem", 2}, Case{"tip.finish_achi", 1},
                        Case{"tip.dungeon_locked", 1}, Case{"msgbox.getmorebag", 1},
                        Case{"msgbox.abandon_dropped_item", 1}, Case{"notify.stuff_crafted", 1}}) {
    for (auto* lang : {&en(), &zh()}) {
      auto it = lang->find(c.key);
      // Fatal because the iterator is dereferenced right after.
      ASSERT_NE(it, lang->end()) << c.key;
      auto found = placeholders(it->second);
      for (int n = 1; n <= c.values; ++n)
        EXPECT_TRUE(found.count("{" + std::to_string(n) + "}")) << c.key << " never shows value " << n;
      // Together with the loop above this makes the match exact: once {1} to {n} are all present,
      // a set no larger than n has room for nothing else. With two values, a text that also holds
      // {3} has three entries and fails.
      EXPECT_LE(found.size(), size_t(c.values)) << c.key << " has a placeholder nobody fills";
    }
  }
  // Item descriptions are shown unfilled in several panels, so they must hold no placeholder;
  // spell descriptions take (cost, damage), skill descriptions the skill's strength.
  for (auto& [key, text] : en()) {
    // Walking English alone is enough, since another test holds the Chinese text to the same
    // placeholders.
    auto found = placeholders(text);
    if (key.rfind("monster.", 0) == 0 || key.rfind("dungeon.", 0) == 0) {
      EXPECT_TRUE(found.empty()) << key;
    }
    if (key.size() > 5 && key.substr(key.size() - 5) == ".desc") {
      // Matched at the start of the key only, so "mskill3.desc" counts as a skill. Any other
      // description, such as an item's, leaves both false and fails on its first placeholder.
      bool spell = key.rfind("spell", 0) == 0, skill = key.rfind("mskill", 0) == 0;
      for (auto& p : found)
        EXPECT_TRUE((spell && (p == "{1}" || p == "{2}")) || (skill && p == "{1}")) << key << " " << p;
    }
  }
}

// The numbers a player reads must be the numbers the battle uses.
TEST(ContentTexts, ConsumableDescriptionsQuoteTheirStrength) {
  const auto& t = tables();
  for (auto it = t.items.begin(); it != t.items.end(); ++it) {
    std::string style = str(*it, "use_style");
    int value = 0;
    if (style == "EAT") value = int(num(*it, "hp"));
    if (style == "THROW") value = int(num(*it, "atk"));
    if (style == "STUCK") value = int(num(*it, "atk")) + 1;  // rounds the attack is pushed back
    // Other styles, and a strength of 0, leave nothing to quote.
    if (!value) continue;
    for (auto* lang : {&en(), &zh()}) {
      auto d = lang->find(it.key() + ".desc");
      ASSERT_NE(d, lang->end()) << it.key();
      // The value must stand as a whole number: 5 is found in "+5 HP" but not in "15" or "50".
      std::regex number("(^|[^0-9])" + std::to_string(value) + "([^0-9]|$)");
      EXPECT_TRUE(std::regex_search(d->second, number)) << it.key() << ": " << d->second;
    }
  }
  // Spell 13 says how many rounds it delays; achievements say how far they count.
  std::string delay = std::to_string(int(num(byId(t.spells, 13), "damage")));
  // at() throws when the key is missing, which fails the test just as a missing number does.
  for (auto* lang : {&en(), &zh()}) EXPECT_NE(lang->at("spell13.desc").find(delay), std::string::npos);
  for (auto& a : t.achievements) {
    int count = int(num(a, "count"));
    // A target of 1 need not be written out in the description.
    if (count <= 1) continue;
    std::string key = "achi." + std::to_string(int(num(a, "id"))) + ".desc";
    for (auto* lang : {&en(), &zh()})
      EXPECT_NE(lang->at(key).find(std::to_string(count)), std::string::npos) << key;
  }
}
