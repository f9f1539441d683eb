#pragma once
// The spatial index of Physics2D: a uniform grid over the area the colliders occupy, holding the
// bounds of every collider taking part. Queries and the contact pass visit only the cells their
// own bounds cover, so they never look at what cannot touch them.
//
// Why a grid: the battlefield is one screen wide, its colliders are of similar size and most of
// them move every step. A grid updates a moved collider in O(1) (usually the same cells) and
// answers a small query from one to four cells; a bounding-box tree would rebalance on every
// move for no gain at this scale.
//
// Coverage: cells cover the colliders' area as it was at the last rebuild, with a margin; a
// collider beyond it sits in the border cells (still found, only slower), and once enough
// changes have gone by the grid is rebuilt over the area they occupy now. A collider wider than
// kMaxSpan cells is kept on a short list that every visit looks at instead.
//
// The grid holds whatever bounds it was told; Physics2D keeps them current (see Physics2D.hpp).
// Visits report candidates in no particular order, each once; callers sort and test exactly.
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

class Collider2D;

class ColliderGrid {
 public:
  static constexpr int kMaxCells = 128;  // per side
  static constexpr int kMaxSpan = 16;    // cells per side before a collider counts as wide

  // Adds or moves a collider (its current record is kept in the collider).
  void place(Collider2D& c, Vec2 min, Vec2 max);
  void remove(Collider2D& c);
  size_t size() const { return live_; }

  // Calls fn(Collider2D&) once for every collider whose cells meet [min, max]. Returns false
  // without calling anything when the box covers more cells than there are colliders: a plain
  // scan is then cheaper.
  template <class F>
  bool visit(Vec2 min, Vec2 max, F&& fn);
  // Every collider in the grid, in no particular order (fn may place colliders again).
  template <class F>
  void forEach(F&& fn) {
    for (size_t i = 0; i < entries_.size(); ++i)
      if (entries_[i].c) fn(*entries_[i].c);
  }

 private:
  struct Entry {
    Collider2D* c = nullptr;
    Vec2 min, max;
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells covered; x1 < x0 when on the wide list
    uint32_t stamp = 0;
    int32_t wideIndex = -1;
  };
  struct Range {
    int x0, y0, x1, y1;
  };
  Range range(Vec2 min, Vec2 max) const;
  void link(uint32_t e);
  void unlink(uint32_t e);
  void rebuild();

  std::vector<Entry> entries_;
  std::vector<uint32_t> free_;
  std::vector<std::vector<uint32_t>> cells_;  // entry indices, row-major
  std::vector<uint32_t> wide_;
  size_t live_ = 0;
  int nx_ = 0, ny_ = 0;
  Vec2 origin_;
  float cell_ = 1, inv_ = 1;
  uint32_t stamp_ = 0;
  size_t changesSinceRebuild_ = 0;
  size_t builtFor_ = 0;  // colliders at the last rebuild
  bool outside_ = false;  // a collider lies beyond the covered area
};

template <class F>
bool ColliderGrid::visit(Vec2 min, Vec2 max, F&& fn) {
  if (live_ == 0) return true;
  Range r = range(min, max);
  size_t cells = size_t(r.x1 - r.x0 + 1) * size_t(r.y1 - r.y0 + 1);
  if (cells > live_) return false;
  if (++stamp_ == 0) {
    for (Entry& e : entries_) e.stamp = 0;
    stamp_ = 1;
  }
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x)
      for (uint32_t i : cells_[size_t(y) * size_t(nx_) + size_t(x)]) {
        Entry& e = entries_[i];
        if (e.stamp == stamp_) continue;
        e.stamp = stamp_;
        if (e.max.x < min.x || e.min.x > max.x || e.max.y < min.y || e.min.y > max.y) continue;
        fn(*e.c);
      }
  for (uint32_t i : wide_) fn(*entries_[i].c);
  return true;
}

}  // namespace plat
