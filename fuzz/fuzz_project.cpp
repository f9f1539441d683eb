// project.json: the scene list and the game's settings.
#include "FuzzSupport.hpp"
#include "core/GameSettings.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::Process& p = fuzz::process();
  p.write("project.json", fuzz::text(data, size));
  {
    plat::SceneManager scenes(plat::world());
    for (const std::string& name : scenes.buildScenes()) (void)scenes.buildIndexOf(name);
  }
  (void)GameSettings::parse(fuzz::text(data, size), "project.json");
  p.done();
  return 0;
}
