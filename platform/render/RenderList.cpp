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
      r->slot_ = -1;
      r->place_ = Renderer::Place::None;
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
  if (live == r.drawable_) return;
  r.drawable_ = live;
  if (live) {
    // One that left and comes back before the next render phase still has its place.
    if (r.place_ == Renderer::Place::None) {
      r.place_ = Renderer::Place::Joining;
      joining_.push_back(&r);
    }
    return;
  }
  // It stays where it is until the next render phase drops it.
  if (r.visible_) leaving_.push_back(r.handle());
}

void RenderList::remove(Renderer& r) {
  if (r.slot_ < 0 || size_t(r.slot_) >= renderers_.size() || renderers_[size_t(r.slot_)] != &r)
    return;
  renderers_[size_t(r.slot_)] = nullptr;
  r.slot_ = -1;
  --registered_;
  r.list_ = nullptr;
  r.drawable_ = false;
  std::erase(particles_, &r);
  // Nothing of it may stay in the list the backend reads.
  switch (r.place_) {
    case Renderer::Place::Drawn:
      std::erase_if(items_, [&r](const RenderItem& i) { return i.renderer == &r; });
      break;
    case Renderer::Place::Idle: std::erase(idle_, &r); break;
    case Renderer::Place::Joining: std::erase(joining_, &r); break;
    case Renderer::Place::None: break;
  }
  r.place_ = Renderer::Place::None;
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
  for (int line = 0; line < 5; ++line) __builtin_prefetch(p + line * 64);
}
void prefetchObject(const Renderer* r) {
  const GameObject& o = r->gameObject();
  __builtin_prefetch(&o);
  const char* t = reinterpret_cast<const char*>(&o.transform());
  for (int line = 0; line < 3; ++line) __builtin_prefetch(t + line * 64);
}
}  // namespace

bool RenderList::refresh(Renderer& r, RenderItem& item, uint32_t layersVersion) {
  if (!r.drawInfo(item.bounds, item.kind)) return false;
  item.renderer = &r;
  if (r.layersVersion_ != layersVersion || r.layerStamp_ != r.sortingLayerName.stamp()) {
    r.layerIndex_ = SortingLayers::get().indexOf(r.sortingLayerName);
    r.layerStamp_ = r.sortingLayerName.stamp();
    r.layersVersion_ = layersVersion;
  }
  item.serial = r.serial_;
  item.key = uint64_t(uint32_t(r.layerIndex_)) << 32 | (uint32_t(r.sortingOrder) ^ 0x80000000u);
  item.depthKey = farFirst(r.gameObject().transform().position().z);
  return true;
}

// Whether a drawn record (null: nothing drawn) meets a camera's view, and the change of that
// for the callbacks.
void RenderList::noteSeen(Renderer& r, const RenderItem* item) {
  bool seen = false;
  if (item) {
    const Rect& b = item->bounds;
    const uint32_t bit = 1u << (unsigned(r.gameObject().layer) & 31u);
    for (const View& v : views_)
      if ((v.mask & bit) && b.x <= v.r.x + v.r.w && v.r.x <= b.x + b.w && b.y <= v.r.y + v.r.h &&
          v.r.y <= b.y + b.h) {
        seen = true;
        break;
      }
  }
  if (seen != r.visible_) {
    r.visible_ = seen;
    if (r.gameObject().activeInHierarchy()) changes_.push_back({r.serial_, r.handle(), seen});
  }
}

void RenderList::build() {
  views_.clear();
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views_.push_back({c->viewRect(), c->cullingMask});

  changes_.clear();
  moved_.clear();
  SortingLayers& layers = SortingLayers::get();
  layers.names();  // read the project's list now: its version holds for the whole walk
  const uint32_t layersVersion = layers.version();
  using Place = Renderer::Place;

  // Last frame's list in place: a record whose sort key stayed keeps its place among the others
  // (which stay in order), the rest wait in `moved_` for the merge.
  std::vector<Renderer*> idle = std::move(spareIdle_);  // the live ones with nothing to draw
  idle.clear();
  const size_t n = items_.size();
  for (size_t i = 0; i < std::min(n, 2 * kAhead); ++i) prefetchRenderer(items_[i].renderer);
  for (size_t i = 0; i < std::min(n, kAhead); ++i) prefetchObject(items_[i].renderer);
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    if (i + 2 * kAhead < n) prefetchRenderer(items_[i + 2 * kAhead].renderer);
    if (i + kAhead < n) prefetchObject(items_[i + kAhead].renderer);
    Renderer& r = *items_[i].renderer;
    if (!r.drawable_) {  // its visibility goes through `leaving_`
      r.place_ = Place::None;
      continue;
    }
    RenderItem item;
    if (!refresh(r, item, layersVersion)) {
      r.place_ = Place::Idle;
      idle.push_back(&r);
      noteSeen(r, nullptr);
      continue;
    }
    noteSeen(r, &item);
    const RenderItem& was = items_[i];
    if (item.key == was.key && item.depthKey == was.depthKey)
      items_[kept++] = item;
    else
      moved_.push_back(item);
  }
  items_.resize(kept);

  // Then last frame's idle ones and the ones that joined.
  auto take = [&](std::vector<Renderer*>& from) {
    for (Renderer* r : from) {
      if (!r->drawable_) {
        r->place_ = Place::None;
        continue;
      }
      RenderItem item;
      if (refresh(*r, item, layersVersion)) {
        r->place_ = Place::Drawn;
        noteSeen(*r, &item);
        moved_.push_back(item);
      } else {
        r->place_ = Place::Idle;
        noteSeen(*r, nullptr);
        idle.push_back(r);
      }
    }
    from.clear();
  };
  take(idle_);
  take(joining_);
  spareIdle_ = std::move(idle_);
  idle_ = std::move(idle);

  for (Handle h : leaving_) {
    auto* r = static_cast<Renderer*>(world_.resolveComponent(h));
    if (r && r->list_ == this && !r->drawable_) noteSeen(*r, nullptr);
  }
  leaving_.clear();

  // The merge, from the back: what is already in place past the last record that moves stays.
  if (!moved_.empty()) {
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
