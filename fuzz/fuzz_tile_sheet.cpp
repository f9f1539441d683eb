// The tile-sheet description of the tile-map module, drawn into its pixels.
#include "FuzzSupport.hpp"
#include "tilemap/TileSheet.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  Delve::TileSheet sheet;
  std::string error;
  (void)Delve::TileSheet::Generate(fuzz::text(data, size), sheet, error);
  p.done();
  return 0;
}
