// sfxc: assets/sound/sfx.txt (one line per effect) and assets/sound/music_<id>.txt
// (one loop each) -> audio/s_<id>.mp3 and audio/m_<id>.mp3 in a resource tree.
//
//   sfxc <assets dir> <res dir>            write what changed
//   sfxc --verify <assets dir> <res dir>   report files that differ from a fresh build
#include <lame/lame.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <mutex>
#include <sstream>
#include <thread>

#include "content_tool.h"
#include "synth.h"

namespace fs = std::filesystem;
using namespace sfxc;
using content_tool::readFile;

namespace {

// Encodes the whole buffer in one call, flushes what LAME still holds, and then replaces the first
// frame with the finished tag. The tag has to come last, because its contents depend on the
// complete stream. An empty result means LAME rejected the settings, and the worker reports that
// as a failed encoding.
std::string encodeMp3(const Pcm& pcm, int kbps) {
  lame_global_flags* lf = lame_init();
  lame_set_in_samplerate(lf, kRate);
  lame_set_out_samplerate(lf, kRate);
  lame_set_num_channels(lf, 1);
  lame_set_mode(lf, MONO);
  lame_set_brate(lf, kbps);
  lame_set_VBR(lf, vbr_off);
  lame_set_quality(lf, 5);
  lame_set_bWriteVbrTag(lf, 1);  // the gapless header lets decoders drop the encoder delay
  if (lame_init_params(lf) < 0) {
    lame_close(lf);
    return {};
  }
  std::vector<short> samples(pcm.size());
  // Clamping comes first because mixed voices can exceed 1.0, and a value such as 1.2 would scale
  // to 39321, beyond what a short holds.
  for (size_t i = 0; i < pcm.size(); ++i)
    samples[i] = short(std::lround(std::clamp(pcm[i], -1.0f, 1.0f) * 32767));
  // LAME's worst case is 1.25 bytes per sample plus 7200; the extra room also serves the flush,
  // which reuses this buffer after the first batch has been copied out.
  std::vector<unsigned char> buf(samples.size() * 5 / 4 + 7200 + 16384);
  int n = lame_encode_buffer(lf, samples.data(), samples.data(), int(samples.size()), buf.data(), int(buf.size()));
  std::string out(reinterpret_cast<char*>(buf.data()), size_t(std::max(0, n)));
  n = lame_encode_flush(lf, buf.data(), int(buf.size()));
  out.append(reinterpret_cast<char*>(buf.data()), size_t(std::max(0, n)));
  // Rewrite the first frame with the header that holds the delay and padding.
  std::vector<unsigned char> tag(8192);
  size_t tagLen = lame_get_lametag_frame(lf, tag.data(), tag.size());
  if (tagLen > 0 && tagLen <= out.size()) std::copy(tag.begin(), tag.begin() + long(tagLen), out.begin());
  lame_close(lf);
  return out;
}

// One output file: path is relative to the resource folder, and desc holds either the text after
// an effect's colon or a whole music file. The music flag selects the renderer, the peak level and
// the bit rate.
struct Job {
  std::string path, desc;
  bool music;
};

}  // namespace

int main(int argc, char** argv) {
  const auto args = content_tool::parseArgs(argc, argv, "sfxc");
  if (!args) return 2;
  const bool verify = args->verify;
  const fs::path assets = args->assets / "sound", res = args->res;
  std::vector<Job> jobs;
  {
    std::istringstream in(readFile(assets / "sfx.txt"));
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
      ++lineNo;
      if (auto h = line.find('#'); h != std::string::npos) line = line.substr(0, h);
      auto colon = line.find(':');
      // Runs after the comment has been cut off, so blank and comment-only lines are skipped
      // before the missing-colon check can reject them.
      if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
      if (colon == std::string::npos) {
        std::cerr << "sfxc: sfx.txt:" << lineNo << ": lines are 'id: voice | voice ...'\n";
        return 1;
      }
      std::string id = line.substr(0, colon);
      id.erase(std::remove_if(id.begin(), id.end(), ::isspace), id.end());
      jobs.push_back({"audio/s_" + id + ".mp3", line.substr(colon + 1), false});
    }
  }
  for (auto& e : fs::directory_iterator(assets)) {
    std::string name = e.path().filename().string();
    // Strips the 6 characters of "music_" and the 4 of ".txt": music_menu.txt has 14 characters,
    // so 8 fewer than 12 would be wrong, and substr(6, 4) gives "menu".
    if (name.rfind("music_", 0) == 0 && e.path().extension() == ".txt")
      jobs.push_back({"audio/m_" + name.substr(6, name.size() - 10) + ".mp3", readFile(e.path()), true});
  }
  // Directory order is unspecified, so sorting gives the jobs a fixed order.
  std::sort(jobs.begin(), jobs.end(), [](auto& a, auto& b) { return a.path < b.path; });

  // Shared by the workers: each next++ hands out a different index, so no job is done twice. The
  // job list itself needs no lock, since it is complete before the threads start and is not
  // changed afterwards.
  std::atomic<size_t> next{0};
  std::atomic<int> failures{0};
  std::mutex logLock;
  auto worker = [&] {
    for (size_t i; (i = next++) < jobs.size();) {
      const Job& job = jobs[i];
      std::string err;
      Pcm pcm;
      if (job.music) {
        pcm = renderMusic(job.desc, err);
      } else {
        std::stringstream ss(job.desc);
        // The voices of an effect are mixed into the same buffer, each at its own "at" offset. A
        // bad voice is still rendered, but err then keeps the result from being encoded.
        for (std::string part; std::getline(ss, part, '|');) render(parseVoice(part, err), pcm);
        // A few milliseconds of silence at the end keep the last frame from clicking.
        pcm.resize(pcm.size() + kRate / 100, 0.0f);
      }
      normalise(pcm, job.music ? 0.8f : 0.85f);
      std::string bytes = err.empty() ? encodeMp3(pcm, job.music ? 128 : 96) : "";
      // Held until the end of the iteration, so messages, comparisons and writes happen one at a
      // time while synthesis and encoding run in parallel.
      std::lock_guard<std::mutex> g(logLock);
      if (!err.empty() || bytes.empty()) {
        std::cerr << "sfxc: " << job.path << ": " << (err.empty() ? "encoding failed" : err) << "\n";
        ++failures;
        continue;
      }
      fs::path target = res / job.path;
      // An identical file is left untouched, which keeps its modification time. In verify mode a
      // missing file counts as a difference.
      if (fs::exists(target) && readFile(target) == bytes) continue;
      if (verify) {
        std::cerr << "sfxc: " << job.path << " differs from its sources\n";
        ++failures;
        continue;
      }
      fs::create_directories(target.parent_path());
      std::ofstream(target, std::ios::binary) << bytes;
    }
  };
  std::vector<std::thread> pool;
  // hardware_concurrency may return 0 when the count is unknown; the outer max still gives one
  // worker, and the inner min caps the pool at eight.
  unsigned n = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
  for (unsigned t = 0; t < n; ++t) pool.emplace_back(worker);
  for (auto& t : pool) t.join();
  // Read after the joins, so the count is final. One failed job does not stop the others, but it
  // does make the exit code 1.
  if (failures) return 1;
  std::cout << "sfxc: " << jobs.size() << " sounds " << (verify ? "match their sources" : "up to date") << "\n";
  return 0;
}
