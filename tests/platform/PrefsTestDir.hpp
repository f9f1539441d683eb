/*
 * Owns one uniquely named folder for its lifetime; if creation fails, path() stays empty and the
 * destructor removes nothing.
 */
#pragma once
// A fresh temporary folder for preferences store files, removed with everything in it.
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class PrefsTestDir {
 public:
  PrefsTestDir() {
    std::string tmpl = (std::filesystem::temp_directory_path() / "castle-prefs-XXXXXX").string();
    if (mkdtemp(tmpl.data())) path_ = tmpl;
  }
  ~PrefsTestDir() {
    // With an error_code a failed removal does not throw out of the destructor.
    std::error_code ec;
    if (!path_.empty()) std::filesystem::remove_all(path_, ec);
  }
  // A copy would remove the same folder too early.
  PrefsTestDir(const PrefsTestDir&) = delete;
  PrefsTestDir& operator=(const PrefsTestDir&) = delete;

  const std::string& path() const { return path_; }
  std::string file(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};
