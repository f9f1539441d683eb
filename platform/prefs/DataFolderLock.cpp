#include "platform/prefs/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <string>

#include "platform/resources/Resources.hpp"

namespace plat {

std::string DataFolderLock::linkedStore(const std::string& store) {
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) {
    const std::string file = store + suffix;
    const std::string name = file.substr(file.rfind('/') + 1);
    struct stat st {};
    if (::lstat(file.c_str(), &st) != 0) continue;
    const char* unguarded = ", which this folder's lock does not guard";
    if (S_ISLNK(st.st_mode)) return name + " is a symbolic link" + unguarded;
    if (S_ISREG(st.st_mode) && st.st_nlink > 1)
      return name + " has " + std::to_string(st.st_nlink) + " hard links" + unguarded;
  }
  return {};
}

DataFolderLock::DataFolderLock(const std::string& dir, const std::string& store)
    : path_(dir + "/castle.lock") {
  // Never through a link, never waiting on a pipe.
  constexpr int kFlags = O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY;
  fd_ = ::open(path_.c_str(), O_RDWR | O_CREAT | kFlags, 0644);
  // A lock file the player cannot write is still good for locking.
  int why = errno;
  if (fd_ < 0 && (why == EACCES || why == EROFS || why == EPERM)) {
    fd_ = ::open(path_.c_str(), O_RDONLY | kFlags);
    // No file to open: the folder refused to make it, for the first reason.
    if (fd_ < 0 && errno != ENOENT) why = errno;
  }
  if (fd_ < 0) {
    struct stat st {};
    if (::lstat(path_.c_str(), &st) != 0)
      error_ = "castle.lock cannot be made (" + std::string(std::strerror(why)) + ")";
    else if (S_ISLNK(st.st_mode))
      error_ = "castle.lock is a symbolic link";
    else if (!S_ISREG(st.st_mode))
      error_ = "castle.lock is " + Resources::notRegularKind(st.st_mode);
    else
      error_ = "castle.lock cannot be opened (" + std::string(std::strerror(why)) + ")";
    return;
  }
  struct stat st {};
  if (::fstat(fd_, &st) != 0 || !S_ISREG(st.st_mode)) {
    error_ = "castle.lock is " + Resources::notRegularKind(st.st_mode);
    ::close(fd_);
    fd_ = -1;
    return;
  }
  int rc;
  do rc = ::flock(fd_, LOCK_EX | LOCK_NB);
  while (rc != 0 && errno == EINTR);
  if (rc == 0) {
    // Held; but a store another folder may share is not this lock's to guard.
    if (!store.empty()) error_ = linkedStore(store);
    if (error_.empty()) return;
    ::close(fd_);
    fd_ = -1;
    return;
  }
  taken_ = errno == EWOULDBLOCK;
  if (!taken_) error_ = "castle.lock cannot be locked (" + std::string(std::strerror(errno)) + ")";
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat
