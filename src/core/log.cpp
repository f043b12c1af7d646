/*
 * Joins up to six values into one message and sends it to the console, a log file or both, as the
 * flags say. debug and error build the text through message and hand it to write, which adds the
 * line number and announces the source file when it changes. Nested JSON records are laid out by
 * table2str and dumpMembers. write needs a bound Logger, so both callers check for one first.
 */
#include "core/log.h"

#include <array>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <iostream>

#include "core/value_text.h"

namespace {

using json = nlohmann::json;

// The file is opened and closed for each line, so no handle is held between messages.
void appendLine(const std::filesystem::path& file, std::string_view text) {
  std::ofstream out(file, std::ios::binary | std::ios::app);
  if (!out) return;  // an unwritable log is skipped
  out << text << "\r\n";
}

std::string identity(const json& v) {
  char buf[40];
  std::snprintf(buf, sizeof buf, "table: %p", static_cast<const void*>(&v));
  return buf;
}

std::string keyText(const std::string& key) { return key; }

void dumpMembers(const json& rec, const std::string& indent, int level, int limit,
                 std::string& out) {
  auto each = [&](const std::string& key, const json& v) {
    out += indent + "[" + keyText(key) + "] => ";
    if (v.is_string()) {
      out += "\"" + v.get<std::string>() + "\"\n";
    } else if (v.is_structured()) {
      out += identity(v) + " {\n";
      // The text before a value is the key length + 6 wide. The closing brace lines up under the
      // value and the members sit two further in: for the key pos, 9 and 11 spaces past indent.
      const std::string inner = indent + std::string(key.size() + 8, ' ');
      // With limit 3, the root's members and those of a record inside it are written out; a record
      // one deeper gets only the notice.
      if (level + 1 >= limit)
        out += inner + "more than " + std::to_string(limit) + " level\n";
      else
        dumpMembers(v, inner, level + 1, limit, out);
      out += indent + std::string(key.size() + 6, ' ') + "}\n";
    } else {
      out += valueText(v) + "\n";
    }
  };
  if (rec.is_array()) {
    // Array elements are numbered from 1 in the dump.
    for (std::size_t i = 0; i < rec.size(); ++i) each(std::to_string(i + 1), rec[i]);
  } else {
    for (const auto& [k, v] : rec.items()) each(k, v);
  }
}

std::string fileNameOf(std::string_view path) {
  // The backslash is tried only when the path has no slash at all; a path with neither is returned
  // whole.
  std::size_t cut = path.rfind('/');
  if (cut == std::string_view::npos) cut = path.rfind('\\');
  return std::string(cut == std::string_view::npos ? path : path.substr(cut + 1));
}

}  // namespace

Logger::Logger(Flags flags, std::filesystem::path documentsDir, Sink console)
    : flags_(flags),
      debugFile_(documentsDir / "debug.log"),
      errorFile_(documentsDir / "error.log"),
      sink_(std::move(console)) {
  if (flags_.debug && (flags_.debugprint || flags_.debuglog)) {
    // Taking the error code keeps a file system failure from throwing out of the constructor.
    std::error_code ec;
    std::filesystem::create_directories(debugFile_.parent_path(), ec);
    std::ofstream out(debugFile_, std::ios::binary | std::ios::trunc);
    if (out) out << "logstart:" << log::now() << "\r\n";
  }
}

void Logger::console(std::string_view line) const {
  if (sink_) {
    sink_(line);
  } else {
    std::cout << line << '\n';
  }
}

std::string log::now() {
  std::time_t t = std::time(nullptr);
  std::tm tm{};
  localtime_r(&t, &tm);
  char buf[128];
  std::strftime(buf, sizeof buf, "%c", &tm);
  return buf;
}

std::string log::table2str(const json& record, int depth) {
  std::string out = identity(record) + " {\n";
  dumpMembers(record, "  ", 1, depth, out);
  out += "}\n";
  return out;
}

// Needs n of at least 1, as the first value is written even when absent. Absent values in the
// middle keep their place, so a, absent, c gives a, nil, c, while trailing absent ones are
// dropped.
std::string log::message(const LogValue* values, std::size_t n) {
  std::size_t last = 0;
  for (std::size_t i = 0; i < n; ++i)
    if (values[i].present()) last = i;
  std::string out;
  for (std::size_t i = 0; i <= last; ++i) {
    const LogValue& v = values[i];
    if (!v.present())
      out += "nil";
    else if (v.value().is_structured())
      out += table2str(v.value()) + "\n";
    else
      out += valueText(v.value());
    out += '\t';
  }
  return out;
}

void log::console(std::string_view line) {
  if (Logger::bound())
    Logger::instance().console(line);
  else
    std::cout << line << '\n';
}

void log::write(bool toConsole, bool toFile, const std::filesystem::path& file, const std::string& msg,
           const SourceLocation& where) {
  Logger& lg = Logger::instance();
  // Filled only when this call has just announced a new source file on the console; the file
  // branch then repeats that heading.
  std::string named;
  if (toConsole) {
    if (lg.execFileName_ != where.file_name()) {
      lg.execFileName_ = where.file_name();
      named = fileNameOf(where.file_name());
      lg.console("");
      lg.console(named);
    }
    lg.console("Line" + std::to_string(where.line()) + ": " + msg);
  }
  if (toFile) {
    if (!named.empty()) appendLine(file, "\r\n" + named);
    appendLine(file, log::now() + " Line:" + std::to_string(where.line()) + ": " + msg);
  }
}

void log::debug(LogValue p1, LogValue p2, LogValue p3, LogValue p4, LogValue p5, LogValue p6,
                SourceLocation where) {
  // This short line, with the first two values only, is printed before the flags are looked at;
  // they govern the full line below.
  console(valueText(p1.present() ? p1.value() : json()) +
          (p2.present() ? "\t" + valueText(p2.value()) : std::string()));
  if (!Logger::bound()) return;
  const Logger::Flags& f = Logger::instance().flags();
  if (!f.debug || !(f.debugprint || f.debuglog)) return;
  const std::array<LogValue, 6> vs{p1, p2, p3, p4, p5, p6};
  write(f.debugprint, f.debuglog, Logger::instance().debugFile_, message(vs.data(), vs.size()),
        where);
}

void log::error(LogValue p1, LogValue p2, LogValue p3, LogValue p4, LogValue p5, LogValue p6,
                SourceLocation where) {
  const std::array<LogValue, 6> vs{p1, p2, p3, p4, p5, p6};
  const std::string msg = message(vs.data(), vs.size());
  if (!Logger::bound()) {
    std::cerr << msg << '\n';
    return;
  }
  const Logger::Flags& f = Logger::instance().flags();
  // Unlike debug lines, errors do not depend on the debug flag.
  if (!f.errorprint && !f.errorlog) return;
  write(f.errorprint, f.errorlog, Logger::instance().errorFile_, msg, where);
}
