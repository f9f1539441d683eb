/*
 * Hands out pixel stamps and settles which sprite and pose an object is drawn with.
 */
#include "platform/backend/sdl/DrawList.hpp"

#include <atomic>

namespace plat::sdl {

uint64_t newPixelVersion() {
  // Starts at 1, which leaves PixelImage's default of 0 to mean unstamped.
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace plat::sdl

namespace plat::sdl {

void artPoseFor(const ArtMap& map, const GameObject& obj, std::string_view& sprite, Color& color,
                int& pose, DrawList& list) {
  if (const std::string* instead = map.objectSprite(obj)) {
    sprite = *instead;
    color = Color(1, 1, 1, color.a);
  }
  // Looked up after the swap, so the replacement decides whether a pose is recorded.
  if (const ArtEntry* e = map.find(sprite); e && e->animated()) {
    pose = int(list.poses.size());
    list.poses.push_back(plat::art::poseOf(obj));
  }
}

}  // namespace plat::sdl
