// Scene files: built into a scene of their own as the game builds them, then removed.
#include "FuzzSupport.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  constexpr int kScene = 7;
  plat::SceneBuild b = plat::SceneLoader::buildSceneText(fuzz::text(data, size), "Fuzz.json", kScene);
  if (b.ok) plat::SceneLoader::activate(b);
  plat::SceneLoader::discard(b);
  plat::world().unloadScene(kScene);
  p.done();
  return 0;
}
