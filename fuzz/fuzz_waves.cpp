// waves.json: the wave generator's round tables.
#include "FuzzSupport.hpp"
#include "battle/LevelGenerator.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  // loadWaves takes a file, not text, so the input is written out and the returned path passed on.
  const std::string file = p.write("waves.json", fuzz::text(data, size));
  LevelGenerator generator;
  (void)generator.loadWaves(file);
  p.done();
  return 0;
}
