// artc: reads assets/palette.txt, assets/sprites/*.spr and assets/art/*.art and writes
// every image, sheet descriptor, bitmap font and the sprite data into a resource tree.
//
//   artc <assets dir> <res dir>            write what changed
//   artc --verify <assets dir> <res dir>   report files that differ from a fresh build
#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <stdexcept>

#include "art.h"
#include "content_tool.h"
#include "script.h"

namespace fs = std::filesystem;
using namespace artc;
using content_tool::readFile;

namespace {

std::vector<fs::path> sortedFiles(const fs::path& dir, const std::string& ext) {
  std::vector<fs::path> out;
  if (!fs::exists(dir)) return out;
  for (auto& e : fs::directory_iterator(dir))
    if (e.is_regular_file() && e.path().extension() == ext) out.push_back(e.path());
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  const auto args = content_tool::parseArgs(argc, argv, "artc", {{"source-res", "DIR"}});
  if (!args) return 2;
  const bool verify = args->verify;
  const fs::path assets = args->assets, res = args->res;
  if (auto it = args->values.find("source-res"); it != args->values.end()) g_sourceRes = it->second;
  Art art;
  try {
    loadPalette(art, assets / "palette.txt", readFile(assets / "palette.txt"));
    for (auto& p : sortedFiles(assets / "sprites", ".spr")) loadSprites(art, p.filename().string(), readFile(p));
    for (auto& p : sortedFiles(assets / "art", ".art")) runScript(art, p.filename().string(), readFile(p));
    art.files["CATALOG.md"] = catalogText(art);
  } catch (const std::exception& e) {
    std::cerr << "artc: " << e.what() << "\n";
    return 1;
  }

  int differing = 0;
  for (auto& [rel, bytes] : art.files) {
    fs::path target = res / rel;
    bool same = fs::exists(target) && fs::file_size(target) == bytes.size() && readFile(target) == bytes;
    if (same) continue;
    if (verify) {
      std::cerr << "artc: " << rel << " differs from its sources\n";
      ++differing;
      continue;
    }
    fs::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << bytes;
    if (!out) {
      std::cerr << "artc: cannot write " << target << "\n";
      return 1;
    }
  }
  if (verify && differing) return 1;
  std::cout << "artc: " << art.files.size() << " files " << (verify ? "match their sources" : "up to date") << "\n";
  return 0;
}
