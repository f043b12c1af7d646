#include "platform/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <vector>

#include "platform/core/log.h"
#include "platform/files/files.h"

namespace qm {

namespace {
// Never destroyed: textures held by other statics (the bitmap-font cache) are released during
// static destruction, after a registry of ordinary lifetime would be gone.
std::map<std::string, std::weak_ptr<Texture>>& cache() {
  static auto* c = new std::map<std::string, std::weak_ptr<Texture>>();
  return *c;
}
std::vector<const Texture*>& live() {
  static auto* l = new std::vector<const Texture*>();
  return *l;
}
}  // namespace

Texture::Texture(SDL_Surface* surface, std::string name)
    : surface_(surface), name_(std::move(name)) {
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

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end())
    if (auto t = it->second.lock()) return t;
  files::noteContentOpen(path);
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    logWarn("image: cannot load \"" + path + "\": " + IMG_GetError());
    return nullptr;
  }
  auto t = std::make_shared<Texture>(s, path);
  c[path] = t;
  return t;
}

std::size_t Texture::cacheBytes() {
  std::size_t bytes = 0;
  for (const auto& [path, weak] : cache())
    if (auto t = weak.lock()) bytes += static_cast<std::size_t>(t->width()) * t->height() * 4;
  return bytes;
}

std::shared_ptr<Texture> Texture::shape() const {
  if (shape_ || !surface_) return shape_;
  SDL_Surface* s = SDL_ConvertSurfaceFormat(surface_, SDL_PIXELFORMAT_RGBA32, 0);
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
  std::erase_if(cache(), [](auto& kv) { return kv.second.expired(); });
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* r) const {
  if (!surface_ || !r) return nullptr;
  for (auto& s : slots_)
    if (s.renderer == r && s.texture) return s.texture;
  // A free slot, else the second one (the first is the screen's, made first).
  Slot& slot = !slots_[0].texture ? slots_[0] : slots_[1];
  if (slot.texture) SDL_DestroyTexture(slot.texture);
  slot.texture = SDL_CreateTextureFromSurface(r, surface_);
  slot.renderer = slot.texture ? r : nullptr;
  if (!slot.texture)
    logWarn("image: cannot make a texture of \"" + name_ + "\": " + SDL_GetError());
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
