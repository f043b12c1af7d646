#include "platform/audio/audio.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <thread>
#include <vector>

#include "support/base_dirs.h"

namespace qm::audio {
namespace {
using namespace std::chrono_literals;

// A mono 16-bit tone of `ms` milliseconds, written as a WAV file.
void writeTone(const std::filesystem::path& path, int ms) {
  const uint32_t rate = 22050;
  const uint32_t samples = rate * ms / 1000;
  std::vector<int16_t> pcm(samples);
  for (uint32_t i = 0; i < samples; ++i) pcm[i] = static_cast<int16_t>(6000 * std::sin(i * 0.2));
  auto u32 = [](std::ofstream& o, uint32_t v) { o.write(reinterpret_cast<char*>(&v), 4); };
  auto u16 = [](std::ofstream& o, uint16_t v) { o.write(reinterpret_cast<char*>(&v), 2); };
  std::ofstream o(path, std::ios::binary);
  o.write("RIFF", 4);
  u32(o, 36 + samples * 2);
  o.write("WAVEfmt ", 8);
  u32(o, 16);
  u16(o, 1);
  u16(o, 1);
  u32(o, rate);
  u32(o, rate * 2);
  u16(o, 2);
  u16(o, 16);
  o.write("data", 4);
  u32(o, samples * 2);
  o.write(reinterpret_cast<char*>(pcm.data()), samples * 2);
}

// SDL's dummy driver plays in real time, so the ends of sounds need a real wait. The limit is
// generous: a loaded machine slows the mixer thread too.
template <class Pred>
bool waitUntil(Pred pred, std::chrono::milliseconds limit = 10000ms) {
  auto deadline = std::chrono::steady_clock::now() + limit;
  while (!pred()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(2ms);
  }
  return true;
}

class AudioTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(init());
    writeTone(folder.path() / "short.wav", 30);
    writeTone(folder.path() / "long.wav", 400);
  }
  void TearDown() override { shutdown(); }

  std::filesystem::path file(const char* name) const { return folder.path() / name; }

  test::TempFolder folder;
  std::vector<Completion> completions;
  std::function<void(const Completion&)> record() {
    return [this](const Completion& c) { completions.push_back(c); };
  }
};

TEST_F(AudioTest, MissingOrBrokenFiles_PlayNothingAndNeverCrash) {
  std::ofstream(file("broken.mp3")) << "not a sound at all";
  for (const char* name : {"missing.mp3", "broken.mp3"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(loadSound(file(name)), nullptr);
    EXPECT_EQ(loadStream(file(name)), nullptr);
  }
  EXPECT_EQ(play(nullptr, {.onComplete = record()}), 0);
  dispose(nullptr);
  poll();
  EXPECT_TRUE(completions.empty());
}

TEST_F(AudioTest, Completion_ComesAtTheNextPollOnTheCallingThread) {
  auto sound = loadSound(file("short.wav"));
  ASSERT_NE(sound, nullptr);
  std::thread::id calledOn;
  int channel = play(sound, {.onComplete = [&](const Completion& c) {
                               calledOn = std::this_thread::get_id();
                               completions.push_back(c);
                             }});
  ASSERT_GE(channel, 2);
  ASSERT_TRUE(waitUntil([&] { return !isChannelActive(channel); }));
  std::this_thread::sleep_for(20ms);
  EXPECT_TRUE(completions.empty());  // ended on the audio thread, not delivered from there
  poll();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(calledOn, std::this_thread::get_id());
  EXPECT_EQ(completions[0].channel, channel);
  EXPECT_EQ(completions[0].sound, sound);
  EXPECT_TRUE(completions[0].completed);
  poll();
  EXPECT_EQ(completions.size(), 1u);
}

TEST_F(AudioTest, Loops_RepeatTheSound) {
  auto sound = loadSound(file("short.wav"));
  const auto start = std::chrono::steady_clock::now();
  int once = play(sound, {.loops = 0});
  int tenTimes = play(sound, {.loops = 9});
  int endless = play(sound, {.loops = -1});
  ASSERT_TRUE(waitUntil([&] { return !isChannelActive(once); }));
  ASSERT_TRUE(waitUntil([&] { return !isChannelActive(tenTimes); }));
  // The mixer never plays faster than real time (a busy machine only slows it), so ten plays of
  // 30 ms take about 300 ms, less the device buffer it mixes ahead, whatever stalls this thread.
  EXPECT_GE(std::chrono::steady_clock::now() - start, 250ms);
  std::this_thread::sleep_for(100ms);
  EXPECT_TRUE(isChannelPlaying(endless));
}

TEST_F(AudioTest, Channels_AutomaticChoiceNeverTakesReservedOnes) {
  auto sound = loadSound(file("long.wav"));
  std::vector<int> used;
  for (int i = 0; i < kChannelCount - 1; ++i) used.push_back(play(sound, {.loops = -1}));
  for (int c : used) EXPECT_GE(c, 2);
  EXPECT_EQ(freeChannelCount(), 0);
  EXPECT_EQ(play(sound), 0);  // every channel but the music one is busy
  EXPECT_FALSE(isChannelActive(kMusicChannel));
  stop();
  EXPECT_EQ(freeChannelCount(), kChannelCount - 1);

  reserveChannels(3);
  EXPECT_GE(play(sound), 4);
  EXPECT_EQ(play(sound, {.channel = kMusicChannel}), 0);  // sounds never go to the music channel
  EXPECT_EQ(play(sound, {.channel = 2}), 2);              // an explicit reserved channel is fine
}

TEST_F(AudioTest, StopAndDispose_ReportNotCompleted) {
  auto a = loadSound(file("long.wav"));
  auto b = loadSound(file("long.wav"));
  int ca = play(a, {.loops = -1, .onComplete = record()});
  int cb = play(b, {.loops = -1, .onComplete = record()});
  int cTaken = play(a, {.loops = -1, .onComplete = record()});
  play(b, {.channel = cTaken, .onComplete = record()});  // takes over the busy channel

  stop(ca);
  dispose(b);
  EXPECT_FALSE(isChannelActive(ca));
  EXPECT_FALSE(isChannelActive(cb));
  EXPECT_FALSE(isChannelActive(cTaken));  // b played there too
  EXPECT_EQ(play(b), 0);                  // a disposed sound no longer plays
  poll();
  ASSERT_EQ(completions.size(), 4u);
  for (const Completion& c : completions) EXPECT_FALSE(c.completed);
  EXPECT_GE(play(a), 2);
}

TEST_F(AudioTest, Streams_PlayOnTheMusicChannelWithPauseAndResume) {
  auto music = loadStream(file("long.wav"));
  auto other = loadStream(file("long.wav"));
  auto effect = loadSound(file("long.wav"));
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(play(music, {.channel = 5, .loops = -1, .onComplete = record()}), kMusicChannel);
  int fx = play(effect, {.loops = -1});

  pause();
  EXPECT_TRUE(isChannelPaused(kMusicChannel));
  EXPECT_TRUE(isChannelActive(kMusicChannel));
  EXPECT_FALSE(isChannelPlaying(fx));
  EXPECT_TRUE(isChannelPaused(fx));
  resume(kMusicChannel);
  EXPECT_TRUE(isChannelPlaying(kMusicChannel));
  EXPECT_TRUE(isChannelPaused(fx));  // only the channel named
  resume();
  EXPECT_TRUE(isChannelPlaying(fx));

  EXPECT_EQ(play(other, {.loops = -1}), kMusicChannel);  // replaces the first stream
  poll();
  ASSERT_EQ(completions.size(), 1u);
  EXPECT_EQ(completions[0].sound, music);
  EXPECT_FALSE(completions[0].completed);
  EXPECT_TRUE(isChannelPlaying(kMusicChannel));
}

TEST(AudioClosed, EveryCallIsHarmlessWithoutADevice) {
  shutdown();
  ASSERT_FALSE(isOpen());
  EXPECT_EQ(loadSound("/nonexistent.wav"), nullptr);
  EXPECT_EQ(play(nullptr), 0);
  pause();
  resume();
  stop();
  reserveChannels(2);
  EXPECT_FALSE(isChannelActive(1));
  poll();
}

}  // namespace
}  // namespace qm::audio
