// The sound catalog, and every tone it describes synthesized.
#include "FuzzSupport.hpp"
#include "platform/audio/SoundCatalog.hpp"
#include "platform/resources/JsonText.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  plat::Json doc;
  std::string error;
  if (plat::parseJson(fuzz::text(data, size), doc, error)) {
    std::vector<std::string> errors;
    const plat::SoundCatalog catalog = plat::SoundCatalog::read(doc, "sound/catalog.json", errors);
    if (doc.is_object() && doc.contains("clips") && doc["clips"].is_object())
      for (const auto& [name, entry] : doc["clips"].items())
        if (const plat::SoundCatalog::Tone* tone = catalog.find(name))
          (void)plat::SoundCatalog::synthesize(name, *tone);
  }
  p.done();
  return 0;
}
