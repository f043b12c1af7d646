/*
 * Checks how texts and file names are looked up for the languages en and zh in a throwaway
 * resource tree. Tests that need files build the tree first and then CoreServices on its path, so
 * the files are in place when the managers start and outlive them. The chosen language decides
 * both which text files are merged and which variant of a resource name is picked. The last tests
 * go through mgr_res for its parsing and for the bounds of its names.
 */
#include "core/mgr_lang.h"

#include <gtest/gtest.h>

#include "core/enc.h"
#include "core/mgr_res.h"
#include "support/test_app.h"

namespace {

using json = nlohmann::json;

// A resource tree of its own, with language files and variants.
struct LangTree {
  TempDir res;
  LangTree() {
    res.write("dat/cfgex.jsn", "{}");
    // "lang/lang.jsn" resolves to its own language variant when one exists, so the base
    // file is only read for a language without one.
    res.write("lang/lang.jsn", R"({"shadowed": "only in the base file", "over": "from lang"})");
    res.write("lang/clang.jsn", enc::wrap(R"({"over": "from clang", "scr": "scrambled ok",
        "greet": "Hello {1} and {2}", "base": "base", "br": "a<br>b<br>c", "empty": "",
        "named": "{name} has {n} coins", "chain": "{1}"})"));
    res.write("lang/lang_en.jsn", R"({"over": "from lang_en"})");
    res.write("lang/lang_zh.jsn", R"({"over": "来自中文", "zh_only": "只有中文"})");
    // Being present is enough for this variant to be chosen over clang.jsn, so zh gets no text
    // from either.
    res.write("lang/clang_zh.jsn", "not json at all");
    res.write("images/btn.png", "base");
    res.write("images/btn_en.png", "english");
    res.write("images/only.png", "only");
  }
};

// Under en, clang.jsn sets "over" and lang_en.jsn, read after it, replaces that value, while "scr"
// stays because no later file has it.
TEST(Lang, LaterFilesOverrideAndBrBecomesALineBreak) {
  LangTree t;
  CoreServices core({.resDir = t.res.path()});
  auto& L = mgr_lang::instance();
  EXPECT_EQ(L.getString("over"), "from lang_en");
  EXPECT_EQ(L.getString("scr"), "scrambled ok");
  EXPECT_EQ(L.getString("br"), "a\nb\nc");
  EXPECT_FALSE(L.stringExists("zh_only"));
  EXPECT_FALSE(L.stringExists("shadowed"));
  // The switch has to drop the en table as well as read the zh files: "base" must be gone
  // afterwards.
  L.setLanguage("zh");
  EXPECT_EQ(L.getString("over"), "来自中文");
  EXPECT_EQ(L.getString("zh_only"), "只有中文");
  EXPECT_EQ(L.getString("base"), "") << "the broken clang_zh shadows clang.jsn and adds nothing";
}

TEST(Lang, PositionalAndNamedPlaceholders) {
  LangTree t;
  CoreServices core({.resDir = t.res.path()});
  auto& L = mgr_lang::instance();
  struct Row {
    std::vector<json> values;
    const char* expected;
  };
  // The value at index 0 fills {1} and the one at index 1 fills {2}; a null or absent value leaves
  // its placeholder standing.
  const Row rows[] = {
      {{"Ann", 3}, "Hello Ann and 3"},
      {{nullptr, "Bo"}, "Hello {1} and Bo"},
      {{"{2}", "x"}, "Hello x and x"},  // "{2}" inserted for "{1}" is filled after it
      {{}, "Hello {1} and {2}"},
      {{2.5, true}, "Hello 2.5 and true"},
  };
  for (const Row& r : rows) EXPECT_EQ(L.getString("greet", r.values), r.expected);
  // Compares only where the tail starts. That is 13 while the {n} inside the inserted name stays
  // as text; filling it too would give "100% 7 has 7 coins" and 11.
  EXPECT_EQ(L.getString("named", json{{"name", "100% {n}"}, {"n", 7}}).find("7 coins"),
            std::string("100% {n} has 7 coins").find("7 coins"));
  EXPECT_EQ(L.getString("named", json{{"name", "Kim"}, {"n", 7}}), "Kim has 7 coins");
  EXPECT_EQ(L.getString("chain", "{name}"), "{name}");
}

TEST(Lang, ListOfKeysTakesTheFirstPresentOne) {
  LangTree t;
  CoreServices core({.resDir = t.res.path()});
  auto& L = mgr_lang::instance();
  // The search stops at the first key that exists, not at the first text with content, so "base"
  // is not reached.
  EXPECT_EQ(L.getString({"missing", "empty", "base"}), "") << "an empty text counts as present";
  EXPECT_EQ(L.getString({"missing", "base"}), "base");
  EXPECT_EQ(L.getString("nothing"), "");
  EXPECT_TRUE(L.stringExists("empty"));
}

TEST(Lang, ChoiceFromDeviceThenStoreOnlyZhOrEn) {
  // The Chinese spellings map to zh except the two Traditional ones, which fall to en like the
  // other languages.
  const std::pair<const char*, const char*> devices[] = {
      {"zh-Hans-CN", "zh"}, {"zh_CN", "zh"},   {"中文", "zh"}, {"Chinese (Simplified, PRC)", "zh"},
      {"zh-TW", "en"},      {"zh-Hant", "en"}, {"fr", "en"},  {"", "en"}};
  for (auto [device, code] : devices) EXPECT_EQ(mgr_lang::fromDeviceLanguage(device), code) << device;

  LangTree t;
  CoreServices core({.resDir = t.res.path()});
  struct Case {
    const char* device;
    json stored;
    bool android;
    const char* lang;
  };
  // A stored zh or en beats the device, a null or unknown one falls back to it, and android gives
  // zh even where both say en.
  const Case cases[] = {{"zh-CN", nullptr, false, "zh"},
                        {"zh-CN", "en", false, "en"},
                        {"en", "zh", false, "zh"},
                        {"en", "../../etc/passwd", false, "en"},
                        {"en", "en", true, "zh"}};
  for (const Case& c : cases) {
    mgr_settings::instance().set("lang", c.stored);
    mgr_lang L({.deviceLanguage = c.device, .android = c.android});
    mgr_lang::bind(&L);
    L.init();
    EXPECT_EQ(L.getLang(), c.lang) << c.device << " " << c.stored;
    EXPECT_EQ(L.files()[2], std::string("lang/lang_") + c.lang + ".jsn");
  }
}

TEST(Res, LanguageVariantWinsWhenPresent) {
  LangTree t;
  CoreServices core({.resDir = t.res.path()});
  auto& R = mgr_res::instance();
  EXPECT_EQ(R.getFileName("images/btn.png"), "images/btn_en.png");
  EXPECT_EQ(R.getFileName("images/only.png"), "images/only.png");
  EXPECT_EQ(*R.getResString("images/btn.png"), "english");
  mgr_lang::instance().setLanguage("zh");
  EXPECT_EQ(R.getFileName("images/btn.png"), "images/btn.png");
  // "lang/lang.jsn" resolves to its own variant, so the first and third files are the same.
  EXPECT_EQ(R.getFileName("lang/lang.jsn"), "lang/lang_zh.jsn");
  EXPECT_EQ(R.getFileNameArray("images/only.png").dir, t.res.path());
}

TEST(Res, ReadObjFromFileAcceptsBothFormsAndFailsSoftly) {
  LangTree t;
  // Starts with the three-byte UTF-8 byte order mark, which the reader has to skip before parsing.
  t.res.write("dat/plain.jsn", "\xEF\xBB\xBF{\"a\": [1, 2]}");
  t.res.write("dat/scr.jsn", enc::wrap("{\"a\": [1, 2]}"));
  t.res.write("dat/bad.jsn", "{\"a\": ");
  CoreServices core({.resDir = t.res.path()});
  auto& R = mgr_res::instance();
  EXPECT_EQ(R.readObjfromFile("dat/plain.jsn"), R.readObjfromFile("dat/scr.jsn"));
  EXPECT_EQ(R.readObjfromFile("dat/plain.jsn")["a"][1], 2);
  EXPECT_TRUE(R.readObjfromFile("dat/bad.jsn").is_null());
  EXPECT_TRUE(R.readObjfromFile("dat/missing.jsn").is_null());
}

TEST(Res, NamesOutsideTheTreeResolveToNothing) {
  LangTree t;
  TempDir outside;
  outside.write("secret.jsn", "{\"x\": 1}");
  CoreServices core({.resDir = t.res.path()});
  auto& R = mgr_res::instance();
  // The last name is the absolute path of a file that does exist, so its empty result comes from
  // the bounds of the tree and not from a missing file.
  for (const std::string& bad : std::vector<std::string>{"../secret.jsn", "dat/../../secret.jsn", "/etc/passwd",
                          (outside / "secret.jsn").string()}) {
    EXPECT_EQ(R.getFileName(bad), "") << bad;
    EXPECT_TRUE(R.readObjfromFile(bad).is_null()) << bad;
  }
}

}  // namespace
