/*
 * Checks mgr_audio on a real mixer: effects, unique effects, music, plays held until a device
 * opens, and pausing with the app. The fixture writes generated tones into a temporary resource
 * directory, opens the audio device, then creates the services and the manager, in that order.
 * Channel 1 belongs to music and effects use the channels above it, so tests mostly count active
 * channels rather than listen. Sounds end in real time, while delayed plays follow the clock that
 * core->advance moves.
 */
#include "core/mgr_audio.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "platform/files/files.h"
#include "support/test_app.h"

namespace {

using namespace std::chrono_literals;
namespace audio = qm::audio;

// A mono 16-bit tone of `ms` milliseconds as WAV data; the mixer reads it by content, whatever
// the file's extension says.
std::string tone(int ms) {
  // For 1000 ms this gives 22050 samples of 2 bytes each.
  const int rate = 22050, samples = rate * ms / 1000;
  std::string d;
  // WAV numbers are little-endian, so the lowest byte is written first.
  auto u32 = [&](std::uint32_t v) { for (int i = 0; i < 4; ++i) d += static_cast<char>(v >> (8 * i)); };
  auto u16 = [&](std::uint16_t v) { d += static_cast<char>(v), d += static_cast<char>(v >> 8); };
  d += "RIFF";
  // The RIFF size counts what follows the field itself: 36 bytes of headers and then the samples.
  u32(36 + samples * 2);
  d += "WAVEfmt ";
  // In order: the size of the format chunk, uncompressed PCM, one channel, samples per second,
  // bytes per second, bytes per sample frame and bits per sample.
  u32(16), u16(1), u16(1), u32(rate), u32(rate * 2), u16(2), u16(16);
  d += "data";
  u32(samples * 2);
  // 25 samples high and 25 low make a square wave of 22050 / 50 = 441 Hz.
  for (int i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50 < 25) ? 8000 : -8000));
  return d;
}

// Music streams are read by their extension, so they need real MP3 data: made with the lame
// encoder when the machine has it (the content build uses it too).
bool writeMp3(const TempDir& dir, const std::string& rel, int ms) {
  if (std::system("command -v lame >/dev/null 2>&1") != 0) return false;
  const auto wav = dir.write(rel + ".wav", tone(ms));
  const std::string cmd = "lame --quiet '" + wav.string() + "' '" + (dir / rel).string() + "'";
  return std::system(cmd.c_str()) == 0;
}

// SDL's dummy driver plays in real time, so the end of a sound needs a real wait. The limit is
// generous: a loaded machine slows the mixer thread too.
template <class Pred>
bool waitUntil(Pred pred) {
  const auto deadline = std::chrono::steady_clock::now() + 10s;
  while (std::chrono::steady_clock::now() < deadline) {
    audio::poll();
    if (pred()) return true;
    std::this_thread::sleep_for(2ms);
  }
  return false;
}

// Sounds that must still be playing when a check runs last far longer than any stall of a busy
// machine between the play and the check.
constexpr int kLongMs = 4000;

// The manager is declared last among the class objects, so it is destroyed before the services,
// and the resource directory goes after both.
struct AudioFixture : ::testing::Test {
  TempDir res;
  std::unique_ptr<CoreServices> core;
  mgr_audio sound;
  bool hasMusic = false;
  void SetUp() override {
    res.write("dat/cfgex.jsn", "{}");
    // WAV data under an .mp3 name is enough for an effect, as effects are recognised by content.
    // Music needs the encoded files made below.
    res.write("audio/s_change.mp3", tone(kLongMs));
    hasMusic = writeMp3(res, "audio/m_battle.mp3", 800) && writeMp3(res, "audio/m_intro.mp3", 800);
    ASSERT_TRUE(audio::init());
    core = std::make_unique<CoreServices>(CoreServices::Options{.resDir = res.path()});
    mgr_audio::bind(&sound);
    // init writes missing switches into the settings store, so the services must already exist.
    sound.init();
  }
  void TearDown() override {
    sound.stopAudio();
    audio::poll();
  }
  int activeEffects() {
    int n = 0;
    // Starting at 2 leaves out the music channel.
    for (int ch = 2; ch <= audio::kChannelCount; ++ch) n += audio::isChannelActive(ch);
    return n;
  }
};

TEST_F(AudioFixture, InitWritesTheSwitchesOnlyWhenAbsent) {
  EXPECT_EQ(mgr_settings::instance().get("Settings.Sound"), 1);
  // A second init must not turn music back on for a player who switched it off.
  mgr_settings::instance().set("Settings.Music", 0);
  sound.init();
  EXPECT_EQ(mgr_settings::instance().get("Settings.Music"), 0);
}

TEST_F(AudioFixture, UniqueSoundPlaysOnceUntilItEnds) {
  // One second ends well within the ten seconds waitUntil allows, which the fixture's own tone
  // would strain.
  res.write("audio/s_change.mp3", tone(1000));  // short enough to wait for its end
  for (int i = 0; i < 3; ++i) sound.playSound("change", 1, true);
  EXPECT_EQ(activeEffects(), 1);
  EXPECT_TRUE(sound.uniqueSounds().checkExists("change"));
  ASSERT_TRUE(waitUntil([&] { return !sound.uniqueSounds().checkExists("change"); }));
  sound.playSound("change", 1, true);
  EXPECT_EQ(activeEffects(), 1) << "plays again once the first has ended";
}

TEST_F(AudioFixture, MissingUniqueSoundIsNotLeftMarkedAsPlaying) {
  sound.playSound("nosuch", 1, true);
  // A mark left by the failed play would silence this sound for good, since a unique sound is
  // skipped while it is marked.
  EXPECT_FALSE(sound.uniqueSounds().checkExists("nosuch"));
  res.write("audio/s_nosuch.mp3", tone(kLongMs));
  sound.playSound("nosuch", 1, true);
  EXPECT_EQ(activeEffects(), 1) << "a later play works once the file is there";
}

TEST_F(AudioFixture, AnEffectIsDecodedOnceHoweverOftenItPlays) {
  // The count is taken before the first play, so the single open expected below covers decoding as
  // well as all the later plays.
  const auto opens = qm::files::contentOpenCount();
  for (int i = 0; i < 6; ++i) {
    sound.playSound("change", 1, i % 2 == 0);
    EXPECT_EQ(activeEffects(), 1) << "play " << i;
    sound.stopSound();
    // The next unique play would be skipped while the old mark stands, so the loop waits until it
    // is gone.
    ASSERT_TRUE(waitUntil([&] { return !sound.uniqueSounds().checkExists("change"); }));
  }
  EXPECT_EQ(qm::files::contentOpenCount(), opens + 1);
  EXPECT_EQ(sound.decodedSounds(), 1u);
}

TEST_F(AudioFixture, HeldPlaysWaitForTheDeviceInOrder) {
  sound.holdUntilDeviceOpens();
  sound.playSound("change", 1, true);
  sound.playSound("change", 1, true);
  if (hasMusic) sound.playMusic("battle");
  // A held play has no visible effect yet: no channel, no music id and no unique mark.
  EXPECT_EQ(activeEffects(), 0);
  EXPECT_EQ(sound.musicId(), "");
  EXPECT_FALSE(sound.uniqueSounds().checkExists("change"));
  // The held calls run now in their original order and by the normal rules, so of the two unique
  // plays only the first sounds.
  sound.deviceOpened();
  EXPECT_EQ(activeEffects(), 1) << "the second unique play finds the first sounding";
  EXPECT_TRUE(sound.uniqueSounds().checkExists("change"));
  if (hasMusic) EXPECT_EQ(sound.musicId(), "battle");
  sound.playSound("change");
  EXPECT_EQ(activeEffects(), 2) << "plays go straight through once the device is open";
}

TEST_F(AudioFixture, HeldPlaysAreDroppedWhenNoDeviceOpened) {
  sound.holdUntilDeviceOpens();
  sound.playSound("change");
  // Closing the mixer first makes deviceOpened find no device, which must end the holding and
  // discard the queue.
  audio::shutdown();
  sound.deviceOpened();
  EXPECT_FALSE(sound.holding());
  // With the device open again, a play that had stayed queued could show up, and TearDown has a
  // mixer to stop.
  ASSERT_TRUE(audio::init());
  EXPECT_EQ(activeEffects(), 0);
}

TEST_F(AudioFixture, SwitchesAndDebugFlagSilence) {
  mgr_settings::instance().set("Settings.Sound", 0);
  sound.playSound("change");
  EXPECT_EQ(activeEffects(), 0);
  mgr_settings::instance().set("Settings.Sound", "0");  // only the number 0 switches off
  sound.playSound("change");
  EXPECT_EQ(activeEffects(), 1);
  sound.stopSound();
  cfg::instance().setValue("debugdisabledaudio", true);
  sound.playSound("change");
  sound.playMusic("battle");
  EXPECT_EQ(activeEffects(), 0);
  EXPECT_EQ(sound.musicId(), "");
}

TEST_F(AudioFixture, MusicOnChannelOneSameIdDoesNothingAndMusicOffKeepsCurrent) {
  // Without the encoder there are no music files, so the test is skipped instead of failing.
  if (!hasMusic) GTEST_SKIP() << "no MP3 encoder for the music fixture";
  sound.playMusic("battle");
  EXPECT_EQ(sound.musicId(), "battle");
  EXPECT_TRUE(audio::isChannelPlaying(audio::kMusicChannel));
  sound.pauseMusic();
  sound.playMusic("battle");
  EXPECT_TRUE(audio::isChannelPaused(audio::kMusicChannel)) << "same id, even paused: nothing";
  sound.resumeMusic();
  mgr_settings::instance().set("Settings.Music", 0);
  // With the switch off the call returns early: the old music keeps playing and keeps its id.
  sound.playMusic("intro");
  EXPECT_EQ(sound.musicId(), "battle");
  EXPECT_TRUE(audio::isChannelPlaying(audio::kMusicChannel));
  mgr_settings::instance().set("Settings.Music", 1);
  sound.stopMusic();
  EXPECT_EQ(sound.musicId(), "");
  EXPECT_FALSE(audio::isChannelActive(audio::kMusicChannel));
  sound.playMusic("battle");
  EXPECT_TRUE(audio::isChannelPlaying(audio::kMusicChannel));
  // The current music has already been given up when the load fails, so its id is cleared and not
  // restored.
  sound.playMusic("missing");
  EXPECT_EQ(sound.musicId(), "") << "a music file that cannot load leaves no current id";
}

TEST_F(AudioFixture, SuspendPausesEverythingAndResumeContinues) {
  if (!hasMusic) GTEST_SKIP() << "no MP3 encoder for the music fixture";
  sound.playMusic("battle");
  sound.playSound("change", 3);
  // The event goes through the shared dispatcher, which also checks that the manager is subscribed
  // to it.
  qm::AppEvents::shared().dispatch(qm::AppEvent::Suspend);
  EXPECT_TRUE(audio::isChannelPaused(audio::kMusicChannel));
  int paused = 0;
  for (int ch = 2; ch <= audio::kChannelCount; ++ch) paused += audio::isChannelPaused(ch);
  // Only the one effect that was playing is paused; idle channels do not count as paused.
  EXPECT_EQ(paused, 1);
  qm::AppEvents::shared().dispatch(qm::AppEvent::Resume);
  EXPECT_TRUE(audio::isChannelPlaying(audio::kMusicChannel));
  EXPECT_EQ(activeEffects(), 1);
}

TEST_F(AudioFixture, DelayedSoundFollowsTheTaskClock) {
  sound.playSoundDelay(500, "change");
  // The steps add up to 450 and then 550, one on each side of the 500 ms delay.
  core->advance(450);
  EXPECT_EQ(activeEffects(), 0);
  core->advance(100);
  EXPECT_EQ(activeEffects(), 1);
  EXPECT_EQ(TaskEngine::instance().size(), 0u) << "the one-shot task removed itself";
}

}  // namespace
