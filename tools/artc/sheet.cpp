// Packs named images into one sheet and writes its descriptor: `options` (frames and
// sheet size) and `names` (frame name -> 1-based frame number, frames in text order).
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "art.h"

namespace artc {

void makeSheet(Art& art, const std::string& stem, int scale, const std::vector<std::string>& entries,
               const std::string& purpose, bool languageCopies) {
  struct Entry {
    std::string name, image;
  };
  std::vector<Entry> list;
  for (auto& e : entries) {
    if (e[0] == '@') {
      // @prefix: every image whose name starts with prefix, framed under the rest of its name
      std::string prefix = e.substr(1);
      for (auto it = art.images.lower_bound(prefix); it != art.images.end() && it->first.rfind(prefix, 0) == 0; ++it)
        list.push_back({it->first.substr(prefix.size()), it->first});
      continue;
    }
    auto eq = e.find('=');
    list.push_back(eq == std::string::npos ? Entry{e, e} : Entry{e.substr(0, eq), e.substr(eq + 1)});
  }
  std::sort(list.begin(), list.end(), [](auto& a, auto& b) { return a.name < b.name; });
  for (size_t i = 1; i < list.size(); ++i)
    if (list[i].name == list[i - 1].name) fail(art, "frame '" + list[i].name + "' listed twice in " + stem);

  // One rectangle per distinct image; aliases share it.
  std::vector<std::string> images;
  for (auto& e : list)
    if (std::find(images.begin(), images.end(), e.image) == images.end()) images.push_back(e.image);
  std::map<std::string, Image> big;
  long area = 0;
  int widest = 0;
  for (auto& name : images) {
    big[name] = scaled(art.img(name), scale);
    area += long(big[name].w + 2) * (big[name].h + 2);
    widest = std::max(widest, big[name].w + 2);
  }
  std::sort(images.begin(), images.end(), [&](auto& a, auto& b) {
    if (big[a].h != big[b].h) return big[a].h > big[b].h;
    return a < b;
  });
  int W = std::max(widest, int(std::ceil(std::sqrt(double(area)) * 1.1)));
  W = (W + 3) / 4 * 4;
  struct Place {
    int x, y;
  };
  std::map<std::string, Place> at;
  int x = 1, y = 1, shelf = 0;
  for (auto& name : images) {
    const Image& im = big[name];
    if (x + im.w + 1 > W) x = 1, y += shelf + 2, shelf = 0;
    at[name] = {x, y};
    x += im.w + 2;
    shelf = std::max(shelf, im.h);
  }
  int H = y + shelf + 1;
  Image sheet(W, H);
  for (auto& name : images) sheet.draw(big[name], at[name].x, at[name].y);

  nlohmann::ordered_json frames = nlohmann::ordered_json::array(), names = nlohmann::ordered_json::object();
  int n = 0;
  std::string frameList;
  for (auto& e : list) {
    const Image& im = big[e.image];
    frames.push_back({{"x", at[e.image].x}, {"y", at[e.image].y}, {"width", im.w}, {"height", im.h}});
    names[e.name] = ++n;
    frameList += (frameList.empty() ? "" : ", ") + e.name;
  }
  nlohmann::ordered_json doc = {
      {"options", {{"frames", frames}, {"sheetContentWidth", W}, {"sheetContentHeight", H}}}, {"names", names}};
  art.emitPng(stem + ".png", sheet);
  // The layout loader looks for the page of a descriptor under its name plus the language code.
  if (languageCopies) {
    art.files[stem + "en.png"] = art.files[stem + ".png"];
    art.files[stem + "zh.png"] = art.files[stem + ".png"];
  }
  art.files[stem + ".jsn"] = doc.dump(1) + "\n";
  art.note(stem + ".png", std::to_string(W) + "×" + std::to_string(H),
           purpose + " — descriptor " + stem + ".jsn, " + std::to_string(n) + " frames: " + frameList);
}

}  // namespace artc
