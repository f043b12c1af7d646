#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/bmfont/bitmap_font.h"
#include "platform/display/group.h"

namespace qm {

// Text drawn with a registered bitmap-font charset: one image per glyph, every line centred,
// the whole block centred on the object's own origin. An unknown charset or glyph draws
// nothing for it (one log line per text), never a crash.
class BitmapText final : public Group {
 public:
  using Hook = std::function<void(BitmapText&)>;

  // Inserted into `parent` when one is given. `onChange` runs after every change of text,
  // the first one included.
  static std::shared_ptr<BitmapText> create(const std::string& text, const std::string& charset,
                                            Group* parent = nullptr, Hook onChange = nullptr);

  [[nodiscard]] const char* kind() const override { return "bitmaptext"; }
  // The displayed size of the block, content units.
  [[nodiscard]] double width() const override { return w_; }
  [[nodiscard]] double height() const override { return h_; }

  // Shows a new text. Without a wrap width the earlier one is kept; 0 means no wrapping.
  void setText(const std::string& text, std::optional<double> wrapWidth = std::nullopt);
  [[nodiscard]] const std::string& text() const { return text_; }
  [[nodiscard]] double wrapWidth() const { return wrap_; }
  [[nodiscard]] int lineCount() const { return lines_; }
  // Extra content units between lines (negative draws them closer); kept for later texts.
  void setLineSpacing(double units) {
    lineSpacing_ = units;
    layout();
  }
  [[nodiscard]] double lineSpacing() const { return lineSpacing_; }

  BitmapText() = default;

 private:
  void layout();

  std::string text_;
  std::string charset_;
  std::shared_ptr<const BitmapFont> font_;
  Hook onChange_;
  double wrap_ = 0;
  double lineSpacing_ = 0;
  double w_ = 0, h_ = 0;
  int lines_ = 0;
};

using BitmapTextPtr = std::shared_ptr<BitmapText>;

// UTF-8 to code points; a broken byte becomes U+FFFD.
[[nodiscard]] std::u32string decodeUtf8(const std::string& text);

}  // namespace qm
