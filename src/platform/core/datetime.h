#pragma once

#include <cstdint>
#include <string>

namespace qm {

// Seconds since the epoch (wall clock, UTC).
[[nodiscard]] std::int64_t unixTime();

// Local broken-down time.
struct LocalTime {
  int year = 1970, month = 1, day = 1, hour = 0, min = 0, sec = 0;
  int wday = 0;  // 0 = Sunday
  int yday = 1;  // 1..366
  bool isdst = false;
};
[[nodiscard]] LocalTime localTime(std::int64_t unixSeconds);

// strftime-style formatting in local time ("%Y-%m-%d %H:%M:%S"); an empty result for a bad
// format rather than garbage.
[[nodiscard]] std::string formatLocalTime(const std::string& format, std::int64_t unixSeconds);

}  // namespace qm
