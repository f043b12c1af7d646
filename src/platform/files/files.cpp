/*
 * Turns a base directory and a relative name into a full path, then reads, replaces, extends,
 * renames or deletes the file there. File access passes through pathFor(), which checks the name
 * and asks baseDir() for the root; calls that change files reach it through writablePath(), which
 * first turns away Resources and afterwards creates missing parent folders. Resolved roots are
 * cached in shared state under one mutex, so whatever changes a root has to clear its cached entry
 * too.
 */
#include "platform/files/files.h"

#include <deque>

#include <SDL.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <mutex>
#include <sstream>
#include <system_error>

namespace qm::files {

std::function<int(int fd)>& syncFunction() {
  static std::function<int(int)> sync = [](int fd) { return ::fsync(fd); };
  return sync;
}
namespace fs = std::filesystem;

namespace {

// Both arrays are indexed by the BaseDir value, so a fifth directory needs larger arrays. An empty
// path means "not set" or "not resolved yet".
struct Roots {
  std::array<fs::path, 4> chosen;     // from setBaseDir
  std::array<fs::path, 4> resolved;   // cache of baseDir()
  fs::path madeTemporary;             // the private folder we created, if any
};

Roots& roots() {
  static Roots r;
  return r;
}

std::mutex& rootsMutex() {
  static std::mutex m;
  return m;
}

int index(BaseDir dir) { return static_cast<int>(dir); }

fs::path fromEnv(const char* name) {
  const char* v = std::getenv(name);
  return (v != nullptr && *v != '\0') ? fs::path(v) : fs::path();
}

fs::path home() {
  fs::path h = fromEnv("HOME");
  return h.empty() ? fs::temp_directory_path() : h;
}

// A relative value in the variable is ignored as if unset. With HOME=/home/u, XDG_CACHE_HOME=tmp
// gives /home/u/.cache/quillmoor, while XDG_CACHE_HOME=/tmp/c gives /tmp/c/quillmoor.
fs::path xdg(const char* var, const char* fallbackUnderHome) {
  fs::path p = fromEnv(var);
  if (p.empty() || p.is_relative()) p = home() / fallbackUnderHome;
  return p / "quillmoor";
}

fs::path beside_binary() {
  fs::path p;
  if (char* base = SDL_GetBasePath()) {
    p = fs::path(base) / "res";
    SDL_free(base);
  } else {
    p = fs::current_path() / "res";
  }
  return p;
}

// Runs while baseDir() holds rootsMutex(), so it must not lock it again: std::mutex is not
// recursive. When mkdtemp fails, madeTemporary is not set, so cleanupTemporary() does not delete
// the fallback folder.
fs::path makePrivateTemp() {
  std::string tmpl = (fs::temp_directory_path() / "quillmoor-XXXXXX").string();
  if (mkdtemp(tmpl.data()) == nullptr) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: cannot make a temporary folder: %s",
                 std::strerror(errno));
    return fs::temp_directory_path() / "quillmoor";
  }
  roots().madeTemporary = tmpl;
  return tmpl;
}

fs::path defaultRoot(BaseDir dir) {
  switch (dir) {
    case BaseDir::Resources: {
      fs::path e = fromEnv("QUILLMOOR_RES_DIR");
      return e.empty() ? beside_binary() : e;
    }
    case BaseDir::Documents: {
      fs::path e = fromEnv("QUILLMOOR_DATA_DIR");
      return e.empty() ? xdg("XDG_DATA_HOME", ".local/share") : e;
    }
    case BaseDir::Caches: {
      fs::path e = fromEnv("QUILLMOOR_CACHE_DIR");
      return e.empty() ? xdg("XDG_CACHE_HOME", ".cache") : e;
    }
    case BaseDir::Temporary: {
      fs::path e = fromEnv("QUILLMOOR_TEMP_DIR");
      return e.empty() ? makePrivateTemp() : e;
    }
  }
  return {};
}

bool ensureParent(const fs::path& file) {
  std::error_code ec;
  fs::create_directories(file.parent_path(), ec);
  if (ec) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: cannot create %s: %s",
                 file.parent_path().c_str(), ec.message().c_str());
    return false;
  }
  return true;
}

std::optional<fs::path> writablePath(std::string_view name, BaseDir dir, const char* what) {
  if (dir == BaseDir::Resources) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: %s refused, resources are read-only: %.*s",
                 what, static_cast<int>(name.size()), name.data());
    return std::nullopt;
  }
  auto p = pathFor(name, dir);
  if (!p) return std::nullopt;
  if (!ensureParent(*p)) return std::nullopt;
  return p;
}

// One write() may take only part of the data: if 4 of 10 bytes go out, data moves on by 4 and left
// becomes 6. A call interrupted by a signal (EINTR) is repeated.
bool writeAll(int fd, std::string_view content) {
  const char* data = content.data();
  size_t left = content.size();
  while (left > 0) {
    ssize_t n = ::write(fd, data, left);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    left -= static_cast<size_t>(n);
  }
  return true;
}

void syncDirectory(const fs::path& dir) {
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

const char* baseDirName(BaseDir dir) {
  switch (dir) {
    case BaseDir::Resources: return "resources";
    case BaseDir::Documents: return "documents";
    case BaseDir::Temporary: return "temporary";
    case BaseDir::Caches: return "caches";
  }
  return "?";
}

fs::path baseDir(BaseDir dir) {
  std::lock_guard lock(rootsMutex());
  Roots& r = roots();
  int i = index(dir);
  // The environment is read only while the entry is empty, so a variable changed later has no
  // effect until setBaseDir() clears the entry.
  if (r.resolved[i].empty()) r.resolved[i] = r.chosen[i].empty() ? defaultRoot(dir) : r.chosen[i];
  return r.resolved[i];
}

void setBaseDir(BaseDir dir, const fs::path& root) {
  std::lock_guard lock(rootsMutex());
  Roots& r = roots();
  r.chosen[index(dir)] = root;
  r.resolved[index(dir)].clear();
}

void cleanupTemporary() {
  std::lock_guard lock(rootsMutex());
  Roots& r = roots();
  if (r.madeTemporary.empty()) return;
  std::error_code ec;
  fs::remove_all(r.madeTemporary, ec);
  // The cached root is cleared only if it is the folder just deleted; one picked with setBaseDir()
  // stays. After clearing, the next baseDir() call resolves Temporary afresh.
  if (r.resolved[index(BaseDir::Temporary)] == r.madeTemporary)
    r.resolved[index(BaseDir::Temporary)].clear();
  r.madeTemporary.clear();
}

bool isSafeName(std::string_view name) {
  // A NUL inside the name would cut the path short in C calls, so the file opened would not be the
  // one checked.
  if (name.empty() || name.find('\0') != std::string_view::npos) return false;
  fs::path p{std::string(name)};
  if (p.is_absolute() || p.has_root_name() || p.has_root_directory()) return false;
  for (const auto& part : p) {
    // Compares whole components: "a/../b" is refused, while "a..b" passes.
    if (part == "..") return false;
  }
  return true;
}

std::optional<fs::path> pathFor(std::string_view name, BaseDir dir) {
  if (!isSafeName(name)) {
    SDL_LogWarn(SDL_LOG_CATEGORY_APPLICATION, "files: refused name \"%.*s\" in %s",
                static_cast<int>(name.size()), name.data(), baseDirName(dir));
    return std::nullopt;
  }
  return baseDir(dir) / fs::path(std::string(name));
}

bool exists(std::string_view name, BaseDir dir) {
  auto p = pathFor(name, dir);
  std::error_code ec;
  return p && fs::is_regular_file(*p, ec);
}

std::optional<std::string> read(std::string_view name, BaseDir dir) {
  auto p = pathFor(name, dir);
  if (!p) return std::nullopt;
  std::error_code ec;
  if (!fs::is_regular_file(*p, ec)) return std::nullopt;
  std::ifstream in(*p, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  // Tests in, not out: an empty file puts no characters into out, which sets out's failbit, yet it
  // is a valid read that returns an empty string.
  if (in.bad()) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: read failed: %s", p->c_str());
    return std::nullopt;
  }
  return std::move(out).str();
}

bool write(std::string_view name, BaseDir dir, std::string_view content) {
  auto target = writablePath(name, dir, "write");
  if (!target) return false;
  // In the target's own folder, because rename() cannot move a file across file systems. mkstemp
  // fills in the six X's in place, so tmp holds the real name afterwards.
  std::string tmp = target->string() + ".tmp-XXXXXX";
  int fd = ::mkstemp(tmp.data());
  if (fd < 0) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: cannot write %s: %s", target->c_str(),
                 std::strerror(errno));
    return false;
  }
  ::fchmod(fd, 0644);
  // The data is flushed before the rename; the other way round, a crash could leave the target's
  // name on an incomplete file.
  bool ok = writeAll(fd, content) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (ok) ok = ::rename(tmp.c_str(), target->c_str()) == 0;
  if (!ok) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: write failed for %s: %s", target->c_str(),
                 std::strerror(errno));
    ::unlink(tmp.c_str());
    return false;
  }
  // The rename changes the folder, so the folder is flushed too for the new name to last through a
  // power loss. A failure here does not change the result.
  syncDirectory(target->parent_path());
  return true;
}

bool append(std::string_view name, BaseDir dir, std::string_view content) {
  auto target = writablePath(name, dir, "append");
  if (!target) return false;
  int fd = ::open(target->c_str(), O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = writeAll(fd, content);
  ok = (::close(fd) == 0) && ok;
  return ok;
}

bool remove(std::string_view name, BaseDir dir) {
  auto p = writablePath(name, dir, "delete");
  if (!p) return false;
  std::error_code ec;
  return fs::is_regular_file(*p, ec) && fs::remove(*p, ec);
}

bool rename(std::string_view from, std::string_view to, BaseDir dir) {
  auto a = writablePath(from, dir, "rename");
  auto b = writablePath(to, dir, "rename");
  if (!a || !b) return false;
  std::error_code ec;
  if (!fs::is_regular_file(*a, ec)) return false;
  fs::rename(*a, *b, ec);
  if (ec) {
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "files: rename %s failed: %s", a->c_str(),
                 ec.message().c_str());
    return false;
  }
  return true;
}

bool copy(std::string_view from, BaseDir fromDir, std::string_view to, BaseDir toDir) {
  // Holds the whole content in memory. A failed read stops here before write() runs, so the target
  // keeps what it had.
  auto content = read(from, fromDir);
  return content && write(to, toDir, *content);
}

namespace {
struct ContentOpens {
  std::uint64_t count = 0;
  std::deque<std::string> recent;
};
ContentOpens& contentOpens() {
  static ContentOpens o;
  return o;
}
}  // namespace

void noteContentOpen(const std::filesystem::path& file) {
  auto& o = contentOpens();
  ++o.count;
  o.recent.push_back(file.string());
  // The list is capped while count keeps growing: after 20 opens, count is 20 and recent holds the
  // 5th to the 20th.
  if (o.recent.size() > 16) o.recent.pop_front();
}

std::uint64_t contentOpenCount() { return contentOpens().count; }

std::vector<std::string> recentContentOpens() {
  const auto& r = contentOpens().recent;
  return {r.begin(), r.end()};
}

}  // namespace qm::files
