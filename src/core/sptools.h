#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/display/group.h"
#include "platform/files/files.h"
#include "platform/input/touch_event.h"

// General helpers: text splitting and formatting, file and JSON reading, platform tests and
// the labelled call wrapper that platform listeners run through. Stateless.
class sptools final {
 public:
  using json = nlohmann::json;

  // Splits at `sep`, a text pattern ("%." is a dot; "|", "#", ",", ":" and " " match
  // themselves; "" splits into bytes). "" and " " give nothing; `limit` < 1 means none. With
  // a limit, splitting stops after that many pieces and the rest is dropped.
  [[nodiscard]] static std::vector<std::string> splitString(std::string_view text,
                                                            std::string_view sep, int limit = 0);
  [[nodiscard]] static bool beginWith(std::string_view text, std::string_view prefix);
  [[nodiscard]] static bool endWith(std::string_view text, std::string_view suffix);
  // The text without as many leading bytes as the prefix has (the prefix is not compared).
  [[nodiscard]] static std::string getSuffix(std::string_view text, std::string_view prefix);
  // Rounded down, then "," between groups of three digits: -1234.5 gives "-1,235".
  [[nodiscard]] static std::string FormatNumber(std::optional<double> n);
  [[nodiscard]] static std::string comma_value(long long n);
  // "1.2.6" gives 1.26 (each later piece divided by `base` once more).
  [[nodiscard]] static double dotVertoNumber(std::optional<std::string_view> version,
                                             double base = 10);
  // Folder and name; nothing for a path without "/".
  [[nodiscard]] static std::optional<std::pair<std::string, std::string>> splitFileName(
      std::string_view path);

  // Whole file as bytes; nothing when it cannot be opened (the reason goes to the console).
  [[nodiscard]] static std::optional<std::string> loadStringfromFile(
      const std::filesystem::path& path);
  // Decoded JSON, or null when it does not decode; a leading UTF-8 byte-order mark is skipped.
  [[nodiscard]] static json safeJsnDecode(std::string_view text, std::string_view what = {});
  [[nodiscard]] static json loadJsnfromFile(const std::filesystem::path& path);
  [[nodiscard]] static bool copyFile(const std::filesystem::path& from,
                                     const std::filesystem::path& to);
  // True when `name` exists as a readable file under `baseDir`.
  [[nodiscard]] static bool fileExists(std::string_view name, const std::filesystem::path& baseDir);
  [[nodiscard]] static bool saveStringtoFile(const std::filesystem::path& path,
                                             std::string_view text);

  // Platform tests; the desktop build is none of these.
  [[nodiscard]] static bool isAndroid() { return false; }
  [[nodiscard]] static bool isApple() { return false; }
  [[nodiscard]] static bool isRealiOS() { return false; }
  [[nodiscard]] static bool isSimulator() { return false; }
  // A simulator counts as iOS when the configuration's "simulatorpretendios" is on; the
  // application hands that switch over at start-up.
  [[nodiscard]] static bool isiOS();
  static inline bool simulatorPretendsIOS = false;

  // Runs `fn` with `args`; label and failure function are kept for the call sites' sake only.
  template <class Fail, class Fn, class... Args>
  static decltype(auto) safe_call(std::string_view /*label*/, Fail&& /*onFail*/, Fn&& fn,
                                  Args&&... args) {
    return std::forward<Fn>(fn)(std::forward<Args>(args)...);
  }

  // The usual text form of a value: texts as they are, whole numbers without a fraction,
  // other numbers with up to 14 significant digits, booleans "true"/"false", null "nil".
  [[nodiscard]] static std::string toText(const json& v);
  // The number a value reads as (numbers, and texts that hold one), or nothing.
  [[nodiscard]] static std::optional<double> toNumber(const json& v);
  [[nodiscard]] static std::optional<double> parseNumber(std::string_view text);
  [[nodiscard]] static std::string numberText(double n);
  [[nodiscard]] static std::string_view skipBom(std::string_view text);

  // Less used text helpers.
  [[nodiscard]] static std::string escape(std::string_view text);
  [[nodiscard]] static std::string escapeall(std::string_view text);
  [[nodiscard]] static std::string unescape(std::string_view text);
  [[nodiscard]] static std::optional<bool> stringToBool(std::string_view text);
  [[nodiscard]] static std::string boolToString(bool v) { return v ? "true" : "false"; }
  [[nodiscard]] static std::string StrtoHex(std::string_view text);
  [[nodiscard]] static std::string HextoStr(std::string_view hex);
  [[nodiscard]] static std::string Encrypt(std::string_view key, std::string_view text);
  [[nodiscard]] static json decodeTable(std::string_view text);
  [[nodiscard]] static std::string formatRanking(long long n, bool group = false);
  // Plain separator, no more pieces than `limit` (the last holds the rest); "" gives nothing.
  [[nodiscard]] static std::vector<std::string> split(std::string_view sep, std::string_view text,
                                                      int limit = 0);
  [[nodiscard]] static json decodeTable2(std::string_view text);
  [[nodiscard]] static json decodeEquipeditemTable(std::string_view text);
  [[nodiscard]] static std::string encodeEquipeditem(const json& map);
  [[nodiscard]] static json TQLoadString(std::string_view text);
  // Display columns: a character of two or more bytes counts two, a single byte one.
  [[nodiscard]] static std::size_t sb_strlen(std::string_view text);
  [[nodiscard]] static std::string sb_strcut(std::string_view text, std::size_t width);
  [[nodiscard]] static std::string fixString(std::string_view text, std::size_t width);
  [[nodiscard]] static std::vector<std::string> table_get_keys(const json& record);
  [[nodiscard]] static std::size_t table_size(const json& record) { return record.is_structured() ? record.size() : 0; }
  [[nodiscard]] static std::optional<std::string> tableFind(const json& record, const json& value);
  static bool tableRemoveValue(json& list, const json& value);
  static void tableAction(const json& record, int levels, const std::string& key,
                          const std::function<void(const json&)>& fn);
  [[nodiscard]] static json ArrayDecodeName(const json& record);
  static bool saveJsntoFile(const std::filesystem::path& path, const json& value);
  static bool createFileByTpl(const std::filesystem::path& from, const std::filesystem::path& to,
                              const std::function<std::string(std::string)>& fn = {});
  // Copies of a record; JSON values never share members, so both are whole copies.
  [[nodiscard]] static json table_copy(const json& record) { return record; }
  [[nodiscard]] static json tableClone(const json& record) { return record; }
  // Positions from 1 in the record's order of members (keys in order for objects).
  // table_get_index compares text forms; 0 when nothing matches.
  [[nodiscard]] static int table_get_index(const json& record, const json& value);
  [[nodiscard]] static json table_get_by_index(const json& record, int position);
  [[nodiscard]] static std::optional<std::string> table_get_key_by_index(const json& record, int position);

  // True when `other` is among the parents of `object`, at any distance.
  [[nodiscard]] static bool isGrandFather(const qm::DisplayObject& object, const qm::DisplayObject& other);
  // The visible screen in content units: its left and top edges (negative when the content is
  // letterboxed), and the content size less twice those.
  [[nodiscard]] static double RealScreenX();
  [[nodiscard]] static double RealScreenY();
  [[nodiscard]] static double RealScreenWidth();
  [[nodiscard]] static double RealScreenHeight();
  // Every second, for ever: "MEMORY = " this process's resident memory in KB and "TEXTURE = "
  // the texture cache in MiB, to the console. A second call changes nothing.
  static void startMemoryChecking();
  // Drag by touch: the object follows the finger; a release more than 50 units from the start
  // within 300 ms glides on horizontally in steps every 10 ms.
  static bool dragObject(qm::DisplayObject& object, const qm::TouchEvent& event);
  // A framework button's touch handler: "press" on began (after `onPress`, the "btnPress"
  // announcement), "release" when the touch ends inside (moved under 3 units when the button
  // sits in a dragged parent), else "".
  static std::string ButtonHandeler(qm::DisplayObject& button, const qm::TouchEvent& event,
                                    bool inDragParent = false,
                                    const std::function<void(qm::DisplayObject&)>& onPress = {});
  // Builds from descriptions {type "button"/"label"/"image", id, x, y, text, image, over, size,
  // anchor "top"/"bottom"}: texts beginning with "UI." come from the language table, and items
  // anchored at the top or bottom move by the visible screen's edge. Buttons report to `handler`.
  static std::vector<qm::DisplayPtr> CreateUIObjs(qm::Group& group, const json& descriptions,
                                                  const std::function<bool(const qm::TouchEvent&)>& handler);
  // The store-review prompt for a hero above level 1 who has not rated: counts "lcount" down
  // from 5 and asks when it reaches 1.
  static void reviewAlert();
  struct DownloadRequest {
    std::string url;
    std::string filename;
    std::optional<qm::files::BaseDir> dir;  // the documents when absent
    std::function<void(std::int64_t received, std::int64_t total)> onProgress;
    std::function<void(const json& header)> onHeader;
    std::function<void()> onFinished;
    std::function<void(const std::string& why)> onError;
  };
  // A resumable download: what arrived before stays in "<filename>.part" and only the missing
  // bytes are asked for; the file takes its name when whole. One retry after 100 ms; the end is
  // reported 100 ms after it.
  static void httpDownload(DownloadRequest request);
  [[nodiscard]] static bool isWin() { return false; }
  [[nodiscard]] static bool isiPad() { return false; }
  [[nodiscard]] static bool isiPhone() { return false; }
};
