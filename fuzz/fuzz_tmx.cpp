// TMX map files of the tile-map module.
#include "FuzzSupport.hpp"
#include "tilemap/TmxMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  Delve::TmxMap map;
  std::string error;
  (void)Delve::TmxMap::Parse(fuzz::text(data, size), map, error);
  p.done();
  return 0;
}
