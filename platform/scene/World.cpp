/*
 * Keeps the objects and components of one world and drives them through a frame. Creation and
 * copying give each object and component a slot with a generation, so a stale handle resolves to
 * null. A change in a component's state goes through refresh, which moves it between the start
 * list and the per-hook lists that runFrame walks. Destruction requests wait in queues of handles
 * that processDestroys empties late in the frame, while finishDestroy and destroyComponentNow do
 * the freeing. Callbacks may re-enter all of this, so walks go by index and lists are blanked
 * during a walk and compacted later.
 */
#include "platform/scene/World.hpp"

#include <algorithm>
#include <bit>
#include <cstddef>
#include <iterator>
#include <typeinfo>

#include "platform/core/Assert.hpp"

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"

namespace plat {

// Reached from current() when the cached current_ is null, so the look-up goes through the context
// instead.
World* World::currentOfContext() { return &Context::current().world(); }
World& world() { return *World::current(); }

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
  // A reused index keeps the generation freeSlot already advanced, so nothing is bumped here. New
  // slots start at generation 1.
  if (!freeList.empty()) {
    uint32_t i = freeList.back();
    freeList.pop_back();
    slots[i].ptr = p;
    return {i, slots[i].gen};
  }
  slots.push_back({p, 1});
  return {uint32_t(slots.size() - 1), 1};
}

// Advancing the generation is what makes old handles fail. If slot 3 is freed at generation 1, the
// next allocSlot returns {3, 2} and a kept {3, 1} no longer resolves. On wrap-around 0 is skipped,
// so no slot ever carries generation 0.
void World::freeSlot(std::vector<Slot>& slots, std::vector<uint32_t>& freeList, Handle h) {
  Slot& s = slots[h.index];
  s.ptr = nullptr;
  if (++s.gen == 0) s.gen = 1;
  freeList.push_back(h.index);
}

// ---- objects ----------------------------------------------------------------------------------

GameObject& World::createObject(std::string name, Transform* parent) {
  auto* o = new GameObject();
  o->name_ = std::move(name);
  addToName(*o);
  o->handle_ = allocSlot(objSlots_, objFree_, o);
  o->scene_ = activeScene_;
  o->created_ = int32_t(objects_.size());
  objects_.push_back(o);
  ++liveObjects_;
  addToTag(*o);
  // The parent's scene replaces the active one, so a child belongs where its parent does.
  if (parent) {
    o->transform_.parent_ = parent;
    parent->addChild(o->transform_);
    o->scene_ = parent->gameObject().scene_;
  }
  // The object has no components yet, so setting the flag and the sequence number is enough; there
  // is nothing to refresh or enable.
  bool active = !parent || parent->gameObject().activeInHierarchy_;
  if (active) {
    o->activeInHierarchy_ = true;
    o->activationSeq_ = ++activationCounter_;
  }
  return *o;
}

// Ties a component to its object, caches its type data and gives it a slot. It calls neither awake
// nor onEnable: instantiate, for one, does that itself once the whole copy exists. The handle and
// type fields must be set before refresh, which may link the component and notify it.
void World::registerComponent(GameObject& o, Component* c) {
  c->go_ = &o;
  c->type_ = &c->type();
  c->methods_ = c->type_->methodTable();
  c->methodCount_ = c->type_->methodCount();
  // A class without a table of its own (it uses its base's) is called in every pass.
  c->hooks_ = c->type_->cls && *c->type_->cls == typeid(*c) ? c->type_->hooks : detail::kAllPasses;
  c->handle_ = allocSlot(compSlots_, compFree_, c);
  o.components_.push_back(c);
  o.answers_ |= c->type_->answerBits();
  o.addTreeAnswers(o.answers_);
  c->created_ = int32_t(comps_.size());
  comps_.push_back(c);
  refresh(*c);
}

// ---- the per-component lists ------------------------------------------------------------------

void World::refresh(Component& c) {
  const bool live = c.enabled_ && c.go_ && c.go_->activeInHierarchy_;
  // The lists it belongs in against the lists it is in: only the differing ones are touched.
  const uint8_t start = detail::passBit(detail::kStartList);
  // A live component is either in the start list or in its passes, not in both. With hooks for
  // start and update, it wants only start before started_ is set and only update afterwards; when
  // it is not live it wants none.
  const uint8_t want = live ? uint8_t(c.hooks_ & (c.started_ ? uint8_t(~start) : start)) : 0;
  uint8_t in = 0;
  for (int l = 0; l < detail::kPassLists; ++l)
    in |= uint8_t(c.passSlot_[l] >= 0 ? detail::passBit(l) : 0);
  // Takes one differing bit per round, lowest first. With want 0100 and in 0001, diff is 0101:
  // list 0 is left, list 2 is joined, and the loop ends.
  for (unsigned diff = want ^ in; diff != 0; diff &= diff - 1) {
    const int l = std::countr_zero(diff);
    if (want & detail::passBit(l)) linkTo(l, c);
    else unlinkFrom(l, c);
  }
  // Told only when the state flips, so repeated refreshes with nothing changed stay silent.
  if (live != c.live_) {
    c.live_ = live;
    c.activeAndEnabledChanged(live);
  }
}

void World::linkTo(int list, Component& c) {
  if (c.passSlot_[list] >= 0) return;
  PassList& p = lists_[list];
  // Compacting must come before the new place is read from the size, as it shifts the items. 33
  // holes among 60 items trigger it (66 > 60), 33 among 70 do not. During a walk compactList does
  // nothing and the list just grows.
  if (p.holes > 32 && p.holes * 2 > p.items.size()) compactList(list);
  c.passSlot_[list] = int32_t(p.items.size());
  p.items.push_back(&c);
}

// Leaves a null behind instead of closing the gap, so the places stored in the other components
// stay right and a running walk neither skips nor repeats one.
void World::unlinkFrom(int list, Component& c) {
  int32_t slot = c.passSlot_[list];
  if (slot < 0) return;
  PassList& p = lists_[list];
  PLAT_ASSERT(size_t(slot) < p.items.size() && p.items[size_t(slot)] == &c);
  p.items[size_t(slot)] = nullptr;
  c.passSlot_[list] = -1;
  ++p.holes;
}

// Closes the gaps in order and rewrites each stored place, since unlinkFrom finds a component by
// that place alone.
void World::compactList(int list) {
  // Not while a pass walks it: the walk goes by index.
  if (walking_ > 0) return;
  PassList& p = lists_[list];
  std::erase(p.items, nullptr);
  for (size_t i = 0; i < p.items.size(); ++i) p.items[i]->passSlot_[list] = int32_t(i);
  p.holes = 0;
}

// Safe to call on a component already out of some lists: places of -1 are skipped. The slot in
// comps_ is blanked and counted in deadComps_, which compact uses to decide when to close the
// gaps.
void World::unlink(Component& c) {
  for (int l = 0; l < detail::kPassLists; ++l) unlinkFrom(l, c);
  if (c.live_) {
    c.live_ = false;
    c.activeAndEnabledChanged(false);
  }
  if (c.created_ >= 0) {
    PLAT_ASSERT(comps_[size_t(c.created_)] == &c);
    comps_[size_t(c.created_)] = nullptr;
    c.created_ = -1;
    ++deadComps_;
  }
}

// Does not touch liveObjects_; finishDestroy lowers that count itself.
void World::unlink(GameObject& o) {
  removeFromTag(o);
  removeFromName(o);
  if (o.created_ >= 0) {
    PLAT_ASSERT(objects_[size_t(o.created_)] == &o);
    objects_[size_t(o.created_)] = nullptr;
    o.created_ = -1;
  }
}

namespace {
// The tag and name lists are unordered (lookups order by activation or creation themselves):
// an object joins at the end and leaves by moving the last one into its place. Each object
// keeps its list and its place in it; `slotOf` names that place in the other objects.
void joinList(GameObject& o, std::vector<GameObject*>& list, std::vector<GameObject*>*& in,
              int32_t& slot) {
  slot = int32_t(list.size());
  in = &list;  // the maps never drop a key, so its list stays where it is
  list.push_back(&o);
}

// Constant-time removal. From [A, B, C], when A leaves, C is written to place 0 and its stored
// place becomes 0, giving [C, B]. When the leaver is itself the last, it is written over itself,
// so its own place may be reset to -1 only after that.
void leaveList(GameObject& o, std::vector<GameObject*>*& in, int32_t& slot,
               int32_t GameObject::*slotOf) {
  if (!in) return;
  auto& list = *in;
  PLAT_ASSERT(size_t(slot) < list.size() && list[size_t(slot)] == &o);
  GameObject* last = list.back();
  list[size_t(slot)] = last;
  last->*slotOf = slot;
  list.pop_back();
  slot = -1;
  in = nullptr;
}
}  // namespace

// The index operator creates the tag's list on first use, and that list stays when its last object
// leaves. So objectsWithTag can return an empty list as well as null.
void World::addToTag(GameObject& o) { joinList(o, tagIndex_[o.tag_], o.tagList_, o.tagSlot_); }

void World::removeFromTag(GameObject& o) {
  leaveList(o, o.tagList_, o.tagSlot_, &GameObject::tagSlot_);
}

void World::addToName(GameObject& o) {
  // Looks up by view first, so a string key is built only for a name not seen before.
  auto it = nameIndex_.find(std::string_view(o.name_));
  if (it == nameIndex_.end()) it = nameIndex_.emplace(o.name_, std::vector<GameObject*>{}).first;
  joinList(o, it->second, o.nameList_, o.nameSlot_);
}

void World::removeFromName(GameObject& o) {
  leaveList(o, o.nameList_, o.nameSlot_, &GameObject::nameSlot_);
}

void World::runPass(int list, void (Component::*hook)()) {
  // What joins during the walk waits for the next frame; what leaves is blanked, not moved.
  auto& items = lists_[list].items;
  ++walking_;
  // The count is fixed up front, which keeps out components that join meanwhile. The item is read
  // afresh each round, because a join may move the vector's storage and a leave may have blanked
  // the entry.
  for (size_t i = 0, n = items.size(); i < n; ++i)
    if (Component* c = items[i]) (c->*hook)();
  --walking_;
  settleMarks();  // what moved in the pass is marked in one go, before any other step reads
}

void World::setTag(GameObject& o, std::string_view tag) {
  if (o.tag_ == tag) return;
  // Must come before joining the new list: addToTag overwrites the stored list and place, and the
  // old list would then keep an entry nobody could find.
  removeFromTag(o);
  o.tag_ = std::string(tag);
  addToTag(o);
}

// Own state and state in the tree are separate. Switching on a child under an inactive parent only
// records activeSelf_; the child becomes active when activateTree later reaches it from above.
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
  // A refused object cuts off its whole subtree. The order is parents before children, which fixes
  // the order of the callbacks and makes a tree's root the first entry.
  if (!include(o)) return;
  out.push_back(&o);
  for (Transform* c : o.transform().children()) collectTree(c->gameObject(), out, include);
}
}  // namespace

// Lists are lent as a stack, so the innermost walk must end first, as scoping ensures. The pool
// holds pointers to vectors, so a list lent to an outer walk stays put when a nested walk makes
// the pool grow.
World::TreeList::TreeList(World& w) : world_(w) {
  auto& pool = w.treeLists_;
  if (w.treeListsInUse_ == pool.size()) pool.push_back(std::make_unique<std::vector<GameObject*>>());
  list_ = pool[w.treeListsInUse_++].get();
  list_->clear();
}

World::TreeList::~TreeList() { --world_.treeListsInUse_; }

// Works in two rounds: first the flags and lists of the whole tree, then the onEnable calls. An
// onEnable therefore sees the collected objects already active, not a half-switched tree.
void World::activateTree(GameObject& root) {
  TreeList scratch(*this);
  std::vector<GameObject*>& list = scratch.list();
  collectTree(root, list, [](GameObject& g) { return g.activeSelf() && !g.activeInHierarchy(); });
  for (GameObject* g : list) {
    g->activeInHierarchy_ = true;
    g->activationSeq_ = ++activationCounter_;
    for (Component* c : g->components_) refresh(*c);
  }
  for (GameObject* g : list) {
    // Goes by index because onEnable may add components, which would break an iterator.
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i];
      // An earlier onEnable may have switched this object off again; its remaining components must
      // then not be enabled.
      if (!g->activeInHierarchy_) break;
      // enableCalled_ pairs each onEnable with one onDisable. It is set before the call, so a
      // nested activation does not enable the same component twice.
      if (c->enabled_ && !c->enableCalled_ && !c->destroyPending_) {
        c->enableCalled_ = true;
        c->onEnable();
      }
    }
  }
}

// Mirrors activateTree: all flags and lists change first, then the callbacks run. Only components
// that had their onEnable get onDisable, and the flag is cleared before the call so that a nested
// switch cannot repeat it.
void World::deactivateTree(GameObject& root) {
  TreeList scratch(*this);
  std::vector<GameObject*>& list = scratch.list();
  collectTree(root, list, [](GameObject& g) { return g.activeInHierarchy(); });
  for (GameObject* g : list) {
    g->activeInHierarchy_ = false;
    for (Component* c : g->components_) refresh(*c);
  }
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
  // Only the root needs the mark, since unloadScene picks roots by scene. roots(0) still includes
  // it, so clear ends kept objects too.
  obj.scene_ = kDontDestroyOnLoadScene;
}

// ---- instantiate ------------------------------------------------------------------------------

void World::copyTree(const GameObject& src, Transform* parent,
                     std::vector<std::pair<Handle, Handle>>& objMap,
                     std::vector<std::pair<Handle, Handle>>& compMap, std::vector<GameObject*>& made,
                     bool topLevel) {
  // Copies one object, then its children, parents first. The copies are not yet active in the
  // tree, so registering their components puts them in no pass list; awake and activation are left
  // to instantiate.
  auto* o = new GameObject();
  o->name_ = src.name_;
  addToName(*o);
  o->tag_ = src.tag_;
  o->layer = src.layer;
  o->activeSelf_ = src.activeSelf_;
  o->handle_ = allocSlot(objSlots_, objFree_, o);
  o->scene_ = parent ? parent->gameObject().scene_ : activeScene_;
  o->transform_.localPos_ = src.transform_.localPos_;
  o->transform_.localEuler_ = src.transform_.localEuler_;
  o->transform_.localScale_ = src.transform_.localScale_;
  // Without this the copy would read the template's local values as world values. A template at
  // local x 2 under a plain parent at x 10 must give a copy at x 12, not 2.
  if (topLevel && !parent && src.transform_.parent_) {
    // A copy without a parent keeps the template's world placement.
    o->transform_.localPos_ = src.transform_.position();
    o->transform_.localEuler_ = src.transform_.eulerAngles();
    o->transform_.localScale_ = src.transform_.lossyScale();
  }
  if (parent) {
    o->transform_.parent_ = parent;
    parent->addChild(o->transform_);
  }
  o->created_ = int32_t(objects_.size());
  objects_.push_back(o);
  ++liveObjects_;
  addToTag(*o);
  objMap.push_back({src.handle_, o->handle_});
  made.push_back(o);
  for (Component* c : src.components_) {
    std::unique_ptr<Component> copy = c->clone();
    // No pair is recorded for a skipped component, so references to it inside the copy keep
    // pointing at the template's one.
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

// The order matters: the whole tree is copied first, since a reference may point to an object
// copied later; then references are redirected, then awake runs throughout, and only then is the
// tree activated. So awake sees finished references and comes before any onEnable of this
// activation.
GameObject& World::instantiate(const GameObject& tmpl, Transform* parent) {
  std::vector<std::pair<Handle, Handle>> objMap, compMap;
  std::vector<GameObject*> made;
  copyTree(tmpl, parent, objMap, compMap, made, true);
  HandleMap remap = [&](Handle h, bool isObject) {
    for (auto& [from, to] : isObject ? objMap : compMap)
      if (from == h) return to;
    // A handle to something outside the template is kept, so the copy shares that target with the
    // original.
    return h;
  };
  for (GameObject* o : made)
    for (Component* c : o->components_)
      for (const FieldInfo& f : c->type().fields)
        if (f.remap) f.remap(f, *c, remap);
  // awake runs on inactive copies too. The index loop also reaches components that an awake adds
  // to the same object.
  for (GameObject* o : made)
    for (size_t i = 0; i < o->components_.size(); ++i) o->components_[i]->awake();
  GameObject& top = *made.front();
  bool parentActive = !parent || parent->gameObject().activeInHierarchy_;
  if (top.activeSelf_ && parentActive) activateTree(top);
  return top;
}

GameObject& World::instantiate(const GameObject& tmpl, Vec3 position, Transform* parent) {
  // The position is set after awake and onEnable have run, so those callbacks still see the
  // placement taken from the template.
  GameObject& o = instantiate(tmpl, parent);
  o.transform_.setPosition(position);
  return o;
}

// ---- destruction ------------------------------------------------------------------------------

void World::destroy(GameObject& obj, float delay) {
  if (obj.destroyPending_) return;
  // Delay is in scaled game time: asked at time 10 with delay 2, it falls due at 12, and a time
  // scale of 0 holds it back. The object is not marked pending, so an earlier destroy still works
  // and the late entry then resolves to null.
  if (delay > 0) {
    delayedDestroys_.push_back({obj.handle_, time_.time + delay});
    return;
  }
  obj.destroyPending_ = true;
  destroyQueue_.push_back(obj.handle_);
}

void World::destroy(Component& c) {
  if (c.destroyPending_) return;
  // Besides stopping a second queueing, the mark makes callStarts and activateTree pass the
  // component over.
  c.destroyPending_ = true;
  destroyCompQueue_.push_back(c.handle_);
}

void World::destroyImmediate(GameObject& obj) { finishDestroy(obj); }

void World::finishDestroy(GameObject& root) {
  Handle rootHandle = root.handle_;
  if (root.activeInHierarchy_) deactivateTree(root);
  // onDisable may itself have destroyed this root, so it is looked up again by the handle saved
  // beforehand; the reference alone could not tell.
  if (!resolve(rootHandle)) return;
  TreeList scratch(*this);
  std::vector<GameObject*>& list = scratch.list();
  // Takes inactive objects too, unlike the walk in deactivateTree, as they have to be freed with
  // the root.
  collectTree(root, list, [](GameObject&) { return true; });
  // Marked before any onDestroy runs, so a destroy() on a member of this tree from such a callback
  // does nothing.
  for (GameObject* g : list) g->destroyPending_ = true;
  for (GameObject* g : list)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i];
      scheduler_.endHostWork(*c);
      c->onDestroy();
    }
  // The parent outlives this tree and must not keep a pointer to the freed transform.
  if (Transform* p = root.transform_.parent_) {
    auto& sib = p->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), &root.transform_), sib.end());
    p->kidsReordered();
    root.transform_.parent_ = nullptr;
    root.transform_.invalidate();
  }
  for (GameObject* g : list) {
    for (Component* c : g->components_) {
      // Asked again because an onDestroy may have started new work for a component already handled
      // above.
      scheduler_.endHostWork(*c);
      freeSlot(compSlots_, compFree_, c->handle_);
      unlink(*c);
      delete c;
    }
    g->components_.clear();
    freeSlot(objSlots_, objFree_, g->handle_);
    unlink(*g);
    --liveObjects_;
  }
  freedObjects_ += list.size();
  // Also has to precede the deletes because the pending list holds plain transform pointers.
  // Objects are deleted in a last loop of their own, since leaving a tag or name list writes into
  // other objects, perhaps of this same tree.
  settleMarks();  // none of them may stay in the list
  for (GameObject* g : list) delete g;
}

void World::markPending() {
  // Level by level: the children of every transform in the list, then those of the children
  // marked, and so on. Each child's line is asked for a few steps before it is read.
  constexpr size_t kAhead = 16;
  auto ask = [](const Transform* t) {
    const char* at = reinterpret_cast<const char*>(t);
    __builtin_prefetch(at);
    __builtin_prefetch(at + offsetof(Transform, children_));
  };
  std::vector<Transform*>& from = marksPending_;
  std::vector<Transform*>& kids = marking_;
  // For a pending R with fresh children A and B, where A has a child C: the first round marks A
  // and B and keeps A, the second marks C and keeps nothing. The loop runs on marksPending_
  // itself, so it ends empty and settleMarks has nothing left to do.
  while (!from.empty()) {
    kids.clear();
    const size_t n = from.size();
    for (size_t i = 0; i < n; ++i) {
      if (i + kAhead < n) __builtin_prefetch(from[i + kAhead]->children_.data());
      Transform* t = from[i];
      // Clearing the flag lets the transform be reported again at its next move, and the shared
      // count must drop with it.
      if (t->marksPending_) {
        t->marksPending_ = false;
        --Transform::pendingMarks_;
      }
      // Only the children that may be fresh are read; all of them are stale after this level.
      t->forKidsMaybeFresh([&](Transform* c) { kids.push_back(c); });
    }
    from.clear();
    const size_t m = kids.size();
    // The first 16 are asked for here; the loop below then asks for number 16 while reading number
    // 0, and so on.
    for (size_t i = 0; i < std::min(m, kAhead); ++i) ask(kids[i]);
    for (size_t i = 0; i < m; ++i) {
      if (i + kAhead < m) ask(kids[i + kAhead]);
      Transform* c = kids[i];
      // An already stale child is not entered again, so a subtree reached through two pending
      // ancestors is marked once.
      if (c->dirty_) continue;
      c->markSelf(*this);
      if (!c->children_.empty()) from.push_back(c);
    }
  }
}

void World::destroyComponentNow(Component& c) {
  scheduler_.endHostWork(c);
  if (c.enableCalled_) {
    c.enableCalled_ = false;
    c.onDisable();
  }
  c.onDestroy();
  // Repeated because onDisable and onDestroy may have started new work since the first call.
  scheduler_.endHostWork(c);
  auto& list = c.go_->components_;
  list.erase(std::remove(list.begin(), list.end(), &c), list.end());
  // The bits are rebuilt from the remaining components, since another one may answer the same hook
  // and clearing this component's bits would lose that.
  c.go_->answers_ = 0;
  for (const Component* other : list) c.go_->answers_ |= other->type_->answerBits();
  freeSlot(compSlots_, compFree_, c.handle_);
  unlink(c);
  delete &c;
}

void World::processDestroys() {
  for (auto& d : delayedDestroys_) {
    if (d.due <= time_.time) {
      // Only queues the object, as no delay is passed; the loop below then destroys it in this
      // same call. Blanking the handle marks the entry for removal.
      if (GameObject* o = resolve(d.obj)) destroy(*o);
      d.obj = {};
    }
  }
  std::erase_if(delayedDestroys_, [](const DelayedDestroy& d) { return !d.obj; });
  // Each queue is taken whole (what the destructions queue waits for the next round) and its
  // room handed back for the frames after.
  auto take = [](std::vector<Handle>& queue, std::vector<Handle>& spare) {
    // The queue ends up with the spare's empty storage and the work list with the queued handles,
    // so callbacks can queue more without disturbing the loop over them.
    std::vector<Handle> work = std::move(spare);
    work.clear();
    work.swap(queue);
    return work;
  };
  // Repeats until both queues are empty, so what an onDestroy queues is also gone before this
  // returns. Handles that were freed along with a root resolve to null and are passed over.
  while (!destroyCompQueue_.empty() || !destroyQueue_.empty()) {
    std::vector<Handle> comps = take(destroyCompQueue_, spareCompQueue_);
    for (Handle h : comps)
      if (Component* c = resolveComponent(h)) destroyComponentNow(*c);
    spareCompQueue_ = std::move(comps);
    std::vector<Handle> objs = take(destroyQueue_, spareQueue_);
    for (Handle h : objs)
      if (GameObject* g = resolve(h)) finishDestroy(*g);
    spareQueue_ = std::move(objs);
  }
}

void World::unloadScene(int id) {
  for (GameObject* o : roots(id)) finishDestroy(*o);
}

void World::clear() {
  if (clearing_) return;
  clearing_ = true;
  // An onDestroy may create new root objects, so the roots are gathered again until none are left.
  for (;;) {
    std::vector<GameObject*> r = roots(0);
    if (r.empty()) break;
    for (GameObject* o : r)
      if (resolve(o->handle_)) finishDestroy(*o);
  }
  // Services go after the objects, so an onDestroy can still use them.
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
  // The objects of one name, oldest first among those that pass.
  auto named = [this](std::string_view name, auto&& pass) -> GameObject* {
    auto it = nameIndex_.find(name);
    if (it == nameIndex_.end()) return nullptr;
    GameObject* best = nullptr;
    // The age test comes first, so pass is asked only about objects older than the best so far.
    // The last one to pass is thus the oldest, which the path search below relies on when it
    // overwrites found.
    for (GameObject* o : it->second)
      if ((!best || o->created_ < best->created_) && pass(*o)) best = o;
    return best;
  };
  if (path.find('/') == std::string_view::npos)
    return named(path, [](GameObject& o) { return o.activeInHierarchy_; });
  // "/UI/Panel/Ok" is anchored: first is "UI", which must be a root, and rest is "Panel/Ok". For
  // "/UI" rest is empty and the object itself is the answer.
  bool anchored = path.front() == '/';
  if (anchored) path.remove_prefix(1);
  size_t slash = path.find('/');
  std::string_view first = path.substr(0, slash);
  std::string_view rest = slash == std::string_view::npos ? "" : path.substr(slash + 1);
  GameObject* found = nullptr;
  named(first, [&](GameObject& o) {
    if (!o.activeInHierarchy_ || (anchored && o.transform_.parent_)) return false;
    Transform* t = rest.empty() ? &o.transform_ : o.transform_.find(rest);
    if (!t || !t->gameObject().activeInHierarchy_) return false;
    found = &t->gameObject();
    return true;
  });
  return found;
}

GameObject* World::findWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  if (it == tagIndex_.end()) return nullptr;
  // Picks the object activated earliest, not the one created earliest. One switched off and on
  // again gets a new number and goes behind the others.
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

const std::vector<GameObject*>* World::objectsWithTag(std::string_view tag) const {
  auto it = tagIndex_.find(std::string(tag));
  return it == tagIndex_.end() ? nullptr : &it->second;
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

// Only blanks the function, because runSystems may be walking the list by index; compact drops the
// entry at the end of the frame.
void World::removeSystem(int id) {
  for (auto& s : systems_)
    if (s.id == id) s.fn = nullptr;
}

void World::runSystems(Phase p) {
  for (size_t i = 0; i < systems_.size(); ++i)
    if (systems_[i].phase == p && systems_[i].fn) {
      // Runs a copy: the call may add systems and move the storage, or remove itself and blank the
      // stored function while it is still running. The size is read each round, so a system added
      // for this phase runs in it at once.
      auto fn = systems_[i].fn;
      fn();
    }
  settleMarks();
}

void World::post(std::function<void()> fn, int framesLater) {
  // A count below 1 is treated as 1. A call posted by a due call gets a later frame number and so
  // does not run in the same step.
  posted_.push_back({time_.frameCount + uint64_t(std::max(1, framesLater)), std::move(fn)});
}

// ---- the frame loop -----------------------------------------------------------------------

void World::callStarts() {
  // The start list holds exactly the live components not yet started. One that joins during
  // the walk (made or switched on by a start) starts in the same walk.
  auto& items = lists_[detail::kStartList].items;
  ++walking_;
  for (size_t i = 0; i < items.size(); ++i) {
    Component* c = items[i];
    if (!c || c->destroyPending_) continue;
    // Set before refresh, which reads it to move the component, and before start(), so switching
    // off and on inside start() does not queue a second start.
    c->started_ = true;
    refresh(*c);  // leaves the start list, joins its passes
    c->start();
  }
  --walking_;
}

void World::runFrame(float realDelta) {
  // 1 input
  runSystems(Phase::Input);
  // 2 time
  float real = std::max(0.0f, realDelta);
  // A long stall is capped: 0.5 s real with a maximum of 1/3 gives 0.333 unscaled, and 0.667
  // scaled at speed 2. realtimeSinceStartup still takes the full 0.5.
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
    // The due calls leave the queue before any runs (a call may post again); both parts keep
    // their order. Nothing relies on what a moved-from function holds.
    const uint64_t now = time_.frameCount;
    // Future calls go to the front, due ones to the back: with frames 6, 5, 5 at frame 5, the 6
    // stays and both 5s are taken out.
    auto firstDue = std::stable_partition(posted_.begin(), posted_.end(),
                                          [now](const Posted& p) { return p.frame > now; });
    std::vector<Posted> due(std::make_move_iterator(firstDue),
                            std::make_move_iterator(posted_.end()));
    posted_.erase(firstDue, posted_.end());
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
    // A delta of 0.05 with a step of 0.02 runs two steps and carries 0.01 into the next frame. The
    // small tolerance keeps rounding from putting off a step that is due. fixedDeltaTime must be
    // above 0, as the loop ends only by using up the accumulator.
    while (fixedAccumulator_ + 1e-7 >= step) {
      fixedAccumulator_ -= step;
      time_.fixedTime += step;
      time_.inFixedStep = true;
      // Code run within a fixed step reads the step length as deltaTime; the frame's own value is
      // put back after each step.
      time_.deltaTime = time_.fixedDeltaTime;
      runPass(detail::kFixedList, &Component::fixedUpdate);
      runSystems(Phase::Physics);
      runSystems(Phase::Contacts);
      scheduler_.routinePass(WaitState::FixedStep);
      settleMarks();
      time_.inFixedStep = false;
      time_.deltaTime = frameDelta;
    }
  }
  // 7 event system
  runSystems(Phase::EventSystem);
  // 8 update
  runPass(detail::kUpdateList, &Component::update);
  // 9 delayed calls, then routines
  scheduler_.invokePass();
  scheduler_.routinePass(WaitState::None);
  // Routines and delayed calls may move objects, and unlike runPass and runSystems the scheduler
  // calls here do not settle the marks themselves.
  settleMarks();
  // 10 tweens, 11 animation
  runSystems(Phase::BeforeTweens);
  runSystems(Phase::Tweens);
  runSystems(Phase::Animation);
  // 12 late update
  runPass(detail::kLateList, &Component::lateUpdate);
  // 13 deferred destruction
  processDestroys();
  // 14 render, immediate GUI
  runSystems(Phase::Render);
  // Step 13 is already over, so a destroy() asked for from here on is carried out in the next
  // frame.
  runPass(detail::kGuiList, &Component::onGui);
  runSystems(Phase::Gui);
  // 15 end of frame routines
  scheduler_.routinePass(WaitState::EndOfFrame);
  settleMarks();
  // 16 audio
  runSystems(Phase::Audio);
  compact();
}

void World::compact() {
  // Blanked slots go once they are the majority; the rest keep their order and their places.
  if (objects_.size() > 64 && liveObjects_ * 2 < objects_.size()) {
    std::erase(objects_, nullptr);
    for (size_t i = 0; i < objects_.size(); ++i) objects_[i]->created_ = int32_t(i);
  }
  if (deadComps_ > 64 && deadComps_ * 2 > comps_.size()) {
    std::erase(comps_, nullptr);
    for (size_t i = 0; i < comps_.size(); ++i) comps_[i]->created_ = int32_t(i);
    deadComps_ = 0;
  }
  for (int l = 0; l < detail::kPassLists; ++l)
    if (lists_[l].holes > 32 && lists_[l].holes * 2 > lists_[l].items.size()) compactList(l);
  std::erase_if(systems_, [](const System& s) { return !s.fn; });
  scheduler_.compact();
}

}  // namespace plat
