/*
 * Checks the filling of numbered placeholders in a text: {1} takes the first parameter, at vector
 * index 0, and so on.
 */
#include "toolkit/text_params.h"

#include <gtest/gtest.h>

using nlohmann::json;

namespace {

struct FillCase {
  const char* text;
  // JSON values, so that one list can mix strings, numbers, booleans and null.
  std::vector<json> params;
  const char* want;
};

class TextParams : public ::testing::TestWithParam<FillCase> {};

TEST_P(TextParams, FillPlaceholders) {
  const auto& c = GetParam();
  EXPECT_EQ(tui::fillTextParams(c.text, c.params), c.want);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextParams,
    ::testing::Values(FillCase{"{1} and {1}", {7}, "7 and 7"},
                      FillCase{"{1}/{2}", {nullptr, 4}, "{1}/4"},
                      FillCase{"no placeholders", {1, 2}, "no placeholders"},
                      FillCase{"{1}{10}", {"a", 2, 3, 4, 5, 6, 7, 8, 9, "ten"}, "aten"},
                      FillCase{"{12}", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, "z"}, "z"},
                      FillCase{"{1}", {2.5}, "2.5"},
                      FillCase{"{1}", {1.0 / 3}, "0.33333333333333"},
                      FillCase{"{1}", {3.0}, "3"},
                      FillCase{"{1} {2}", {true, false}, "true false"},
                      // Values go in literally; a value holding its own placeholder cannot loop.
                      FillCase{"{1}", {"100% {1}"}, "100% {1}"},
                      // Filled in order, so "{2}" inside the first value is filled afterwards.
                      FillCase{"{1}", {"<{2}>", "x"}, "<x>"}));

}  // namespace
