// The preferences store file: opened (damaged files are moved aside), read, written, flushed.
// SQLite keeps the files' bytes in memory (MemoryVfs); their names are on disk, where the
// store looks for them and moves a damaged one aside.
#include <filesystem>
#include <fstream>
#include <system_error>

#include "FuzzSupport.hpp"
#include "MemoryVfs.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  static const std::filesystem::path folder = p.dir / "text";
  static const std::string file = [] {
    fuzz::useMemoryFiles();
    return (folder / "prefs.sqlite3").string();
  }();
  std::error_code ec;
  // The last input's store was moved aside: its folder is emptied and the name put back.
  if (!std::filesystem::exists(file, ec)) {
    for (const auto& e : std::filesystem::directory_iterator(folder, ec))
      std::filesystem::remove(e.path(), ec);
    std::ofstream{file};
  }
  fuzz::clearMemoryFiles();
  fuzz::putMemoryFile(file, fuzz::text(data, size));
  {
    plat::SqlitePrefs store(file);
    for (const auto& [key, value] : store.entries()) (void)store.getInt(key, 0);
    store.setInt("LanguageNo", 2);
    store.setString("state", "{}");
    store.flush();
  }
  p.done();
  return 0;
}
