#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/TaskEngine.h"
#include "platform/display/group.h"
#include "platform/display/image_sheet.h"
#include "platform/display/sprite.h"

// Module/frame/animation sprite data ("dat/sprite.jsn"): rectangles (modules) cut from a few
// images, placed (flipped or turned) into frames, frames strung with durations in ticks of
// 1/30 s into named animations.
struct SpriteData {
  using json = nlohmann::json;
  std::string name;
  json raw;
  std::vector<qm::ImageSheetPtr> sheet;  // one per image, in order (entry 0 is image 1)
  std::vector<int> imageCount;           // modules per image ("image<i>_count")
  std::map<std::string, int> moduleMap;  // module id -> frame number within its sheet
  std::map<std::string, int> moduleImage;  // module id -> image number (from 1)

  [[nodiscard]] bool hasModule(const std::string& id) const { return moduleMap.contains(id); }
};
using SpriteDataPtr = std::shared_ptr<const SpriteData>;

class AnimSprite;

// One module shown at a placement: its origin is the module's top-left corner.
class ModuleView final : public qm::Group {
 public:
  struct Key {};
  ModuleView(Key, AnimSprite* parent) : parentSprite(parent) {}

  AnimSprite* parentSprite;
  qm::SpritePtr sprite;  // frame sprite over the module's image sheet
  std::string moduleId;
  int imageId = 0;

  // Shows another module (replacements applied); false for an unknown module.
  bool changeModule(const std::string& id);
  // Puts the frame sprite back to scale 1, rotation 0, centred on the module.
  void resetSprite();
};
using ModuleViewPtr = std::shared_ptr<ModuleView>;

// An animated sprite: a display group its owner inserts and positions. Playback runs on the
// task engine in ticks of 1/30 s.
class AnimSprite final : public qm::Group {
 public:
  using json = nlohmann::json;
  struct Key {};
  AnimSprite(Key, SpriteDataPtr data);
  ~AnimSprite() override;
  [[nodiscard]] const char* kind() const override { return "animsprite"; }

  // Plays the current animation `loop` times (-1 endless; 0 and 1 once); `onComplete` runs
  // after the last run (after every run when endless). A new play replaces the old one.
  void play(int loop = -1, std::function<void()> onComplete = {});
  void stop();
  void pause();
  void resume();
  // False when the name is current or unknown (nothing changes then).
  bool setAnimation(const std::string& name);
  [[nodiscard]] int getFrameByTime(double ms) const;
  [[nodiscard]] double getFrameSpendTime(int frame) const;
  void setFrame(int frame);
  bool replaceModule(const std::string& from, const std::string& to);
  [[nodiscard]] std::string getReplacedModuleId(const std::string& id) const;
  [[nodiscard]] ModuleViewPtr getModule(const std::string& id);

  qm::GroupPtr frameGroup;
  std::vector<ModuleViewPtr> spriteList;
  int fps = 30;
  int loop = -1;
  std::map<std::string, std::string> replacedTable;
  std::string currentAniName;
  json animationData = json::array();
  double aniFramesCount = 0;  // ticks
  int currentFrame = -1;
  int played = 0;
  std::shared_ptr<TimedTask> playTask;
  std::function<void(const std::string& animation, int frame)> onFrameChanged;

  [[nodiscard]] const SpriteData& data() const { return *data_; }
  // A frame sprite over the sheet of image `imageId` showing sheet frame `frame`.
  [[nodiscard]] qm::SpritePtr makeFrameSprite(int imageId, int frame) const;

 private:
  SpriteDataPtr data_;
};
using AnimSpritePtr = std::shared_ptr<AnimSprite>;

class asprite final {
 public:
  // Reads a sprite file through the resource loader (scrambled or plain).
  [[nodiscard]] static SpriteDataPtr newSpriteData(const std::string& name);
  // The same from decoded JSON; image files are looked up in `resourceDir`.
  [[nodiscard]] static SpriteDataPtr fromJson(std::string name, const nlohmann::json& raw,
                                              const std::filesystem::path& resourceDir);
  // Nothing when no data is given.
  [[nodiscard]] static AnimSpritePtr newSprite(const SpriteDataPtr& data);
};
