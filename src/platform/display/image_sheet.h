#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/display/texture.h"

namespace qm {

// One frame of a sheet, in sheet pixels. A trimmed frame also gives the untrimmed size
// (sourceWidth x sourceHeight) and where the kept pixels sit inside it (sourceX, sourceY).
struct SheetFrame {
  int x = 0, y = 0, width = 0, height = 0;
  bool trimmed = false;
  int sourceX = 0, sourceY = 0, sourceWidth = 0, sourceHeight = 0;
  // Display size of the frame (untrimmed size when trimmed).
  [[nodiscard]] int displayWidth() const { return trimmed ? sourceWidth : width; }
  [[nodiscard]] int displayHeight() const { return trimmed ? sourceHeight : height; }
};

// An image cut into frames. Frames are numbered from 1, as sheet descriptors number them.
class ImageSheet final {
 public:
  // nullptr when the image cannot be loaded.
  static std::shared_ptr<ImageSheet> create(const std::string& path, std::vector<SheetFrame> frames);
  // Uniform grid: frames of frameWidth x frameHeight, left to right, top to bottom; numFrames 0
  // means as many as fit.
  static std::shared_ptr<ImageSheet> createGrid(const std::string& path, int frameWidth,
                                                int frameHeight, int numFrames = 0);
  static std::shared_ptr<ImageSheet> create(TexturePtr texture, std::vector<SheetFrame> frames);

  [[nodiscard]] int frameCount() const { return static_cast<int>(frames_.size()); }
  // 1-based; frame 1 when out of range (and an empty frame for an empty sheet).
  [[nodiscard]] const SheetFrame& frame(int index) const;
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }

  ImageSheet(TexturePtr t, std::vector<SheetFrame> f) : texture_(std::move(t)), frames_(std::move(f)) {}

 private:
  TexturePtr texture_;
  std::vector<SheetFrame> frames_;
};

using ImageSheetPtr = std::shared_ptr<ImageSheet>;

}  // namespace qm
