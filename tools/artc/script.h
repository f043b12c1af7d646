#pragma once
// Readers of the text sources: the palette, character-grid sprites and art scripts.
#include <filesystem>
#include <string>

#include "art.h"

namespace artc {

void loadPalette(Art& art, const std::filesystem::path& path, const std::string& text);
void loadSprites(Art& art, const std::string& name, const std::string& text);
void runScript(Art& art, const std::string& name, const std::string& text);
std::string catalogText(const Art& art);

}  // namespace artc
