// Animator controller files, read the way the animator loads them.
#include "FuzzSupport.hpp"
#include "platform/animation/AnimatorController.hpp"
#include "platform/animation/AssetReader.hpp"

// Writes each input over the same scratch file and loads it back as JSON; only a document that
// loads reaches the controller reader, whose result is dropped.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  p.write("animators/fuzz.json", fuzz::text(data, size));
  plat::Json doc;
  std::string error;
  if (plat::AssetReader::load("animators", "fuzz", doc, error))
    (void)plat::AnimatorController::read(doc, "animators/fuzz.json", error);
  p.done();
  return 0;
}
