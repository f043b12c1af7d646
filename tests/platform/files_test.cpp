/*
 * Checks the file functions that take a name and a base directory: which names they accept, how
 * writes, appends, renames and copies behave when they succeed or fail, and how the default
 * directories are chosen. Failure shows as false or an empty optional. The FilesTest cases work in
 * the directories of ScopedBaseDirs. The FilesDefaults ones clear the override with an empty path,
 * change the environment through EnvVar and look at what baseDir then answers.
 */
#include "platform/files/files.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <string>

#include "support/base_dirs.h"

namespace qm::files {
namespace {
namespace fs = std::filesystem;

class FilesTest : public ::testing::Test {
 protected:
  test::ScopedBaseDirs dirs;

  // Counts folders as well as files, at every depth, so a leftover anywhere under the directory
  // changes the number.
  [[nodiscard]] size_t entriesIn(BaseDir d) const {
    size_t n = 0;
    for ([[maybe_unused]] auto& e : fs::recursive_directory_iterator(dirs.dir(d))) ++n;
    return n;
  }
};

TEST_F(FilesTest, Names_UnsafeOnesAreRefusedEverywhere) {
  struct Case {
    const char* name;
    bool safe;
  };
  // A name is refused when ".." stands as a whole path part, even in "sub/..", which would not
  // leave the base. Inside a longer part, as in "a..b.txt", the dots are allowed. Empty and
  // absolute names are refused too.
  const Case cases[] = {
      {"settings.jsn", true},      {"audio/m_intro.mp3", true}, {"./a.txt", true},
      {"a..b.txt", true},          {"", false},                 {"/etc/passwd", false},
      {"../outside.txt", false},   {"sub/../../x", false},      {"sub/..", false},
      {"..", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(isSafeName(c.name), c.safe);
    EXPECT_EQ(pathFor(c.name, BaseDir::Documents).has_value(), c.safe);
    if (!c.safe) {
      EXPECT_FALSE(write(c.name, BaseDir::Documents, "x"));
      EXPECT_FALSE(append(c.name, BaseDir::Documents, "x"));
      EXPECT_FALSE(read(c.name, BaseDir::Documents).has_value());
      EXPECT_FALSE(exists(c.name, BaseDir::Documents));
    }
  }
  EXPECT_FALSE(fs::exists(dirs.dir(BaseDir::Documents).parent_path() / "outside.txt"));
}

TEST_F(FilesTest, Write_RoundTripsBytesAndReplacesWhole) {
  // The length is given because the bytes hold a NUL; without it the string would stop after "nz".
  const std::string bytes("nz\0\r\n\xff end", 10);
  ASSERT_TRUE(write("sub/dir/data.bin", BaseDir::Caches, "a much longer first content"));
  // Shorter than the first content, so any old bytes left at the end would show in the read.
  ASSERT_TRUE(write("sub/dir/data.bin", BaseDir::Caches, bytes));
  EXPECT_EQ(read("sub/dir/data.bin", BaseDir::Caches), bytes);
  EXPECT_EQ(*pathFor("sub/dir/data.bin", BaseDir::Caches),
            dirs.dir(BaseDir::Caches) / "sub/dir/data.bin");
  // No temporary file is left beside it: just sub, sub/dir and the file.
  EXPECT_EQ(entriesIn(BaseDir::Caches), 3u);
}

TEST_F(FilesTest, Write_ReplacesByRenameSoAReaderKeepsTheOldContent) {
  ASSERT_TRUE(write("settings.jsn", BaseDir::Documents, "old content"));
  std::ifstream reader(dirs.dir(BaseDir::Documents) / "settings.jsn", std::ios::binary);
  ASSERT_TRUE(write("settings.jsn", BaseDir::Documents, "new"));
  // A truncate-and-rewrite in place would show the reader "new" or a torn mix.
  std::string seen((std::istreambuf_iterator<char>(reader)), std::istreambuf_iterator<char>());
  // The open stream still refers to the old file, which POSIX keeps until it is closed, while the
  // name already leads to the new one.
  EXPECT_EQ(seen, "old content");
  EXPECT_EQ(read("settings.jsn", BaseDir::Documents), "new");
}

TEST_F(FilesTest, Write_FailureLeavesNoFileAndReportsFalse) {
  ASSERT_TRUE(write("blocker", BaseDir::Documents, "a file where a folder would go"));
  EXPECT_FALSE(write("blocker/inner.txt", BaseDir::Documents, "x"));
  EXPECT_EQ(read("blocker", BaseDir::Documents), "a file where a folder would go");
}

TEST_F(FilesTest, Resources_AreReadOnly) {
  // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
  // file before the read.
  std::ofstream(dirs.dir(BaseDir::Resources) / "lang.jsn") << "{}";
  EXPECT_EQ(read("lang.jsn", BaseDir::Resources), "{}");
  EXPECT_FALSE(write("lang.jsn", BaseDir::Resources, "broken"));
  EXPECT_FALSE(append("lang.jsn", BaseDir::Resources, "broken"));
  EXPECT_FALSE(remove("lang.jsn", BaseDir::Resources));
  EXPECT_EQ(read("lang.jsn", BaseDir::Resources), "{}");
}

TEST_F(FilesTest, AppendRemoveRename) {
  EXPECT_TRUE(append("logs/debug.log", BaseDir::Documents, "one\n"));
  EXPECT_TRUE(append("logs/debug.log", BaseDir::Documents, "two\n"));
  EXPECT_EQ(read("logs/debug.log", BaseDir::Documents), "one\ntwo\n");

  ASSERT_TRUE(write("b.txt", BaseDir::Documents, "target"));
  EXPECT_TRUE(rename("logs/debug.log", "b.txt", BaseDir::Documents));
  EXPECT_EQ(read("b.txt", BaseDir::Documents), "one\ntwo\n");
  EXPECT_FALSE(exists("logs/debug.log", BaseDir::Documents));
  EXPECT_FALSE(rename("missing.txt", "c.txt", BaseDir::Documents));

  EXPECT_TRUE(remove("b.txt", BaseDir::Documents));
  EXPECT_FALSE(remove("b.txt", BaseDir::Documents));
  EXPECT_FALSE(read("b.txt", BaseDir::Documents).has_value());
}

TEST_F(FilesTest, Copy_BetweenBaseDirectories) {
  ASSERT_TRUE(write("ad.jsn", BaseDir::Temporary, "{\"list\":[]}"));
  EXPECT_TRUE(copy("ad.jsn", BaseDir::Temporary, "ad.jsn", BaseDir::Caches));
  EXPECT_EQ(read("ad.jsn", BaseDir::Caches), "{\"list\":[]}");
  EXPECT_FALSE(copy("none.jsn", BaseDir::Temporary, "none.jsn", BaseDir::Caches));
  EXPECT_FALSE(exists("none.jsn", BaseDir::Caches));
}

// Defaults follow the environment; this test restores what it changes.
class EnvVar {
 public:
  // A null value unsets the variable. The old value is copied because setenv may invalidate what
  // getenv returned. The name is kept as a bare pointer, so it must outlive this object, as a
  // literal does.
  EnvVar(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) setenv(name, value, 1); else unsetenv(name);
  }
  ~EnvVar() {
    if (old_) setenv(name_, old_->c_str(), 1); else unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(FilesDefaults, FollowOverrideThenEnvironmentThenXdg) {
  EnvVar data("QUILLMOOR_DATA_DIR", nullptr), cache("QUILLMOOR_CACHE_DIR", nullptr);
  EnvVar xdgData("XDG_DATA_HOME", "/xdg/data"), xdgCache("XDG_CACHE_HOME", "/xdg/cache");
  setBaseDir(BaseDir::Documents, {});
  setBaseDir(BaseDir::Caches, {});
  // With no override and no directory variable set, the XDG path is used with a subfolder added;
  // /from/env and /from/option below are taken as they are.
  EXPECT_EQ(baseDir(BaseDir::Documents), "/xdg/data/quillmoor");
  EXPECT_EQ(baseDir(BaseDir::Caches), "/xdg/cache/quillmoor");
  {
    EnvVar env("QUILLMOOR_DATA_DIR", "/from/env");
    setBaseDir(BaseDir::Documents, {});
    EXPECT_EQ(baseDir(BaseDir::Documents), "/from/env");
    setBaseDir(BaseDir::Documents, "/from/option");
    EXPECT_EQ(baseDir(BaseDir::Documents), "/from/option");
  }
  // Drops /from/option, which would otherwise stay in force after this test.
  setBaseDir(BaseDir::Documents, {});
}

TEST(FilesDefaults, TemporaryIsPrivateAndCleanedUp) {
  EnvVar env("QUILLMOOR_TEMP_DIR", nullptr);
  setBaseDir(BaseDir::Temporary, {});
  fs::path tmp = baseDir(BaseDir::Temporary);
  struct stat st {};
  ASSERT_EQ(stat(tmp.c_str(), &st), 0);
  // The mask strips the file type bits; 0700 gives access to the owner alone.
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  // Puts a file in the folder, so the cleanup has to delete a directory that is not empty.
  ASSERT_TRUE(write("settings.jsn", BaseDir::Temporary, "{}"));
  cleanupTemporary();
  EXPECT_FALSE(fs::exists(tmp));
  EXPECT_NE(baseDir(BaseDir::Temporary), tmp);  // a later use makes a new one
  cleanupTemporary();
}

}  // namespace
}  // namespace qm::files
