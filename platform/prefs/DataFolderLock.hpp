#pragma once
// One copy of the game per data folder: a lock on the folder's "castle.lock" file, held while
// this object lives (the operating system lets go of it when the process ends, however it
// ends). A second copy started on the same folder finds it taken. A lock file that cannot be
// used as one (a symbolic link, anything but a regular file, a file this user may not open, a
// folder that takes no new file) is a lock not held: the caller then saves nothing, as a
// second copy does, and says why. So is a store file the lock cannot guard: one that is a link
// (symbolic, or a file of more than one name), which another data folder may share under a
// lock of its own.
#include <string>

namespace plat {

class DataFolderLock {
 public:
  // `store`: the store file of the folder (its side files are checked with it), or none.
  explicit DataFolderLock(const std::string& dir, const std::string& store = {});
  // Why the store file (or one of its side files) is a link: "" when none is.
  static std::string linkedStore(const std::string& store);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // This copy holds the folder.
  bool held() const { return fd_ >= 0; }
  // Another process holds the folder.
  bool takenByAnother() const { return taken_; }
  // Why the lock could not be had when that was not another copy ("castle.lock is a symbolic
  // link", "castle.lock cannot be opened (Permission denied)", "prefs.sqlite3 is a symbolic
  // link ...", ...); empty when held.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool taken_ = false;
  std::string error_;
};

}  // namespace plat
