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
  // The frame the game runs next: the world lets go of the places of what was destroyed, which
  // otherwise pile up and make each input slower than the last.
  plat::world().runFrame(1.0f / 60);
  p.done();
  return 0;
}
