/*
 * Offers stateless helpers for text, numbers, JSON and files. Reading goes in layers:
 * loadStringfromFile fetches the bytes, safeJsnDecode parses them and turns a failure into a
 * logged null, and toNumber gets a number out of a JSON value, through parseNumber when it is
 * text. splitString runs the small pattern matcher defined first and in turn serves dotVertoNumber
 * and decodeTable. Parsing failures come back as values, so callers test the result.
 */
#include "core/sptools.h"

#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>

#include "core/log.h"
#include "core/value_text.h"
#include "platform/json/json.h"

namespace {

// A small text-pattern matcher: single-character classes (".", "%a" and friends, "%x" for a
// literal punctuation x, "[set]") with the quantifiers "*", "+", "-" and "?". Enough for the
// separators the game writes; no captures or anchors.
class Pattern {
 public:
  explicit Pattern(std::string_view p) : p_(p) {}

  // Length of a match starting at s[i], or -1.
  long matchAt(std::string_view s, std::size_t i) const { return match(s, i, 0); }

 private:
  // Only a view: the pattern text must outlive the matcher, as splitString's separator does.
  std::string_view p_;

  // An upper-case class letter means the opposite, so %D matches what is not a digit. A character
  // that names no class stands for itself, which is how "%." matches only a dot.
  static bool classMatch(unsigned char c, unsigned char cl) {
    bool r;
    switch (std::tolower(cl)) {
      case 'a': r = std::isalpha(c); break;
      case 'd': r = std::isdigit(c); break;
      case 'l': r = std::islower(c); break;
      case 's': r = std::isspace(c); break;
      case 'u': r = std::isupper(c); break;
      case 'w': r = std::isalnum(c); break;
      case 'x': r = std::isxdigit(c); break;
      case 'p': r = std::ispunct(c); break;
      case 'c': r = std::iscntrl(c); break;
      default: return cl == c;
    }
    return std::isupper(cl) ? !r : r;
  }

  // End of the single-character item starting at pattern position pi.
  std::size_t itemEnd(std::size_t pi) const {
    if (p_[pi] == '%') return std::min(pi + 2, p_.size());
    if (p_[pi] == '[') {
      std::size_t j = pi + 1;
      if (j < p_.size() && p_[j] == '^') ++j;
      if (j < p_.size()) ++j;  // a leading "]" is literal
      while (j < p_.size() && p_[j] != ']') j += (p_[j] == '%') ? 2 : 1;
      return std::min(j + 1, p_.size());
    }
    return pi + 1;
  }

  bool single(unsigned char c, std::size_t pi, std::size_t ep) const {
    switch (p_[pi]) {
      case '.': return true;
      case '%': return pi + 1 < ep && classMatch(c, p_[pi + 1]);
      case '[': {
        std::size_t j = pi + 1;
        bool neg = false;
        if (j < ep && p_[j] == '^') neg = true, ++j;
        bool found = false;
        const std::size_t end = ep - 1;
        for (; j < end; ++j) {
          if (p_[j] == '%' && j + 1 < end) {
            if (classMatch(c, p_[++j])) found = true;
          } else if (j + 2 < end && p_[j + 1] == '-') {
            if (p_[j] <= c && c <= static_cast<unsigned char>(p_[j + 2])) found = true;
            // With the loop's own ++j this steps past all three characters of a range such as
            // "0-9".
            j += 2;
          } else if (static_cast<unsigned char>(p_[j]) == c) {
            found = true;
          }
        }
        return neg ? !found : found;
      }
      default: return static_cast<unsigned char>(p_[pi]) == c;
    }
  }

  // Matches by backtracking: takes one item with its quantifier, then calls itself for the rest of
  // the pattern from each position the item allows. The result is the length from si on, with 0
  // for a match of nothing and -1 for failure.
  long match(std::string_view s, std::size_t si, std::size_t pi) const {
    if (pi >= p_.size()) return 0;
    const std::size_t ep = itemEnd(pi);
    const char q = ep < p_.size() ? p_[ep] : '\0';
    auto ok = [&](std::size_t k) { return k < s.size() && single(s[k], pi, ep); };
    auto rest = [&](std::size_t k, std::size_t next) -> long {
      long m = match(s, k, next);
      return m < 0 ? -1 : static_cast<long>(k - si) + m;
    };
    switch (q) {
      case '?': {
        if (ok(si)) {
          long m = rest(si + 1, ep + 1);
          if (m >= 0) return m;
        }
        return rest(si, ep + 1);
      }
      case '+':
      case '*': {
        std::size_t n = 0;
        while (ok(si + n)) ++n;
        const std::size_t min = q == '+' ? 1 : 0;
        // Longest run first, giving back one character at a time: ".*," on "a,b,c" finds n = 5,
        // fails at k = 5 and 4, and matches at k = 3 with length 4.
        for (std::size_t k = n + 1; k-- > min;) {
          long m = rest(si + k, ep + 1);
          if (m >= 0) return m;
        }
        return -1;
      }
      case '-': {
        // Shortest run first: ".-," on "a,b,c" fails at k = 0 and matches at k = 1 with length 2.
        for (std::size_t k = 0;; ++k) {
          long m = rest(si + k, ep + 1);
          if (m >= 0) return m;
          if (!ok(si + k)) return -1;
        }
      }
      default:
        if (!ok(si)) return -1;
        return rest(si + 1, ep);
    }
  }
};

// Appends c as two upper-case hex digits.
void appendHex(std::string& out, unsigned char c) {
  static constexpr char kDigits[] = "0123456789ABCDEF";
  out += kDigits[c >> 4];
  out += kDigits[c & 0xF];
}

// Every byte of text in hex, each after `prefix`.
std::string hexBytes(std::string_view text, std::string_view prefix) {
  std::string out;
  out.reserve(text.size() * (prefix.size() + 2));
  for (unsigned char c : text) {
    out += prefix;
    appendHex(out, c);
  }
  return out;
}

}  // namespace

std::vector<std::string> sptools::splitString(std::string_view text, std::string_view sep,
                                              int limit) {
  std::vector<std::string> out;
  // A lone space counts as no text at all, whatever the separator.
  if (text.empty() || text == " ") return out;
  const std::size_t max = limit < 1 ? SIZE_MAX : static_cast<std::size_t>(limit);
  if (sep.empty()) {
    for (std::size_t i = 0; i < text.size() && out.size() < max; ++i) out.emplace_back(1, text[i]);
    return out;
  }
  const Pattern pat(sep);
  std::size_t start = 0;
  std::size_t i = 0;
  while (i < text.size()) {
    const long m = pat.matchAt(text, i);
    if (m <= 0) {  // an empty match is no separator
      ++i;
      continue;
    }
    out.emplace_back(text.substr(start, i - start));
    // The text after the last allowed piece is dropped, not joined to it: "a,b,c" with limit 2
    // gives "a" and "b".
    if (out.size() >= max) return out;
    i += static_cast<std::size_t>(m);
    start = i;
  }
  // A separator at the end leaves an empty last piece: "a," gives "a" and "".
  out.emplace_back(text.substr(start));
  return out;
}

bool sptools::beginWith(std::string_view text, std::string_view prefix) {
  return text.starts_with(prefix);
}
bool sptools::endWith(std::string_view text, std::string_view suffix) {
  return text.ends_with(suffix);
}

// Cuts by the length of prefix alone; a caller that needs a real match checks beginWith first.
std::string sptools::getSuffix(std::string_view text, std::string_view prefix) {
  return prefix.size() >= text.size() ? std::string() : std::string(text.substr(prefix.size()));
}

std::string sptools::comma_value(long long n) {
  // Negating as unsigned gives the right magnitude even for the smallest long long, whose negation
  // would overflow as signed.
  std::string digits = std::to_string(n < 0 ? -static_cast<unsigned long long>(n)
                                            : static_cast<unsigned long long>(n));
  std::string out;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes wherever the digits left make whole groups of three: 1234567 gets one with 6
    // left and one with 3 left, giving 1,234,567.
    if (i > 0 && (digits.size() - i) % 3 == 0) out += ',';
    out += digits[i];
  }
  return n < 0 ? "-" + out : out;
}

std::string sptools::FormatNumber(std::optional<double> n) {
  if (!n || !std::isfinite(*n)) return "0";
  return comma_value(static_cast<long long>(std::floor(*n)));
}

// Turns a dotted version into one comparable number, working from the last piece back: "v1.2.3"
// with base 100 goes 3, then 2.03, then 1.0203. Pieces have to stay below base for the order to
// hold, since 1.2.100 would equal 1.3 there.
double sptools::dotVertoNumber(std::optional<std::string_view> version, double base) {
  if (!version) return 0;
  std::string clean;
  for (char c : *version) {
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '-' || c == '_' || c == ' ' ||
        c == '(' || c == ')')
      continue;
    clean += c;
  }
  if (clean.empty()) return 0;
  // The dot needs its "%", as a bare "." would match any character.
  std::vector<std::string> parts = splitString(clean, "%.");
  double v = 0;
  for (std::size_t k = parts.size(); k-- > 0;) {
    const double piece = parseNumber(parts[k]).value_or(0);
    v = k == parts.size() - 1 ? piece : piece + v / base;
  }
  return v;
}

std::optional<std::pair<std::string, std::string>> sptools::splitFileName(std::string_view path) {
  if (path.ends_with('/')) path.remove_suffix(1);
  const std::size_t cut = path.rfind('/');
  if (cut == std::string_view::npos) return std::nullopt;
  return std::pair{std::string(path.substr(0, cut)), std::string(path.substr(cut + 1))};
}

std::optional<std::string> sptools::loadStringfromFile(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    log::console("cannot open " + path.string());
    return std::nullopt;
  }
  std::ostringstream ss;
  // An empty file sets failbit on ss only, so the result is an empty string, not nullopt.
  ss << in.rdbuf();
  return std::move(ss).str();
}

std::string_view sptools::skipBom(std::string_view text) {
  if (text.starts_with("\xEF\xBB\xBF")) text.remove_prefix(3);
  return text;
}

sptools::json sptools::safeJsnDecode(std::string_view text, std::string_view what) {
  auto r = qm::parseJson(text);
  if (r.ok()) return std::move(*r.value);
  log::error(std::string(what.empty() ? "JSON" : what) + " does not decode: " + r.error);
  return json();
}

sptools::json sptools::loadJsnfromFile(const std::filesystem::path& path) {
  auto text = loadStringfromFile(path);
  return text ? safeJsnDecode(*text, path.filename().string()) : json();
}

bool sptools::copyFile(const std::filesystem::path& from, const std::filesystem::path& to) {
  std::error_code ec;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing,
                                    ec) &&
         !ec;
}

// Tries to open the file for reading, so one that exists but cannot be opened counts as absent.
bool sptools::fileExists(std::string_view name, const std::filesystem::path& baseDir) {
  if (name.empty()) return false;
  std::ifstream in(baseDir / std::filesystem::path(name), std::ios::binary);
  return static_cast<bool>(in);
}

bool sptools::saveStringtoFile(const std::filesystem::path& path, std::string_view text) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out.write(text.data(), static_cast<std::streamsize>(text.size()));
  return static_cast<bool>(out);
}

bool sptools::isiOS() {
  return isSimulator() && simulatorPretendsIOS;
}

// The leading :: picks the free function; without it this would call itself.
std::string sptools::numberText(double n) { return ::numberText(n); }

std::string sptools::toText(const json& v) { return valueText(v); }

std::optional<double> sptools::parseNumber(std::string_view text) {
  // Leading and trailing white space are allowed, as in the usual number reading.
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front()))) text.remove_prefix(1);
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.remove_suffix(1);
  if (text.empty()) return std::nullopt;
  std::string s(text);
  char* end = nullptr;
  double v;
  // Hex goes through strtoll: "0x1F" gives 31. A bare "0x" falls to strtod, which stops after the
  // 0 and is refused by the test below.
  if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X'))
    v = static_cast<double>(std::strtoll(s.c_str(), &end, 16));
  else
    v = std::strtod(s.c_str(), &end);
  // The whole text has to be a number, so "12px" is refused rather than read as 12.
  if (end != s.c_str() + s.size()) return std::nullopt;
  // "inf" and "nan" read as numbers by strtod, never as a count of anything.
  if (!std::isfinite(v)) return std::nullopt;
  return v;
}

std::optional<double> sptools::toNumber(const json& v) {
  if (v.is_number()) return v.get<double>();
  if (v.is_string()) return parseNumber(v.get_ref<const std::string&>());
  return std::nullopt;
}

std::string sptools::escape(std::string_view text) {
  std::string out;
  for (unsigned char c : text) {
    // "+" has to be escaped because unescape reads it as a space: "a=b+c" becomes "a%3Db%2Bc".
    if (c == '&' || c == '=' || c == '+' || std::iscntrl(c)) {
      out += '%';
      appendHex(out, c);
    } else if (c == ' ') {
      out += "%20";
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

std::string sptools::escapeall(std::string_view text) { return hexBytes(text, "%"); }

std::string sptools::unescape(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '+') {
      out += ' ';
    } else if (text[i] == '%' && i + 2 < text.size() + 0 && std::isxdigit(static_cast<unsigned char>(text[i + 1])) &&
               std::isxdigit(static_cast<unsigned char>(text[i + 2]))) {
      out += static_cast<char>(std::stoi(std::string(text.substr(i + 1, 2)), nullptr, 16));
      i += 2;
    } else {
      // A "%" without two hex digits after it stays as it is, so "100%" passes unchanged.
      out += text[i];
    }
  }
  return out;
}

// Unlike the stores' getBool, this takes any letter case and tells an unrecognised text apart from
// false.
std::optional<bool> sptools::stringToBool(std::string_view text) {
  std::string l(text);
  for (char& c : l) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (l == "true") return true;
  if (l == "false") return false;
  return std::nullopt;
}

std::string sptools::StrtoHex(std::string_view text) { return hexBytes(text, ""); }

std::string sptools::HextoStr(std::string_view hex) {
  std::string out;
  // An odd digit at the end is ignored: "414" gives "A".
  for (std::size_t i = 0; i + 1 < hex.size(); i += 2) {
    const std::string pair(hex.substr(i, 2));
    char* end = nullptr;
    const long b = std::strtol(pair.c_str(), &end, 16);
    if (end != pair.c_str() + 2) break;
    out += static_cast<char>(b);
  }
  return out;
}

std::string sptools::Encrypt(std::string_view key, std::string_view text) {
  // Has to return before the loop, where an empty key would make i % key.size() divide by zero.
  if (key.empty()) return StrtoHex(text);
  std::string x(text);
  // The key repeats over the text. XOR undoes itself, so HextoStr followed by the same XOR
  // restores the text.
  for (std::size_t i = 0; i < x.size(); ++i) x[i] = static_cast<char>(x[i] ^ key[i % key.size()]);
  return StrtoHex(x);
}

sptools::json sptools::decodeTable(std::string_view text) {
  json out = json::object();
  for (const std::string& piece : splitString(text, ",")) {
    // Only the first colon splits, so "t:10:30" stores "10:30" under "t". Values stay text, a
    // piece without a colon is skipped and a repeated key keeps its last value.
    const std::size_t colon = piece.find(':');
    if (colon == std::string::npos) continue;
    out[piece.substr(0, colon)] = piece.substr(colon + 1);
  }
  return out;
}

std::string sptools::formatRanking(long long n, bool group) {
  // Zero shows as a dash without a suffix.
  if (n == 0) return "-";
  const std::string num = group ? FormatNumber(static_cast<double>(n)) : std::to_string(n);
  const long long a = n < 0 ? -n : n;
  if (a >= 4 && a <= 20) return num + "th";
  switch (a % 10) {
    case 1: return num + "st";
    case 2: return num + "nd";
    case 3: return num + "rd";
    default: return num + "th";
  }
}
