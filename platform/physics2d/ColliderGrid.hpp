#pragma once
// The spatial index of Physics2D: a uniform grid over the area the colliders occupy, holding the
// shape of every collider taking part. Queries visit only the cells their own bounds cover, so
// they never look at what cannot touch them.
//
// Memory: each cell lists its colliders' bounds themselves, four to a block, so a visit tests a
// cell in one run of memory, four colliders at once, without a branch per collider; the shapes,
// ids and layers of the colliders sit in one dense table beside it, a cache line each, so the
// exact test of what the bounds let through reads neither the collider nor its transform (where
// each sits in the cells, and its object, are kept apart). The table is kept equal to the
// collider's own shape: the collider places itself again whenever it makes its shape anew. The
// bounds in the cells are loose (grown by an eighth of a cell), so a collider that moves a
// little changes only its table entry; a visit tests the exact bounds from the table before it
// reports anything.
//
// Why a grid: the battlefield is one screen wide, its colliders are of similar size and most of
// them move every step. A grid updates a moved collider in the cells it covers (usually the same
// ones, one to four) and answers a small query from a few cells; a bounding-box tree would
// rebalance on every move for no gain at this scale.
//
// Coverage: cells cover the colliders' area as it was at the last rebuild, with a margin; a
// collider beyond it sits in the border cells (still found, only slower), and once enough
// changes have gone by the grid is rebuilt over the area they occupy now. A collider wider than
// kMaxSpan cells is kept on a short list that every visit looks at instead.
//
// The grid holds whatever shapes it was told; Physics2D keeps them current (see Physics2D.hpp).
#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/physics2d/Shape2D.hpp"

namespace plat {

class Collider2D;
class GameObject;

class ColliderGrid {
 public:
  static constexpr int kMaxCells = 128;  // per side
  static constexpr int kMaxSpan = 16;    // cells per side before a collider counts as wide

  // What a visit reads of one collider, in one cache line: its shape, id, the bit of its
  // object's layer (as of the last readLayers(), or of its joining; none for a layer outside
  // 0..31) and how an area along the axes is tested against it.
  // A box along the axes, a circle, the rest: one bit each.
  enum Test : uint8_t { kBounds = 1, kCircle = 2, kTurned = 4 };
  struct alignas(64) Entry {
    Shape2D shape;
    uint32_t id = 0;
    uint32_t layerBit = 0;
    Test test = kBounds;
  };

  // Adds or moves a collider (its current record is kept in the collider).
  void place(Collider2D& c, const Shape2D& shape);
  void remove(Collider2D& c);
  size_t size() const { return live_; }
  // Reads every entry's object layer again (after a change of any object's layer).
  void readLayers();
  // Asks for the memory of a collider's record ahead of its next place().
  void prefetch(const Collider2D& c) const;

  // Calls fn(uint32_t e, const Entry&) once for every collider whose bounds meet [min, max]
  // (touching counts), in no particular order; collider(e) is the one it names. Returns false
  // without calling anything when the box covers more cells than there are colliders: a plain
  // scan is then cheaper.
  template <class F>
  bool visit(Vec2 min, Vec2 max, F&& fn);
  // What visit() reads before the exact bounds: every collider whose bounds in the cells (or on
  // the wide list) meet [min, max], each once, in no particular order, as n entries at `out`
  // (valid until the next look), followed by kSpare zeros (an entry that exists whenever n > 0):
  // a walk over them can ask for what lies ahead without a check. False, with nothing
  // gathered, where visit() returns false.
  static constexpr size_t kSpare = 8;
  bool gather(Vec2 min, Vec2 max, const uint32_t*& out, size_t& n);
  Collider2D* collider(uint32_t e) const { return owners_[e]; }
  const Entry& entry(uint32_t e) const { return entries_[e]; }
  GameObject* object(uint32_t e) const { return objects_[e]; }
  // Every collider in the grid, in no particular order (fn may place colliders again).
  template <class F>
  void forEach(F&& fn) {
    for (size_t i = 0; i < owners_.size(); ++i)
      if (owners_[i]) fn(*owners_[i]);
  }

 private:
  // A collider's record in one of the cells it covers: its loose bounds, the maxima negated so
  // that the same compare tests them all, and the first of the cells it covers (x0 | y0 << 16):
  // a collider over several cells is reported from the first of them the visit meets.
  struct Item {
    float minX, minY, negMaxX, negMaxY;
    uint32_t entry;
    uint32_t first;
  };
  // A cell's items, kept four to a block field by field, so that a visit tests four at once.
  // The lanes past the last item hold bounds no box meets (not a number) and no entry.
  static constexpr uint32_t kNoEntry = ~0u;
  struct alignas(16) Quad {
    float minX[4], minY[4], negMaxX[4], negMaxY[4];
    uint32_t entry[4], first[4];
  };
  class Cell {
   public:
    size_t size() const { return count_; }
    const Quad* quads() const { return quads_.data(); }
    size_t quadCount() const { return quads_.size(); }
    void push(const Item& it);
    // The place of entry e's item (the cell holds it).
    size_t find(uint32_t e) const;
    void set(size_t at, const Item& it);
    void erase(size_t at);  // the last item takes its place
    void clear() { quads_.clear(), count_ = 0; }

   private:
    Item get(size_t at) const;
    std::vector<Quad> quads_;
    size_t count_ = 0;
  };
  struct Range {
    int x0, y0, x1, y1;
  };
  // Where a collider sits, read only when it moves.
  struct Place {
    Vec2 looseMin, looseMax;               // the bounds the cells hold: around the shape's
    int x0 = 0, y0 = 0, x1 = -1, y1 = -1;  // cells covered; x1 < x0 when on the wide list
    int32_t wideIndex = -1;
  };
  Range range(Vec2 min, Vec2 max) const;
  Item item(uint32_t e) const;
  void loosen(uint32_t e);
  void setShape(uint32_t e, const Shape2D& shape);
  void link(uint32_t e);
  void unlink(uint32_t e);
  void rebuild();

  // By entry: what visits read, where it sits, whose it is and its object (null: free).
  std::vector<Entry> entries_;
  std::vector<Place> places_;
  std::vector<Collider2D*> owners_;
  std::vector<GameObject*> objects_;
  std::vector<uint32_t> free_;
  std::vector<Cell> cells_;               // row-major
  std::vector<uint32_t> wide_;            // entry indices
  std::vector<uint32_t> hits_;            // a visit's entries, before fn sees them
  std::vector<uint32_t> near_;            // gather()'s
  size_t live_ = 0;
  int nx_ = 0, ny_ = 0;
  Vec2 origin_;
  float cell_ = 1, inv_ = 1;
  float slack_ = 0;  // what the cells' bounds add on every side
  size_t changesSinceRebuild_ = 0;
  size_t builtFor_ = 0;   // colliders at the last rebuild
  bool outside_ = false;  // a collider lies beyond the covered area
};

template <class F>
bool ColliderGrid::visit(Vec2 min, Vec2 max, F&& fn) {
  const uint32_t* near = nullptr;
  size_t n = 0;
  if (!gather(min, max, near, n)) return false;
  // The exact bounds, tested without a branch in place; only what passes them is reported.
  uint32_t* out = hits_.data();
  const float minX = min.x, minY = min.y, maxX = max.x, maxY = max.y;
  constexpr size_t kAhead = 4;
  size_t m = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + kAhead < n) __builtin_prefetch(&entries_[near[i + kAhead]]);
    const uint32_t e = near[i];
    const Shape2D& sh = entries_[e].shape;
    out[m] = e;
    m += size_t((sh.max.x >= minX) & (sh.min.x <= maxX) & (sh.max.y >= minY) & (sh.min.y <= maxY));
  }
  for (size_t i = 0; i < m; ++i) fn(out[i], entries_[out[i]]);
  return true;
}

}  // namespace plat
