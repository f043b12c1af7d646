#include "platform/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <set>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace qm {

namespace {
// Loaded images by path, kept while they fit the budget: an image nobody shows now is kept for
// the next time it is needed, and the least recently used of those goes first.
struct Cache {
  struct Entry {
    std::shared_ptr<Texture> texture;
    std::uint64_t lastUse = 0;
  };
  std::map<std::string, Entry> entries;
  std::uint64_t useClock = 0;
  std::size_t budget = Texture::kDefaultCacheBudget;
  std::uint64_t fileLoads = 0;
  std::set<std::string> missing;
};
// Never destroyed: textures held by other statics (the bitmap-font cache) are released during
// static destruction, after a registry of ordinary lifetime would be gone.
Cache& cache() {
  static auto* c = new Cache();
  return *c;
}
std::vector<const Texture*>& live() {
  static auto* l = new std::vector<const Texture*>();
  return *l;
}

// Drops the least recently used images that only the cache holds until the rest fit.
void fitBudget() {
  auto& c = cache();
  std::size_t total = 0;
  for (auto& [path, e] : c.entries) total += e.texture->bytes();
  while (total > c.budget) {
    auto victim = c.entries.end();
    for (auto it = c.entries.begin(); it != c.entries.end(); ++it)
      if (it->second.texture.use_count() == 1 &&
          (victim == c.entries.end() || it->second.lastUse < victim->second.lastUse))
        victim = it;
    if (victim == c.entries.end()) return;  // everything left is on show
    total -= victim->second.texture->bytes();
    c.entries.erase(victim);
  }
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name) : surface_(surface), name_(std::move(name)) {
  if (surface_) {
    w_ = surface_->w;
    h_ = surface_->h;
  }
  live().push_back(this);
}

Texture::~Texture() {
  releaseGpu();
  if (surface_) SDL_FreeSurface(surface_);
  std::erase(live(), this);
}

namespace {
// The size a PNG's header gives, without decoding it.
bool pngSize(const std::vector<unsigned char>& b, int& w, int& h) {
  static const unsigned char sig[] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  if (b.size() < 24 || !std::equal(std::begin(sig), std::end(sig), b.begin())) return false;
  if (std::string(b.begin() + 12, b.begin() + 16) != "IHDR") return false;
  auto be32 = [&](std::size_t at) {
    return static_cast<int>((b[at] << 24) | (b[at + 1] << 16) | (b[at + 2] << 8) | b[at + 3]);
  };
  w = be32(16), h = be32(20);
  return w > 0 && h > 0;
}
}  // namespace

std::shared_ptr<Texture> Texture::load(const std::string& path) { return fromFile(path, true); }

bool Texture::preload(const std::string& path) { return fromFile(path, false) != nullptr; }

std::shared_ptr<Texture> Texture::fromFile(const std::string& path, bool decodeNow) {
  auto& c = cache();
  if (auto it = c.entries.find(path); it != c.entries.end()) {
    it->second.lastUse = ++c.useClock;
    return it->second.texture;
  }
  // A file that was missing is looked for again only once it exists (no open, no log line).
  if (auto miss = c.missing.find(path); miss != c.missing.end()) {
    std::error_code ec;
    if (!std::filesystem::exists(path, ec)) return nullptr;
    c.missing.erase(miss);
  }
  files::noteContentOpen(path);
  auto encoded = std::make_shared<std::vector<unsigned char>>();
  // Only a regular file is read: a folder (or a read error) throws from the stream.
  std::error_code regularEc;
  if (std::filesystem::is_regular_file(path, regularEc)) {
    try {
      std::ifstream in(path, std::ios::binary);
      if (in) encoded->assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    } catch (const std::exception&) {
      encoded->clear();
    }
  }
  int w = 0, h = 0;
  const bool sized = !decodeNow && pngSize(*encoded, w, h);
  SDL_Surface* s = encoded->empty() || sized ? nullptr : decode(*encoded);
  if (!s && !sized) {
    logWarn("image: cannot load \"" + path +
            "\": " + (encoded->empty() ? "no such file" : IMG_GetError()));
    c.missing.insert(path);
    return nullptr;
  }
  ++c.fileLoads;
  auto t = std::make_shared<Texture>(s, path);
  if (sized) t->w_ = w, t->h_ = h;  // decoded when first drawn
  t->encoded_ = std::move(encoded);
  c.entries[path] = {t, ++c.useClock};
  fitBudget();
  return t;
}

SDL_Surface* Texture::decode(const std::vector<unsigned char>& bytes) {
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  return rw ? IMG_Load_RW(rw, 1) : nullptr;
}

SDL_Surface* Texture::surface() const {
  // Pixels asked for by a caller (masks) are kept from then on.
  pinned_ = true;
  if (!surface_ && encoded_) surface_ = decode(*encoded_);
  return surface_;
}

std::shared_ptr<Texture> Texture::shape() const {
  if (shape_) return shape_;
  SDL_Surface* pixels = surface();
  if (!pixels) return nullptr;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(pixels, SDL_PIXELFORMAT_RGBA32, 0);
  if (!s) {
    logWarn("image: cannot make the flat shape of \"" + name_ + "\": " + SDL_GetError());
    return nullptr;
  }
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    auto* row = static_cast<Uint8*>(s->pixels) + y * s->pitch;
    for (int x = 0; x < s->w; ++x) row[x * 4] = row[x * 4 + 1] = row[x * 4 + 2] = 255;
  }
  SDL_UnlockSurface(s);
  shape_ = std::make_shared<Texture>(s, name_ + "#shape");
  return shape_;
}

void Texture::trimCache() {
  std::erase_if(cache().entries, [](auto& kv) { return kv.second.texture.use_count() == 1; });
}

void Texture::setCacheBudget(std::size_t bytes) {
  cache().budget = bytes;
  fitBudget();
}

std::size_t Texture::cacheBytes() {
  std::size_t total = 0;
  for (auto& [path, e] : cache().entries) total += e.texture->bytes();
  return total;
}

std::uint64_t Texture::fileLoads() { return cache().fileLoads; }

std::size_t Texture::bytesInUse() {
  std::size_t total = 0;
  for (const auto* t : live()) total += t->bytes();
  return total;
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* r) const {
  if (!r || (!surface_ && !encoded_)) return nullptr;
  for (auto& s : slots_)
    if (s.renderer == r && s.texture) return s.texture;
  if (!surface_) surface_ = decode(*encoded_);  // a second renderer, or after a renderer went away
  if (!surface_) return nullptr;
  // A free slot, else the second one (the first is the screen's, made first).
  Slot& slot = !slots_[0].texture ? slots_[0] : slots_[1];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot.texture = SDL_CreateTextureFromSurface(r, surface_);
  slot.renderer = slot.texture ? r : nullptr;
  if (!slot.texture) logWarn("image: cannot make a texture of \"" + name_ + "\": " + SDL_GetError());
  // The renderer holds the pixels now; a file's image can be decoded again from its bytes.
  if (slot.texture && encoded_ && !pinned_) {
    SDL_FreeSurface(surface_);
    surface_ = nullptr;
  }
  return slot.texture;
}

void Texture::releaseGpu() const {
  for (auto& s : slots_) {
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = {};
  }
}

void Texture::releaseGpu(SDL_Renderer* r) const {
  for (auto& s : slots_) {
    if (s.renderer != r) continue;
    if (s.texture) SDL_DestroyTexture(s.texture);
    s = {};
  }
}

void Texture::releaseAllGpu() {
  for (auto* t : live()) t->releaseGpu();
}

void Texture::releaseAllGpu(SDL_Renderer* r) {
  for (auto* t : live()) t->releaseGpu(r);
}

}  // namespace qm
