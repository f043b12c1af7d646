/*
 * Converts Unix seconds into the machine's local time, as fields or as text; a time localtime_r
 * rejects gives a default LocalTime or an empty string.
 */
#include "platform/core/datetime.h"

#include <ctime>

namespace qm {

std::int64_t unixTime() { return static_cast<std::int64_t>(std::time(nullptr)); }

LocalTime localTime(std::int64_t unixSeconds) {
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  LocalTime lt;
  if (!localtime_r(&t, &tm)) return lt;
  // tm counts years from 1900 and months from 0, so 124 and 0 become 2024 and 1.
  lt.year = tm.tm_year + 1900;
  lt.month = tm.tm_mon + 1;
  lt.day = tm.tm_mday;
  lt.hour = tm.tm_hour;
  lt.min = tm.tm_min;
  lt.sec = tm.tm_sec;
  lt.wday = tm.tm_wday;
  lt.yday = tm.tm_yday + 1;
  lt.isdst = tm.tm_isdst > 0;
  return lt;
}

std::string formatLocalTime(const std::string& format, std::int64_t unixSeconds) {
  if (format.empty()) return {};
  std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm tm{};
  if (!localtime_r(&t, &tm)) return {};
  char buf[512];
  // strftime returns 0 when the text does not fit the buffer, so the result is then empty.
  std::size_t n = std::strftime(buf, sizeof buf, format.c_str(), &tm);
  return std::string(buf, n);
}

}  // namespace qm
