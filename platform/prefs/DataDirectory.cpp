/*
 * Picks the data folder anew on each call, from the override in a function-local static if one is
 * set, else from the environment and then the user database. The folder is created before its path
 * is returned, so prefsPath() touches the disk, while prefsPath(dir) only joins text.
 */
#include "platform/prefs/DataDirectory.hpp"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "platform/core/Log.hpp"

namespace plat {
namespace {

std::string& overrideDir() {
  static std::string dir;
  return dir;
}

std::string envDir(const char* name) {
  const char* v = std::getenv(name);
  // Relative paths in these variables are invalid and ignored.
  if (v == nullptr || v[0] != '/') return {};
  return v;
}

std::string homeDir() {
  std::string home = envDir("HOME");
  if (!home.empty()) return home;
  long size = sysconf(_SC_GETPW_R_SIZE_MAX);
  // sysconf gives -1 when it knows no limit; the buffer then takes 16384 bytes.
  std::vector<char> buf(size > 0 ? std::size_t(size) : 16384);
  passwd pw{};
  passwd* found = nullptr;
  // A user without an entry still gives 0 but leaves found null, hence both tests.
  if (getpwuid_r(getuid(), &pw, buf.data(), buf.size(), &found) == 0 && found && found->pw_dir)
    return found->pw_dir;
  return ".";
}

std::string defaultDir() {
  std::string xdg = envDir("XDG_DATA_HOME");
  if (!xdg.empty()) return xdg + "/castle";
  return homeDir() + "/.local/share/castle";
}

}  // namespace

std::string dataDirectory() {
  std::string dir = overrideDir().empty() ? defaultDir() : overrideDir();
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  if (ec) log::warn("Cannot create the data directory " + dir + ": " + ec.message());
  return dir;
}

void setDataDirectory(std::string dir) { overrideDir() = std::move(dir); }

std::string prefsPath() { return prefsPath(dataDirectory()); }

std::string prefsPath(const std::string& dir) { return dir + "/prefs.sqlite3"; }

}  // namespace plat
