#pragma once

#include <cstddef>
#include <memory>
#include <string>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace qm {

// Pixels of one image: kept as a surface (so sizes are known without a renderer) and turned
// into a renderer texture once, when first drawn. Shared by every object that shows it.
class Texture final {
 public:
  // Takes ownership of `surface` (may be nullptr: an empty 0 x 0 texture).
  explicit Texture(SDL_Surface* surface, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (or any format SDL_image reads), shared per path: a second load of the same path
  // returns the same Texture. A missing or broken file logs one line and yields nullptr.
  static std::shared_ptr<Texture> load(const std::string& path);
  // Forgets the cached entries nobody holds any more.
  static void trimCache();
  // Bytes of pixels (4 a pixel) held by the cached textures still in use.
  [[nodiscard]] static std::size_t cacheBytes();

  // The same shape in white with the pixels' own alpha, made once and kept: drawn with a
  // colour modulation it shows the picture as one flat colour (silhouettes, flashes).
  [[nodiscard]] std::shared_ptr<Texture> shape() const;

  [[nodiscard]] int width() const { return w_; }
  [[nodiscard]] int height() const { return h_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] SDL_Surface* surface() const { return surface_; }
  // The renderer texture, made on first use for this renderer (nullptr when empty). Two
  // renderers are kept at once (the screen's and an off-screen one for masks and saving).
  SDL_Texture* sdlTexture(SDL_Renderer* r) const;
  // Drops renderer textures (before the renderer goes away).
  void releaseGpu() const;
  void releaseGpu(SDL_Renderer* r) const;
  static void releaseAllGpu();
  static void releaseAllGpu(SDL_Renderer* r);

 private:
  SDL_Surface* surface_ = nullptr;
  struct Slot {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
  };
  mutable Slot slots_[2];
  int w_ = 0, h_ = 0;
  std::string name_;
  mutable std::shared_ptr<Texture> shape_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace qm
