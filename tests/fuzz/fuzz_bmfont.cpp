// Bitmap-font descriptors in the text form: read, registered as a charset (its pages looked
// up beside it) and used to lay out a text with wrapping and kerning.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "fuzz_target.h"
#include "fuzz_world.h"
#include "platform/bmfont/bitmap_font.h"
#include "platform/bmfont/bitmap_text.h"

QM_FUZZ_TARGET(bmfont) {
  const auto in = fuzz::text(data, size);
  const auto parsed = qm::parseBmFont(in);
  if (!parsed.font) {
    if (parsed.error.empty()) fuzz::fail("a refused descriptor names no error");
    return 0;
  }
  auto& engine = fuzz::world().engine();
  static const auto file = std::filesystem::temp_directory_path() /
                           ("qm-fuzz-font-" + std::to_string(::getpid()) + ".fnt");
  std::ofstream(file, std::ios::binary | std::ios::trunc)
      .write(in.data(), static_cast<std::streamsize>(in.size()));
  auto& charsets = qm::Charsets::shared();
  charsets.clear();
  if (charsets.registerCharset("fuzz", file, 7)) {
    auto t = qm::BitmapText::create("AV fuzz\n\xe4\xb8\xad 12", "fuzz", &engine.stage());
    t->setText("a much longer line that wraps", 40);
    t->setText("", 0);
    t->removeSelf();
  }
  charsets.clear();
  return 0;
}
