#pragma once

#include <memory>
#include <string>

#include "platform/display/display_object.h"
#include "platform/display/texture.h"

namespace qm {

enum class TextAlign { Left, Center, Right };

// "left", "center" (or "centre"), "right"; anything else is Left.
[[nodiscard]] TextAlign textAlignFromName(const std::string& name);

struct TextOptions {
  std::string text;           // UTF-8; "\n" breaks lines
  std::string font;           // fontconfig pattern; empty = the system font (bold, Latin + CJK)
  double fontSize = 24;       // content units
  double width = 0;           // wrap width in content units; 0 = no wrapping
  TextAlign align = TextAlign::Left;
  Color color{1, 1, 1, 1};
  bool embossed = false;      // a light copy one unit below and a dark one above
};

// System-font text, rendered into a texture once per change (not per frame).
class Text : public DisplayObject {
 public:
  static std::shared_ptr<Text> create(TextOptions options);

  [[nodiscard]] const char* kind() const override { return "text"; }
  [[nodiscard]] double width() const override;
  [[nodiscard]] double height() const override;

  void setText(const std::string& text);
  [[nodiscard]] const std::string& text() const { return opt_.text; }
  [[nodiscard]] const std::string* shownText() const override { return &opt_.text; }
  void setFontSize(double size);
  void setWrapWidth(double width);
  void setAlign(TextAlign align);
  void setTextColor(Color c);
  void setEmbossed(bool on);
  // Tints the text, like setTextColor.
  void setFillColor(Color c) override { setTextColor(c); }
  [[nodiscard]] const TextOptions& options() const { return opt_; }

  void draw(DrawContext& dc, const Affine& world, double alpha) const override;

  // Texture pixels per content unit, so text stays sharp in a window larger than the content
  // (the engine sets it).
  static double renderScale;

  explicit Text(TextOptions o) : opt_(std::move(o)) {}

 private:
  void render() const;  // lazily, once per change
  TextOptions opt_;
  mutable TexturePtr texture_;
  mutable bool dirty_ = true;
  mutable double w_ = 0, h_ = 0;
  mutable double scale_ = 1;  // content units per texture pixel
};

using TextPtr = std::shared_ptr<Text>;

}  // namespace qm
