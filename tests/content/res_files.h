#pragma once

// Files of the built resource tree read as the content checks need them: whole, as JSON, or
// just a PNG's size.

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <utility>

namespace content {

// The whole file; "" when it cannot be read.
inline std::string slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// A JSON file, a leading byte-order mark allowed; discarded when it is not JSON.
inline nlohmann::json readJsonFile(const std::filesystem::path& p) {
  std::string text = slurp(p);
  if (text.rfind("\xEF\xBB\xBF", 0) == 0) text = text.substr(3);
  return nlohmann::json::parse(text, nullptr, false);
}

// Width and height from a PNG's header; {0, 0} when the file is not a PNG.
inline std::pair<int, int> pngSize(const std::filesystem::path& p) {
  const std::string b = slurp(p);
  if (b.size() < 24 || b.compare(1, 3, "PNG") != 0 || b.compare(12, 4, "IHDR") != 0) return {0, 0};
  auto be = [&](std::size_t at) {
    return int(static_cast<unsigned char>(b[at])) << 24 |
           int(static_cast<unsigned char>(b[at + 1])) << 16 |
           int(static_cast<unsigned char>(b[at + 2])) << 8 |
           int(static_cast<unsigned char>(b[at + 3]));
  };
  return {be(16), be(20)};
}

}  // namespace content
