#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <version>

#include <nlohmann/json.hpp>

#include "core/managed.h"

#if defined(__cpp_lib_source_location)
#include <source_location>
using SourceLocation = std::source_location;
#else
// clang 14 over libstdc++ has no std::source_location; its builtins give the same call site.
struct SourceLocation {
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          unsigned line = __builtin_LINE()) noexcept {
    return SourceLocation{file, line};
  }
  [[nodiscard]] constexpr const char* file_name() const noexcept { return file_; }
  [[nodiscard]] constexpr unsigned line() const noexcept { return line_; }
  const char* file_ = "";
  unsigned line_ = 0;
};
#endif

// One value handed to `log::debug` / `log::error`: anything JSON can hold; a default one is
// "absent" and is written "nil".
class LogValue {
 public:
  LogValue() = default;
  template <class T>
    requires std::constructible_from<nlohmann::json, T&&>
  LogValue(T&& v) : present_(true), value_(std::forward<T>(v)) {}  // NOLINT: implicit on purpose

  [[nodiscard]] bool present() const { return present_ && !value_.is_null(); }
  [[nodiscard]] const nlohmann::json& value() const { return value_; }

 private:
  bool present_ = false;
  nlohmann::json value_;
};

// The logger's state: flags from the configuration, the two log files, the console sink.
// Built by the application after `cfg` (flags from `cfg::logFlags`); without one, `log`
// writes to the console only. Depends on nothing else of the core.
class Logger final : public Managed<Logger> {
 public:
  struct Flags {
    bool debug = false, debugprint = false, debuglog = false, errorprint = false, errorlog = false;
  };
  using Sink = std::function<void(std::string_view line)>;

  // Resets the debug log to one "logstart:" line when debug output is on.
  Logger(Flags flags, std::filesystem::path documentsDir, Sink console = {});

  [[nodiscard]] const Flags& flags() const { return flags_; }
  [[nodiscard]] const std::filesystem::path& debugLogFile() const { return debugFile_; }
  [[nodiscard]] const std::filesystem::path& errorLogFile() const { return errorFile_; }
  void console(std::string_view line) const;

 private:
  friend class log;
  Flags flags_;
  std::filesystem::path debugFile_, errorFile_;
  Sink sink_;
  std::string execFileName_;
};

// Debug and error lines: values joined by tabs, records dumped three levels deep, each line
// naming the calling file and line. Callers never pass secrets.
class log final {
 public:
  static void debug(LogValue p1 = {}, LogValue p2 = {}, LogValue p3 = {}, LogValue p4 = {},
                    LogValue p5 = {}, LogValue p6 = {},
                    SourceLocation where = SourceLocation::current());
  static void error(LogValue p1 = {}, LogValue p2 = {}, LogValue p3 = {}, LogValue p4 = {},
                    LogValue p5 = {}, LogValue p6 = {},
                    SourceLocation where = SourceLocation::current());
  // A plain console line, whatever the flags say.
  static void console(std::string_view line);

  // The message text: each value up to the last present one, followed by a tab.
  [[nodiscard]] static std::string message(const LogValue* values, std::size_t n);
  // The record dump, `depth` levels deep.
  [[nodiscard]] static std::string table2str(const nlohmann::json& record, int depth = 3);
  // "%c" local date and time.
  [[nodiscard]] static std::string now();

 private:
  static void write(bool toConsole, bool toFile, const std::filesystem::path& file,
                    const std::string& msg, const SourceLocation& where);
};
