#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The game's four base directories and whole-file access inside them.
//
// Names handed to these functions come from data (layouts, settings, server answers), so they
// are resolved inside their base directory only: an empty name, an absolute path or any ".."
// component is refused. Subfolders ("audio/m_intro.mp3") are fine.
namespace qm::files {

enum class BaseDir {
  Resources,  // read-only: the res/ tree beside the binary
  Documents,  // $XDG_DATA_HOME/quillmoor (settings, logs, device id)
  Temporary,  // a private folder made on first use, removed by cleanupTemporary()
  Caches,     // $XDG_CACHE_HOME/quillmoor
};

[[nodiscard]] const char* baseDirName(BaseDir dir);

// The flush of an open file or folder to the disk: fsync, 0 on success. Tests replace it to see
// or fail the flushes; test programs make it free, since on a shared machine each costs
// milliseconds.
[[nodiscard]] std::function<int(int fd)>& syncFunction();

// Root folder of a base directory. Resolved on first use from, in order: setBaseDir(),
// the environment (QUILLMOOR_RES_DIR, QUILLMOOR_DATA_DIR, QUILLMOOR_TEMP_DIR,
// QUILLMOOR_CACHE_DIR), then the XDG places. Documents, caches and temporary are created when
// first written to.
[[nodiscard]] std::filesystem::path baseDir(BaseDir dir);

// Points a base directory somewhere else (a command-line option, or a test's temp folder).
// An empty path goes back to the default.
void setBaseDir(BaseDir dir, const std::filesystem::path& root);

// Removes the private temporary folder if one was made (at exit).
void cleanupTemporary();

// True when `name` may be used as a name inside a base directory.
[[nodiscard]] bool isSafeName(std::string_view name);

// Full path of `name` inside `dir`, whether or not the file exists; nothing for an unsafe name.
[[nodiscard]] std::optional<std::filesystem::path> pathFor(std::string_view name, BaseDir dir);

[[nodiscard]] bool exists(std::string_view name, BaseDir dir);

// The whole content, or nothing when the file is missing, unreadable or the name unsafe.
[[nodiscard]] std::optional<std::string> read(std::string_view name, BaseDir dir);

// Replaces the whole file atomically: a temporary file in the same folder is written, flushed
// to disk and renamed over the target, so a crash leaves either the old or the new content.
// False (with a log line) when the name is unsafe, the directory is Resources, or a step fails.
bool write(std::string_view name, BaseDir dir, std::string_view content);

// Adds to the end of the file, creating it when missing. Not atomic (logs only).
bool append(std::string_view name, BaseDir dir, std::string_view content);

// Deletes a file. False when it was not there or could not be removed.
bool remove(std::string_view name, BaseDir dir);

// Renames a file within one base directory, replacing `to` when it exists.
bool rename(std::string_view from, std::string_view to, BaseDir dir);

// Copies a file between base directories (atomically at the target).
bool copy(std::string_view from, BaseDir fromDir, std::string_view to, BaseDir toDir);

// Content loads (data files, images, sounds) count themselves here, so a test or a benchmark
// can tell whether anything is still read from disk once a scene is running.
void noteContentOpen(const std::filesystem::path& file);
[[nodiscard]] std::uint64_t contentOpenCount();
// The most recent of them, oldest first (a short list, for messages).
[[nodiscard]] std::vector<std::string> recentContentOpens();

}  // namespace qm::files
