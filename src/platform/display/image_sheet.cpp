/*
 * Pairs a texture with a list of frame rectangles, given by the caller or cut from a uniform grid,
 * and looks frames up by 1-based number. The creators that take a path load the texture and end in
 * the one that takes a texture, so a failed load gives nullptr.
 */
#include "platform/display/image_sheet.h"

#include "platform/core/log.h"

namespace qm {

std::shared_ptr<ImageSheet> ImageSheet::create(TexturePtr texture, std::vector<SheetFrame> frames) {
  if (!texture) return nullptr;
  return std::make_shared<ImageSheet>(std::move(texture), std::move(frames));
}

std::shared_ptr<ImageSheet> ImageSheet::create(const std::string& path, std::vector<SheetFrame> frames) {
  return create(Texture::load(path), std::move(frames));
}

std::shared_ptr<ImageSheet> ImageSheet::createGrid(const std::string& path, int frameWidth,
                                                   int frameHeight, int numFrames) {
  auto tex = Texture::load(path);
  if (!tex) return nullptr;
  if (frameWidth <= 0 || frameHeight <= 0) {
    logWarn("image sheet: bad frame size for \"" + path + "\"");
    return nullptr;
  }
  int cols = tex->width() / frameWidth, rows = tex->height() / frameHeight;
  int fit = cols * rows;
  // Zero or less asks for all that fit. An image smaller than one frame has fit 0 and gives a
  // sheet without frames, not nullptr.
  if (numFrames <= 0 || numFrames > fit) {
    if (numFrames > fit) logWarn("image sheet: \"" + path + "\" holds fewer frames than asked");
    numFrames = fit;
  }
  std::vector<SheetFrame> frames;
  // With 4 columns of 32 x 32, i = 5 is column 1, row 1: the rectangle at (32, 32), looked up as
  // frame 6.
  for (int i = 0; i < numFrames; ++i)
    frames.push_back({(i % cols) * frameWidth, (i / cols) * frameHeight, frameWidth, frameHeight});
  return create(std::move(tex), std::move(frames));
}

const SheetFrame& ImageSheet::frame(int index) const {
  // Static because a reference to it is returned.
  static const SheetFrame empty{};
  if (frames_.empty()) return empty;
  if (index < 1 || index > frameCount()) return frames_.front();
  return frames_[index - 1];
}

}  // namespace qm
