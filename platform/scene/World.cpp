#include "platform/scene/World.hpp"

#include <algorithm>
#include <cassert>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"

namespace plat {

World* World::current() { return &Context::current().world(); }
World& world() { return Context::current().world(); }

namespace detail {
GameObject* resolveObject(Handle h) { return World::current()->resolve(h); }
Component* resolveComponent(Handle h) { return World::current()->resolveComponent(h); }
Handle handleOf(const GameObject* o) { return o->handle(); }
Handle handleOf(const Component* c) { return c->handle(); }
}  // namespace detail

World::World() {}

World::~World() { clear(); }

// ---- slots ----------------------------------------------------------------------------------

Handle World::allocSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, void* p) {
  if (!freeList.empty()) {
    uint32_t i = freeList.back();
    freeList.pop_back();
    slots[i].ptr = p;
    return {i, slots[i].gen};
  }
  slots.push_back({p, 1});
  return {uint32_t(slots.size() - 1), 1};
}

void World::freeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, Handle h) {
  Slot& s = slots[h.index];
  s.ptr = nullptr;
  if (++s.gen == 0) s.gen = 1;
  freeList.push_back(h.index);
}

GameObject* World::resolve(Handle h) const {
  if (!h || h.index >= objSlots_.size()) return nullptr;
  const Slot& s = objSlots_[h.index];
  return s.gen == h.gen ? static_cast<GameObject*>(s.ptr) : nullptr;
}

Component* World::resolveComponent(Handle h) const {
  if (!h || h.index >= compSlots_.size()) return nullptr;
  const Slot& s = compSlots_[h.index];
  return s.gen == h.gen ? static_cast<Component*>(s.ptr) : nullptr;
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
  auto* o = new GameObject();
  o->name_ = std::move(name);
  o->handle_ = allocSlot(objSlots_, objFree_, o);
  o->scene_ = activeScene_;
  objects_.push_back(o);
  ++liveObjects_;
  tagIndex_[o->tag_].push_back(o);
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
    o->scene_ = parent->gameObject().scene_;
  }
  bool active = !parent || parent->gameObject().activeInHierarchy_;
  if (active) {
    o->activeInHierarchy_ = true;
    o->activationSeq_ = ++activationCounter_;
  }
  return *o;
}

void World::registerComponent(GameObject& o, Component* c) {
  c->go_ = &o;
  c->type_ = &c->type();
  c->handle_ = allocSlot(compSlots_, compFree_, c);
  o.components_.push_back(c);
  comps_.push_back(c);
  pendingStart_.push_back(c);
}

void World::setTag(GameObject& o, std::string_view tag) {
  if (o.tag_ == tag) return;
  auto& old = tagIndex_[o.tag_];
  old.erase(std::remove(old.begin(), old.end(), &o), old.end());
  o.tag_ = std::string(tag);
  tagIndex_[o.tag_].push_back(&o);
}

void World::setActive(GameObject& o, bool on) {
  if (o.activeSelf_ == on) return;
  o.activeSelf_ = on;
  bool parentActive = !o.transform_.parent_ || o.transform_.parent_->gameObject().activeInHierarchy_;
  if (on && parentActive) activateTree(o);
  else if (!on && o.activeInHierarchy_) deactivateTree(o);
}

namespace {
template <class F>
void collectTree(GameObject& o, std::vector<GameObject*>& out, F&& include) {
  if (!include(o)) return;
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collectTree(c->gameObject(), out, include);
}
}  // namespace

void World::activateTree(GameObject& root) {
  std::vector<GameObject*> list;
  collectTree(root, list, [](GameObject& g) { return g.activeSelf() && !g.activeInHierarchy(); });
  for (GameObject* g : list) {
    g->activeInHierarchy_ = true;
    g->activationSeq_ = ++activationCounter_;
  }
  for (GameObject* g : list) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i];
      if (!g->activeInHierarchy_) break;
      if (c->enabled_ && !c->enableCalled_ && !c->destroyPending_) {
        c->enableCalled_ = true;
        c->onEnable();
      }
    }
  }
}

void World::deactivateTree(GameObject& root) {
  std::vector<GameObject*> list;
  collectTree(root, list, [](GameObject& g) { return g.activeInHierarchy(); });
  for (GameObject* g : list) g->activeInHierarchy_ = false;
  for (GameObject* g : list) {
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i];
      scheduler_.endHostWork(*c);
      if (c->enableCalled_) {
        c->enableCalled_ = false;
        c->onDisable();
      }
    }
  }
}

void World::dontDestroyOnLoad(GameObject& obj) {
  Transform& root = obj.transform_.root();
  if (&root != &obj.transform_) {
    log::warn("dontDestroyOnLoad only works for root objects: " + obj.name());
    return;
  }
  obj.scene_ = kDontDestroyOnLoadScene;
}

// ---- instantiate ------------------------------------------------------------------------------

void World::copyTree(const GameObject& src, Transform* parent,
                     std::vector<std::pair<Handle, Handle>>& objMap,
                     std::vector<std::pair<Handle, Handle>>& compMap, std::vector<GameObject*>& made,
                     bool topLevel) {
  auto* o = new GameObject();
  o->name_ = src.name_;
  o->tag_ = src.tag_;
  o->layer = src.layer;
  o->activeSelf_ = src.activeSelf_;
  o->handle_ = allocSlot(objSlots_, objFree_, o);
  o->scene_ = parent ? parent->gameObject().scene_ : activeScene_;
  o->transform_.localPos_ = src.transform_.localPos_;
  o->transform_.localEuler_ = src.transform_.localEuler_;
  o->transform_.localScale_ = src.transform_.localScale_;
  if (topLevel && !parent && src.transform_.parent_) {
    // A copy without a parent keeps the template's world placement.
    o->transform_.localPos_ = src.transform_.position();
    o->transform_.localEuler_ = src.transform_.eulerAngles();
    o->transform_.localScale_ = src.transform_.lossyScale();
  }
  if (parent) {
    o->transform_.parent_ = parent;
    parent->children_.push_back(&o->transform_);
  }
  objects_.push_back(o);
  ++liveObjects_;
  tagIndex_[o->tag_].push_back(o);
  objMap.push_back({src.handle_, o->handle_});
  made.push_back(o);
  for (Component* c : src.components_) {
    std::unique_ptr<Component> copy = c->clone();
    if (!copy) {
      log::warn("component " + c->type().name + " on " + src.name_ + " cannot be copied");
      continue;
    }
    Component* raw = copy.release();
    raw->enabled_ = c->enabled_;
    registerComponent(*o, raw);
    compMap.push_back({c->handle_, raw->handle_});
  }
  for (Transform* ch : src.transform_.children_)
    copyTree(ch->gameObject(), &o->transform_, objMap, compMap, made, false);
}

GameObject& World::instantiate(const GameObject& tmpl, Transform* parent) {
  std::vector<std::pair<Handle, Handle>> objMap, compMap;
  std::vector<GameObject*> made;
  copyTree(tmpl, parent, objMap, compMap, made, true);
  HandleMap remap = [&](Handle h, bool isObject) {
    for (auto& [from, to] : isObject ? objMap : compMap)
      if (from == h) return to;
    return h;
  };
  for (GameObject* o : made)
    for (Component* c : o->components_)
      for (const FieldInfo& f : c->type().fields)
        if (f.remap) f.remap(f, *c, remap);
  for (GameObject* o : made)
    for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->awake();
  GameObject& top = *made.front();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  if (top.activeSelf_ && parentActive) activateTree(top);
  return top;
}

GameObject& World::instantiate(const GameObject& tmpl, Vec3 position, Transform* parent) {
  GameObject& o = instantiate(tmpl, parent);
  o.transform_.setPosition(position);
  return o;
}

// ---- destruction ------------------------------------------------------------------------------

void World::destroy(GameObject& obj, float delay) {
  if (obj.destroyPending_) return;
  if (delay > 0) {
    delayedDestroys_.push_back({obj.handle_, time_.time + delay});
    return;
  }
  obj.destroyPending_ = true;
  destroyQueue_.push_back(obj.handle_);
}

void World::destroy(Component& c) {
  if (c.destroyPending_) return;
  c.destroyPending_ = true;
  destroyCompQueue_.push_back(c.handle_);
}

void World::destroyImmediate(GameObject& obj) { finishDestroy(obj); }

void World::finishDestroy(GameObject& root) {
  Handle rootHandle = root.handle_;
  if (root.activeInHierarchy_) deactivateTree(root);
  if (!resolve(rootHandle)) return;
  std::vector<GameObject*> list;
  collectTree(root, list, [](GameObject&) { return true; });
  for (GameObject* g : list) g->destroyPending_ = true;
  for (GameObject* g : list)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i];
      scheduler_.endHostWork(*c);
      c->onDestroy();
    }
  if (Transform* p = root.transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root.transform_), sib.end());
    root.transform_.parent_ = nullptr;
  }
  for (GameObject* g : list) {
    auto& tl = tagIndex_[g->tag_];
    tl.erase(std::remove(tl.begin(), tl.end(), g), tl.end());
    for (Component* c : g->components_) {
      scheduler_.endHostWork(*c);
      freeSlot(compSlots_, compFree_, c->handle_);
      auto it = std::find(comps_.begin(), comps_.end(), c);
      if (it != comps_.end()) *it = nullptr;
      auto ps = std::find(pendingStart_.begin(), pendingStart_.end(), c);
      if (ps != pendingStart_.end()) *ps = nullptr;
      delete c;
    }
    g->components_.clear();
    freeSlot(objSlots_, objFree_, g->handle_);
    auto it = std::find(objects_.begin(), objects_.end(), g);
    if (it != objects_.end()) *it = nullptr;
    --liveObjects_;
  }
  for (GameObject* g : list) delete g;
}

void World::destroyComponentNow(Component& c) {
  scheduler_.endHostWork(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  c.onDestroy();
  scheduler_.endHostWork(c);
  auto& list = c.go_->components_;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  freeSlot(compSlots_, compFree_, c.handle_);
  auto it = std::find(comps_.begin(), comps_.end(), &c);
  if (it != comps_.end()) *it = nullptr;
  auto ps = std::find(pendingStart_.begin(), pendingStart_.end(), &c);
  if (ps != pendingStart_.end()) *ps = nullptr;
  delete &c;
}

void World::processDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.due <= time_.time) {
      if (GameObject* o = resolve(d.obj)) destroy(*o);
      d.obj = {};
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
  while (!destroyCompQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Handle> comps;
    comps.swap(destroyCompQueue_);
    for (Handle h : comps)
      if (Component* c = resolveComponent(h)) destroyComponentNow(*c);
    std::vector<Handle> objs;
    objs.swap(destroyQueue_);
    for (Handle h : objs)
      if (GameObject* g = resolve(h)) finishDestroy(*g);
  }
}

void World::unloadScene(int id) {
  for (GameObject* o : roots(id)) finishDestroy(*o);
}

void World::clear() {
  if (clearing_) return;
  clearing_ = true;
  for (;;) {
    std::vector<GameObject*> r = roots(0);
    if (r.empty()) break;
    for (GameObject* o : r)
      if (resolve(o->handle_)) finishDestroy(*o);
  }
  services_.clear();
  processDestroys();
  scheduler_.clear();
  clearing_ = false;
}

// ---- lookups --------------------------------------------------------------------------------

std::vector<GameObject*> World::roots(int scene) const {
  std::vector<GameObject*> out;
  for (GameObject* o : objects_)
    if (o && !o->transform_.parent_ && (scene == 0 || o->scene_ == scene)) out.push_back(o);
  return out;
}

GameObject* World::find(std::string_view path) const {
  if (path.find('/') == std::string_view::npos) {
    for (GameObject* o : objects_)
      if (o && o->activeInHierarchy_ && o->name_ == path) return o;
    return nullptr;
  }
  bool anchored = path.front() == '/';
  if (anchored) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  for (GameObject* o : objects_) {
    if (!o || !o->activeInHierarchy_ || o->name_ != first) continue;
    if (anchored && o->transform_.parent_) continue;
    Transform* t = rest.empty() ? &o->transform_ : o->transform_.find(rest);
    if (t && t->gameObject().activeInHierarchy_) return &t->gameObject();
  }
  return nullptr;
}

GameObject* World::findWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return nullptr;
  GameObject* best = nullptr;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_ && (!best || o->activationSeq_ < best->activationSeq_)) best = o;
  return best;
}

std::vector<GameObject*> World::findAllWithTag(std::string_view tag) const {
  std::vector<GameObject*> out;
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return out;
  for (GameObject* o : it->second)
    if (o->activeInHierarchy_) out.push_back(o);
  std::sort(out.begin(), out.end(), [](GameObject* a, GameObject* b) {
    return a->activationSeq_ < b->activationSeq_;
  });
  return out;
}

int World::countWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return 0;
  int n = 0;
  for (GameObject* o : it->second) n += o->activeInHierarchy_ ? 1 : 0;
  return n;
}

// ---- systems and posted calls -----------------------------------------------------------------

int World::addSystem(Phase phase, std::function<void()> fn) {
  int id = nextSystemId_++;
  systems_.push_back({id, phase, std::move(fn)});
  return id;
}

void World::removeSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.fn = nullptr;
}

void World::runSystems(Phase p) {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == p && systems_[i].fn) {
      auto fn = systems_[i].fn;
      fn();
    }
}

void World::post(std::function<void()> fn, int framesLater) {
  posted_.push_back({time_.frameCount + uint64_t(std::max(1, framesLater)), std::move(fn)});
}

// ---- the frame loop -----------------------------------------------------------------------

void World::callStarts() {
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    Component* c = pendingStart_[i];
    if (!c || c->started_ || c->destroyPending_) continue;
    if (c->isActiveAndEnabled()) {
      c->started_ = true;
      c->start();
    }
  }
  std::erase_if(pendingStart_, [](Component* c) { return !c || c->started_; });
}

void World::runFrame(float realDelta) {
  // 1 input
  runSystems(Phase::Input);
  // 2 time
  float real = std::max(0.0f, realDelta);
  float unscaled = std::min(real, time_.maximumDeltaTime);
  time_.timeScale = std::max(0.0f, time_.timeScale);
  time_.unscaledDeltaTime = unscaled;
  time_.deltaTime = unscaled * time_.timeScale;
  time_.smoothDeltaTime =
      time_.frameCount == 0 ? time_.deltaTime : time_.smoothDeltaTime * 0.8f + time_.deltaTime * 0.2f;
  time_.time += time_.deltaTime;
  time_.unscaledTime += unscaled;
  time_.realtimeSinceStartup += real;
  ++time_.frameCount;
  // 3 pending scene activation
  runSystems(Phase::SceneActivation);
  // 4 service completions
  if (!posted_.empty()) {
    std::vector<Posted> due;
    for (auto& p : posted_)
      if (p.frame <= time_.frameCount) due.push_back(std::move(p));
    std::erase_if(posted_, [](const Posted& p) { return !p.fn; });
    for (auto& p : due) p.fn();
  }
  runSystems(Phase::Services);
  // 5 start calls
  callStarts();
  // 6 fixed steps
  fixedAccumulator_ += time_.deltaTime;
  const double step = time_.fixedDeltaTime;
  if (time_.deltaTime > 0) {
    float frameDelta = time_.deltaTime;
    while (fixedAccumulator_ + 1e-7 >= step) {
      fixedAccumulator_ -= step;
      time_.fixedTime += step;
      time_.inFixedStep = true;
      time_.deltaTime = time_.fixedDeltaTime;
      for (size_t i = 0, n = comps_.size(); i < n; ++i) {
        Component* c = comps_[i];
        if (c && c->started_ && c->enabled_ && c->go_->activeInHierarchy_) c->fixedUpdate();
      }
      runSystems(Phase::Physics);
      runSystems(Phase::Contacts);
      scheduler_.routinePass(WaitState::FixedStep);
      time_.inFixedStep = false;
      time_.deltaTime = frameDelta;
    }
  }
  // 7 event system
  runSystems(Phase::EventSystem);
  // 8 update
  for (size_t i = 0, n = comps_.size(); i < n; ++i) {
    Component* c = comps_[i];
    if (c && c->started_ && c->enabled_ && c->go_->activeInHierarchy_) c->update();
  }
  // 9 delayed calls, then routines
  scheduler_.invokePass();
  scheduler_.routinePass(WaitState::None);
  // 10 tweens, 11 animation
  runSystems(Phase::Tweens);
  runSystems(Phase::Animation);
  // 12 late update
  for (size_t i = 0, n = comps_.size(); i < n; ++i) {
    Component* c = comps_[i];
    if (c && c->started_ && c->enabled_ && c->go_->activeInHierarchy_) c->lateUpdate();
  }
  // 13 deferred destruction
  processDestroys();
  // 14 render, immediate GUI
  runSystems(Phase::Render);
  for (size_t i = 0, n = comps_.size(); i < n; ++i) {
    Component* c = comps_[i];
    if (c && c->started_ && c->enabled_ && c->go_->activeInHierarchy_) c->onGui();
  }
  runSystems(Phase::Gui);
  // 15 end of frame routines
  scheduler_.routinePass(WaitState::EndOfFrame);
  // 16 audio
  runSystems(Phase::Audio);
  compact();
}

void World::compact() {
  if (objects_.size() > 64 && liveObjects_ * 2 < objects_.size())
    std::erase(objects_, nullptr);
  size_t nulls = size_t(std::count(comps_.begin(), comps_.end(), nullptr));
  if (nulls > 64 && nulls * 2 > comps_.size()) std::erase(comps_, nullptr);
  std::erase_if(systems_, [](const System& s) { return !s.fn; });
  scheduler_.compact();
}

}  // namespace plat
