#pragma once
// Turns the UI canvases into draw commands, over the world: every graphic that is on, in the
// canvases' drawing order, at its screen rectangle with the alpha of its canvas groups: images
// (catalog sprites or plain colour, filled part way by their fill polygon) and texts (rich-text
// colour runs, lines broken at "\n" and at the rectangle's width, scaled with the canvas).
#include "platform/backend/sdl/DrawList.hpp"

namespace plat {
class World;
}

namespace plat::sdl {

class UiCanvasSource {
 public:
  void collect(World& world, DrawList& out);
};

}  // namespace plat::sdl
