// Prefab files: read from the assets folder and instantiated, also from inside another prefab
// that names it (the path every pool and nested prefab takes).
#include "FuzzSupport.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneLoader.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  // The prefab that names the fuzzed one is the same for every input: written once.
  static const bool outer = [&p] {
    p.write("prefabs/Outer.json", R"({"name": "Outer", "children": [{"prefab": "Fuzz"}]})");
    return true;
  }();
  (void)outer;
  p.write("prefabs/Fuzz.json", fuzz::text(data, size));
  for (const char* name : {"Fuzz", "Outer"}) {
    std::string error;
    if (plat::GameObject* o = plat::SceneLoader::instantiatePrefab(name, nullptr, &error))
      plat::world().destroyImmediate(*o);
  }
  // The frame the game runs next: the world lets go of the places of what was destroyed, which
  // otherwise pile up and make each input slower than the last.
  plat::world().runFrame(1.0f / 60);
  p.done();
  return 0;
}
