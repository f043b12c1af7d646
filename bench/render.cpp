// Start-up to the first drawn frame, and the per-frame cost of drawing 2,000 rotated,
// translucent images through the display tree beside the same drawn by plain SDL calls.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <map>
#include <string>

#include "platform/core/engine.h"
#include "platform/display/image.h"

namespace {

// The benchmark names and the reporter's text spell out 2000, so they must change with this value.
constexpr int kImages = 2000;

const std::string& tilePath() {
  // A static initialiser runs once, so the first call writes the PNG and later calls only return
  // its path.
  static const std::string path = [] {
    auto p = (std::filesystem::temp_directory_path() / "qm_bench_tile.png").string();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 32, 32, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(s, nullptr, 0xFFE0A040);
    SDL_Rect r{4, 4, 12, 12};
    // SDL_FillRect overwrites and does not blend, so this square keeps alpha 0x80, about half,
    // inside an opaque tile.
    SDL_FillRect(s, &r, 0x80204080);
    IMG_SavePNG(s, p.c_str());
    SDL_FreeSurface(s);
    return p;
  }();
  return path;
}

struct Placement {
  float x, y, angle, alpha;
};

// Depends on i alone, so both drawing benchmarks get the same picture. For i = 20: x is 740 % 640
// = 100, y 1060, angle 140 and alpha 0.3. Alpha runs from 0.3 to 0.93.
Placement place(int i) {
  return {static_cast<float>((i * 37) % 640), static_cast<float>((i * 53) % 1136),
          static_cast<float>((i * 7) % 360), 0.3f + 0.7f * static_cast<float>(i % 10) / 10.0f};
}

qm::EngineConfig headless() { return {.headless = true, .windowWidth = 640, .windowHeight = 1136}; }

void BM_StartupToFirstFrame(benchmark::State& state) {
  // Called once before the loop so that writing the file is not timed.
  tilePath();
  for (auto _ : state) {
    // Made and destroyed within each pass, so the time for taking it down is counted as well.
    qm::Engine engine(headless());
    auto bg = qm::Image::create(tilePath(), 640, 1136);
    bg->anchorX = bg->anchorY = 0;
    engine.stage().insert(bg);
    engine.step(1);
    engine.draw();
  }
}
BENCHMARK(BM_StartupToFirstFrame)->Unit(benchmark::kMillisecond);

void BM_DisplayTree2000Images(benchmark::State& state) {
  qm::Engine engine(headless());
  auto layer = qm::Group::create(engine.stage());
  for (int i = 0; i < kImages; ++i) {
    auto p = place(i);
    auto img = qm::Image::create(tilePath());
    img->x = p.x;
    img->y = p.y;
    img->rotation = p.angle;
    img->alpha = p.alpha;
    layer->insert(img);
  }
  for (auto _ : state) engine.draw();
}
BENCHMARK(BM_DisplayTree2000Images)->Unit(benchmark::kMillisecond);

void BM_PlainSdl2000Images(benchmark::State& state) {
  qm::Engine engine(headless());  // the same software renderer and surface
  SDL_Renderer* r = engine.renderer();
  SDL_Surface* s = IMG_Load(tilePath().c_str());
  SDL_Texture* t = SDL_CreateTextureFromSurface(r, s);
  // The texture has its own copy of the pixels, so the surface can go.
  SDL_FreeSurface(s);
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  for (auto _ : state) {
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    for (int i = 0; i < kImages; ++i) {
      auto p = place(i);
      // SDL places a copy by its top-left corner; taking off half of 32 centres the tile on the
      // point, so x = 0 starts at -16.
      SDL_FRect dst{p.x - 16, p.y - 16, 32, 32};
      // The cast cuts the fraction off: 0.3 * 255 = 76.5 becomes 76.
      SDL_SetTextureAlphaMod(t, static_cast<Uint8>(p.alpha * 255));
      SDL_RenderCopyExF(r, t, nullptr, &dst, p.angle, nullptr, SDL_FLIP_NONE);
    }
  }
  SDL_DestroyTexture(t);
}
BENCHMARK(BM_PlainSdl2000Images)->Unit(benchmark::kMillisecond);

// Prints the tree's cost as a ratio of plain SDL's after the usual table.
class RatioReporter final : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    // A repeated run overwrites the earlier one under the same name. Both benchmarks report in
    // milliseconds, so their ratio needs no conversion.
    for (const auto& r : runs) ms_[r.benchmark_name()] = r.GetAdjustedRealTime();
  }
  void Finalize() override {
    ConsoleReporter::Finalize();
    auto tree = ms_.find("BM_DisplayTree2000Images"), plain = ms_.find("BM_PlainSdl2000Images");
    // A filter on the command line may leave one of them out; then no ratio is printed.
    if (tree != ms_.end() && plain != ms_.end() && plain->second > 0)
      std::printf("display tree / plain SDL, 2000 images: %.2f\n", tree->second / plain->second);
  }

 private:
  std::map<std::string, double> ms_;
};

}  // namespace

int main(int argc, char** argv) {
  // The final 0 keeps a driver the caller has already chosen.
  setenv("SDL_VIDEODRIVER", "dummy", 0);
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
