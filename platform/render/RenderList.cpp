#include "platform/render/RenderList.hpp"

#include <algorithm>
#include <bit>

#include "platform/render/Camera.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/SortingLayers.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

RenderList::RenderList(World& w) : world_(w) {
  particleSystem_ = w.addSystem(Phase::Animation, [this] {
    stepParticles(world_.time().deltaTime, world_.time().unscaledDeltaTime);
  });
  renderSystem_ = w.addSystem(Phase::Render, [this] { build(); });
}

RenderList::~RenderList() {
  world_.removeSystem(particleSystem_);
  world_.removeSystem(renderSystem_);
  for (Transform* t : world_.renderersMoved())
    if (t) t->drawnMoved_ = false;
  world_.renderersMoved().clear();
  for (Renderer* r : renderers_)
    if (r) {
      r->gameObject().transform().renderers_ = nullptr;  // the chains hold only list members
      r->nextOnObject_ = nullptr;
      r->list_ = nullptr;
      r->slot_ = -1;
      r->place_ = Renderer::Place::None;
      r->drawable_ = r->pending_ = false;
    }
  for (Camera* c : cameras_)
    if (c) c->list_ = nullptr;
}

RenderList& RenderList::get() { return world().service<RenderList>(); }

void RenderList::add(Renderer& r) {
  r.serial_ = nextSerial_++;
  r.slot_ = int32_t(renderers_.size());
  renderers_.push_back(&r);
  ++registered_;
  Transform& t = r.gameObject().transform();
  r.nextOnObject_ = t.renderers_;
  t.renderers_ = &r;
  r.polled_ = !r.tellsChanges();
  if (auto* p = dynamic_cast<ParticleSystem*>(&r)) particles_.push_back(p);
  if (r.isActiveAndEnabled()) setLive(r, true);
}

void RenderList::noteChanged(Renderer& r) {
  r.pending_ = true;
  r.pendingSlot_ = int32_t(changed_.size());
  changed_.push_back(&r);
}

void RenderList::setLive(Renderer& r, bool live) {
  if (live == r.drawable_) return;
  r.drawable_ = live;
  // A record stays where it is until the next render phase drops it or refreshes it; one that
  // left and comes back before then still has its place.
  if (!r.pending_) noteChanged(r);
}

void RenderList::remove(Renderer& r) {
  if (r.slot_ < 0 || size_t(r.slot_) >= renderers_.size() || renderers_[size_t(r.slot_)] != &r)
    return;
  const size_t slot = size_t(r.slot_);
  renderers_[slot] = nullptr;
  r.slot_ = -1;
  --registered_;
  r.list_ = nullptr;
  r.drawable_ = false;
  for (Renderer** at = &r.gameObject().transform().renderers_; *at; at = &(*at)->nextOnObject_)
    if (*at == &r) {
      *at = r.nextOnObject_;
      break;
    }
  r.nextOnObject_ = nullptr;
  if (Transform& t = r.gameObject().transform(); !t.renderers_ && t.drawnMoved_) {
    t.drawnMoved_ = false;  // the object may go before the next render phase
    std::vector<Transform*>& moved = world_.renderersMoved();
    std::replace(moved.begin(), moved.end(), &t, static_cast<Transform*>(nullptr));
  }
  if (r.pending_) {
    changed_[size_t(r.pendingSlot_)] = nullptr;
    r.pending_ = false;
  }
  std::erase(particles_, &r);
  // Nothing of it may stay in the list the backend reads.
  if (r.place_ == Renderer::Place::Drawn) {
    const size_t at = where_[slot];
    items_.erase(items_.begin() + ptrdiff_t(at));
    for (size_t i = at; i < items_.size(); ++i) where_[items_[i].slot] = uint32_t(i);
  }
  r.place_ = Renderer::Place::None;
  if (renderers_.size() > 64 && registered_ * 2 < renderers_.size()) {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = int32_t(i);
    where_.resize(renderers_.size());
    for (size_t i = 0; i < items_.size(); ++i) {
      items_[i].slot = uint32_t(items_[i].renderer->slot_);
      where_[items_[i].slot] = uint32_t(i);
    }
  }
}

void RenderList::add(Camera& c) {
  c.serial_ = nextSerial_++;
  cameras_.push_back(&c);
}

void RenderList::remove(Camera& c) {
  std::erase(cameras_, &c);
  c.list_ = nullptr;
}

std::vector<Camera*> RenderList::cameras() const {
  std::vector<Camera*> out;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) out.push_back(c);
  std::stable_sort(out.begin(), out.end(),
                   [](const Camera* a, const Camera* b) { return a->depth < b->depth; });
  return out;
}

Camera* RenderList::mainCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (!c->isActiveAndEnabled() || !c->gameObject().compareTag("MainCamera")) continue;
    if (!best || c->gameObject().activationOrder() < best->gameObject().activationOrder()) best = c;
  }
  if (best) return best;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) return c;
  return nullptr;
}

void RenderList::stepParticles(float gameDelta, float realDelta) {
  for (size_t i = 0; i < particles_.size(); ++i) {
    ParticleSystem* p = particles_[i];
    if (p->isActiveAndEnabled()) p->simulate(p->useUnscaledTime ? realDelta : gameDelta);
  }
}

namespace {
// Floats in the order of their values as unsigned integers, larger z first.
uint32_t farFirst(float z) {
  uint32_t u = std::bit_cast<uint32_t>(z == 0 ? 0.0f : z);  // -0 sorts as 0
  u = (u & 0x80000000u) ? ~u : (u | 0x80000000u);           // ascending values
  return ~u;                                                  // descending
}

bool drawnBefore(const RenderItem& a, const RenderItem& b) {
  if (a.key != b.key) return a.key < b.key;
  if (a.depthKey != b.depthKey) return a.depthKey < b.depthKey;
  return a.serial < b.serial;
}

// Asks the memory for what the render phase reads of a renderer and its object a few records
// ahead: the renderers are scattered over the heap, and waiting for each in turn is most of
// what the walk would cost.
constexpr size_t kAhead = 8;
void prefetchRenderer(const Renderer* r) {
  const char* p = reinterpret_cast<const char*>(r);
  for (int line = 0; line < 6; ++line) __builtin_prefetch(p + line * 64);
}
// What its transform's world values need (the first 92 bytes).
void prefetchObject(const Renderer* r) {
  const char* t = reinterpret_cast<const char*>(&r->gameObject().transform());
  __builtin_prefetch(t);
  __builtin_prefetch(t + 91);
}
}  // namespace

bool RenderList::refresh(Renderer& r, RenderItem& item, uint32_t layersVersion) {
  // The world values are brought up to date even for one with nothing to draw: a transform
  // tells its renderers only of the first change after they were last worked out.
  const float z = r.gameObject().transform().kept().worldPos_.z;
  if (!r.drawInfo(item.bounds, item.kind)) return false;
  item.renderer = &r;
  if (r.layersVersion_ != layersVersion || r.layerStamp_ != r.sortingLayerName.get().stamp()) {
    r.layerIndex_ = SortingLayers::get().indexOf(r.sortingLayerName.get());
    r.layerStamp_ = r.sortingLayerName.get().stamp();
    r.layersVersion_ = layersVersion;
  }
  item.serial = r.serial_;
  item.slot = uint32_t(r.slot_);
  item.key = uint64_t(uint32_t(r.layerIndex_)) << 32 | (uint32_t(r.sortingOrder) ^ 0x80000000u);
  item.depthKey = farFirst(z);
  return true;
}

namespace {
uint8_t layerOf(const Renderer& r) { return uint8_t(unsigned(r.gameObject().layer) & 31u); }
}  // namespace

bool RenderList::seenAt(const Rect& b, unsigned layer) const {
  const uint32_t bit = 1u << layer;
  for (const View& v : views_)
    if ((v.mask & bit) && b.x <= v.r.x + v.r.w && v.r.x <= b.x + b.w && b.y <= v.r.y + v.r.h &&
        v.r.y <= b.y + b.h)
      return true;
  return false;
}

// A change of visibility, for the callbacks.
void RenderList::setSeen(Renderer& r, bool seen) {
  if (seen == r.visible_) return;
  r.visible_ = seen;
  if (r.gameObject().activeInHierarchy()) changes_.push_back({r.serial_, r.handle(), seen});
}

void RenderList::take(Renderer& r, uint32_t layersVersion) {
  using Place = Renderer::Place;
  r.pending_ = false;
  if (!r.drawable_) {
    if (r.place_ == Place::Drawn) leave(r);
    r.place_ = Place::None;
    setSeen(r, false);
    return;
  }
  if (r.polled_) noteChanged(r);
  RenderItem item;
  if (!refresh(r, item, layersVersion)) {
    if (r.place_ == Place::Drawn) leave(r);
    r.place_ = Place::Idle;
    setSeen(r, false);
    return;
  }
  if (r.place_ == Place::Drawn) {
    // Its layer and visibility come with its old record; one whose sort key stayed is
    // refreshed where it is, the others leave their place for the merge.
    const size_t at = where_[size_t(r.slot_)];
    RenderItem& was = items_[at];
    item.layer = relayer_ ? layerOf(r) : was.layer;
    item.seen = seenAt(item.bounds, item.layer);
    if (item.seen != was.seen) setSeen(r, item.seen);
    if (item.key == was.key && item.depthKey == was.depthKey) {
      was = item;
    } else {
      leave(r);
      moved_.push_back(item);
    }
  } else {
    item.layer = layerOf(r);
    setSeen(r, seenAt(item.bounds, item.layer));
    item.seen = r.visible_;
    r.place_ = Place::Drawn;
    moved_.push_back(item);
  }
}

void RenderList::moveSprite(Renderer& r, const Transform& t, RenderItem& was) {
  // The record is brought up to date where it stands; only one that changes its place in the
  // order is copied out for the merge.
  const Transform& k = t.kept();
  const Rect bounds = r.placeBounds(k);
  const uint32_t depthKey = farFirst(k.worldPos_.z);
  const uint8_t layer = relayer_ ? layerOf(r) : was.layer;
  const bool seen = seenAt(bounds, layer);
  if (seen != was.seen) setSeen(r, seen);
  was.bounds = bounds;
  was.layer = layer;
  was.seen = seen;
  if (depthKey != was.depthKey) {
    RenderItem item = was;
    item.depthKey = depthKey;
    leave(r);
    moved_.push_back(item);
  }
}

void RenderList::takeMoved(uint32_t layersVersion) {
  movedObjects_.swap(world_.renderersMoved());
  const size_t n = movedObjects_.size();
  // Steps ahead: a transform's links (its renderers, its parent), then its first renderer's
  // place in the list and bounds and the transform's world values, then the renderer's record
  // and the parent's world values (a child's are worked out from them).
  auto ahead = [&](size_t i, int step) {
    const Transform* t = i < n ? movedObjects_[i] : nullptr;
    if (!t) return;
    const char* at = reinterpret_cast<const char*>(t);
    if (step == 0) {
      __builtin_prefetch(at);
      __builtin_prefetch(at + offsetof(Transform, children_));
    } else if (step == 1) {
      __builtin_prefetch(at + offsetof(Transform, worldLinear_));
      if (const Renderer* r = t->renderers_) {  // the first and the last of its moved lines
        __builtin_prefetch(&r->nextOnObject_);
        __builtin_prefetch(&r->spreadHi_);
      }
    } else {
      if (const Transform* p = t->parent_) {
        __builtin_prefetch(p);
        __builtin_prefetch(reinterpret_cast<const char*>(p) + offsetof(Transform, worldLinear_));
      }
      const Renderer* r = t->renderers_;
      if (r && r->place_ == Renderer::Place::Drawn)
        __builtin_prefetch(&items_[where_[size_t(r->slot_)]]);
    }
  };
  for (size_t i = 0; i < std::min(n, 3 * kAhead); ++i) ahead(i, 0);
  for (size_t i = 0; i < std::min(n, 2 * kAhead); ++i) ahead(i, 1);
  for (size_t i = 0; i < std::min(n, kAhead); ++i) ahead(i, 2);
  for (size_t i = 0; i < n; ++i) {
    ahead(i + 3 * kAhead, 0);
    ahead(i + 2 * kAhead, 1);
    ahead(i + kAhead, 2);
    Transform* t = movedObjects_[i];
    if (!t) continue;  // its renderers went since
    t->drawnMoved_ = false;
    for (Renderer* r = t->renderers_; r; r = r->nextOnObject_) {
      if (!r->drawable_ || r->pending_) continue;  // switched off, or taken with the others
      // A drawn sprite that only moved keeps its sprite, flips, layer and order: its record
      // takes the new bounds (of the local box it was made from) and depth.
      if (r->place_ == Renderer::Place::Drawn && !r->polled_) {
        RenderItem& was = items_[where_[size_t(r->slot_)]];
        if (was.kind == RenderKind::Sprite) {
          moveSprite(*r, *t, was);
          continue;
        }
      }
      take(*r, layersVersion);
    }
  }
  movedObjects_.clear();
}

void RenderList::leave(Renderer& r) {
  const uint32_t at = where_[size_t(r.slot_)];
  items_[at].renderer = nullptr;  // keeps its sort key, so the list stays in order
  gaps_.push_back(at);
}

void RenderList::build() {
  views_.clear();
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views_.push_back({c->viewRect(), c->cullingMask});
  // Unchanged records keep what they were seen as while the views and the layers stay.
  bool seeAll = views_ != lastViews_;
  lastViews_ = views_;
  const bool relayer = relayer_ = ObjectLayer::changes() != objectLayers_;
  objectLayers_ = ObjectLayer::changes();
  seeAll = seeAll || relayer;

  changes_.clear();
  moved_.clear();
  SortingLayers& layers = SortingLayers::get();
  layers.names();  // read the project's list now: its version holds for the whole walk
  const uint32_t layersVersion = layers.version();
  if (layersVersion != layersVersion_) {
    layersVersion_ = layersVersion;
    for (const RenderItem& i : items_) i.renderer->changed();
  }
  where_.resize(renderers_.size(), 0);
  // The renderers that changed, in the order they told it; the ones refreshed every phase go
  // straight back into the list for the next one.
  work_.swap(changed_);
  changed_.clear();
  // Those waiting in it are taken with it, once.
  takeMoved(layersVersion);
  const size_t n = work_.size();
  auto ahead = [&](size_t i, bool object) {
    if (i >= n || !work_[i]) return;
    if (object)
      prefetchObject(work_[i]);
    else
      prefetchRenderer(work_[i]);
  };
  for (size_t i = 0; i < std::min(n, 2 * kAhead); ++i) ahead(i, false);
  for (size_t i = 0; i < std::min(n, kAhead); ++i) ahead(i, true);
  for (size_t i = 0; i < n; ++i) {
    ahead(i + 2 * kAhead, false);
    ahead(i + kAhead, true);
    if (Renderer* r = work_[i]) take(*r, layersVersion);  // null: removed since
  }
  work_.clear();

  // The records that stayed where they were are seen again when the views or the layers of
  // objects changed.
  if (seeAll)
    for (RenderItem& item : items_) {
      if (!item.renderer) continue;
      if (relayer) item.layer = layerOf(*item.renderer);
      const bool seen = seenAt(item.bounds, item.layer);
      if (seen != item.seen) {
        item.seen = seen;
        setSeen(*item.renderer, seen);
      }
    }

  closeGaps();
  callVisibilityChanges();
}

void RenderList::closeGaps() {
  if (gaps_.empty() && moved_.empty()) return;
  // The records that join or moved in the order go where their sort keys put them among the
  // others (the gaps keep theirs, so the list is searched as it is). A record ends up shifted by
  // the records that join before it less the gaps before it: the stretches where the two are
  // even stay where they are, and only the others are moved, each stretch once. Those moving
  // towards the front are moved front first, those moving back last first, so none is written
  // over before it moved.
  std::sort(gaps_.begin(), gaps_.end());
  std::sort(moved_.begin(), moved_.end(), drawnBefore);
  const size_t size = items_.size(), gaps = gaps_.size(), joins = moved_.size();
  // Each is looked for from the last one's place on, in steps that double, then halving.
  joinAt_.resize(joins);
  size_t lo = 0;
  for (size_t k = 0; k < joins; ++k) {
    const RenderItem& join = moved_[k];
    size_t step = 1;
    while (lo + step <= size && drawnBefore(items_[lo + step - 1], join)) {
      lo += step;
      step *= 2;
    }
    const auto first = items_.begin() + ptrdiff_t(lo);
    const auto last = items_.begin() + ptrdiff_t(std::min(lo + step - 1, size));
    lo = size_t(std::lower_bound(first, last, join, drawnBefore) - items_.begin());
    joinAt_[k] = uint32_t(lo);
  }
  if (joins > gaps) items_.resize(size + joins - gaps);
  // The stretches between the places where the shift changes, with their shifts.
  stretches_.clear();
  size_t gi = 0, ji = 0;
  ptrdiff_t shift = 0;
  size_t i = std::min(gaps ? size_t(gaps_[0]) : size, joins ? size_t(joinAt_[0]) : size);
  while (i < size) {
    while (ji < joins && joinAt_[ji] <= i) ++shift, ++ji;
    while (gi < gaps && gaps_[gi] < i) --shift, ++gi;
    size_t next = size;
    if (ji < joins) next = std::min(next, size_t(joinAt_[ji]));
    if (gi < gaps) next = std::min(next, size_t(gaps_[gi]) + 1);
    if (shift != 0) stretches_.push_back({uint32_t(i), uint32_t(next), int32_t(shift)});
    i = next;
  }
  // A stretch holds records only, but for a gap at its end.
  auto shiftStretch = [&](const Stretch& st) {
    size_t end = st.end;
    if (!items_[end - 1].renderer) --end;
    if (end <= st.begin) return;
    const ptrdiff_t by = st.shift;
    auto place = [&](size_t j) {
      RenderItem& to = items_[size_t(ptrdiff_t(j) + by)];
      to = items_[j];
      where_[to.slot] = uint32_t(ptrdiff_t(j) + by);
    };
    if (by < 0)
      for (size_t j = st.begin; j < end; ++j) place(j);
    else
      for (size_t j = end; j-- > st.begin;) place(j);
  };
  for (const Stretch& st : stretches_)
    if (st.shift < 0) shiftStretch(st);
  for (size_t s = stretches_.size(); s-- > 0;)
    if (stretches_[s].shift > 0) shiftStretch(stretches_[s]);
  // The joining records take the places left between.
  gi = 0;
  for (size_t k = 0; k < joins; ++k) {
    while (gi < gaps && gaps_[gi] < joinAt_[k]) ++gi;
    const size_t to = joinAt_[k] - gi + k;
    where_[moved_[k].slot] = uint32_t(to);
    items_[to] = moved_[k];
  }
  if (gaps > joins) items_.resize(size + joins - gaps);
  gaps_.clear();
}

void RenderList::callVisibilityChanges() {
  if (changes_.empty()) return;
  // Callbacks last: they may change anything, and the list is already complete. They go out
  // in the renderers' creation order.
  std::vector<Change> changes = std::move(spareChanges_);
  changes.clear();
  changes.swap(changes_);
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.serial < b.serial; });
  std::vector<Handle> comps = std::move(spareComps_);
  for (const Change& ch : changes) {
    Component* r = world_.resolveComponent(ch.renderer);
    if (!r || !r->gameObject().activeInHierarchy()) continue;
    comps.clear();
    for (Component* c : r->gameObject().components()) comps.push_back(c->handle());
    for (Handle h : comps)
      if (Component* c = world_.resolveComponent(h)) {
        if (ch.seen)
          c->onBecameVisible();
        else
          c->onBecameInvisible();
      }
  }
  spareChanges_ = std::move(changes);
  spareComps_ = std::move(comps);
}

}  // namespace plat
