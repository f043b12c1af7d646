#pragma once

#include <cstdlib>
#include <filesystem>
#include <string>

#include "platform/files/files.h"

namespace qm::test {

// A fresh folder under the system temp directory, removed with everything in it at the end.
class TempFolder {
 public:
  TempFolder() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "qmtest-XXXXXX").string();
    if (mkdtemp(tmpl.data()) != nullptr) path_ = tmpl;
  }
  ~TempFolder() {
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  [[nodiscard]] const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

// Points documents, caches, temporary and resources into subfolders of one temp folder for the
// life of a test, then back to their defaults.
class ScopedBaseDirs {
 public:
  ScopedBaseDirs() {
    using files::BaseDir;
    for (BaseDir d : {BaseDir::Resources, BaseDir::Documents, BaseDir::Temporary, BaseDir::Caches}) {
      auto p = folder_.path() / files::baseDirName(d);
      std::filesystem::create_directories(p);
      files::setBaseDir(d, p);
    }
  }
  ~ScopedBaseDirs() {
    using files::BaseDir;
    for (BaseDir d : {BaseDir::Resources, BaseDir::Documents, BaseDir::Temporary, BaseDir::Caches})
      files::setBaseDir(d, {});
  }
  ScopedBaseDirs(const ScopedBaseDirs&) = delete;
  ScopedBaseDirs& operator=(const ScopedBaseDirs&) = delete;

  [[nodiscard]] std::filesystem::path dir(files::BaseDir d) const {
    return folder_.path() / files::baseDirName(d);
  }

 private:
  TempFolder folder_;
};

}  // namespace qm::test
