#pragma once

#include <array>
#include <ctime>
#include <functional>
#include <optional>
#include <random>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/ValueList.h"
#include "core/transitionSP.h"
#include "platform/display/group.h"
#include "platform/display/image_sheet.h"

namespace qm::http {
struct Event;
}

// Small utilities: the list object, deep copies, the plug-in message parser, colours, time
// spans and some geometry. Stateless except for the shared random source.
class tinyutils final {
 public:
  using json = nlohmann::json;

  [[nodiscard]] static ValueList newList() { return {}; }
  [[nodiscard]] static json tableCopy(const json& v) { return v; }

  // "phase:chartboost|action:earnReward" -> the record and its keys in piece order (a piece
  // without a value leaves a gap, an empty text, in the key list and is appended to the
  // record's positional elements under "1", "2", ...).
  [[nodiscard]] static std::pair<json, std::vector<std::string>> parseTable(std::string_view text);
  // The inverse form: key ":" value "|" per member.
  [[nodiscard]] static std::string table2Str(const json& record);
  // A number, a boolean for "TRUE"/"FALSE" in any case, or the text itself.
  [[nodiscard]] static json fixType(std::string_view text);
  [[nodiscard]] static bool isInTable(const json& list, const json& v);
  [[nodiscard]] static bool compareTable(const json& a, const json& b);
  [[nodiscard]] static bool enumString(const json& v, std::string_view items);
  [[nodiscard]] static json listconver2num(const json& list);
  [[nodiscard]] static std::string list2Str(const json& list, std::string_view sep);

  // Components 0..255 to 0..1.
  [[nodiscard]] static std::vector<double> convColor(std::vector<double> rgba);
  // 3725 -> "1h2m5s"; parts that are 0 are left out.
  [[nodiscard]] static std::string getTimeStringBySec(double seconds, std::string_view d = "d ",
                                                      std::string_view h = "h",
                                                      std::string_view m = "m",
                                                      std::string_view s = "s");
  // 12:00:00 local time of the same day.
  [[nodiscard]] static std::time_t fixDayTime(std::time_t t);

  [[nodiscard]] static double getDistance(double x1, double y1, double x2, double y2);
  [[nodiscard]] static double getAngle(double x1, double y1, double x2, double y2);
  // The neighbouring cell in one of the eight direction names; another name changes nothing.
  [[nodiscard]] static std::pair<int, int> getTransPos(int x, int y, std::string_view dir);
  // Rectangles are {x, y, width, height}.
  [[nodiscard]] static bool checkPointHitRect(double x, double y, const std::array<double, 4>& r);
  [[nodiscard]] static bool checkRectHitRect(const std::array<double, 4>& a,
                                             const std::array<double, 4>& b);
  [[nodiscard]] static std::array<double, 4> rectTrans(double cx, double cy, double w, double h);
  [[nodiscard]] static std::array<double, 4> strToRect(std::string_view text);
  [[nodiscard]] static std::string mirrorString(std::string_view text);
  [[nodiscard]] static double encryStrToNumber(std::string_view text, double n);

  static inline const std::array<std::string_view, 4> MAP_DIRS_4 = {"up", "right", "down", "left"};
  static inline const std::array<std::string_view, 8> MAP_DIRS_8 = {
      "up", "up_right", "right", "down_right", "down", "down_left", "left", "up_left"};

  // Position plus the positions of every parent up the chain.
  [[nodiscard]] static std::pair<double, double> getRealPos(const qm::DisplayObject& object);
  struct Point {
    double x = 0, y = 0;
  };
  // Rounds the four points down in place, then compares doubled areas.
  [[nodiscard]] static bool isInTriangle(Point& p, Point& a, Point& b, Point& c);
  // The sheet of an image file, made at the first call (later frames are ignored).
  [[nodiscard]] static qm::ImageSheetPtr getSheet(const std::string& file,
                                                  const std::vector<qm::SheetFrame>& frames);
  // Shows the child `id` + "_" + lang instead of `id` while that language is current.
  static void resetByLang(qm::Group& node, const std::string& id, std::string lang = "");
  // Chains kept in this unit's list: the position from 1, for stopTrans.
  static int newTrans(const qm::DisplayPtr& object, std::vector<TransitionStep> steps,
                      std::function<void()> onComplete = {}, bool loop = false);
  static void stopTrans(int position);
  static void clearTrans();

  // The fixed colours of the unit `colors`, components 0..255.
  [[nodiscard]] static std::array<int, 3> red() { return {255, 0, 0}; }
  [[nodiscard]] static std::array<int, 3> blue() { return {73, 82, 139}; }
  [[nodiscard]] static std::array<int, 3> yellow() { return {232, 224, 15}; }
  [[nodiscard]] static std::array<int, 3> yellow2() { return {210, 180, 0}; }
  [[nodiscard]] static std::array<int, 3> green() { return {200, 200, 15}; }

  // The cloud copy: sends "settings.jsn" of the temporary directory (written by
  // mgr_settings::saveToTemp) at most once in 30 seconds, counted from the last upload issued;
  // false when an id is empty or no service address is set, nothing otherwise. `onAnswer` gets
  // the service's answer once the upload has ended.
  static std::optional<bool> uploadSettings(const std::string& appId, const std::string& playerId,
                                            std::function<void(const std::string&)> onAnswer = {},
                                            bool force = false);
  // Fetches the stored copy into "settings.jsn" of the temporary directory; false when an id is
  // empty or no address is set. `onDone` once: false with the event on a network error or a
  // 404, else true when the answer was stored.
  static std::optional<bool> downloadSettings(
      const std::string& appId, const std::string& playerId,
      std::function<void(bool received, const qm::http::Event* event)> onDone);
  // The clock of the upload throttle in seconds (tests); also forgets the last upload.
  static void setCloudClock(std::function<double()> secondsNow);

  // Uniform whole number in lo..hi from the game's one random stream.
  [[nodiscard]] static int random(int lo, int hi);
};
