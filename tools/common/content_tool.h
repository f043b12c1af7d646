#pragma once

// What the content tools (artc, sfxc) share: their command line
//
//   <tool> [--verify] [--NAME=VALUE ...] <assets dir> <res dir>
//
// and reading a whole file.

#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace content_tool {

struct Args {
  std::filesystem::path assets, res;
  bool verify = false;
  std::map<std::string, std::string> values;  // --NAME=VALUE options, by NAME
};

// One --NAME=VALUE option a tool takes, and what its usage line calls the value.
struct ValueOption {
  const char* name;
  const char* meta;
};

// The command line; nullopt, after the usage line on standard error, when it is not two folders
// with the tool's own options.
inline std::optional<Args> parseArgs(int argc, char** argv, const char* tool,
                                     const std::vector<ValueOption>& options = {}) {
  Args out;
  std::vector<std::string> dirs;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    bool taken = a == "--verify";
    if (taken) out.verify = true;
    for (const auto& o : options) {
      const std::string prefix = std::string("--") + o.name + "=";
      if (!taken && a.rfind(prefix, 0) == 0) {
        out.values[o.name] = a.substr(prefix.size());
        taken = true;
      }
    }
    if (!taken) dirs.push_back(a);
  }
  if (dirs.size() != 2) {
    std::cerr << "usage: " << tool << " [--verify]";
    for (const auto& o : options) std::cerr << " [--" << o.name << "=" << o.meta << "]";
    std::cerr << " <assets dir> <res dir>\n";
    return std::nullopt;
  }
  out.assets = dirs[0];
  out.res = dirs[1];
  return out;
}

// The whole file; empty when it cannot be read.
inline std::string readFile(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

}  // namespace content_tool
