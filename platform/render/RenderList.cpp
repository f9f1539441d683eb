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
  renderers_[size_t(r.slot_)] = nullptr;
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
  if (r.pending_) {
    changed_[size_t(r.pendingSlot_)] = nullptr;
    r.pending_ = false;
  }
  std::erase(particles_, &r);
  // Nothing of it may stay in the list the backend reads.
  if (r.place_ == Renderer::Place::Drawn)
    std::erase_if(items_, [&r](const RenderItem& i) { return i.renderer == &r; });
  r.place_ = Renderer::Place::None;
  if (renderers_.size() > 64 && registered_ * 2 < renderers_.size()) {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = int32_t(i);
    for (RenderItem& i : items_) i.slot = uint32_t(i.renderer->slot_);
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
  const float z = r.gameObject().transform().position().z;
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

void RenderList::build() {
  views_.clear();
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views_.push_back({c->viewRect(), c->cullingMask});
  // Unchanged records keep what they were seen as while the views and the layers stay.
  bool seeAll = views_ != lastViews_;
  lastViews_ = views_;
  const bool relayer = ObjectLayer::changes() != objectLayers_;
  objectLayers_ = ObjectLayer::changes();
  seeAll = seeAll || relayer;

  changes_.clear();
  moved_.clear();
  fresh_.clear();
  SortingLayers& layers = SortingLayers::get();
  layers.names();  // read the project's list now: its version holds for the whole walk
  const uint32_t layersVersion = layers.version();
  if (layersVersion != layersVersion_) {
    layersVersion_ = layersVersion;
    for (const RenderItem& i : items_) i.renderer->changed();
  }
  using Place = Renderer::Place;

  // The renderers that changed, in the order they told it; the ones refreshed every phase go
  // straight back into the list for the next one.
  work_.swap(changed_);
  changed_.clear();
  pendingAt_.resize(renderers_.size(), 0);
  constexpr uint32_t kDrop = ~0u;
  size_t touched = 0;  // records of the draw list to refresh or drop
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
    Renderer* r = work_[i];
    if (!r) continue;  // removed since it told
    r->pending_ = false;
    uint32_t& at = pendingAt_[size_t(r->slot_)];
    if (!r->drawable_) {
      if (r->place_ == Place::Drawn) at = kDrop, ++touched;
      r->place_ = Place::None;
      setSeen(*r, false);
      continue;
    }
    if (r->polled_) noteChanged(*r);
    RenderItem item;
    if (!refresh(*r, item, layersVersion)) {
      if (r->place_ == Place::Drawn) at = kDrop, ++touched;
      r->place_ = Place::Idle;
      setSeen(*r, false);
      continue;
    }
    if (r->place_ == Place::Drawn) {  // its layer and visibility come with its old record
      fresh_.push_back(item);
      at = uint32_t(fresh_.size());
      ++touched;
    } else {
      item.layer = layerOf(*r);
      setSeen(*r, seenAt(item.bounds, item.layer));
      item.seen = r->visible_;
      r->place_ = Place::Drawn;
      moved_.push_back(item);
    }
  }
  work_.clear();

  // Last frame's list in place: a record whose sort key stayed keeps its place among the others
  // (which stay in order), the rest wait in `moved_` for the merge.
  if (touched > 0 || seeAll) {
    size_t kept = 0;
    for (size_t i = 0; i < items_.size(); ++i) {
      uint32_t& at = pendingAt_[items_[i].slot];
      if (at == 0) {
        RenderItem& item = items_[i];
        if (seeAll) {
          if (relayer) item.layer = layerOf(*item.renderer);
          const bool seen = seenAt(item.bounds, item.layer);
          if (seen != item.seen) {
            item.seen = seen;
            setSeen(*item.renderer, seen);
          }
        }
        if (kept != i) items_[kept] = item;
        ++kept;
        continue;
      }
      const uint32_t from = at;
      at = 0;
      if (from == kDrop) continue;
      RenderItem& now = fresh_[from - 1];
      const RenderItem& was = items_[i];
      now.layer = relayer ? layerOf(*now.renderer) : was.layer;
      now.seen = seenAt(now.bounds, now.layer);
      if (now.seen != was.seen) setSeen(*now.renderer, now.seen);
      if (now.key == was.key && now.depthKey == was.depthKey)
        items_[kept++] = now;
      else
        moved_.push_back(now);
    }
    items_.resize(kept);
  }

  // The merge, from the back: what is already in place past the last record that moves stays.
  if (!moved_.empty()) {
    const size_t kept = items_.size();
    std::sort(moved_.begin(), moved_.end(), drawnBefore);
    size_t a = kept, b = moved_.size(), w = kept + moved_.size();
    items_.resize(w);
    while (b > 0) {
      if (a > 0 && drawnBefore(moved_[b - 1], items_[a - 1]))
        items_[--w] = items_[--a];
      else
        items_[--w] = moved_[--b];
    }
  }
  callVisibilityChanges();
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
