/*
 * Shows a texture, or one frame of an image sheet, stretched to a box. Creation records the source
 * rectangle and the full frame size and copies that size to the box; setSize later changes the box
 * alone, so draw gets its scale from the ratio of the two. A failed load leaves the full size at
 * 0, and draw then does nothing even if setSize gave the box a size.
 */
#include "platform/display/image.h"

#include "platform/display/group.h"
#include "platform/render/draw_context.h"

namespace qm {

namespace {
// Image's constructor is protected, so make_shared cannot reach it; this derived type can.
struct MakeImage : Image {};
}  // namespace

std::shared_ptr<Image> Image::create(TexturePtr texture) {
  auto img = std::make_shared<MakeImage>();
  img->texture_ = std::move(texture);
  if (img->texture_) {
    const auto& t = *img->texture_;
    img->w_ = img->fullW_ = img->srcW_ = t.width();
    img->h_ = img->fullH_ = img->srcH_ = t.height();
  }
  return img;
}

std::shared_ptr<Image> Image::create(const std::string& path) {
  return create(Texture::load(path));
}

std::shared_ptr<Image> Image::create(const std::string& path, double width, double height) {
  auto img = create(path);
  img->setSize(width, height);
  return img;
}

std::shared_ptr<Image> Image::create(ImageSheetPtr sheet, int frameIndex) {
  auto img = std::make_shared<MakeImage>();
  if (sheet) {
    img->texture_ = sheet->texture();
    img->sheet_ = sheet;
    img->showFrame(sheet->frame(frameIndex));
    img->w_ = img->fullW_;
    img->h_ = img->fullH_;
  }
  return img;
}

void Image::showFrame(const SheetFrame& f) {
  srcX_ = f.x;
  srcY_ = f.y;
  srcW_ = f.width;
  srcH_ = f.height;
  trimX_ = f.trimmed ? f.sourceX : 0;
  trimY_ = f.trimmed ? f.sourceY : 0;
  fullW_ = f.displayWidth();
  fullH_ = f.displayHeight();
}

void Image::draw(DrawContext& dc, const Affine& world, double alpha) const {
  if (!texture_ || fullW_ <= 0 || fullH_ <= 0) return;
  // The untrimmed frame fills the w_ x h_ box; the kept pixels sit at their offset inside it.
  double kx = w_ / fullW_, ky = h_ / fullH_;
  // A 40-wide frame in an 80-wide box gives kx 2: with anchorX 0.5 and trimX_ 5, x0 is -40 + 10 =
  // -30.
  double x0 = -anchorX * w_ + trimX_ * kx, y0 = -anchorY * h_ + trimY_ * ky;
  const Texture* tex = texture_.get();
  // The texture keeps its own reference to the shape, so tex outlives the local pointer. With no
  // shape, the picture itself is tinted.
  if (flat_)
    if (auto shape = texture_->shape()) tex = shape.get();
  dc.drawTexture(*tex, srcX_, srcY_, srcW_, srcH_, x0, y0, srcW_ * kx, srcH_ * ky, world,
                 flat_ ? *flat_ : fill_, alpha, blendMode);
}

void setFlatColor(DisplayObject& root, std::optional<Color> c) {
  if (auto* img = dynamic_cast<Image*>(&root)) img->setFlatColor(c);
  if (auto* g = dynamic_cast<Group*>(&root))
    for (const auto& child : g->children()) setFlatColor(*child, c);
}

}  // namespace qm
