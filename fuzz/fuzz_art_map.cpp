// The art mapping (art/art.json), read without looking for the files, and every entry it kept
// asked for its frames as the renderer asks.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/render/ArtMap.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::vector<std::string> errors;
  const plat::ArtMap map = plat::ArtMap::read({reinterpret_cast<const char*>(data), size},
                                              "art/art.json", errors, false);
  for (const auto& [name, entry] : map.sprites()) {
    (void)map.still(entry);
    (void)map.side(entry.side);
    for (const char* animation : {"", "idle", "attack", "walking", "Die"}) {
      plat::FigurePose pose;
      pose.animation = animation;
      pose.seconds = 0.7f;
      pose.length = animation[0] ? 0.5f : 0;
      pose.loop = animation[0] != 'a';
      (void)map.frame(entry, pose, 3.25f);
      pose.skin = entry.skins.empty() ? "" : entry.skins.begin()->first;
      (void)map.frame(entry, pose, 1e9f);
    }
  }
  for (const auto& [name, file] : map.sounds()) (void)map.path(file);
  return 0;
}
