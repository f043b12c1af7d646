/*
 * Checks the byte scrambling in enc: keyIndex picks a key byte for each position, encode shifts by
 * it, decode reverses that, and wrap and unwrap add and recognise the marker around the result.
 */
#include "core/enc.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Positions and indexes count from 1. The index skips one ahead at each multiple of 14: position
// 27 uses 14, and 28 uses 2 where a plain cycle would use 1.
TEST(Enc, KeyWalkStepsBackEveryFourteenBytes) {
  // Position -> key byte, as the file form defines the walk.
  const std::pair<std::size_t, std::size_t> walk[] = {{1, 1},   {13, 13}, {14, 1},  {15, 2},
                                                      {27, 14}, {28, 2},  {29, 3},  {41, 1},
                                                      {42, 3},  {43, 4},  {196, 14}, {197, 1}};
  for (auto [p, i] : walk) EXPECT_EQ(enc::keyIndex(p), i) << "position " << p;
}

TEST(Enc, EachByteIsShiftedByItsKeyByteAndTheAddend) {
  // Encoding zero bytes leaves the shift itself in the output, and 30 of them pass the skips at 14
  // and 28.
  const std::string zeros(30, '\0');
  const std::string s = enc::encode(zeros);
  ASSERT_EQ(s.size(), zeros.size());
  for (std::size_t p = 1; p <= s.size(); ++p) {
    const unsigned expect = (enc::key()[enc::keyIndex(p) - 1] + enc::addend()) % 256;
    EXPECT_EQ(static_cast<unsigned char>(s[p - 1]), expect) << "position " << p;
  }
}

TEST(Enc, RoundTripsEveryByteValueAndLongTexts) {
  std::string all;
  for (int r = 0; r < 3; ++r)
    for (int b = 0; b < 256; ++b) all += static_cast<char>(b);
  // The explicit length 2 keeps the leading zero byte, which would otherwise end the literal.
  for (const std::string& t : {std::string(), std::string("\0\xff", 2), std::string("{\"a\":1}"),
                               std::string(29, 'x'), all}) {
    const std::string s = enc::encode(t);
    EXPECT_EQ(s.size(), t.size());
    EXPECT_EQ(enc::decode(s), t);
  }
  EXPECT_NE(enc::encode("hello world"), "hello world");
}

TEST(Enc, WrapAndUnwrap) {
  const std::string w = enc::wrap("{\"k\":2}");
  EXPECT_TRUE(enc::isScrambled(w));
  EXPECT_EQ(enc::unwrap(w), "{\"k\":2}");
  EXPECT_EQ(enc::unwrap("{\"plain\":true}"), "{\"plain\":true}");
  // Content that merely starts with "nz" is unscrambled all the same (and is then garbage).
  EXPECT_NE(enc::unwrap("nz{}"), "{}");
}

}  // namespace
