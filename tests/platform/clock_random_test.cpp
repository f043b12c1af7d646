/*
 * Checks that equal seeds give equal random streams within the asked range, and that time
 * formatting follows the TZ variable of the process.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <set>

#include "platform/core/datetime.h"
#include "platform/core/random.h"

namespace qm {
namespace {

TEST(Random, SeededStreamsRepeatAndStayInRange) {
  Random a(42), b(42), c(43);
  bool differs = false;
  std::set<int> seen;
  for (int i = 0; i < 500; ++i) {
    int va = a.next(6);
    EXPECT_EQ(va, b.next(6));
    // The operator |= does not short-circuit, so c draws on every pass and keeps step with a and
    // b.
    differs |= va != c.next(6);
    EXPECT_GE(va, 1);
    EXPECT_LE(va, 6);
    seen.insert(va);
    double f = a.next();
    // Result dropped: the draw keeps b at the same position in its stream as a.
    b.next();
    EXPECT_GE(f, 0.0);
    EXPECT_LT(f, 1.0);
  }
  EXPECT_TRUE(differs);
  EXPECT_EQ(seen.size(), 6u);  // every face comes up
  EXPECT_EQ(a.next(0), 1);     // a degenerate range gives its only value
  int swapped = a.next(10, 5);
  EXPECT_GE(swapped, 5);
  EXPECT_LE(swapped, 10);
}

TEST(DateTime, FormatsInLocalTime) {
  const char* oldTz = std::getenv("TZ");
  // Copied because the setenv below may invalidate the pointer getenv returned.
  std::string saved = oldTz ? oldTz : "";
  setenv("TZ", "UTC", 1);
  tzset();
  std::int64_t t = 1700000000;  // 2023-11-14 22:13:20 UTC, a Tuesday
  EXPECT_EQ(formatLocalTime("%Y-%m-%d %H:%M:%S", t), "2023-11-14 22:13:20");
  LocalTime lt = localTime(t);
  EXPECT_EQ(lt.year, 2023);
  EXPECT_EQ(lt.month, 11);
  EXPECT_EQ(lt.wday, 2);
  EXPECT_EQ(formatLocalTime("", t), "");
  if (oldTz) setenv("TZ", saved.c_str(), 1); else unsetenv("TZ");
  tzset();
}

}  // namespace
}  // namespace qm
