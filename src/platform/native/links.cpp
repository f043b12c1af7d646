/*
 * Opens web and mail addresses by starting a helper program without waiting for it. Each started
 * pid is kept in children_, and a later open or the destructor collects those that have ended. A
 * true result means the program was started, not that it showed the address.
 */
#include "platform/native/links.h"

#include <SDL.h>
#include <spawn.h>
#include <sys/wait.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>

extern char** environ;

namespace qm {

bool isOpenableUrl(std::string_view url) {
  for (unsigned char c : url) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  auto hasScheme = [&](std::string_view scheme) {
    if (url.size() <= scheme.size()) return false;
    for (size_t i = 0; i < scheme.size(); ++i) {
      if (std::tolower(static_cast<unsigned char>(url[i])) != scheme[i]) return false;
    }
    return true;
  };
  return hasScheme("http://") || hasScheme("https://") || hasScheme("mailto:");
}

std::unique_ptr<Links> Links::makeDesktop() { return std::make_unique<DesktopLinks>(); }

DesktopLinks::~DesktopLinks() { reapChildren(); }

bool DesktopLinks::open(const std::string& url) {
  reapChildren();
  if (!isOpenableUrl(url)) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "links: refused to open \"%s\"", url.c_str());
    return false;
  }
  std::string program = program_;
  std::string argument = url;
  char* argv[] = {program.data(), argument.data(), nullptr};
  pid_t pid = 0;
  int rc = posix_spawnp(&pid, program.c_str(), nullptr, nullptr, argv, environ);
  // posix_spawnp returns the error number itself, so rc is what strerror needs, not errno.
  if (rc != 0) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "links: cannot start %s: %s", program.c_str(),
                std::strerror(rc));
    return false;
  }
  SDL_Log("links: opening %s", url.c_str());
  children_.push_back(pid);
  return true;
}

void DesktopLinks::reapChildren() {
  children_.erase(std::remove_if(children_.begin(), children_.end(),
                                 [](int pid) { return waitpid(pid, nullptr, WNOHANG) != 0; }),
                  children_.end());
}

}  // namespace qm
