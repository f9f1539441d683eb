// project.json: the scene list and the game's settings.
#include <memory>

#include "FuzzSupport.hpp"
#include "core/GameSettings.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace {

// A scene manager reads the list once, so each input needs a new one. A world keeps an entry
// for every system that was ever added to it, so the managers are made on a world of their own
// that is replaced now and then; otherwise each input would cost more than the one before.
plat::World& managersWorld() {
  static std::unique_ptr<plat::World> world;
  static int uses = 0;
  if (!world || ++uses % 1024 == 0) world = std::make_unique<plat::World>();
  return *world;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  p.write("project.json", fuzz::text(data, size));
  {
    plat::SceneManager scenes(managersWorld());
    for (const std::string& name : scenes.buildScenes()) (void)scenes.buildIndexOf(name);
  }
  (void)GameSettings::parse(fuzz::text(data, size), "project.json");
  p.done();
  return 0;
}
