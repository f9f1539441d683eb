#pragma once
// The frame's triangles on their way to SDL: queued in runs of one texture, each run one
// SDL_RenderGeometry call. A shape joins the earliest run of its texture that nothing queued
// after that run overlaps (by the boxes the shapes cover), so only shapes that have no pixel
// in common change their order and the picture stays what drawing the list in order gives. A
// battle's enemies each draw a shadow, a figure and a bar on three textures; in list order
// every enemy breaks the runs of the one before.
#include <SDL.h>

#include <cstddef>
#include <vector>

namespace plat::sdl {

class GeometryRuns {
 public:
  // Window pixels (x right, y down), the covered pixels' centres within.
  struct Box {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool overlaps(const Box& o) const { return x0 < o.x1 && o.x0 < x1 && y0 < o.y1 && o.y0 < y1; }
  };
  // The box around the corners `idx` names, grown by a pixel each way (what the rasteriser
  // may touch).
  static Box around(const SDL_Vertex* v, const int* idx, int ni);

  // Queues a shape: `nv` corners and the triangles `idx` over them, drawing only within `box`.
  void add(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni, const Box& box);
  // Hands every run to SDL in order and empties the queue. `split` (may be null) is applied to
  // each run's triangles first. Returns the calls made.
  using Split = void (*)(std::vector<SDL_Vertex>&, std::vector<int>&);
  int drawAll(SDL_Renderer* r, Split split);
  bool empty() const { return used_ == 0; }
  // Some queued run draws with `tex`.
  bool uses(const SDL_Texture* tex) const;

  // How far back a shape looks for its texture's run (the queue's cost stays linear).
  static constexpr size_t kLookBack = 48;
  static constexpr size_t kMostCorners = 60000;  // a run's, then a new one starts

 private:
  struct Run {
    SDL_Texture* tex = nullptr;
    std::vector<SDL_Vertex> verts;
    std::vector<int> idx;
    std::vector<Box> boxes;  // of its shapes
    Box bounds;              // around them all
  };
  Run& open(SDL_Texture* tex);
  bool covers(const Run& run, const Box& box) const;
  std::vector<Run> runs_;  // the first used_ are queued; the rest keep their storage
  size_t used_ = 0;
};

}  // namespace plat::sdl
