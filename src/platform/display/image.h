#pragma once

#include <memory>
#include <optional>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/image_sheet.h"
#include "platform/display/texture.h"

namespace qm {

// An image from a file or from a frame of an image sheet. A file that cannot be loaded gives
// an empty 0 x 0 image (and one log line), never a crash.
class Image : public DisplayObject {
 public:
  static std::shared_ptr<Image> create(const std::string& path);
  // Shown at width x height content units whatever the file's pixel size.
  static std::shared_ptr<Image> create(const std::string& path, double width, double height);
  static std::shared_ptr<Image> create(TexturePtr texture);
  // frameIndex is 1-based.
  static std::shared_ptr<Image> create(ImageSheetPtr sheet, int frameIndex);

  [[nodiscard]] const char* kind() const override { return "image"; }
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }
  void setSize(double w, double h) {
    w_ = w;
    h_ = h;
  }
  [[nodiscard]] bool loaded() const { return texture_ != nullptr; }
  [[nodiscard]] const TexturePtr& texture() const { return texture_; }

  // Draws every pixel in `c` (times the pixel's own alpha) instead of its colour; nullopt
  // shows the picture again. The tint of setFillColor is not applied meanwhile.
  void setFlatColor(std::optional<Color> c) { flat_ = c; }
  [[nodiscard]] const std::optional<Color>& flatColor() const { return flat_; }

  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

 protected:
  Image() = default;
  void showFrame(const SheetFrame& f);  // source rect and trim from a sheet frame
  TexturePtr texture_;
  ImageSheetPtr sheet_;
  double w_ = 0, h_ = 0;
  // Source pixels, and where they land inside the w_ x h_ box in untrimmed frame pixels.
  int srcX_ = 0, srcY_ = 0, srcW_ = 0, srcH_ = 0;
  int trimX_ = 0, trimY_ = 0, fullW_ = 0, fullH_ = 0;
  std::optional<Color> flat_;
};

using ImagePtr = std::shared_ptr<Image>;

// setFlatColor on every image of the subtree under `root` (itself included).
void setFlatColor(DisplayObject& root, std::optional<Color> c);

}  // namespace qm
