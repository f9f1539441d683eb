/*
 * Builds the shared fuzzing context on the first call of process() and points the resource root at
 * its temporary folder, so what write() puts there is what the asset readers find.
 */
#include "FuzzSupport.hpp"

#include <stdlib.h>

#include <fstream>
#include <system_error>

#include "app/GameTypes.hpp"
#include "platform/resources/Resources.hpp"
#include "platform/sceneio/EngineTypes.hpp"
#include "tilemap/TilemapTypes.hpp"

namespace fuzz {

namespace {
bool registered = [] {
  plat::registerEngineTypes();
  registerGameTypes();
  registerTilemapTypes();
  return true;
}();
}  // namespace

Process::Process() {
  (void)registered;
  log.setEcho(false);
  // mkdtemp fills in the X's in place, so tmpl then holds the real folder name.
  std::string tmpl = (std::filesystem::temp_directory_path() / "castle-fuzz-XXXXXX").string();
  if (mkdtemp(tmpl.data())) dir = tmpl;
  for (const char* folder : {"scenes", "prefabs", "sound", "sprites", "animators", "skeletons",
                             "text", "maps"})
    std::filesystem::create_directories(dir / folder);
  plat::Resources::setRoot(dir.string());
}

Process::~Process() {
  // With an error code, a failed removal doesn't throw out of the destructor.
  std::error_code ec;
  if (!dir.empty()) std::filesystem::remove_all(dir, ec);
}

std::string Process::write(const std::string& relative, std::string_view data) {
  const std::filesystem::path file = dir / relative;
  // The temporary stream closes with this statement, before the path is returned; truncation
  // leaves no tail of a longer earlier input.
  std::ofstream(file, std::ios::binary | std::ios::trunc).write(data.data(),
                                                               std::streamsize(data.size()));
  return file.string();
}

Process& process() {
  static Process p;
  return p;
}

}  // namespace fuzz
