#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;
struct SDL_Renderer;

namespace qm {

// Pixels of one image: a surface turned into a renderer texture once, when first drawn, and
// shared by every object that shows it. An image read from a file keeps the file's bytes and
// decodes them again only when a second renderer or a caller asks for its pixels.
class Texture final {
 public:
  // Takes ownership of `surface` (may be nullptr: an empty 0 x 0 texture).
  explicit Texture(SDL_Surface* surface, std::string name = {});
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  // Loads a PNG (or any format SDL_image reads), shared per path: a second load of the same path
  // returns the same Texture, also after nothing showed it for a while (the cache keeps images
  // up to its budget and lets the least recently used go first). A missing or broken file logs
  // one line and yields nullptr.
  static std::shared_ptr<Texture> load(const std::string& path);
  // Reads an image file into the cache without decoding it yet (a PNG's size comes from its
  // header; the first draw decodes it), so that a scene can take in what it may show before it
  // runs. False when the file cannot be read.
  static bool preload(const std::string& path);
  // Forgets the cached entries nobody holds any more.
  static void trimCache();
  static constexpr std::size_t kDefaultCacheBudget = std::size_t{256} << 20;
  static void setCacheBudget(std::size_t bytes);
  // Pixel bytes (4 a pixel) the cache holds, image files read so far, and pixel bytes of every
  // live texture (cached, text, masks).
  [[nodiscard]] static std::size_t cacheBytes();
  [[nodiscard]] static std::uint64_t fileLoads();
  [[nodiscard]] static std::size_t bytesInUse();

  // The same shape in white with the pixels' own alpha, made once and kept: drawn with a
  // colour modulation it shows the picture as one flat colour (silhouettes, flashes).
  [[nodiscard]] std::shared_ptr<Texture> shape() const;

  [[nodiscard]] int width() const { return w_; }
  [[nodiscard]] int height() const { return h_; }
  [[nodiscard]] std::size_t bytes() const {
    return static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_) * 4;
  }
  [[nodiscard]] const std::string& name() const { return name_; }
  // The pixels (decoded again from the file's bytes when the renderer took them over).
  [[nodiscard]] SDL_Surface* surface() const;
  // The renderer texture, made on first use for this renderer (nullptr when empty). Two
  // renderers are kept at once (the screen's and an off-screen one for masks and saving).
  SDL_Texture* sdlTexture(SDL_Renderer* r) const;
  // Drops renderer textures (before the renderer goes away).
  void releaseGpu() const;
  void releaseGpu(SDL_Renderer* r) const;
  static void releaseAllGpu();
  static void releaseAllGpu(SDL_Renderer* r);

 private:
  static SDL_Surface* decode(const std::vector<unsigned char>& bytes);
  static std::shared_ptr<Texture> fromFile(const std::string& path, bool decodeNow);
  // A loaded file keeps its encoded bytes (small) and lets go of the decoded pixels once a
  // renderer has them, so an image is held once in memory, not twice.
  mutable SDL_Surface* surface_ = nullptr;
  std::shared_ptr<const std::vector<unsigned char>> encoded_;
  mutable bool pinned_ = false;
  mutable std::shared_ptr<Texture> shape_;
  struct Slot {
    SDL_Renderer* renderer = nullptr;
    SDL_Texture* texture = nullptr;
  };
  mutable Slot slots_[2];
  int w_ = 0, h_ = 0;
  std::string name_;
};

using TexturePtr = std::shared_ptr<Texture>;

}  // namespace qm
