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
      r->list_ = nullptr;
      r->slot_ = r->liveSlot_ = -1;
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
  if (auto* p = dynamic_cast<ParticleSystem*>(&r)) particles_.push_back(p);
  if (r.isActiveAndEnabled()) setLive(r, true);
}

void RenderList::setLive(Renderer& r, bool live) {
  if (live) {
    if (r.liveSlot_ >= 0) return;
    if (liveHoles_ > 64 && liveHoles_ * 2 > live_.size()) closeLiveHoles();
    r.liveSlot_ = int32_t(live_.size());
    live_.push_back(&r);
    return;
  }
  if (r.liveSlot_ < 0) return;
  dropLive(r);
  if (r.visible_) leaving_.push_back(r.handle());
}

void RenderList::dropLive(Renderer& r) {
  live_[size_t(r.liveSlot_)] = nullptr;
  r.liveSlot_ = -1;
  ++liveHoles_;
}

void RenderList::closeLiveHoles() {
  size_t kept = 0;
  for (Renderer* r : live_)
    if (r) {
      r->liveSlot_ = int32_t(kept);
      live_[kept++] = r;
    }
  live_.resize(kept);
  liveHoles_ = 0;
}

void RenderList::remove(Renderer& r) {
  if (r.slot_ < 0 || size_t(r.slot_) >= renderers_.size() || renderers_[size_t(r.slot_)] != &r)
    return;
  renderers_[size_t(r.slot_)] = nullptr;
  r.slot_ = -1;
  --registered_;
  r.list_ = nullptr;
  if (r.liveSlot_ >= 0) dropLive(r);
  std::erase(particles_, &r);
  // Nothing of it may stay in the list the backend reads.
  std::erase_if(items_, [&r](const RenderItem& i) { return i.renderer == &r; });
  if (renderers_.size() > 64 && registered_ * 2 < renderers_.size()) {
    std::erase(renderers_, nullptr);
    for (size_t i = 0; i < renderers_.size(); ++i) renderers_[i]->slot_ = int32_t(i);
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
// Sorts a list that is mostly in order already: the items in order with their neighbours make
// one sorted run, the others (new, or moved) are sorted on their own and merged in.
template <class Before>
void sortMostlySorted(std::vector<RenderItem>& items, std::vector<RenderItem>& run,
                      std::vector<RenderItem>& rest, Before before) {
  run.clear();
  rest.clear();
  const size_t n = items.size();
  for (size_t i = 0; i < n; ++i) {
    const bool fits = (run.empty() || !before(items[i], run.back())) &&
                      (i + 1 == n || !before(items[i + 1], items[i]));
    (fits ? run : rest).push_back(items[i]);
  }
  if (rest.size() * 4 > n) {
    std::sort(items.begin(), items.end(), before);
    return;
  }
  std::sort(rest.begin(), rest.end(), before);
  std::merge(run.begin(), run.end(), rest.begin(), rest.end(), items.begin(), before);
}
}  // namespace

namespace {
// Floats in the order of their values as unsigned integers, larger z first.
uint32_t farFirst(float z) {
  uint32_t u = std::bit_cast<uint32_t>(z == 0 ? 0.0f : z);  // -0 sorts as 0
  u = (u & 0x80000000u) ? ~u : (u | 0x80000000u);           // ascending values
  return ~u;                                                  // descending
}
}  // namespace

void RenderList::build() {
  views_.clear();
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views_.push_back({c->viewRect(), c->cullingMask});

  items_.clear();
  idle_.clear();
  changes_.clear();
  SortingLayers& layers = SortingLayers::get();
  layers.names();  // read the project's list now: its version holds for the whole walk
  const uint32_t layersVersion = layers.version();
  auto collect = [&](Renderer* r, bool live) {
    RenderItem item;
    const bool drawn = live && r->drawInfo(item.bounds, item.kind);
    bool seen = false;
    if (drawn) {
      item.renderer = r;
      if (r->layersVersion_ != layersVersion || r->layerStamp_ != r->sortingLayerName.stamp()) {
        r->layerIndex_ = layers.indexOf(r->sortingLayerName);
        r->layerStamp_ = r->sortingLayerName.stamp();
        r->layersVersion_ = layersVersion;
      }
      item.layer = r->layerIndex_;
      item.order = r->sortingOrder;
      item.depth = r->transform().position().z;
      item.serial = r->serial_;
      item.key = uint64_t(uint32_t(item.layer)) << 32 | (uint32_t(item.order) ^ 0x80000000u);
      item.depthKey = farFirst(item.depth);
      const Rect& b = item.bounds;
      uint32_t bit = 1u << (unsigned(r->gameObject().layer) & 31u);
      for (const View& v : views_)
        if ((v.mask & bit) && b.x <= v.r.x + v.r.w && v.r.x <= b.x + b.w && b.y <= v.r.y + v.r.h &&
            v.r.y <= b.y + b.h) {
          seen = true;
          break;
        }
      items_.push_back(item);
    } else if (live) {
      idle_.push_back(r);
    }
    if (seen != r->visible_) {
      r->visible_ = seen;
      if (r->gameObject().activeInHierarchy()) changes_.push_back({r->serial_, r->handle(), seen});
    }
  };
  // Only live renderers can be drawn; the others matter only when they were counted visible.
  if (liveHoles_ > 0) closeLiveHoles();
  for (size_t i = 0, n = live_.size(); i < n; ++i) collect(live_[i], true);
  for (Handle h : leaving_) {
    auto* r = static_cast<Renderer*>(world_.resolveComponent(h));
    if (r && r->list_ == this && r->liveSlot_ < 0) collect(r, false);
  }
  leaving_.clear();
  auto before = [](const RenderItem& a, const RenderItem& b) {
    if (a.key != b.key) return a.key < b.key;
    if (a.depthKey != b.depthKey) return a.depthKey < b.depthKey;
    return a.serial < b.serial;
  };
  // The order seldom changes from one frame to the next: the live renderers are kept in the
  // last order drawn, so the walk above mostly collects the list sorted already.
  if (!std::is_sorted(items_.begin(), items_.end(), before)) {
    sortMostlySorted(items_, run_, rest_, before);
    size_t n = 0;
    for (const RenderItem& i : items_) live_[n++] = i.renderer;
    for (Renderer* r : idle_) live_[n++] = r;
    for (size_t i = 0; i < live_.size(); ++i) live_[i]->liveSlot_ = int32_t(i);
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
