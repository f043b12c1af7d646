#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace qm {

// True for the addresses a link may open: http, https and mailto, with no control characters.
[[nodiscard]] bool isOpenableUrl(std::string_view url);

// Opens a link in the system's browser or mail program.
class Links {
 public:
  virtual ~Links() = default;
  // False when the address is refused or nothing could open it.
  virtual bool open(const std::string& url) = 0;

  static std::unique_ptr<Links> makeDesktop();
};

// The desktop way: starts `program` (xdg-open) with the address as its one argument, through
// posix_spawnp and never a shell, and does not wait for it.
class DesktopLinks final : public Links {
 public:
  explicit DesktopLinks(std::string program = "xdg-open") : program_(std::move(program)) {}
  ~DesktopLinks() override;
  bool open(const std::string& url) override;

 private:
  void reapChildren();

  std::string program_;
  std::vector<int> children_;
};

}  // namespace qm
