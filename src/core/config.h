#pragma once

#include <string_view>

// The start-up configuration: the logical content area every screen is laid out in, how it
// fits the window, and the application's metadata.
namespace config {

inline constexpr std::string_view kAppName = "Quillmoor";
inline constexpr std::string_view kAppVersion = "1.2.6";
inline constexpr std::string_view kPackageId = "com.tessic.velmorancrest";
inline constexpr std::string_view kMode = "release";
inline constexpr std::string_view kBuild = "unknown";
inline constexpr int kFps = 60;
inline constexpr std::string_view kScale = "letterbox";
inline constexpr std::string_view kXAlign = "center";
inline constexpr std::string_view kYAlign = "center";

// Content units. A side that no clamp touched keeps its fraction.
struct ContentSize {
  double width = 0;
  double height = 0;
  double ratio = 0;  // height / width after the band fit
};

// Content size from the window's pixel width and height (portrait: height is the long side).
// Computed once at start-up.
[[nodiscard]] ContentSize contentSizeFor(double pixelWidth, double pixelHeight);

}  // namespace config
