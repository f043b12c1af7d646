#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <deque>
#include <mutex>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace qm::audio {

class Sound {
 public:
  Mix_Chunk* chunk = nullptr;
  Mix_Music* music = nullptr;

  Sound() = default;
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  ~Sound() { release(); }

  void release() {
    if (chunk != nullptr) Mix_FreeChunk(chunk);
    if (music != nullptr) Mix_FreeMusic(music);
    chunk = nullptr;
    music = nullptr;
  }
};

namespace {

// One play that has started and whose end has not been delivered yet.
struct Play {
  SoundHandle sound;
  std::function<void(const Completion&)> onComplete;
  bool stopped = false;
};

// Every started play ends with exactly one "finished" call from SDL_mixer (natural end, halt,
// or a new play taking the channel), so per channel the finishes arrive in the order of the
// plays: the oldest waiting play is the one that finished.
struct State {
  bool open = false;
  bool sdlAudioStarted = false;
  int reserved = 1;
  std::array<std::deque<Play>, kChannelCount + 1> plays;  // index = channel number
};

State& state() {
  static State s;
  return s;
}

// Filled on SDL's audio thread (or inside a halt on ours); emptied by poll().
std::mutex finishedMutex;
std::vector<int> finishedChannels;

void onChannelFinished(int mixChannel) {
  std::lock_guard lock(finishedMutex);
  finishedChannels.push_back(mixChannel + 1);
}

void onMusicFinished() {
  std::lock_guard lock(finishedMutex);
  finishedChannels.push_back(kMusicChannel);
}

bool validChannel(int channel) { return channel >= 1 && channel <= kChannelCount; }

// SDL_mixer's channel i is our channel i + 1; its channel 0 stays unused beside the music.
int mixChannel(int channel) { return channel - 1; }

template <class Fn>
void forChannels(int channel, Fn fn) {
  if (channel == 0) {
    for (int c = 1; c <= kChannelCount; ++c) fn(c);
  } else if (validChannel(channel)) {
    fn(channel);
  }
}

SoundHandle load(const std::filesystem::path& file, bool stream) {
  if (!state().open) return nullptr;
  std::error_code ec;
  if (!std::filesystem::is_regular_file(file, ec)) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: no such file %s", file.c_str());
    return nullptr;
  }
  files::noteContentOpen(file);
  auto sound = std::make_shared<Sound>();
  if (stream) {
    sound->music = Mix_LoadMUS(file.c_str());
  } else {
    sound->chunk = Mix_LoadWAV(file.c_str());
  }
  if (sound->music == nullptr && sound->chunk == nullptr) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot decode %s: %s", file.c_str(),
                Mix_GetError());
    return nullptr;
  }
  return sound;
}

}  // namespace

// A device that cannot open is said on the application's log (SDL shows no audio warnings by
// default): the game then runs silent.
bool init() {
  State& s = state();
  if (s.open) return true;
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
      logWarn(std::string("audio: no sound device: ") + SDL_GetError());
      return false;
    }
    s.sdlAudioStarted = true;
  }
  Mix_Init(MIX_INIT_MP3);
  if (Mix_OpenAudio(44100, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    logWarn(std::string("audio: cannot open the mixer: ") + Mix_GetError());
    if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    s.sdlAudioStarted = false;
    return false;
  }
  Mix_AllocateChannels(kChannelCount);
  Mix_ReserveChannels(1);
  s.reserved = 1;
  Mix_ChannelFinished(onChannelFinished);
  Mix_HookMusicFinished(onMusicFinished);
  s.open = true;
  return true;
}

void shutdown() {
  State& s = state();
  if (!s.open) return;
  stop(0);
  poll();  // the stopped plays report, so their owners can let go of their sounds
  Mix_ChannelFinished(nullptr);
  Mix_HookMusicFinished(nullptr);
  Mix_CloseAudio();
  Mix_Quit();
  if (s.sdlAudioStarted) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  s = State{};
  std::lock_guard lock(finishedMutex);
  finishedChannels.clear();
}

bool isOpen() { return state().open; }

SoundHandle loadSound(const std::filesystem::path& file) { return load(file, false); }

SoundHandle loadStream(const std::filesystem::path& file) { return load(file, true); }

int play(const SoundHandle& sound, const PlayOptions& options) {
  State& s = state();
  if (!s.open || !sound || (sound->chunk == nullptr && sound->music == nullptr)) return 0;
  int loops = options.loops < 0 ? -1 : options.loops;

  if (sound->music != nullptr) {
    if (options.channel != 0 && options.channel != kMusicChannel) {
      SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: streams play on channel 1, not %d",
                  options.channel);
    }
    // A new stream does not report the end of the one it replaces; halting first does.
    if (Mix_PlayingMusic() != 0) stop(kMusicChannel);
    if (Mix_PlayMusic(sound->music, loops < 0 ? -1 : loops + 1) != 0) {
      SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot play stream: %s", Mix_GetError());
      return 0;
    }
    s.plays[kMusicChannel].push_back({sound, options.onComplete});
    return kMusicChannel;
  }

  if (options.channel == kMusicChannel || (options.channel != 0 && !validChannel(options.channel))) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: no channel %d for a sound", options.channel);
    return 0;
  }
  int want = options.channel == 0 ? -1 : mixChannel(options.channel);
  if (want >= 0 && isChannelActive(options.channel) && !s.plays[options.channel].empty())
    s.plays[options.channel].back().stopped = true;  // cut short by this play
  int got = Mix_PlayChannel(want, sound->chunk, loops);
  if (got < 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_AUDIO, "audio: cannot play sound: %s", Mix_GetError());
    return 0;
  }
  int channel = got + 1;
  s.plays[channel].push_back({sound, options.onComplete});
  return channel;
}

void pause(int channel) {
  if (!state().open) return;
  forChannels(channel, [](int c) {
    if (c == kMusicChannel) {
      Mix_PauseMusic();
    } else {
      Mix_Pause(mixChannel(c));
    }
  });
}

void resume(int channel) {
  if (!state().open) return;
  forChannels(channel, [](int c) {
    if (c == kMusicChannel) {
      Mix_ResumeMusic();
    } else {
      Mix_Resume(mixChannel(c));
    }
  });
}

void stop(int channel) {
  State& s = state();
  if (!s.open) return;
  forChannels(channel, [&s](int c) {
    if (!isChannelActive(c)) return;
    // The play now on the channel is the newest one; older ones already finished.
    if (!s.plays[c].empty()) s.plays[c].back().stopped = true;
    if (c == kMusicChannel) {
      Mix_HaltMusic();
    } else {
      Mix_HaltChannel(mixChannel(c));
    }
  });
}

void dispose(const SoundHandle& sound) {
  State& s = state();
  if (!sound) return;
  if (s.open) {
    for (int c = 1; c <= kChannelCount; ++c) {
      if (!s.plays[c].empty() && s.plays[c].back().sound == sound) stop(c);
    }
  }
  sound->release();
}

void reserveChannels(int count) {
  State& s = state();
  if (!s.open) return;
  s.reserved = std::max(1, std::min(count, kChannelCount));
  Mix_ReserveChannels(s.reserved);
}

bool isChannelActive(int channel) {
  if (!state().open || !validChannel(channel)) return false;
  if (channel == kMusicChannel) return Mix_PlayingMusic() != 0;
  return Mix_Playing(mixChannel(channel)) != 0;
}

bool isChannelPaused(int channel) {
  if (!isChannelActive(channel)) return false;
  if (channel == kMusicChannel) return Mix_PausedMusic() != 0;
  return Mix_Paused(mixChannel(channel)) != 0;
}

bool isChannelPlaying(int channel) { return isChannelActive(channel) && !isChannelPaused(channel); }

int freeChannelCount() {
  int n = 0;
  for (int c = 2; c <= kChannelCount; ++c) n += isChannelActive(c) ? 0 : 1;
  return n;
}

void poll() {
  std::vector<int> finished;
  {
    std::lock_guard lock(finishedMutex);
    finished.swap(finishedChannels);
  }
  State& s = state();
  for (int channel : finished) {
    if (!validChannel(channel) || s.plays[channel].empty()) continue;
    Play p = std::move(s.plays[channel].front());
    s.plays[channel].pop_front();
    if (p.onComplete) p.onComplete({channel, p.sound, !p.stopped});
  }
}

}  // namespace qm::audio
