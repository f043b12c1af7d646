#include "platform/display/texture.h"

#include <SDL.h>
#include <SDL_image.h>

#include <map>
#include <vector>

#include "platform/core/log.h"

namespace qm {

namespace {
std::map<std::string, std::weak_ptr<Texture>>& cache() {
  static std::map<std::string, std::weak_ptr<Texture>> c;
  return c;
}
std::vector<const Texture*>& live() {
  static std::vector<const Texture*> l;
  return l;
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

std::shared_ptr<Texture> Texture::load(const std::string& path) {
  auto& c = cache();
  if (auto it = c.find(path); it != c.end())
    if (auto t = it->second.lock()) return t;
  SDL_Surface* s = IMG_Load(path.c_str());
  if (!s) {
    logWarn("image: cannot load \"" + path + "\": " + IMG_GetError());
    return nullptr;
  }
  auto t = std::make_shared<Texture>(s, path);
  c[path] = t;
  return t;
}

void Texture::trimCache() {
  std::erase_if(cache(), [](auto& kv) { return kv.second.expired(); });
}

SDL_Texture* Texture::sdlTexture(SDL_Renderer* r) const {
  if (!surface_ || !r) return nullptr;
  if (texture_ && owner_ == r) return texture_;
  releaseGpu();
  texture_ = SDL_CreateTextureFromSurface(r, surface_);
  if (!texture_) {
    logWarn("image: cannot make a texture of \"" + name_ + "\": " + SDL_GetError());
    return nullptr;
  }
  owner_ = r;
  return texture_;
}

void Texture::releaseGpu() const {
  if (texture_) SDL_DestroyTexture(texture_);
  texture_ = nullptr;
  owner_ = nullptr;
}

void Texture::releaseAllGpu() {
  for (auto* t : live()) t->releaseGpu();
}

}  // namespace qm
