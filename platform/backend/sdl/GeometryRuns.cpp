/*
 * Gathers triangles into runs of one texture, so that fewer draw calls are needed while
 * overlapping pieces keep their order. `add` joins a piece to an earlier run or opens a new one,
 * and `drawAll` sends the runs in order and empties the list.
 */
#include "platform/backend/sdl/GeometryRuns.hpp"

#include <algorithm>

namespace plat::sdl {

GeometryRuns::Box GeometryRuns::around(const SDL_Vertex* v, const int* idx, int ni) {
  Box b{1e30f, 1e30f, -1e30f, -1e30f};
  for (int i = 0; i < ni; ++i) {
    const SDL_FPoint p = v[idx[i]].position;
    b.x0 = std::min(b.x0, p.x);
    b.y0 = std::min(b.y0, p.y);
    b.x1 = std::max(b.x1, p.x);
    b.y1 = std::max(b.y1, p.y);
  }
  // Widened by a pixel on each side, so pieces that merely touch count as overlapping.
  b.x0 -= 1;
  b.y0 -= 1;
  b.x1 += 1;
  b.y1 += 1;
  return b;
}

bool GeometryRuns::covers(const Run& run, const Box& box) const {
  // The run's overall bounds rule out most misses before its boxes are tried one by one.
  if (!run.bounds.overlaps(box)) return false;
  for (const Box& b : run.boxes)
    if (b.overlaps(box)) return true;
  return false;
}

GeometryRuns::Run& GeometryRuns::open(SDL_Texture* tex) {
  // Runs past `used_` are left from earlier frames and reused with their vectors' storage.
  if (used_ == runs_.size()) runs_.emplace_back();
  Run& run = runs_[used_++];
  run.tex = tex;
  run.verts.clear();
  run.idx.clear();
  run.boxes.clear();
  run.bounds = {1e30f, 1e30f, -1e30f, -1e30f};
  return run;
}

void GeometryRuns::add(SDL_Texture* tex, const SDL_Vertex* v, int nv, const int* idx, int ni,
                       const Box& box) {
  // The earliest run of this texture before the first run (from the end) under the box.
  Run* into = nullptr;
  const size_t stop = used_ > kLookBack ? used_ - kLookBack : 0;
  // With runs of textures A then B, a new A piece clear of B joins the first run; if it overlaps
  // B, the search stops there and a new run opens, since joining would draw it underneath. The
  // covering run itself may still take it, as later triangles draw on top.
  for (size_t k = used_; k > stop; --k) {
    Run& run = runs_[k - 1];
    if (run.tex == tex && run.verts.size() + size_t(nv) <= kMostCorners) into = &run;
    if (covers(run, box)) break;
  }
  Run& run = into ? *into : open(tex);
  // The piece's indices count from its own first corner, so they are shifted by the corners
  // already in the run.
  const int base = int(run.verts.size());
  run.verts.insert(run.verts.end(), v, v + nv);
  for (int i = 0; i < ni; ++i) run.idx.push_back(base + idx[i]);
  run.boxes.push_back(box);
  run.bounds = {std::min(run.bounds.x0, box.x0), std::min(run.bounds.y0, box.y0),
                std::max(run.bounds.x1, box.x1), std::max(run.bounds.y1, box.y1)};
}

int GeometryRuns::drawAll(SDL_Renderer* r, Split split) {
  int calls = 0;
  for (size_t k = 0; k < used_; ++k) {
    Run& run = runs_[k];
    if (split) split(run.verts, run.idx);
    if (run.idx.empty()) continue;
    SDL_RenderGeometry(r, run.tex, run.verts.data(), int(run.verts.size()), run.idx.data(),
                       int(run.idx.size()));
    ++calls;
  }
  used_ = 0;
  return calls;
}

// Runs hold bare texture pointers until `drawAll`, so this tells whether waiting geometry still
// refers to one.
bool GeometryRuns::uses(const SDL_Texture* tex) const {
  for (size_t k = 0; k < used_; ++k)
    if (runs_[k].tex == tex) return true;
  return false;
}

}  // namespace plat::sdl
