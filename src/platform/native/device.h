#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace qm {

// What the window and renderer report; the engine fills it in when the window is made.
struct DisplayInfo {
  int pixelWidth = 0;
  int pixelHeight = 0;
  float density = 1.0f;
  int maxTextureSize = 0;
  std::int64_t textureMemoryUsed = 0;
  // The panel's size in inches; 0 when the device does not say.
  double widthInches = 0, heightInches = 0;
};

// Facts about the device the game runs on.
class Device {
 public:
  virtual ~Device() = default;
  // A random id made on first use and kept as "device.id" in the documents directory, so it
  // lasts for the install (32 lower-case hex digits).
  [[nodiscard]] virtual std::string deviceId() = 0;
  [[nodiscard]] virtual std::string platformName() = 0;     // "Linux"
  [[nodiscard]] virtual std::string platformVersion() = 0;  // kernel release
  [[nodiscard]] virtual std::string architecture() = 0;     // "x86_64"
  [[nodiscard]] virtual std::string model() = 0;
  [[nodiscard]] virtual bool isSimulator() = 0;
  [[nodiscard]] virtual std::string storeTarget() = 0;      // "none" without a store
  [[nodiscard]] virtual std::string language() = 0;         // "en", "zh", ...
  [[nodiscard]] virtual std::string locale() = 0;           // "en_US", "zh_CN", ...
  [[nodiscard]] virtual DisplayInfo display() = 0;
  virtual void setDisplay(const DisplayInfo& info) = 0;

  static std::unique_ptr<Device> makeDesktop();
};

// The locale named by a POSIX locale text ("zh_CN.UTF-8" -> "zh_CN"; "C" and "" -> "en_US"),
// and its language part ("zh").
[[nodiscard]] std::string localeFromPosix(std::string_view posix);
// The memory this process holds in RAM now, in bytes (0 where the system does not say).
[[nodiscard]] std::int64_t residentMemoryBytes();
[[nodiscard]] std::string languageOfLocale(std::string_view locale);

// The desktop stand-in: the locale comes from LANGUAGE, LC_ALL, LC_MESSAGES, then LANG.
class DesktopDevice : public Device {
 public:
  std::string deviceId() override;
  std::string platformName() override;
  std::string platformVersion() override;
  std::string architecture() override;
  std::string model() override;
  bool isSimulator() override { return false; }
  std::string storeTarget() override { return "none"; }
  std::string language() override;
  std::string locale() override;
  // The texture memory in use is counted live from the loaded images.
  DisplayInfo display() override;
  void setDisplay(const DisplayInfo& info) override { display_ = info; }

 private:
  DisplayInfo display_;
  std::string idFolder_;  // the documents folder the cached id belongs to
  std::string id_;
};

}  // namespace qm
