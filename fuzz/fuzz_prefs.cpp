// The preferences store file: opened (damaged files are moved aside), read, written, flushed.
#include <filesystem>
#include <system_error>

#include "FuzzSupport.hpp"
#include "platform/prefs/SqlitePrefs.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  std::error_code ec;
  for (const auto& e : std::filesystem::directory_iterator(p.dir / "text", ec))
    std::filesystem::remove(e.path(), ec);
  const std::string file = p.write("text/prefs.sqlite3", fuzz::text(data, size));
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
