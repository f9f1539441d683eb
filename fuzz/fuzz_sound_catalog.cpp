// The sound catalog, and every tone it describes synthesized (its first 20 ms).
#include <algorithm>

#include "FuzzSupport.hpp"
#include "platform/audio/SoundCatalog.hpp"
#include "platform/resources/JsonText.hpp"

namespace {
constexpr float kSynthSeconds = 0.02f;
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  plat::Json doc;
  std::string error;
  if (plat::parseJson(fuzz::text(data, size), doc, error)) {
    std::vector<std::string> errors;
    const plat::SoundCatalog catalog = plat::SoundCatalog::read(doc, "sound/catalog.json", errors);
    if (doc.is_object() && doc.contains("clips") && doc["clips"].is_object())
      for (const auto& [name, entry] : doc["clips"].items())
        if (const plat::SoundCatalog::Tone* tone = catalog.find(name)) {
          // Every sample is made the same way, so a few hundred of them reach each branch of
          // the synthesis; the whole length (up to half a minute per clip) would only cost time.
          plat::SoundCatalog::Tone shortTone = *tone;
          shortTone.duration = std::min(shortTone.duration, kSynthSeconds);
          (void)plat::SoundCatalog::synthesize(name, shortTone);
        }
  }
  p.done();
  return 0;
}
