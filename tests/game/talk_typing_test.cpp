/*
 * Checks the typing arithmetic with no engine or label: cutting UTF-8 text at a byte limit, and
 * what is shown or finished after a given step.
 */
#include "game/talk_typing.h"

#include <gtest/gtest.h>

namespace {

TEST(TalkTyping, TruncateNeverBreaksACharacter) {
  const std::string han = "\xE4\xBD\xA0\xE5\xA5\xBD";  // two characters of three bytes
  struct Case {
    std::string text;
    size_t n;
    std::string cut;
  } cases[] = {
      {"abc", 2, "ab"},  {"abc", 9, "abc"}, {"", 3, ""},   {han, 1, ""},  {han, 2, ""},
      {han, 3, han.substr(0, 3)}, {han, 5, han.substr(0, 3)}, {han, 6, han}, {"a" + han, 2, "a"},
  };
  // The limit counts bytes and rounds down to a whole character: `han` cut at 5 keeps 3 bytes,
  // because its second character needs 6. A limit past the end gives the whole text.
  for (const auto& c : cases) EXPECT_EQ(truncateUTF8String(c.text, c.n), c.cut) << c.n;
}

TEST(TalkTyping, ThreeCharactersOfThreeBytes_NineSteps) {
  const std::string text = "\xE4\xBD\xA0\xE5\xA5\xBD\xE5\x91\x80";
  ASSERT_EQ(talk_typing::steps(text), 9);
  int firstFinished = 0;
  for (int k = 1; k <= 9; ++k) {
    auto shown = talk_typing::shown(text, k);
    EXPECT_EQ(shown.size() % 3, 0u) << "step " << k << " shows a broken character";
    if (!firstFinished && talk_typing::finishedAfter(text, k)) firstFinished = k;
  }
  // There is one step per byte here, yet the text already counts as finished at step 8 of 9.
  EXPECT_EQ(firstFinished, 8);
  EXPECT_EQ(talk_typing::shown(text, 9), text);
}

TEST(TalkTyping, EmptyText_OneStepFinished) {
  EXPECT_EQ(talk_typing::steps(""), 1);
  EXPECT_TRUE(talk_typing::finishedAfter("", 1));
  EXPECT_EQ(talk_typing::shown("", 1), "");
}

}  // namespace
