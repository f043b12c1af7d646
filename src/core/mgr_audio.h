#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/ValueList.h"
#include "core/managed.h"
#include "platform/audio/audio.h"
#include "platform/native/app_events.h"

// Music and sound effects under the player's switches "Settings.Music" and "Settings.Sound"
// (1 on, the number 0 off) and the configuration flag `debugdisabledaudio`. Music streams loop
// on channel 1; effects are decoded once, on their first play, kept for the run and played on
// channels 2 to 32. Everything pauses while the application is suspended.
class mgr_audio final : public Managed<mgr_audio> {
 public:
  mgr_audio() = default;
  ~mgr_audio();

  // Forgets the music, writes the default switches, reserves channel 1 and listens for
  // suspend and resume.
  void init();

  void playMusic(const std::string& id);
  void stopMusic();
  void pauseMusic();
  void resumeMusic();

  // `times` plays in a row; `unique` skips the play while the same id still sounds from a
  // unique play.
  void playSound(const std::string& id, int times = 1, bool unique = false);
  // After `delayMs` of the task engine's clock.
  void playSoundDelay(double delayMs, const std::string& id);
  void stopSound();
  void pauseSound();
  void resumeSound();
  void pauseAudio();
  void resumeAudio();
  void stopAudio();
  void onSystemCall(qm::AppEvent event);

  [[nodiscard]] const std::string& musicId() const { return musicId_; }
  [[nodiscard]] const ValueList& uniqueSounds() const { return unique_; }
  // Start-up may open the sound device after the first frame is on screen: until then plays
  // and stops of music and effects wait, in order, and deviceOpened() carries them out (or,
  // when no device could be opened, drops them: sound stays silent as after a failed open).
  void holdUntilDeviceOpens() { holding_ = true; }
  void deviceOpened();
  [[nodiscard]] bool holding() const { return holding_; }

  // Decodes an effect ahead of its first play (nothing while sound is switched off).
  void preloadSound(const std::string& id);
  // Effects decoded and kept so far.
  [[nodiscard]] std::size_t decodedSounds() const { return sounds_.size(); }

 private:
  [[nodiscard]] static bool switchedOff(const char* key);
  [[nodiscard]] static bool disabled();
  // The decoded effect of an id (nothing when it cannot be loaded), loaded on first use.
  [[nodiscard]] qm::audio::SoundHandle sound(const std::string& id);
  std::string musicId_;
  std::map<std::string, qm::audio::SoundHandle> sounds_;
  qm::audio::SoundHandle music_;
  ValueList unique_;
  // Completions arrive after a frame; one that outlives this manager must not touch it.
  std::shared_ptr<int> alive_ = std::make_shared<int>(0);
  qm::AppEvents::Handle listener_ = 0;
  bool listening_ = false;
  bool holding_ = false;
  std::vector<std::function<void()>> held_;
};
