// Image, sprite and sound loaders of mgr_res (the names resolve as in mgr_res.cpp).
#include <optional>

#include "core/log.h"
#include "core/mgr_res.h"
#include "core/sptools.h"
#include "platform/audio/audio.h"
#include "platform/display/image.h"
#include "platform/display/sprite.h"
#include "platform/json/json.h"

namespace {
using json = nlohmann::json;

// A pixel number of frame `n` (0 when absent); one that is not whole or beyond any texture is
// logged and read as 0.
int intOf(const json& j, const char* key, std::string_view descriptor, std::size_t n) {
  if (!j.is_object() || !j.contains(key)) return 0;
  const json& v = j[key];
  std::string why;
  // Numeric text is accepted as well, so "12" reads as 12. With no number at all, checkedInt is
  // not called and the log line below uses its own wording.
  auto d = sptools::toNumber(v);
  if (auto i = d ? qm::checkedInt(*d, {-16384, 16384}, &why) : std::nullopt) return *i;
  log::error(std::string(descriptor) + ": frame " + std::to_string(n) + "." + key + ": " +
             (d ? why : "not a number") + " (" + v.dump() + ")");
  return 0;
}
}  // namespace

// Builds one SheetFrame per entry of "frames", in order. A malformed entry still yields a frame of
// zeros, because skipping it would shift the number of each later frame, and the names map refers
// to frames by number.
std::vector<qm::SheetFrame> mgr_res::sheetFrames(const json& options, std::string_view descriptor) {
  std::vector<qm::SheetFrame> out;
  // value() throws on JSON that is not an object, hence the test first; a missing "frames" gives
  // an empty list.
  const json frames = options.is_object() ? options.value("frames", json::array()) : json::array();
  if (!frames.is_array()) return out;
  for (const json& f : frames) {
    const std::size_t n = out.size() + 1;
    auto num = [&](const char* key) { return intOf(f, key, descriptor, n); };
    qm::SheetFrame s{num("x"), num("y"), num("width"), num("height")};
    // sourceWidth alone decides whether the frame is trimmed; the other three source fields read
    // as 0 when absent.
    if (f.is_object() && f.contains("sourceWidth")) {
      s.trimmed = true;
      s.sourceX = num("sourceX");
      s.sourceY = num("sourceY");
      s.sourceWidth = num("sourceWidth");
      s.sourceHeight = num("sourceHeight");
    }
    out.push_back(s);
  }
  return out;
}

// Looks the descriptor up in sheets_ and parses it only when no entry is there. With the language
// on, the image name gains a language suffix, so one descriptor can have an entry per language.
std::optional<mgr_res::Sheet> mgr_res::loadSheet(std::string_view descriptor, bool withLanguage) const {
  const std::string lang = withLanguage ? language() : std::string();
  std::string key = lang + "|" + std::string(descriptor);
  auto it = sheets_.find(key);
  if (it == sheets_.end()) {
    // Stays empty when the descriptor or its image is missing, and is stored that way too: later
    // calls then return nullopt without another look for the files.
    std::optional<SheetInfo> info;
    const auto desc = readShared(descriptor);
    if (desc->is_object()) {
      // The image's name comes from the logical descriptor name, not from a variant it resolved to.
      std::string image =
          std::string(descriptor.substr(0, descriptor.size() >= 4 ? descriptor.size() - 4 : 0));
      // The last four characters, the extension, are gone by now: "menu.jsn" with language "en"
      // gives "menuen.png", and without a language "menu.png".
      image += lang + ".png";
      const auto path = getFullPath(image);
      if (!path.empty() && sptools::fileExists(getFileName(image), dir_))
        info = SheetInfo{path.string(), sheetFrames(desc->value("options", json::object()), descriptor),
                         std::make_shared<const json>(desc->value("names", json::object()))};
    }
    it = sheets_.emplace(std::move(key), std::move(info)).first;
  }
  if (!it->second) return std::nullopt;
  // The image comes from the texture cache; the frames and names were read once.
  auto sheet = qm::ImageSheet::create(it->second->imagePath, it->second->frames);
  if (!sheet) return std::nullopt;
  return Sheet{sheet, it->second->names};
}

qm::ImagePtr mgr_res::newImage(std::string_view name) const {
  const std::string fn = getFileName(name);
  if (fn.empty() || !sptools::fileExists(fn, dir_)) {
    log::debug("mgr_res.newImage: missing image", std::string(name));
    return nullptr;
  }
  auto img = qm::Image::create((dir_ / fn).string());
  if (!img->loaded()) return nullptr;
  img->x = 0;
  img->y = 0;
  return img;
}

qm::ImagePtr mgr_res::newImage(std::string_view descriptor, std::string_view frame) const {
  // Without a descriptor the frame is itself the name of a plain image file.
  if (descriptor.empty()) return newImage(frame);
  auto sheet = loadSheet(descriptor, /*withLanguage=*/true);
  if (!sheet) return nullptr;
  const auto it = sheet->names->find(std::string(frame));
  // find() on names that are not an object gives end(), and a number below 1 is refused, so both
  // count as a frame not found.
  const auto found = it == sheet->names->end() ? std::nullopt : qm::checkedInt(*it, {1, INT_MAX});
  if (!found) {
    log::debug("mgr_res.newImage error  Frame " + std::string(frame) + " not found");
    return nullptr;
  }
  const int index = *found;
  log::debug(index);
  auto img = qm::Image::create(sheet->sheet, index);
  img->x = 0;
  img->y = 0;
  return img;
}

// Makes a sprite whose single sequence spans the whole sheet. Unlike newImage, it ignores the
// language, and an unknown frame name still returns a sprite, left where setSequence put it.
qm::SpritePtr mgr_res::newSprite(std::string_view descriptor, std::string_view frame) const {
  auto sheet = loadSheet(descriptor, /*withLanguage=*/false);
  if (!sheet) return nullptr;
  auto s = qm::Sprite::create(sheet->sheet, {{.name = "walking", .start = 1,
                                              .count = std::max(1, sheet->sheet->frameCount()),
                                              .time = 100, .loopCount = 0}});
  s->setSequence("walking");
  const auto it = sheet->names->find(std::string(frame));
  if (it != sheet->names->end()) {
    // The sequence starts at sheet frame 1, so a number from the names map is also the position in
    // the sequence.
    if (auto n = qm::checkedInt(*it, {1, INT_MAX})) s->setFrame(*n);
  }
  return s;
}

qm::SpritePtr mgr_res::newSpriteSheet(std::string_view descriptor,
                                      std::vector<qm::SpriteSequence> sequences,
                                      bool autoplay) const {
  auto sheet = loadSheet(descriptor, /*withLanguage=*/false);
  if (!sheet) return nullptr;
  auto s = qm::Sprite::create(sheet->sheet, std::move(sequences));
  if (autoplay) s->play();
  return s;
}

qm::audio::SoundHandle mgr_res::loadSound(std::string_view name) const {
  // An unresolved name gives a null handle without reaching the audio layer; loadStream does the
  // same.
  const auto path = getFullPath(name);
  return path.empty() ? nullptr : qm::audio::loadSound(path);
}

qm::audio::SoundHandle mgr_res::loadStream(std::string_view name) const {
  const auto path = getFullPath(name);
  return path.empty() ? nullptr : qm::audio::loadStream(path);
}
