#pragma once
// The art compiler's shared state: palette, named images and the outputs it writes.
#include <map>
#include <string>
#include <vector>

#include "image.h"

namespace artc {

struct Palette {
  std::map<char, Rgba> colours;                   // sprite-grid character -> colour
  std::map<std::string, std::vector<Rgba>> ramps;  // dark -> light
  Rgba colour(char c) const;                       // throws on an unknown character
  const std::vector<Rgba>& ramp(const std::string& name) const;
};

struct CatalogEntry {
  std::string path, size, purpose;
};

struct Art {
  Palette pal;
  std::map<std::string, Image> images;
  std::map<std::string, std::string> files;  // output path (relative to res/) -> bytes
  std::vector<CatalogEntry> catalog;
  std::vector<std::pair<std::string, Image>> shown;  // written images, for the contact sheet
  std::string sourceName;  // file being read, for messages
  int lineNo = 0;

  const Image& img(const std::string& name) const;  // throws with the name when missing
  void put(const std::string& name, Image im) { images[name] = std::move(im); }
  void emitPng(const std::string& path, const Image& im);
  void note(const std::string& path, const std::string& size, const std::string& purpose);
};

// The hand-kept resource tree (res/ of the sources); files kept there win over generated ones.
inline std::string g_sourceRes;

[[noreturn]] void fail(const Art& art, const std::string& msg);

// Generators, each in its own source file.
Image makeTile(const Art& art, const std::string& rampName, const Image* symbol, const std::string& shape);
Image makePanel(const Art& art, int w, int h, const std::string& rampName, const std::string& style);
Image makeButton(const Art& art, int w, int h, const std::string& rampName, bool pressed);
Image makeBackground(const Art& art, const std::string& style, const std::map<std::string, std::string>& kv);
Image makeEffectStrip(const Art& art, const std::string& kind, int fw, int fh, int count,
                      const std::map<std::string, std::string>& kv);
Image makeParticle(const Art& art, const std::string& kind, int w, int h, const std::map<std::string, std::string>& kv);
bool makeObject(const Art& art, const std::string& kind, Image& canvas, const std::map<std::string, std::string>& kv);
void makeFont(Art& art, const std::string& stem, const std::vector<std::string>& args);
void makeSheet(Art& art, const std::string& stem, int scale, const std::vector<std::string>& frames,
               const std::string& purpose, bool languageCopies);

}  // namespace artc
