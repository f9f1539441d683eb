#include "platform/render/RenderList.hpp"

#include <algorithm>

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
      r->liveSlot_ = -1;
    }
  for (Camera* c : cameras_)
    if (c) c->list_ = nullptr;
}

RenderList& RenderList::get() { return world().service<RenderList>(); }

void RenderList::add(Renderer& r) {
  r.serial_ = nextSerial_++;
  renderers_.push_back(&r);
  if (auto* p = dynamic_cast<ParticleSystem*>(&r)) particles_.push_back(p);
  if (r.isActiveAndEnabled()) setLive(r, true);
}

void RenderList::setLive(Renderer& r, bool live) {
  if (live) {
    if (r.liveSlot_ >= 0) return;
    r.liveSlot_ = int32_t(live_.size());
    live_.push_back(&r);
    return;
  }
  if (r.liveSlot_ < 0) return;
  dropLive(r);
  if (r.visible_) leaving_.push_back(r.handle());
}

void RenderList::dropLive(Renderer& r) {
  Renderer* last = live_.back();
  live_[size_t(r.liveSlot_)] = last;
  last->liveSlot_ = r.liveSlot_;
  live_.pop_back();
  r.liveSlot_ = -1;
}

void RenderList::remove(Renderer& r) {
  auto it = std::find(renderers_.begin(), renderers_.end(), &r);
  if (it == renderers_.end()) return;
  *it = nullptr;
  r.list_ = nullptr;
  if (r.liveSlot_ >= 0) dropLive(r);
  std::erase(particles_, &r);
  // Nothing of it may stay in the list the backend reads.
  std::erase_if(items_, [&r](const RenderItem& i) { return i.renderer == &r; });
  size_t live =
      size_t(std::count_if(renderers_.begin(), renderers_.end(), [](auto* x) { return x; }));
  if (renderers_.size() > 64 && live * 2 < renderers_.size()) std::erase(renderers_, nullptr);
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

void RenderList::build() {
  struct View {
    Rect r;
    uint32_t mask;
  };
  std::vector<View> views;
  for (Camera* c : cameras_)
    if (c->isActiveAndEnabled()) views.push_back({c->viewRect(), c->cullingMask});

  items_.clear();
  changes_.clear();
  SortingLayers& layers = SortingLayers::get();
  auto collect = [&](Renderer* r, bool live) {
    bool drawn = live && r->hasContent();
    bool seen = false;
    if (drawn) {
      RenderItem item;
      item.renderer = r;
      item.kind = r->kind();
      item.layer = layers.indexOf(r->sortingLayerName);
      item.order = r->sortingOrder;
      item.depth = r->transform().position().z;
      item.serial = r->serial_;
      item.bounds = r->bounds();
      const Rect& b = item.bounds;
      uint32_t bit = 1u << (unsigned(r->gameObject().layer) & 31u);
      for (const View& v : views)
        if ((v.mask & bit) && b.x <= v.r.x + v.r.w && v.r.x <= b.x + b.w && b.y <= v.r.y + v.r.h &&
            v.r.y <= b.y + b.h) {
          seen = true;
          break;
        }
      items_.push_back(item);
    }
    if (seen != r->visible_) {
      r->visible_ = seen;
      if (r->gameObject().activeInHierarchy()) changes_.push_back({r->serial_, r->handle(), seen});
    }
  };
  // Only live renderers can be drawn; the others matter only when they were counted visible.
  for (size_t i = 0, n = live_.size(); i < n; ++i) collect(live_[i], true);
  for (Handle h : leaving_) {
    auto* r = static_cast<Renderer*>(world_.resolveComponent(h));
    if (r && r->list_ == this && r->liveSlot_ < 0) collect(r, false);
  }
  leaving_.clear();
  std::sort(items_.begin(), items_.end(), [](const RenderItem& a, const RenderItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    if (a.depth != b.depth) return a.depth > b.depth;  // farther (larger z) first
    return a.serial < b.serial;
  });

  // Callbacks last: they may change anything, and the list is already complete. They go out
  // in the renderers' creation order.
  std::vector<Change> changes;
  changes.swap(changes_);
  std::sort(changes.begin(), changes.end(),
            [](const Change& a, const Change& b) { return a.serial < b.serial; });
  std::vector<Handle> comps;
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
}

}  // namespace plat
