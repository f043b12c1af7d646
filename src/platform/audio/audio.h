#pragma once

#include <filesystem>
#include <functional>
#include <memory>

// Sound over SDL2_mixer with 32 numbered channels (1 to 32). Channel 1 is the music channel:
// streams always play there, loaded sounds never do. Completion callbacks are delivered by
// poll() on the main thread, never from SDL's audio thread.
//
// Every call is safe without a sound device (a failed init, a missing file): loads give
// nothing, plays give channel 0, queries give false.
namespace qm::audio {

constexpr int kChannelCount = 32;
constexpr int kMusicChannel = 1;

class Sound;
using SoundHandle = std::shared_ptr<Sound>;

struct Completion {
  int channel = 0;
  SoundHandle sound;
  bool completed = false;  // true when it played to its end, false when stopped or disposed
};

struct PlayOptions {
  int channel = 0;  // 0 lets the mixer choose a free channel that is not reserved
  int loops = 0;    // extra repeats after the first play; -1 repeats without end
  std::function<void(const Completion&)> onComplete;
};

// Opens the sound device (SDL's dummy driver works) with 32 channels, channel 1 reserved.
// False, with a log line, when no device can be opened; audio is then silent.
bool init();
void shutdown();
[[nodiscard]] bool isOpen();

// A sound decoded whole (effects), or a stream decoded while it plays (music). Nothing, with a
// log line, when the file is missing or cannot be decoded.
[[nodiscard]] SoundHandle loadSound(const std::filesystem::path& file);
[[nodiscard]] SoundHandle loadStream(const std::filesystem::path& file);

// Starts a play; the channel it runs on, or 0 when it did not start. A play on a busy channel
// ends the one there (completed false).
int play(const SoundHandle& sound, const PlayOptions& options = {});

// Channel 0 means every channel.
void pause(int channel = 0);
void resume(int channel = 0);
void stop(int channel = 0);

// Stops every channel playing the sound and frees it; later plays of it do nothing.
void dispose(const SoundHandle& sound);

// Channels 1..count are never chosen automatically (at least channel 1, the music channel).
void reserveChannels(int count);

[[nodiscard]] bool isChannelActive(int channel);   // playing or paused
[[nodiscard]] bool isChannelPlaying(int channel);  // playing and not paused
[[nodiscard]] bool isChannelPaused(int channel);
[[nodiscard]] int freeChannelCount();              // inactive channels 2..32

// Delivers the completions that happened since the last call. Once per frame.
void poll();

}  // namespace qm::audio
