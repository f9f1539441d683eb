// Skeleton files, read the way skeleton animations load them.
#include "FuzzSupport.hpp"
#include "platform/animation/AssetReader.hpp"
#include "platform/animation/SkeletonData.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  // The loader takes a folder and a name, not text, so the input is first stored under the path
  // that load("skeletons", "fuzz") is then asked for.
  p.write("skeletons/fuzz.json", fuzz::text(data, size));
  plat::Json doc;
  std::string error;
  if (plat::AssetReader::load("skeletons", "fuzz", doc, error))
    (void)plat::SkeletonData::read(doc, "skeletons/fuzz.json", error);
  p.done();
  return 0;
}
