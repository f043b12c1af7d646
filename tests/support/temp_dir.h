/*
 * Gives each test its own folder for files, with helpers that write and read by relative path, and
 * deletes it when the object goes.
 */
#pragma once

#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

// A private folder under the system temp directory, removed with everything in it.
class TempDir {
 public:
  TempDir() {
    // The process id separates test programs running at once, the counter folders within one:
    // process 4711 gets qm-test-4711-0, then qm-test-4711-1.
    static std::atomic<int> counter{0};
    path_ = std::filesystem::temp_directory_path() /
            ("qm-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    // Process ids recur, so a crashed run may have left this name behind.
    std::filesystem::remove_all(path_);
    std::filesystem::create_directories(path_);
  }
  ~TempDir() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }
  [[nodiscard]] std::filesystem::path operator/(std::string_view rel) const { return path_ / rel; }

  // Writes a file (folders made as needed) and returns its path.
  std::filesystem::path write(std::string_view rel, std::string_view content) const {
    const auto p = path_ / rel;
    std::filesystem::create_directories(p.parent_path());
    // The temporary stream closes at the end of this statement, so the content is written out
    // before the path is returned.
    std::ofstream(p, std::ios::binary) << content;
    return p;
  }
  // A file that cannot be opened reads as an empty string.
  [[nodiscard]] std::string read(std::string_view rel) const {
    std::ifstream in(path_ / rel, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

 private:
  std::filesystem::path path_;
};
