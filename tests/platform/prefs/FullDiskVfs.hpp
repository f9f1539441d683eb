#pragma once
// Makes every SQLite connection opened while it lives see a full disk: files open and read as
// they are, but no byte can be written and the shared-memory index of a write-ahead log cannot
// be made ("disk I/O error"), as on a disk with no space left.
#include <sqlite3.h>

namespace fulldisk {

struct File {
  sqlite3_file base;
  sqlite3_file* real;
};

inline sqlite3_vfs*& realVfs() {
  static sqlite3_vfs* vfs = nullptr;
  return vfs;
}

inline sqlite3_file* real(sqlite3_file* f) { return reinterpret_cast<File*>(f)->real; }
inline const sqlite3_io_methods& on(sqlite3_file* f) { return *real(f)->pMethods; }

inline const sqlite3_io_methods kMethods = {
    3,
    [](sqlite3_file* f) { return real(f)->pMethods ? on(f).xClose(real(f)) : SQLITE_OK; },
    [](sqlite3_file* f, void* buf, int n, sqlite3_int64 at) {
      return on(f).xRead(real(f), buf, n, at);
    },
    [](sqlite3_file*, const void*, int, sqlite3_int64) { return SQLITE_FULL; },
    [](sqlite3_file*, sqlite3_int64) { return SQLITE_FULL; },
    [](sqlite3_file* f, int flags) { return on(f).xSync(real(f), flags); },
    [](sqlite3_file* f, sqlite3_int64* size) { return on(f).xFileSize(real(f), size); },
    [](sqlite3_file* f, int level) { return on(f).xLock(real(f), level); },
    [](sqlite3_file* f, int level) { return on(f).xUnlock(real(f), level); },
    [](sqlite3_file* f, int* out) { return on(f).xCheckReservedLock(real(f), out); },
    [](sqlite3_file* f, int op, void* arg) { return on(f).xFileControl(real(f), op, arg); },
    [](sqlite3_file* f) { return on(f).xSectorSize(real(f)); },
    [](sqlite3_file* f) { return on(f).xDeviceCharacteristics(real(f)); },
    [](sqlite3_file*, int, int, int, void volatile** out) {
      *out = nullptr;
      return SQLITE_IOERR_SHMSIZE;
    },
    [](sqlite3_file* f, int offset, int n, int flags) {
      return on(f).xShmLock(real(f), offset, n, flags);
    },
    [](sqlite3_file* f) { on(f).xShmBarrier(real(f)); },
    [](sqlite3_file* f, int del) { return on(f).xShmUnmap(real(f), del); },
    [](sqlite3_file* f, sqlite3_int64 at, int n, void** out) {
      return on(f).xFetch(real(f), at, n, out);
    },
    [](sqlite3_file* f, sqlite3_int64 at, void* p) { return on(f).xUnfetch(real(f), at, p); },
};

inline int open(sqlite3_vfs*, const char* name, sqlite3_file* f, int flags, int* outFlags) {
  File* file = reinterpret_cast<File*>(f);
  file->real = reinterpret_cast<sqlite3_file*>(file + 1);
  file->real->pMethods = nullptr;
  sqlite3_vfs* vfs = realVfs();
  const int rc = vfs->xOpen(vfs, name, file->real, flags, outFlags);
  file->base.pMethods = rc == SQLITE_OK ? &kMethods : nullptr;
  return rc;
}

// The full disk while this lives; connections must be closed before it ends.
class Scope {
 public:
  Scope() {
    realVfs() = sqlite3_vfs_find(nullptr);
    vfs_ = *realVfs();
    vfs_.zName = "castle-full-disk";
    vfs_.szOsFile = int(sizeof(File)) + realVfs()->szOsFile;
    vfs_.xOpen = &open;
    sqlite3_vfs_register(&vfs_, 1);
  }
  ~Scope() {
    sqlite3_vfs_register(realVfs(), 1);
    sqlite3_vfs_unregister(&vfs_);
  }
  Scope(const Scope&) = delete;
  Scope& operator=(const Scope&) = delete;

 private:
  sqlite3_vfs vfs_{};
};

}  // namespace fulldisk
