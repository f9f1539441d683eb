#include "platform/prefs/DataFolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/resources/Resources.hpp"

namespace plat {

DataFolderLock::DataFolderLock(const std::string& dir) : path_(dir + "/castle.lock") {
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
  if (rc == 0) return;
  taken_ = errno == EWOULDBLOCK;
  if (!taken_) error_ = "castle.lock cannot be locked (" + std::string(std::strerror(errno)) + ")";
  ::close(fd_);
  fd_ = -1;
}

DataFolderLock::~DataFolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace plat
