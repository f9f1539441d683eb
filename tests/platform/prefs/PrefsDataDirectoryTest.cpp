// Where the player's files go: the XDG data folder, the home fallback, and the command-line
// override, each created on first use.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../PrefsTestDir.hpp"
#include "platform/prefs/DataDirectory.hpp"

namespace {

// Restores the variable in the destructor, including the state of not being set at all, for which
// old_ stays empty. name_ is only a pointer, so the name must outlive the object, as the string
// literals here do.
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied into a string, because a later setenv may overwrite what getenv points to.
    if (const char* old = getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

TEST(PrefsDataDirectoryTest, FollowsXdgThenHomeThenOverride) {
  PrefsTestDir dir;
  const std::string xdg = dir.file("xdg");
  const std::string home = dir.file("home");
  {
    ScopedEnv x("XDG_DATA_HOME", xdg.c_str());
    ScopedEnv h("HOME", home.c_str());
    EXPECT_EQ(plat::dataDirectory(), xdg + "/castle");
    EXPECT_TRUE(std::filesystem::is_directory(xdg + "/castle"));
    EXPECT_EQ(plat::prefsPath(), xdg + "/castle/prefs.sqlite3");
  }
  // Unset, empty and relative values all fall through to HOME. The cast gives the list one element
  // type; a bare nullptr would not deduce.
  for (const char* unusable : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
    ScopedEnv x("XDG_DATA_HOME", unusable);
    ScopedEnv h("HOME", home.c_str());
    EXPECT_EQ(plat::dataDirectory(), home + "/.local/share/castle");
    EXPECT_TRUE(std::filesystem::is_directory(home + "/.local/share/castle"));
  }
  const std::string chosen = dir.file("chosen/deeper");
  plat::setDataDirectory(chosen);
  EXPECT_EQ(plat::dataDirectory(), chosen);
  EXPECT_TRUE(std::filesystem::is_directory(chosen));
  EXPECT_EQ(plat::prefsPath(), chosen + "/prefs.sqlite3");
  // An empty name drops the override, so XDG_DATA_HOME decides again.
  plat::setDataDirectory("");
  ScopedEnv x("XDG_DATA_HOME", xdg.c_str());
  EXPECT_EQ(plat::dataDirectory(), xdg + "/castle");
}

}  // namespace
