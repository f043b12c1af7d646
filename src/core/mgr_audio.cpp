/*
 * Plays one looping music stream on its own channel and short sounds on others, subject to a
 * configuration switch and the stored settings. While holding_ is set, playMusic, stopMusic and
 * playSound queue themselves in held_, and deviceOpened replays that queue in order. Loaded sounds
 * stay cached in sounds_, whereas the music stream is disposed when music stops. Suspend and
 * resume events pause and resume both kinds.
 */
#include "core/mgr_audio.h"

#include "core/TaskEngine.h"
#include "core/cfg.h"
#include "core/log.h"
#include "core/mgr_res.h"
#include "core/mgr_settings.h"
#include "core/sptools.h"

namespace audio = qm::audio;

mgr_audio::~mgr_audio() {
  // The listener captures this, so it is removed before the members it uses go away.
  if (listening_) qm::AppEvents::shared().removeListener(listener_);
  if (music_) audio::dispose(music_);
  for (auto& [id, sound] : sounds_)
    if (sound) audio::dispose(sound);
}

audio::SoundHandle mgr_audio::sound(const std::string& id) {
  if (auto it = sounds_.find(id); it != sounds_.end()) return it->second;
  auto loaded =
      mgr_res::bound() ? mgr_res::instance().loadSound("audio/s_" + id + ".mp3") : nullptr;
  // A missing file is looked for again next time (no file is opened for it).
  if (loaded) sounds_.emplace(id, loaded);
  return loaded;
}

bool mgr_audio::disabled() { return cfg::bound() && cfg::instance().getBool("debugdisabledaudio"); }

bool mgr_audio::switchedOff(const char* key) {
  if (!mgr_settings::bound()) return false;
  const auto v = mgr_settings::instance().get(key);
  // Only a stored number 0 means off; a missing or non-numeric setting leaves the audio on.
  return v.is_number() && v.get<double>() == 0;
}

void mgr_audio::init() {
  musicId_.clear();
  if (mgr_settings::bound()) {
    auto& s = mgr_settings::instance();
    // Only a missing setting gets the default, so a stored 0 survives.
    if (s.get("Settings.Sound").is_null()) s.set("Settings.Sound", 1);
    if (s.get("Settings.Music").is_null()) s.set("Settings.Music", 1);
  }
  audio::reserveChannels(1);
  // Guards against a repeated init, which would otherwise handle each event twice.
  if (!listening_) {
    listener_ = qm::AppEvents::shared().addListener([this](qm::AppEvent e) {
      sptools::safe_call("mgr_audio.onSystemResume", nullptr, [&] { onSystemCall(e); });
    });
    listening_ = true;
  }
}

void mgr_audio::onSystemCall(qm::AppEvent event) {
  if (event == qm::AppEvent::Suspend) pauseAudio();
  if (event == qm::AppEvent::Resume) resumeAudio();
}

void mgr_audio::deviceOpened() {
  // Must be cleared before the replay, or each held call would only queue itself again.
  holding_ = false;
  auto held = std::move(held_);
  held_.clear();
  // If the device is still not open, the held calls are dropped, not kept for later.
  if (!audio::isOpen()) return;
  for (auto& fn : held) fn();
}

void mgr_audio::playMusic(const std::string& id) {
  if (holding_) {
    held_.push_back([this, id] { playMusic(id); });
    return;
  }
  // Asking for the track already set does not restart it.
  if (disabled() || switchedOff("Settings.Music") || id == musicId_) return;
  stopMusic();
  auto stream = mgr_res::bound() ? mgr_res::instance().loadStream("audio/m_" + id + ".mp3") : nullptr;
  // The old track has stopped by now and musicId_ is empty, so a missing file means silence and
  // the same id can be tried again.
  if (!stream) return;
  music_ = stream;
  musicId_ = id;
  if (audio::play(music_, {.channel = audio::kMusicChannel, .loops = -1}) == 0)
    log::error("playMusic Error", id);
}

void mgr_audio::stopMusic() {
  if (holding_) {
    held_.push_back([this] { stopMusic(); });
    return;
  }
  if (audio::isChannelActive(audio::kMusicChannel)) audio::stop(audio::kMusicChannel);
  if (music_) audio::dispose(music_);
  music_.reset();
  musicId_.clear();
}

void mgr_audio::pauseMusic() {
  if (audio::isChannelPlaying(audio::kMusicChannel)) audio::pause(audio::kMusicChannel);
}

void mgr_audio::resumeMusic() {
  if (audio::isChannelPaused(audio::kMusicChannel)) audio::resume(audio::kMusicChannel);
}

void mgr_audio::playSound(const std::string& id, int times, bool unique) {
  if (holding_) {
    held_.push_back([this, id, times, unique] { playSound(id, times, unique); });
    return;
  }
  if (disabled() || switchedOff("Settings.Sound")) return;
  // A unique sound is skipped while its id is still marked; the mark is set before playing and
  // removed by forget.
  if (unique) {
    if (unique_.checkExists(id)) return;
    unique_.add(id);
  }
  // Completion may arrive after the manager is gone; the expired alive_ then ends the callback
  // before it touches this.
  auto forget = [this, id, alive = std::weak_ptr<int>(alive_)] {
    if (alive.expired()) return;
    const int at = unique_.indexOf(id);
    if (at != -1) unique_.remove(at);
  };
  auto sound = this->sound(id);
  if (!sound) {
    // Not left marked as sounding, or it could never play again.
    if (unique) forget();
    return;
  }
  // loops counts extra repeats, not total plays: times 3 gives 2, while 1 or less gives 0.
  const int repeats = std::max(0, times - 1);
  const int channel =
      audio::play(sound, {.loops = repeats, .onComplete = [forget](const audio::Completion&) {
                            forget();
                            log::debug("audiocomplete");
                          }});
  if (channel == 0) {
    log::error("playSound Error", id, repeats);
    if (unique) forget();
  }
}

void mgr_audio::preloadSound(const std::string& id) {
  if (disabled() || switchedOff("Settings.Sound")) return;
  (void)sound(id);
}

void mgr_audio::playSoundDelay(double delayMs, const std::string& id) {
  if (!TaskEngine::bound()) return;
  // A one-shot task that takes itself out of the engine once it has played.
  auto task = std::make_shared<TimedTask>();
  task->spendTime = delayMs;
  // The task owns this callback, so a strong pointer to the task would form a cycle and keep it
  // alive. The manager is looked up when the delay ends, as it may be gone by then.
  task->onEnded = [id, weak = std::weak_ptr<TimedTask>(task)] {
    if (mgr_audio::bound()) mgr_audio::instance().playSound(id);
    if (auto t = weak.lock()) t->remove();
  };
  te->addTask(task);
}

void mgr_audio::stopSound() {
  // Starts at 2 because init reserves channel 1.
  for (int ch = 2; ch <= audio::kChannelCount; ++ch)
    if (audio::isChannelActive(ch)) audio::stop(ch);
}

void mgr_audio::pauseSound() {
  for (int ch = 2; ch <= audio::kChannelCount; ++ch)
    if (audio::isChannelPlaying(ch)) audio::pause(ch);
}

void mgr_audio::resumeSound() {
  for (int ch = 2; ch <= audio::kChannelCount; ++ch)
    if (audio::isChannelPaused(ch)) audio::resume(ch);
}

void mgr_audio::pauseAudio() {
  pauseSound();
  pauseMusic();
}

void mgr_audio::resumeAudio() {
  resumeSound();
  resumeMusic();
}

// While calls are being held, sounds stop at once but the music stop waits in the queue.
void mgr_audio::stopAudio() {
  stopSound();
  stopMusic();
}
