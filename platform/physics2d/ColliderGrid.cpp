#include "platform/physics2d/ColliderGrid.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/Assert.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

namespace {
int clampCell(float v, int n) {
  if (!(v > 0)) return 0;  // also NaN
  if (v >= float(n - 1)) return n - 1;
  return int(v);
}
}  // namespace

ColliderGrid::Range ColliderGrid::range(Vec2 min, Vec2 max) const {
  return {clampCell((min.x - origin_.x) * inv_, nx_), clampCell((min.y - origin_.y) * inv_, ny_),
          clampCell((max.x - origin_.x) * inv_, nx_), clampCell((max.y - origin_.y) * inv_, ny_)};
}

static_assert(sizeof(ColliderGrid::Entry) == 64);
// The bounds are read as one run of four floats.
static_assert(offsetof(Shape2D, max) == offsetof(Shape2D, min) + 8 &&
              offsetof(Shape2D, min) % 16 == 0);

bool ColliderGrid::gather(Vec2 min, Vec2 max, const uint32_t*& out, size_t& count) {
  count = 0;
  if (near_.size() < kSpare) near_.resize(kSpare);
  out = near_.data();
  if (live_ == 0) return true;
  const Range r = range(min, max);
  const size_t cells = size_t(r.x1 - r.x0 + 1) * size_t(r.y1 - r.y0 + 1);
  if (cells > live_) return false;
  // Every item of the cells is tested and its entry written down; only those that pass move
  // the end on, so the loop has no branch to guess wrong. A collider passes in one cell only,
  // so room for four more than there are colliders is enough (a block's writes go past the
  // end by three at most); it is made first, so the loop calls nothing and keeps the box in
  // registers.
  if (near_.size() <= live_ + 4 + kSpare) {
    near_.resize(std::max(2 * near_.size(), live_ + 4 + kSpare));
    hits_.resize(near_.size());
  }
  uint32_t* at = near_.data();
  out = at;
  size_t n = 0;
#if defined(__SSE2__)
  const __m128 maxX = _mm_set1_ps(max.x), maxY = _mm_set1_ps(max.y);
  const __m128 negMinX = _mm_set1_ps(-min.x), negMinY = _mm_set1_ps(-min.y);
#endif
  for (int y = r.y0; y <= r.y1; ++y)
    for (int x = r.x0; x <= r.x1; ++x) {
      const Cell& cell = cells_[size_t(y) * size_t(nx_) + size_t(x)];
      // An item is met first here when its first cell is this one, in the axes where this is
      // not the box's first column or row (there, whatever lay before the box starts).
      const uint32_t here = uint32_t(x) | uint32_t(y) << 16;
      const uint32_t care = (x == r.x0 ? 0u : 0xffffu) | (y == r.y0 ? 0u : 0xffff0000u);
      const Quad* q = cell.quads();
#if defined(__SSE2__)
      const __m128i here4 = _mm_set1_epi32(int32_t(here)), care4 = _mm_set1_epi32(int32_t(care));
      for (size_t k = 0, end = cell.quadCount(); k < end; ++k, ++q) {
        const __m128 meets = _mm_and_ps(
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(q->minX), maxX),
                       _mm_cmple_ps(_mm_load_ps(q->minY), maxY)),
            _mm_and_ps(_mm_cmple_ps(_mm_load_ps(q->negMaxX), negMinX),
                       _mm_cmple_ps(_mm_load_ps(q->negMaxY), negMinY)));
        const __m128i first = _mm_load_si128(reinterpret_cast<const __m128i*>(q->first));
        const __m128i fresh = _mm_cmpeq_epi32(
            _mm_and_si128(_mm_xor_si128(first, here4), care4), _mm_setzero_si128());
        const uint32_t bits = uint32_t(_mm_movemask_ps(_mm_and_ps(meets, _mm_castsi128_ps(fresh))));
        at[n] = q->entry[0];
        n += bits & 1;
        at[n] = q->entry[1];
        n += (bits >> 1) & 1;
        at[n] = q->entry[2];
        n += (bits >> 2) & 1;
        at[n] = q->entry[3];
        n += bits >> 3;
      }
#else
      for (size_t k = 0, end = cell.quadCount(); k < end; ++k, ++q)
        for (int l = 0; l < 4; ++l) {
          at[n] = q->entry[l];
          n += size_t((q->minX[l] <= max.x) & (q->minY[l] <= max.y) & (q->negMaxX[l] <= -min.x) &
                      (q->negMaxY[l] <= -min.y) & (((q->first[l] ^ here) & care) == 0));
        }
#endif
    }
  // The wide ones are few: each is looked at by every visit.
  for (uint32_t e : wide_) at[n++] = e;
  // What follows names entries that exist (the empty lanes' writes name none).
  for (size_t k = 0; k < kSpare; ++k) at[n + k] = 0;
  count = n;
  return true;
}

void ColliderGrid::Cell::push(const Item& it) {
  if (count_ % 4 == 0) {
    // A new block, its lanes empty: bounds that meet nothing.
    const float none = std::numeric_limits<float>::quiet_NaN();
    Quad q;
    for (int l = 0; l < 4; ++l) {
      q.minX[l] = q.minY[l] = q.negMaxX[l] = q.negMaxY[l] = none;
      q.entry[l] = kNoEntry;
      q.first[l] = 0;
    }
    quads_.push_back(q);
  }
  set(count_++, it);
}

size_t ColliderGrid::Cell::find(uint32_t e) const {
  // Four lanes at a time (the empty ones name no entry).
#if defined(__SSE2__)
  const __m128i want = _mm_set1_epi32(int32_t(e));
  for (size_t k = 0; k < quads_.size(); ++k) {
    const __m128i lanes = _mm_load_si128(reinterpret_cast<const __m128i*>(quads_[k].entry));
    if (const int hit = _mm_movemask_ps(_mm_castsi128_ps(_mm_cmpeq_epi32(lanes, want))))
      return 4 * k + size_t(__builtin_ctz(unsigned(hit)));
  }
#else
  for (size_t i = 0; i < count_; ++i)
    if (quads_[i / 4].entry[i % 4] == e) return i;
#endif
  PLAT_ASSERT(false);
  return 0;
}

void ColliderGrid::Cell::set(size_t at, const Item& it) {
  Quad& q = quads_[at / 4];
  const size_t l = at % 4;
  q.minX[l] = it.minX, q.minY[l] = it.minY, q.negMaxX[l] = it.negMaxX, q.negMaxY[l] = it.negMaxY;
  q.entry[l] = it.entry, q.first[l] = it.first;
}

ColliderGrid::Item ColliderGrid::Cell::get(size_t at) const {
  const Quad& q = quads_[at / 4];
  const size_t l = at % 4;
  return {q.minX[l], q.minY[l], q.negMaxX[l], q.negMaxY[l], q.entry[l], q.first[l]};
}

void ColliderGrid::Cell::erase(size_t at) {
  const size_t last = count_ - 1;
  if (at != last) set(at, get(last));
  const float none = std::numeric_limits<float>::quiet_NaN();
  set(last, {none, none, none, none, kNoEntry, 0});
  --count_;
  if (count_ % 4 == 0) quads_.pop_back();
}

ColliderGrid::Item ColliderGrid::item(uint32_t e) const {
  const Place& pl = places_[e];
  return {pl.looseMin.x,
          pl.looseMin.y,
          -pl.looseMax.x,
          -pl.looseMax.y,
          e,
          uint32_t(pl.x0) | uint32_t(pl.y0) << 16};
}

void ColliderGrid::loosen(uint32_t e) {
  const Shape2D& shape = entries_[e].shape;
  places_[e].looseMin = shape.min - Vec2{slack_, slack_};
  places_[e].looseMax = shape.max + Vec2{slack_, slack_};
}

namespace {
uint32_t layerBit(int layer) { return layer >= 0 && layer < 32 ? 1u << layer : 0u; }
}  // namespace

void ColliderGrid::setShape(uint32_t e, const Shape2D& shape) {
  Entry& en = entries_[e];
  en.shape = shape;
  en.test = shape.kind == Shape2D::Kind::Circle ? kCircle : shape.alongAxes() ? kBounds : kTurned;
}

void ColliderGrid::place(Collider2D& c, const Shape2D& shape) {
  uint32_t e;
  if (c.gridEntry_ >= 0) {
    e = uint32_t(c.gridEntry_);
    setShape(e, shape);
    const Place& pl = places_[e];
    Range r = range(shape.min, shape.max);
    bool wide = pl.x1 < pl.x0;
    // Still the same cells (the common case for a small step): the cells learn new bounds only
    // once the shape has left the loose ones they hold.
    if (!wide && r.x0 == pl.x0 && r.y0 == pl.y0 && r.x1 == pl.x1 && r.y1 == pl.y1) {
      if (shape.min.x >= pl.looseMin.x && shape.min.y >= pl.looseMin.y &&
          shape.max.x <= pl.looseMax.x && shape.max.y <= pl.looseMax.y)
        return;
      loosen(e);
      const Item now = item(e);
      for (int y = pl.y0; y <= pl.y1; ++y)
        for (int x = pl.x0; x <= pl.x1; ++x) {
          Cell& cell = cells_[size_t(y) * size_t(nx_) + size_t(x)];
          cell.set(cell.find(e), now);
        }
      return;
    }
    unlink(e);
  } else {
    if (!free_.empty()) {
      e = free_.back();
      free_.pop_back();
    } else {
      e = uint32_t(entries_.size());
      entries_.emplace_back();
      places_.emplace_back();
      owners_.push_back(nullptr);
      objects_.push_back(nullptr);
    }
    Entry& en = entries_[e];
    objects_[e] = &c.gameObject();
    en.id = c.id();
    en.layerBit = layerBit(objects_[e]->layer);
    setShape(e, shape);
    places_[e] = Place{};
    owners_[e] = &c;
    c.gridEntry_ = int32_t(e);
    ++live_;
  }
  link(e);
  // Rebuilt over the colliders' current area once enough changes paid for it.
  ++changesSinceRebuild_;
  if ((nx_ == 0 && live_ >= 16) || live_ > 2 * builtFor_ ||
      (outside_ && changesSinceRebuild_ > std::max<size_t>(64, live_)))
    rebuild();
}

void ColliderGrid::readLayers() {
  for (size_t e = 0; e < owners_.size(); ++e)
    if (owners_[e]) entries_[e].layerBit = layerBit(objects_[e]->layer);
}

void ColliderGrid::prefetch(const Collider2D& c) const {
  if (c.gridEntry_ < 0) return;
  __builtin_prefetch(&entries_[size_t(c.gridEntry_)]);
  __builtin_prefetch(&places_[size_t(c.gridEntry_)]);
}

void ColliderGrid::remove(Collider2D& c) {
  if (c.gridEntry_ < 0) return;
  uint32_t e = uint32_t(c.gridEntry_);
  unlink(e);
  owners_[e] = nullptr;
  objects_[e] = nullptr;
  c.gridEntry_ = -1;
  free_.push_back(e);
  --live_;
  ++changesSinceRebuild_;
}

void ColliderGrid::link(uint32_t e) {
  Place& en = places_[e];
  loosen(e);
  const Vec2 min = entries_[e].shape.min, max = entries_[e].shape.max;
  if (nx_ == 0) {
    en.x0 = 0, en.x1 = -1;  // no cells yet: everything is on the wide list
  } else {
    Range r = range(min, max);
    en.x0 = r.x0, en.y0 = r.y0, en.x1 = r.x1, en.y1 = r.y1;
    outside_ = outside_ || min.x < origin_.x || min.y < origin_.y ||
               max.x > origin_.x + cell_ * float(nx_) || max.y > origin_.y + cell_ * float(ny_);
  }
  if (en.x1 < en.x0 || en.x1 - en.x0 >= kMaxSpan || en.y1 - en.y0 >= kMaxSpan) {
    en.x0 = 0, en.x1 = -1;
    en.wideIndex = int32_t(wide_.size());
    wide_.push_back(e);
    return;
  }
  const Item it = item(e);
  for (int y = en.y0; y <= en.y1; ++y)
    for (int x = en.x0; x <= en.x1; ++x) cells_[size_t(y) * size_t(nx_) + size_t(x)].push(it);
}

void ColliderGrid::unlink(uint32_t e) {
  Place& en = places_[e];
  if (en.x1 < en.x0) {
    PLAT_ASSERT(en.wideIndex >= 0 && wide_[size_t(en.wideIndex)] == e);
    uint32_t last = wide_.back();
    wide_[size_t(en.wideIndex)] = last;
    places_[last].wideIndex = en.wideIndex;
    wide_.pop_back();
    en.wideIndex = -1;
    return;
  }
  for (int y = en.y0; y <= en.y1; ++y)
    for (int x = en.x0; x <= en.x1; ++x) {
      Cell& cell = cells_[size_t(y) * size_t(nx_) + size_t(x)];
      cell.erase(cell.find(e));
    }
}

void ColliderGrid::rebuild() {
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  float extent = 0;
  size_t n = 0;
  for (uint32_t e = 0; e < entries_.size(); ++e) {
    if (!owners_[e]) continue;
    const Vec2 min = entries_[e].shape.min, max = entries_[e].shape.max;
    lo = {std::min(lo.x, min.x), std::min(lo.y, min.y)};
    hi = {std::max(hi.x, max.x), std::max(hi.y, max.y)};
    extent += std::max(max.x - min.x, max.y - min.y);
    ++n;
  }
  for (auto& cell : cells_) cell.clear();
  wide_.clear();
  changesSinceRebuild_ = 0;
  builtFor_ = n;
  outside_ = false;
  if (n == 0 || !(hi.x - lo.x < 1e7f) || !(hi.y - lo.y < 1e7f)) {
    nx_ = ny_ = 0;
    slack_ = 0;
    for (uint32_t e = 0; e < entries_.size(); ++e)
      if (owners_[e]) link(e);
    return;
  }
  // Cells about a typical collider (so a thin strip looks at few colliders), at most kMaxCells a
  // side; a margin of a quarter of
  // the area on every side leaves room for what moves in from the edges.
  Vec2 size = hi - lo;
  Vec2 margin = size * 0.25f + Vec2{1, 1};
  lo = lo - margin;
  size = size + margin * 2.0f;
  float typical = std::max(extent / float(n), 1e-3f);
  cell_ = std::max({typical, size.x / float(kMaxCells), size.y / float(kMaxCells)});
  inv_ = 1.0f / cell_;
  slack_ = cell_ * 0.125f;
  origin_ = lo;
  nx_ = std::clamp(int(std::ceil(size.x * inv_)), 1, kMaxCells);
  ny_ = std::clamp(int(std::ceil(size.y * inv_)), 1, kMaxCells);
  cells_.resize(size_t(nx_) * size_t(ny_));
  for (uint32_t e = 0; e < entries_.size(); ++e)
    if (owners_[e]) link(e);
}

}  // namespace plat
