#include "MemoryVfs.hpp"

#include <sqlite3.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace fuzz {

namespace {

// One file's bytes, and for a database its shared-memory index regions (what the -shm file
// holds on disk), which live as long as the file is open in write-ahead mode.
struct Node {
  std::vector<unsigned char> bytes;
  std::vector<std::unique_ptr<unsigned char[]>> regions;
};

std::map<std::string, std::shared_ptr<Node>>& files() {
  static std::map<std::string, std::shared_ptr<Node>> all;
  return all;
}

struct OpenFile {
  sqlite3_file base;  // first: SQLite sees an sqlite3_file*
  std::shared_ptr<Node>* node;
  std::string* name;  // empty: a temporary file no one else names
  bool deleteOnClose;
};

OpenFile& of(sqlite3_file* f) { return *reinterpret_cast<OpenFile*>(f); }
Node& node(sqlite3_file* f) { return **of(f).node; }

int fileClose(sqlite3_file* f) {
  OpenFile& o = of(f);
  if (o.deleteOnClose && !o.name->empty()) files().erase(*o.name);
  delete o.node;
  delete o.name;
  o.node = nullptr;
  o.name = nullptr;
  return SQLITE_OK;
}

int fileRead(sqlite3_file* f, void* out, int amount, sqlite3_int64 offset) {
  const std::vector<unsigned char>& b = node(f).bytes;
  const size_t at = size_t(offset), want = size_t(amount);
  const size_t got = at < b.size() ? std::min(want, b.size() - at) : 0;
  if (got > 0) std::memcpy(out, b.data() + at, got);
  if (got == want) return SQLITE_OK;
  // What lies past the end reads as zeros, as SQLite expects of a short read.
  std::memset(static_cast<unsigned char*>(out) + got, 0, want - got);
  return SQLITE_IOERR_SHORT_READ;
}

int fileWrite(sqlite3_file* f, const void* in, int amount, sqlite3_int64 offset) {
  std::vector<unsigned char>& b = node(f).bytes;
  const size_t at = size_t(offset), n = size_t(amount);
  if (b.size() < at + n) b.resize(at + n);
  std::memcpy(b.data() + at, in, n);
  return SQLITE_OK;
}

int fileTruncate(sqlite3_file* f, sqlite3_int64 size) {
  std::vector<unsigned char>& b = node(f).bytes;
  if (b.size() > size_t(size)) b.resize(size_t(size));
  return SQLITE_OK;
}

int fileSync(sqlite3_file*, int) { return SQLITE_OK; }

int fileSize(sqlite3_file* f, sqlite3_int64* size) {
  *size = sqlite3_int64(node(f).bytes.size());
  return SQLITE_OK;
}

// One process, one connection at a time: every lock is granted.
int fileLock(sqlite3_file*, int) { return SQLITE_OK; }
int fileUnlock(sqlite3_file*, int) { return SQLITE_OK; }
int fileCheckReservedLock(sqlite3_file*, int* out) {
  *out = 0;
  return SQLITE_OK;
}
int fileControl(sqlite3_file*, int, void*) { return SQLITE_NOTFOUND; }
int fileSectorSize(sqlite3_file*) { return 4096; }
int fileDeviceCharacteristics(sqlite3_file*) { return SQLITE_IOCAP_POWERSAFE_OVERWRITE; }

int shmMap(sqlite3_file* f, int region, int regionSize, int extend, void volatile** out) {
  std::vector<std::unique_ptr<unsigned char[]>>& r = node(f).regions;
  *out = nullptr;
  if (size_t(region) >= r.size()) {
    if (!extend) return SQLITE_OK;
    r.resize(size_t(region) + 1);
  }
  if (!r[size_t(region)]) {
    if (!extend) return SQLITE_OK;
    r[size_t(region)].reset(new unsigned char[size_t(regionSize)]());
  }
  *out = r[size_t(region)].get();
  return SQLITE_OK;
}
int shmLock(sqlite3_file*, int, int, int) { return SQLITE_OK; }
void shmBarrier(sqlite3_file*) {}
int shmUnmap(sqlite3_file* f, int deleteIndex) {
  if (deleteIndex) node(f).regions.clear();
  return SQLITE_OK;
}

const sqlite3_io_methods kMethods = {
    2,  // with shared memory, without memory-mapped reads
    fileClose,
    fileRead,
    fileWrite,
    fileTruncate,
    fileSync,
    fileSize,
    fileLock,
    fileUnlock,
    fileCheckReservedLock,
    fileControl,
    fileSectorSize,
    fileDeviceCharacteristics,
    shmMap,
    shmLock,
    shmBarrier,
    shmUnmap,
    nullptr,
    nullptr,
};

int vfsOpen(sqlite3_vfs*, sqlite3_filename name, sqlite3_file* f, int flags, int* outFlags) {
  OpenFile& o = of(f);
  o.base.pMethods = nullptr;
  std::string key = name ? name : "";
  // A database whose name has gone from the folder (moved aside) is opened anew, empty, and
  // its log with it, as a new file would be.
  if ((flags & SQLITE_OPEN_MAIN_DB) && !key.empty() && ::access(key.c_str(), F_OK) != 0) {
    files().erase(key);
    files().erase(key + "-wal");
    files().erase(key + "-journal");
  }
  std::shared_ptr<Node> n;
  if (key.empty()) {
    n = std::make_shared<Node>();
  } else {
    auto it = files().find(key);
    if (it != files().end()) {
      n = it->second;
    } else {
      if (!(flags & SQLITE_OPEN_CREATE)) return SQLITE_CANTOPEN;
      n = files()[key] = std::make_shared<Node>();
    }
  }
  o.node = new std::shared_ptr<Node>(std::move(n));
  o.name = new std::string(std::move(key));
  o.deleteOnClose = (flags & SQLITE_OPEN_DELETEONCLOSE) != 0;
  o.base.pMethods = &kMethods;
  if (outFlags) *outFlags = flags;
  return SQLITE_OK;
}

int vfsDelete(sqlite3_vfs*, const char* name, int) {
  files().erase(name);
  return SQLITE_OK;
}

int vfsAccess(sqlite3_vfs*, const char* name, int, int* out) {
  // As on disk: a file that is there but empty counts as missing.
  auto it = files().find(name);
  *out = it != files().end() && !it->second->bytes.empty();
  return SQLITE_OK;
}

int vfsFullPathname(sqlite3_vfs*, const char* name, int size, char* out) {
  sqlite3_snprintf(size, out, "%s", name);
  return SQLITE_OK;
}

// The system's own file layer, for what is not about files (random bytes, sleeping, time).
sqlite3_vfs* realVfs = nullptr;
sqlite3_vfs* real() { return realVfs; }

int vfsRandomness(sqlite3_vfs*, int n, char* out) { return real()->xRandomness(real(), n, out); }
int vfsSleep(sqlite3_vfs*, int us) { return real()->xSleep(real(), us); }
int vfsCurrentTime(sqlite3_vfs*, double* out) { return real()->xCurrentTime(real(), out); }
int vfsGetLastError(sqlite3_vfs*, int, char*) { return 0; }
int vfsCurrentTimeInt64(sqlite3_vfs*, sqlite3_int64* out) {
  return real()->xCurrentTimeInt64(real(), out);
}

}  // namespace

void useMemoryFiles() {
  static std::once_flag once;
  std::call_once(once, [] {
    sqlite3_initialize();
    static sqlite3_vfs vfs = {};
    vfs.iVersion = 2;
    vfs.szOsFile = int(sizeof(OpenFile));
    vfs.mxPathname = 1024;
    vfs.zName = "castle-fuzz-memory";
    vfs.xOpen = vfsOpen;
    vfs.xDelete = vfsDelete;
    vfs.xAccess = vfsAccess;
    vfs.xFullPathname = vfsFullPathname;
    vfs.xRandomness = vfsRandomness;
    vfs.xSleep = vfsSleep;
    vfs.xCurrentTime = vfsCurrentTime;
    vfs.xGetLastError = vfsGetLastError;
    vfs.xCurrentTimeInt64 = vfsCurrentTimeInt64;
    realVfs = sqlite3_vfs_find(nullptr);
    sqlite3_vfs_register(&vfs, 1);
  });
}

void putMemoryFile(const std::string& path, std::string_view bytes) {
  auto n = std::make_shared<Node>();
  n->bytes.assign(bytes.begin(), bytes.end());
  files()[path] = std::move(n);
}

void clearMemoryFiles() { files().clear(); }

}  // namespace fuzz
