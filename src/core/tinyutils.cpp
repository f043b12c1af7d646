/*
 * Reads and writes small text formats, compares JSON lists, and does time, grid and rectangle
 * arithmetic. parseTable cuts a message into pieces and passes their values through fixType, which
 * yields a number, a boolean or the text; table2Str writes a record back out. Splitting, number
 * reading and text forms come from sptools, and input that doesn't fit mostly gives an empty
 * result, 0 or the input itself. Nothing is stored between calls here; random draws from the
 * shared qm::Random stream.
 */
#include "core/tinyutils.h"

#include <algorithm>
#include <cmath>

#include "core/sptools.h"
#include "platform/core/random.h"

namespace {
std::string upper(std::string_view s) {
  std::string u(s);
  // std::toupper is undefined for negative values, which bytes above 127 have where char is
  // signed, hence the cast.
  for (char& c : u) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return u;
}
}  // namespace

int tinyutils::random(int lo, int hi) { return qm::Random::global().next(lo, hi); }

tinyutils::json tinyutils::fixType(std::string_view text) {
  // Whole values become JSON integers, others such as 2.5 stay floating. The bound 9e15 lies below
  // 2^53, so the cast can't overflow and the double is still exact.
  if (auto n = sptools::parseNumber(text)) return *n == std::floor(*n) && std::fabs(*n) < 9e15 ? json(static_cast<long long>(*n)) : json(*n);
  const std::string u = upper(text);
  if (u == "TRUE") return true;
  if (u == "FALSE") return false;
  return std::string(text);
}

std::pair<tinyutils::json, std::vector<std::string>> tinyutils::parseTable(std::string_view text) {
  json record = json::object();
  std::vector<std::string> keys;
  if (text.empty()) return {record, keys};
  int positional = 0;
  // "a:1|b|c:x" gives the record {"a":1,"1":"b","c":"x"} and the keys "a", "", "c".
  for (const std::string& piece : sptools::splitString(text, "|")) {
    // Skipping empty pieces means the closing "|" that table2Str writes adds no entry.
    if (piece.empty()) continue;
    const std::vector<std::string> parts = sptools::splitString(piece, ":");
    if (parts.size() >= 2) {
      record[parts[0]] = fixType(parts[1]);
      keys.push_back(parts[0]);
    } else {
      record[std::to_string(++positional)] = fixType(piece);
      keys.emplace_back();
    }
  }
  return {record, keys};
}

std::string tinyutils::table2Str(const json& record) {
  if (!record.is_object()) return "";
  std::string out;
  // nlohmann::json keeps object members sorted by key, so the text follows key order and not the
  // order of insertion.
  for (const auto& [k, v] : record.items()) out += k + ":" + sptools::toText(v) + "|";
  return out;
}

bool tinyutils::isInTable(const json& list, const json& v) {
  if (!list.is_array()) return false;
  return std::find(list.begin(), list.end(), v) != list.end();
}

bool tinyutils::compareTable(const json& a, const json& b) {
  if (!a.is_array() || !b.is_array() || a.size() != b.size()) return false;
  // With the sizes equal, membership is enough and order is ignored: [1,2] matches [2,1].
  return std::all_of(a.begin(), a.end(), [&](const json& e) { return isInTable(b, e); });
}

bool tinyutils::enumString(const json& v, std::string_view items) {
  const std::string t = sptools::toText(v);
  for (const std::string& item : sptools::splitString(items, ","))
    if (item == t) return true;
  return false;
}

tinyutils::json tinyutils::listconver2num(const json& list) {
  json out = json::array();
  if (!list.is_array()) return out;
  // An element that can't be read becomes 0 and is not dropped, so positions and length match the
  // input list.
  for (const json& e : list) out.push_back(sptools::toNumber(e).value_or(0));
  return out;
}

std::string tinyutils::list2Str(const json& list, std::string_view sep) {
  std::string out;
  if (!list.is_array()) return out;
  for (std::size_t i = 0; i < list.size(); ++i) {
    if (i) out += sep;
    out += sptools::toText(list[i]);
  }
  return out;
}

std::vector<double> tinyutils::convColor(std::vector<double> rgba) {
  for (double& c : rgba) c /= 255.0;
  return rgba;
}

std::string tinyutils::getTimeStringBySec(double seconds, std::string_view d, std::string_view h,
                                          std::string_view m, std::string_view s) {
  // Negative spans count as 0, which gives an empty text. With 0.0 as the first argument std::max
  // also turns NaN into 0.
  long long t = static_cast<long long>(std::floor(std::max(0.0, seconds)));
  // 90061 seconds split into 1 day, 1 hour, 1 minute and 1 second.
  const long long days = t / 86400, hours = t % 86400 / 3600, mins = t % 3600 / 60, secs = t % 60;
  std::string out;
  if (days) out += std::to_string(days) + std::string(d);
  if (hours) out += std::to_string(hours) + std::string(h);
  if (mins) out += std::to_string(mins) + std::string(m);
  if (secs) out += std::to_string(secs) + std::string(s);
  return out;
}

std::time_t tinyutils::fixDayTime(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  tm.tm_hour = 12;
  tm.tm_min = 0;
  tm.tm_sec = 0;
  // -1 makes mktime work out daylight saving for noon itself; the flag of the original time could
  // differ on a changeover day.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

double tinyutils::getDistance(double x1, double y1, double x2, double y2) {
  return std::hypot(x2 - x1, y2 - y1);
}

double tinyutils::getAngle(double x1, double y1, double x2, double y2) {
  // Only the slope counts, so two different points give -90..90 and opposite directions share an
  // angle: from the origin, (1,1) and (-1,-1) both give 45.
  return std::atan((y2 - y1) / (x2 - x1)) * 180.0 / M_PI;
}

std::pair<int, int> tinyutils::getTransPos(int x, int y, std::string_view dir) {
  if (dir == "up") return {x, y - 1};
  if (dir == "down") return {x, y + 1};
  if (dir == "left") return {x - 1, y};
  if (dir == "right") return {x + 1, y};
  if (dir == "up_right") return {x + 1, y - 1};
  if (dir == "down_right") return {x + 1, y + 1};
  if (dir == "down_left") return {x - 1, y + 1};
  if (dir == "up_left") return {x - 1, y - 1};
  return {x, y};
}

bool tinyutils::checkPointHitRect(double x, double y, const std::array<double, 4>& r) {
  // All four edges belong to the rectangle, so touching counts as a hit.
  return x >= r[0] && x <= r[0] + r[2] && y >= r[1] && y <= r[1] + r[3];
}

bool tinyutils::checkRectHitRect(const std::array<double, 4>& a, const std::array<double, 4>& b) {
  auto corners = [](const std::array<double, 4>& r, const std::array<double, 4>& other) {
    return checkPointHitRect(r[0], r[1], other) || checkPointHitRect(r[0] + r[2], r[1], other) ||
           checkPointHitRect(r[0], r[1] + r[3], other) ||
           checkPointHitRect(r[0] + r[2], r[1] + r[3], other);
  };
  // Both directions are tested because, when one rectangle lies inside the other, only the inner
  // one's corners hit.
  return corners(a, b) || corners(b, a);
}

std::array<double, 4> tinyutils::rectTrans(double cx, double cy, double w, double h) {
  return {cx - w / 2, cy - h / 2, w, h};
}

std::array<double, 4> tinyutils::strToRect(std::string_view text) {
  std::array<double, 4> r{0, 0, 0, 0};
  const auto parts = sptools::splitString(text, ",");
  // Missing or unreadable parts stay 0 and parts after the fourth are ignored: "5,6" gives
  // {5,6,0,0}.
  for (std::size_t i = 0; i < 4 && i < parts.size(); ++i) r[i] = sptools::parseNumber(parts[i]).value_or(0);
  return r;
}

std::string tinyutils::mirrorString(std::string_view text) { return {text.rbegin(), text.rend()}; }

double tinyutils::encryStrToNumber(std::string_view text, double n) {
  double sum = 0;
  // "AB" with n = 1 gives (65+1) + (66+1) = 133. The unsigned type keeps bytes above 127 positive.
  for (unsigned char c : text) sum += c + n;
  return sum;
}
