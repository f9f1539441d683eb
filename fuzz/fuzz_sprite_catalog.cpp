// The sprite catalog.
#include "FuzzSupport.hpp"
#include "platform/render/SpriteCatalog.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  plat::SpriteCatalog& catalog = plat::SpriteCatalog::get();
  catalog.loadText(fuzz::text(data, size), "sprites/catalog.json");
  // Looking up each listed name runs find on the entries the input produced, not just the parsing.
  for (const std::string& name : catalog.names()) (void)catalog.find(name);
  p.done();
  return 0;
}
