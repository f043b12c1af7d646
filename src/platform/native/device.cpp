/*
 * Reads facts about the machine from the environment, uname, /proc and /sys, with fallbacks such
 * as "PC" and "en_US" when a source gives nothing. The device id is the one fact that is stored:
 * it is read from its file, checked, made anew if unusable, and cached in the object. The locale
 * is worked out afresh on each call, and the language is cut from it.
 */
#include "platform/native/device.h"

#include <SDL.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <fstream>
#include <random>

#include "platform/display/texture.h"
#include "platform/files/files.h"

namespace qm {
namespace {

constexpr const char* kDeviceIdFile = "device.id";

// Decides whether the stored id can be kept. Upper-case digits fail too, so a file edited that way
// gets a new id.
bool isDeviceId(std::string_view text) {
  if (text.size() != 32) return false;
  for (char c : text) {
    if (!std::isxdigit(static_cast<unsigned char>(c)) || std::isupper(static_cast<unsigned char>(c)))
      return false;
  }
  return true;
}

std::string makeDeviceId() {
  std::random_device random;
  static constexpr char hex[] = "0123456789abcdef";
  std::string id;
  // Eight words of four digits give the 32 characters isDeviceId demands; other counts would make
  // each stored id fail its next check.
  for (int i = 0; i < 8; ++i) {
    unsigned int word = random();
    // Lowest digit first: a word ending in 0x12ab adds "ba21".
    for (int j = 0; j < 4; ++j) id.push_back(hex[(word >> (j * 4)) & 0xF]);
  }
  return id;
}

std::string trim(std::string text) {
  while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
  size_t start = 0;
  while (start < text.size() && std::isspace(static_cast<unsigned char>(text[start]))) ++start;
  return text.substr(start);
}

utsname systemName() {
  // Zeroed first, so the fields are empty texts if uname fails.
  utsname u{};
  uname(&u);
  return u;
}

}  // namespace

std::unique_ptr<Device> Device::makeDesktop() { return std::make_unique<DesktopDevice>(); }

std::int64_t residentMemoryBytes() {
  std::ifstream statm("/proc/self/statm");
  long long pages = 0, resident = 0;
  if (!(statm >> pages >> resident)) return 0;
  // The second number in statm counts resident pages, not bytes: 500 pages of 4096 bytes give
  // 2048000.
  return static_cast<std::int64_t>(resident) * sysconf(_SC_PAGESIZE);
}

DisplayInfo DesktopDevice::display() {
  DisplayInfo d = display_;
  // Replaces whatever setDisplay stored in this field; only the returned copy changes.
  d.textureMemoryUsed = static_cast<std::int64_t>(Texture::bytesInUse());
  return d;
}

std::string localeFromPosix(std::string_view posix) {
  // Cuts at the encoding or modifier: "de_DE@euro" gives "de_DE", and ".UTF-8" leaves nothing and
  // so falls back to "en_US".
  std::string_view name = posix.substr(0, posix.find_first_of(".@"));
  if (name.empty() || name == "C" || name == "POSIX") return "en_US";
  std::string out(name);
  for (char& c : out) {
    if (c == '-') c = '_';
  }
  return out;
}

std::string languageOfLocale(std::string_view locale) {
  // Only an underscore splits, so "zh-CN" must go through localeFromPosix first to give "zh".
  std::string out(locale.substr(0, locale.find('_')));
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out.empty() ? "en" : out;
}

std::string DesktopDevice::deviceId() {
  std::string folder = files::baseDir(files::BaseDir::Documents).string();
  // The cache holds only for the folder it was read from; a changed documents folder leads to a
  // fresh read.
  if (folder == idFolder_ && !id_.empty()) return id_;
  std::string id = trim(files::read(kDeviceIdFile, files::BaseDir::Documents).value_or(""));
  if (!isDeviceId(id)) {
    id = makeDeviceId();
    // If the write fails, the new id is still cached below and stays the same while the folder
    // does, but another run will make a different one.
    if (!files::write(kDeviceIdFile, files::BaseDir::Documents, id)) {
      SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "device: the device id could not be kept");
    }
  }
  idFolder_ = folder;
  id_ = id;
  return id_;
}

std::string DesktopDevice::platformName() { return SDL_GetPlatform(); }

std::string DesktopDevice::platformVersion() { return systemName().release; }

std::string DesktopDevice::architecture() { return systemName().machine; }

std::string DesktopDevice::model() {
  std::ifstream in("/sys/devices/virtual/dmi/id/product_name");
  std::string name;
  std::getline(in, name);
  name = trim(name);
  return name.empty() ? "PC" : name;
}

std::string DesktopDevice::locale() {
  for (const char* var : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* v = std::getenv(var);
    if (v == nullptr || *v == '\0') continue;
    std::string_view value(v);
    // LANGUAGE may be a list, "de:en", whose first entry counts. A leading colon leaves it empty,
    // and the next variable is tried.
    if (std::string_view(var) == "LANGUAGE") value = value.substr(0, value.find(':'));
    if (!value.empty()) return localeFromPosix(value);
  }
  return "en_US";
}

std::string DesktopDevice::language() { return languageOfLocale(locale()); }

}  // namespace qm
