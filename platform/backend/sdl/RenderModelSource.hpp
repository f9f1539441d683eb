#pragma once
// Turns the world's rendering model into draw commands: camera by camera (in their drawing
// order, each clipped to its viewport and cleared to its background), every renderer of the
// sorted render list that the camera's culling mask holds and its view meets: sprites (catalog
// placeholders or texture rectangles, under any transform, flipped about their pivot), meshes
// with their material's texture, tint and UV offset, world texts with their rich-text runs, and
// particles.
#include <map>
#include <memory>

#include "platform/backend/sdl/DrawList.hpp"

namespace plat {
class World;
class Texture;
}  // namespace plat

namespace plat::sdl {

class RenderModelSource {
 public:
  void collect(World& world, DrawList& out);
  // The image of a texture (rows flipped to run from the top), refreshed when it changes;
  // `tiles` × `tiles` copies side by side for repeating textures.
  const PixelImage* imageOf(const std::shared_ptr<Texture>& tex, int tiles = 1);

 private:
  struct Entry {
    std::weak_ptr<Texture> tex;
    uint64_t version = 0;
    PixelImage image;
  };
  std::map<std::pair<const Texture*, int>, Entry> images_;
};

}  // namespace plat::sdl
