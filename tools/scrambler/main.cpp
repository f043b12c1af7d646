// Scrambles or unscrambles a data file with the game's own key:
//   qm_scrambler encode IN OUT   writes "nz" + the scrambled content of IN
//   qm_scrambler decode IN OUT   writes the plain content (IN may be plain already)
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "core/enc.h"

int main(int argc, char** argv) {
  if (argc != 4 || (std::string(argv[1]) != "encode" && std::string(argv[1]) != "decode")) {
    std::cerr << "usage: qm_scrambler encode|decode IN OUT\n";
    return 2;
  }
  std::ifstream in(argv[2], std::ios::binary);
  if (!in) {
    std::cerr << "qm_scrambler: cannot read " << argv[2] << '\n';
    return 1;
  }
  std::ostringstream ss;
  ss << in.rdbuf();
  const std::string content = ss.str();
  const bool encode = std::string(argv[1]) == "encode";
  if (encode && enc::isScrambled(content)) {
    std::cerr << "qm_scrambler: " << argv[2] << " is already scrambled\n";
    return 1;
  }
  const std::string out = encode ? enc::wrap(content) : enc::unwrap(content);
  const std::string tmp = std::string(argv[3]) + ".tmp";
  {
    std::ofstream o(tmp, std::ios::binary | std::ios::trunc);
    if (!o.write(out.data(), static_cast<std::streamsize>(out.size()))) {
      std::cerr << "qm_scrambler: cannot write " << argv[3] << '\n';
      return 1;
    }
  }
  if (std::rename(tmp.c_str(), argv[3]) != 0) {
    std::cerr << "qm_scrambler: cannot write " << argv[3] << '\n';
    return 1;
  }
  return 0;
}
