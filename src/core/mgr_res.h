#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/managed.h"
#include "platform/audio/audio.h"
#include "platform/display/image.h"
#include "platform/display/image_sheet.h"
#include "platform/display/sprite.h"

// Logical resource names ("images/mask.png", "dat/items.jsn") relative to the resource tree,
// resolved to a language variant ("images/mask_zh.png") when one exists. Names that try to
// leave the tree (absolute, or with a ".." part) resolve to nothing.
class mgr_res final : public Managed<mgr_res> {
 public:
  using json = nlohmann::json;

  explicit mgr_res(std::filesystem::path resourceDir);

  // The resolved logical name: the variant for the current language when it exists, else the
  // name itself; "" for a name outside the tree.
  [[nodiscard]] std::string getFileName(std::string_view name) const;
  // The resolved file as a full path (empty for a name outside the tree).
  [[nodiscard]] std::filesystem::path getFullPath(std::string_view name) const;
  struct FileName {
    std::string fn;
    std::filesystem::path dir;
  };
  [[nodiscard]] FileName getFileNameArray(std::string_view name) const;

  [[nodiscard]] std::optional<std::string> getResString(std::string_view name) const;
  // Plain or scrambled JSON, byte-order mark skipped; null when missing or undecodable. Each
  // file is read and decoded once per run (the tree does not change while the game runs).
  [[nodiscard]] json readObjfromFile(std::string_view name) const;
  // The same decoded value, shared instead of copied (never null: a null value when missing).
  [[nodiscard]] std::shared_ptr<const json> readShared(std::string_view name) const;
  // Forgets what was read and resolved (after the tree was changed on purpose).
  void forgetCache() const;

  // A new image at (0, 0) of a whole file, or nothing when it cannot be loaded.
  [[nodiscard]] qm::ImagePtr newImage(std::string_view name) const;
  // The named frame of the sheet a descriptor ("options" frames, "names" frame numbers from
  // 1) describes; its image is the descriptor's logical name less ".jsn", the language code
  // and ".png" ("images/panel.jsn" -> "images/panelzh.png"). An empty descriptor means the
  // whole image named by `frame`.
  [[nodiscard]] qm::ImagePtr newImage(std::string_view descriptor, std::string_view frame) const;
  // A frame sprite over a descriptor's sheet (image without the language code): one endless
  // sequence "walking" of every frame over 100 ms, showing the named frame.
  [[nodiscard]] qm::SpritePtr newSprite(std::string_view descriptor, std::string_view frame) const;
  [[nodiscard]] qm::SpritePtr newSpriteSheet(std::string_view descriptor,
                                             std::vector<qm::SpriteSequence> sequences,
                                             bool autoplay = false) const;
  [[nodiscard]] qm::audio::SoundHandle loadSound(std::string_view name) const;
  [[nodiscard]] qm::audio::SoundHandle loadStream(std::string_view name) const;

  // The sheet frames of a descriptor's "options"; a field that is not a whole pixel number is
  // logged with `descriptor` and read as 0.
  [[nodiscard]] static std::vector<qm::SheetFrame> sheetFrames(const json& options,
                                                               std::string_view descriptor = {});

  [[nodiscard]] const std::filesystem::path& dir() const { return dir_; }
  // The language code of the variants: `mgr_lang`'s when bound, else "en". The language table
  // installs the source, since it reads its files through here and not the other way round.
  [[nodiscard]] static std::string language();
  static void setLanguageSource(std::function<std::string()> source);
  // True when a logical name stays inside the tree.
  [[nodiscard]] static bool safeName(std::string_view name);

 private:
  struct Sheet {
    qm::ImageSheetPtr sheet;
    std::shared_ptr<const json> names;
  };
  // A descriptor as read once: its image's path, frames and names.
  struct SheetInfo {
    std::string imagePath;
    std::vector<qm::SheetFrame> frames;
    std::shared_ptr<const json> names;
  };
  [[nodiscard]] std::optional<Sheet> loadSheet(std::string_view descriptor, bool withLanguage) const;
  std::filesystem::path dir_;
  mutable std::map<std::string, std::string, std::less<>> resolved_;  // language + "|" + name
  mutable std::map<std::string, std::shared_ptr<const json>, std::less<>> decoded_;
  mutable std::map<std::string, std::optional<SheetInfo>, std::less<>> sheets_;
};
