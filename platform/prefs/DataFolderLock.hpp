#pragma once
// One copy of the game per data folder: a lock on the folder's "castle.lock" file, held while
// this object lives (the operating system lets go of it when the process ends, however it
// ends). A second copy started on the same folder finds it taken.
#include <string>

namespace plat {

class DataFolderLock {
 public:
  explicit DataFolderLock(const std::string& dir);
  ~DataFolderLock();
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;

  // Another process holds the folder.
  bool takenByAnother() const { return taken_; }
  // Why the lock could not be had when that was not another copy (a read-only folder, ...);
  // the store then decides by itself what it can do.
  const std::string& error() const { return error_; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  int fd_ = -1;
  bool taken_ = false;
  std::string error_;
};

}  // namespace plat
