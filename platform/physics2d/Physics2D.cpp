#include "platform/physics2d/Physics2D.hpp"

#include <algorithm>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/core/Assert.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/ContactLayers.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {
// How far ahead a walk over colliders asks for their memory.
constexpr size_t kAhead = 4;
static_assert(kAhead <= ColliderGrid::kSpare);

uint64_t pairKey(uint32_t a, uint32_t b) { return (uint64_t(a) << 32) | b; }
}  // namespace

Physics2D::Physics2D(World& w) : world_(w) {
  physicsSystem_ = w.addSystem(Phase::Physics, [this] { simulate(world_.time().fixedDeltaTime); });
  contactSystem_ = w.addSystem(Phase::Contacts, [this] { updateContacts(); });
  anchorSystem_ = w.addSystem(Phase::BeforeTweens, [this] { anchorJoined(); });
}

Physics2D::~Physics2D() {
  world_.removeSystem(physicsSystem_);
  world_.removeSystem(contactSystem_);
  world_.removeSystem(anchorSystem_);
  for (Collider2D* c : colliders_)
    if (c) {
      if (c->indexed_) leaveIndex(*c);
      c->physics_ = nullptr, c->participating_ = false, c->inSweep_ = false;
    }
  for (Rigidbody2D* b : bodies_)
    if (b) b->physics_ = nullptr, b->onSlot_ = -1;
}

Physics2D& Physics2D::get() { return world().service<Physics2D>(); }

// ---- membership ---------------------------------------------------------------------------

uint32_t Physics2D::addCollider(Collider2D& c) {
  c.slot_ = int32_t(colliders_.size());
  colliders_.push_back(&c);
  ++liveColliders_;
  return nextId_++;
}

void Physics2D::removeCollider(Collider2D& c) {
  if (c.slot_ < 0) return;
  leaveIndex(c);
  PLAT_ASSERT(size_t(c.slot_) < colliders_.size() && colliders_[size_t(c.slot_)] == &c);
  colliders_[size_t(c.slot_)] = nullptr;
  c.slot_ = -1;
  --liveColliders_;
  c.physics_ = nullptr;
  compact();
}

void Physics2D::addBody(Rigidbody2D& b) {
  b.slot_ = int32_t(bodies_.size());
  bodies_.push_back(&b);
  ++liveBodies_;
  ++bodyVersion_;
}

void Physics2D::removeBody(Rigidbody2D& b) {
  if (b.slot_ < 0) return;
  PLAT_ASSERT(size_t(b.slot_) < bodies_.size() && bodies_[size_t(b.slot_)] == &b);
  bodySwitched(b, false);
  bodies_[size_t(b.slot_)] = nullptr;
  b.slot_ = -1;
  --liveBodies_;
  b.physics_ = nullptr;
  ++bodyVersion_;
  compact();
}

void Physics2D::bodySwitched(Rigidbody2D& b, bool on) {
  if (on == (b.onSlot_ >= 0)) return;
  if (on) {
    b.onSlot_ = int32_t(bodiesOn_.size());
    bodiesOn_.push_back(&b);
    return;
  }
  PLAT_ASSERT(size_t(b.onSlot_) < bodiesOn_.size() && bodiesOn_[size_t(b.onSlot_)] == &b);
  Rigidbody2D* last = bodiesOn_.back();
  bodiesOn_[size_t(b.onSlot_)] = last;
  last->onSlot_ = b.onSlot_;
  bodiesOn_.pop_back();
  b.onSlot_ = -1;
}

void Physics2D::compact() {
  // Blanked slots go once they are the majority; the rest keep their order and learn their
  // new places.
  if (colliders_.size() > 64 && liveColliders_ * 2 < colliders_.size()) {
    std::erase(colliders_, nullptr);
    for (size_t i = 0; i < colliders_.size(); ++i) colliders_[i]->slot_ = int32_t(i);
    sweepRebuild_ = true;
  }
  if (bodies_.size() > 64 && liveBodies_ * 2 < bodies_.size()) {
    std::erase(bodies_, nullptr);
    for (size_t i = 0; i < bodies_.size(); ++i) bodies_[i]->slot_ = int32_t(i);
  }
}

// ---- the spatial index ----------------------------------------------------------------------

void Physics2D::enterIndex(Collider2D& c) {
  for (Transform* t = &c.transform(); t; t = t->parent()) ++t->watchers_;
  c.transform().colliders_.push_back(&c);
  c.indexed_ = true;
  c.anchored_ = false;
  if (!c.joinListed_) {
    c.joinListed_ = true;
    joining_.push_back(c.handle());
  }
  // The grid learns of it at its next look, like of a moved one: a pooled object taken and
  // put back between two looks never reaches it.
  c.shape();
  gridStale(c);
  const uint64_t frame = world_.time().frameCount;
  if (frame != freshFrame_) fresh_.clear(), freshFrame_ = frame;
  fresh_.push_back(c.handle());
}

void Physics2D::leaveIndex(Collider2D& c) {
  if (!c.indexed_) return;
  for (Transform* t = &c.transform(); t; t = t->parent()) {
    PLAT_ASSERT(t->watchers_ > 0);
    --t->watchers_;
  }
  auto& own = c.transform().colliders_;
  auto it = std::find(own.begin(), own.end(), &c);
  PLAT_ASSERT(it != own.end());
  *it = own.back();
  own.pop_back();
  c.indexed_ = false;
  c.anchored_ = false;
  if (c.gridStaleAt_ >= 0) {
    Collider2D* last = gridStale_.back();
    gridStale_[size_t(c.gridStaleAt_)] = last;
    last->gridStaleAt_ = c.gridStaleAt_;
    gridStale_.pop_back();
    c.gridStaleAt_ = -1;
  }
  grid_.remove(c);
}

void Physics2D::reindex(Collider2D& c) { c.shape(); }

void Physics2D::gridStale(Collider2D& c) {
  if (c.gridStaleAt_ >= 0) return;
  c.gridStaleAt_ = int32_t(gridStale_.size());
  gridStale_.push_back(&c);
}

void Physics2D::updateGrid() {
  // The grid keeps each object's layer for the queries' masks, read again after any change.
  if (ObjectLayer::changes() != gridLayers_) {
    grid_.readLayers();
    gridLayers_ = ObjectLayer::changes();
  }
  for (size_t i = 0; i < gridStale_.size(); ++i) {
    if (i + kAhead < gridStale_.size()) grid_.prefetch(*gridStale_[i + kAhead]);
    Collider2D& c = *gridStale_[i];
    c.gridStaleAt_ = -1;
    grid_.place(c, c.shape_);
  }
  gridStale_.clear();
}

void Physics2D::collectTree(Transform& t) {
  for (Collider2D* c : t.colliders_) {
    prefetchCollider(c);
    reindexing_.push_back(c);
  }
  // The colliders under it are those it counts beyond its own: most moved objects (an enemy
  // with its bones and sprites) have none, and their children are not looked at.
  if (t.watchers_ == t.colliders_.size()) return;
  for (Transform* child : t.children())
    if (child->watchers_ > 0) collectTree(*child);
}

void Physics2D::prefetchCollider(const void* c) {
  // The fields a look reads, from the component's header to the shape's own parameters. Only
  // a hint: the memory is not read here (the collider may even be gone).
  const char* p = static_cast<const char*>(c);
  constexpr size_t bytes = std::max(sizeof(BoxCollider2D), sizeof(CircleCollider2D));
  for (size_t i = 0; i < bytes; i += 64) __builtin_prefetch(p + i);
}

void Physics2D::sync() {
  // Moved transforms first: their colliders, and those under them, take their new shapes. In
  // stages over the whole list, the first asking ahead for the memory the next one reads (the
  // objects, then their colliders), so the waits overlap.
  world_.takeMovedTransforms(moved_);
  if (!moved_.empty()) {
    movedTransforms_.clear();
    for (Handle h : moved_)
      if (GameObject* g = world_.resolve(h)) {
        Transform& tr = g->transform();
        __builtin_prefetch(&tr.watchers_);
        movedTransforms_.push_back(&tr);
      }
    reindexing_.clear();
    for (Transform* tr : movedTransforms_) {
      tr->moved_ = false;
      if (tr->watchers_ > 0) collectTree(*tr);
    }
    for (Collider2D* c : reindexing_) reindex(*c);
  }
  moved_.clear();
  // A collider's own offset, size or radius is a plain field: those of colliders that joined
  // in this frame are checked at every look, everyone's once per frame and fixed step (and at
  // every contact pass, which looks at every collider itself).
  const Time& t = world_.time();
  if (t.frameCount != polledFrame_ || t.fixedTime != polledFixed_) {
    polledFrame_ = t.frameCount;
    polledFixed_ = t.fixedTime;
    updateGrid();  // those that joined since the last look are polled too
    grid_.forEach([this](Collider2D& c) {
      if (c.paramsChanged()) reindex(c);
    });
    return;
  }
  if (t.frameCount != freshFrame_) fresh_.clear(), freshFrame_ = t.frameCount;
  for (Handle h : fresh_)
    if (auto* c = static_cast<Collider2D*>(world_.resolveComponent(h)); c && c->indexed_)
      if (c->paramsChanged()) reindex(*c);
}

Rigidbody2D* Physics2D::bodyOf(Collider2D& c) { return bodyOf(c, c.transform().parent()); }

Rigidbody2D* Physics2D::bodyOf(Collider2D& c, const Transform* parent) {
  if (c.bodyVersion_ != bodyVersion_ || c.bodyParent_ != parent) {
    c.bodyVersion_ = bodyVersion_;
    c.bodyParent_ = parent;
    c.body_ = c.gameObject().getComponentInParent<Rigidbody2D>();
  }
  return c.body_;
}

// ---- stepping -----------------------------------------------------------------------------

void Physics2D::simulate(float dt) {
  for (size_t i = 0; i < bodiesOn_.size(); ++i) bodiesOn_[i]->step(dt);
}

Physics2D::Contact* Physics2D::findContact(uint64_t key) {
  auto it = std::lower_bound(contacts_.begin(), contacts_.end(), key,
                             [](const Contact& c, uint64_t k) { return c.key < k; });
  return it != contacts_.end() && it->key == key && !it->gone ? &*it : nullptr;
}

Rigidbody2D* Physics2D::activeBodyOf(Collider2D& c, const Transform& t) {
  Rigidbody2D* body = bodyOf(c, t.parent());
  return body && body->isActiveAndEnabled() ? body : nullptr;
}

void Physics2D::testPair(const SweepBox& x, const SweepBox& y) {
  if (!(x.meets & y.bit) || x.minY > y.maxY || y.minY > x.maxY) return;
  if (x.body && x.body == y.body) return;
  Collider2D *a = x.c, *b = y.c;
  if (a->id_ > b->id_) std::swap(a, b);
  // Both paths at once: b stands still at its pose now, a moves by the difference of the two
  // moves, ending at its pose now.
  // Most pairs in contact still overlap where they stand now, the cheaper test.
  const Vec2 rel = a->sweep_ - b->sweep_;
  const bool meet = a->shape_.overlaps(b->shape_) ||
                    ((rel.x != 0 || rel.y != 0) &&
                     a->shape_.translated(rel * -1.0f).sweepOverlaps(rel, b->shape_));
  if (!meet) return;
  found_.push_back({pairKey(a->id_, b->id_), a, b, false, false, rel});
}

void Physics2D::sweepBetween(const std::vector<SweepBox>& xs, const std::vector<SweepBox>& ys) {
  // Each overlapping pair is met once, from the side whose box starts first. The boxes a box
  // reaches along x are first picked out by their y spans and layers without a branch (most of
  // them lie above or below it, or on a layer it does not meet), then tested.
  near_.resize(std::max(xs.size(), ys.size()));
  uint32_t* near = near_.data();
  size_t i = 0, j = 0;
  const size_t nx = xs.size(), ny = ys.size();
  while (i < nx && j < ny) {
    const bool fromX = xs[i].minX <= ys[j].minX;
    const SweepBox& x = fromX ? xs[i++] : ys[j++];
    const std::vector<SweepBox>& others = fromX ? ys : xs;
    size_t n = 0;
    for (size_t k = fromX ? j : i, end = others.size(); k < end && others[k].minX <= x.maxX; ++k) {
      const SweepBox& y = others[k];
      near[n] = uint32_t(k);
      n += size_t((y.minY <= x.maxY) & (x.minY <= y.maxY) & ((x.meets & y.bit) != 0));
    }
    for (size_t m = 0; m < n; ++m)
      if (fromX)
        testPair(x, others[near[m]]);
      else
        testPair(others[near[m]], x);
  }
}

void Physics2D::sweepWithin(const std::vector<SweepBox>& xs) {
  for (size_t i = 0, n = xs.size(); i < n; ++i)
    for (size_t k = i + 1; k < n && xs[k].minX <= xs[i].maxX; ++k) testPair(xs[i], xs[k]);
}

void Physics2D::fillSweepBox(SweepBox& e, Collider2D& c, bool layers) {
  if (layers) {
    // Read again only when some object's layer or the table changed since the last pass.
    const int layer = c.gameObject().layer;
    const bool named = layer >= 0 && layer < 32;  // others meet every layer
    e.bit = named ? 1u << layer : ~0u;
    e.meets = named ? contactMasks_[size_t(layer)] : ~0u;
  }
  // Brought up to date here, where every collider is looked at anyway: moved since the last
  // pass (its transform's stamp) or with a new offset, size or radius.
  // Those that neither moved nor changed their sizes are told here, without a call.
  const Transform& t = c.gameObject().transform();
  if (worldStamp(t) != c.stamp_ || c.paramsChanged()) c.refreshShape(t);
  const Shape2D& s = c.shape_;
  e.body = activeBodyOf(c, t);
  // A trigger is tested along its path since the last pass; the rest where they stand.
  Vec2 d{};
  if (c.isTrigger && c.anchored_) d = s.center - c.anchor_;
  c.sweep_ = d;
  c.anchor_ = s.center;
  c.anchored_ = true;
  e.minX = std::min(s.min.x, s.min.x - d.x);
  e.maxX = std::max(s.max.x, s.max.x - d.x);
  e.minY = std::min(s.min.y, s.min.y - d.y);
  e.maxY = std::max(s.max.y, s.max.y - d.y);
  e.c = &c;
  e.t = &t;
  e.slot = uint32_t(c.slot_);
  e.id = c.id_;
}

void Physics2D::rebuildSweepLists() {
  sweepRebuild_ = false;
  for (auto& l : classes_) l.clear();
  for (Collider2D* c : colliders_)
    if (c) {
      c->inSweep_ = false;
      if (c->indexed_ && !c->joinListed_) {
        c->joinListed_ = true;
        joining_.push_back(c->handle());
      }
    }
}

void Physics2D::refreshSweepLists() {
  if (sweepRebuild_) rebuildSweepLists();
  ContactLayers& table = ContactLayers::get();
  const bool relayer = ObjectLayer::changes() != objectLayers_ || table.version() != tableVersion_ ||
                       !tableRead_;
  if (relayer) {
    contactMasks_ = table.masks();
    objectLayers_ = ObjectLayer::changes();
    tableVersion_ = table.version();
    tableRead_ = true;
  }
  auto classOf = [](const Collider2D& c, const SweepBox& e) {
    return (c.isTrigger ? kTrigger : 0) | (e.body ? kHasBody : 0);
  };
  reclassed_.clear();
  for (int k = 0; k < 4; ++k) {
    auto& l = classes_[k];
    size_t w = 0;
    for (size_t i = 0; i < l.size(); ++i) {
      // Every collider is read: its memory is asked for a few places ahead.
      if (i + kAhead < l.size()) {
        const SweepBox& ahead = l[i + kAhead];
        prefetchCollider(ahead.c);
        if (ahead.body) __builtin_prefetch(ahead.body);
        // Its transform's stamp and parent, then its world values (read when it moved).
        __builtin_prefetch(ahead.t);
        __builtin_prefetch(reinterpret_cast<const char*>(ahead.t) + 64);
      }
      // Filled where it stands (a place at or after where it is kept).
      SweepBox& e = l[i];
      Collider2D* c = e.slot < colliders_.size() ? colliders_[e.slot] : nullptr;
      if (c != e.c) continue;  // destroyed: its place was cleared
      if (!c->indexed_) {
        c->inSweep_ = false;
        continue;
      }
      fillSweepBox(e, *c, relayer);
      if (classOf(*c, e) != k) {
        reclassed_.push_back(e);
        continue;
      }
      if (w != i) l[w] = e;
      ++w;
    }
    l.resize(w);
  }
  for (const SweepBox& e : reclassed_) classes_[classOf(*e.c, e)].push_back(e);
  for (Handle h : joining_) {
    auto* c = static_cast<Collider2D*>(world_.resolveComponent(h));
    if (!c) continue;
    c->joinListed_ = false;
    if (!c->indexed_ || c->inSweep_) continue;
    SweepBox e;
    fillSweepBox(e, *c, true);
    c->inSweep_ = true;
    classes_[classOf(*c, e)].push_back(e);
  }
  joining_.clear();
  // Ties in x go by id, so the pairs come out the same whatever order the lists were built in.
  for (auto& l : classes_)
    for (size_t i = 1; i < l.size(); ++i) {
      if (l[i - 1].minX < l[i].minX || (l[i - 1].minX == l[i].minX && l[i - 1].id < l[i].id))
        continue;  // in place already, as most are
      SweepBox e = l[i];
      size_t j = i;
      for (; j > 0 && (l[j - 1].minX > e.minX || (l[j - 1].minX == e.minX && l[j - 1].id > e.id));
           --j)
        l[j] = l[j - 1];
      l[j] = e;
    }
}

void Physics2D::anchorJoined() {
  for (Handle h : joining_) {
    auto* c = static_cast<Collider2D*>(world_.resolveComponent(h));
    if (c && c->indexed_ && !c->anchored_) {
      c->anchor_ = c->shape().center;
      c->anchored_ = true;
    }
  }
}

void Physics2D::findPairs() {
  // Broad phase: the colliders taking part, by their bounds over the step's path, in sorted
  // lists swept along x, class against class. A contact needs a trigger and a body, so the
  // colliders split into triggers without a body (T), plain ones with a body (B), triggers with
  // a body (TB) and plain ones without (P), and only T×B, TB×(T, B, P, TB) pairs are ever looked
  // at: a crowd of missiles never tests missile against missile. The lists persist from step to
  // step and are sorted again by insertion, which costs little while most keep their order.
  refreshSweepLists();
  found_.clear();
  const auto& t = classes_[kTrigger];
  const auto& b = classes_[kHasBody];
  const auto& tb = classes_[kTrigger | kHasBody];
  const auto& p = classes_[0];
  sweepBetween(t, b);
  if (!tb.empty()) {
    sweepBetween(tb, t);
    sweepBetween(tb, b);
    sweepBetween(tb, p);
    sweepWithin(tb);
  }
  // In key order, by sorting the keys with their places (small records) rather than the pairs.
  foundOrder_.clear();
  for (uint32_t k = 0; k < found_.size(); ++k) foundOrder_.push_back({found_[k].key, k});
  sortByKey(foundOrder_, foundSpare_);
}

void Physics2D::sortByKey(std::vector<Found>& v, std::vector<Found>& spare) {
  if (v.size() < 64) {
    std::sort(v.begin(), v.end(), [](const Found& a, const Found& b) { return a.key < b.key; });
    return;
  }
  // A radix sort, a byte of the key at a time from the lowest; the bytes all keys share (the
  // high bytes of both ids, mostly) are skipped. Keys are unique, so stability is moot.
  uint32_t counts[8][256] = {};
  for (const Found& f : v)
    for (int d = 0; d < 8; ++d) ++counts[d][(f.key >> (8 * d)) & 0xff];
  spare.resize(v.size());
  for (int d = 0; d < 8; ++d) {
    uint32_t* c = counts[d];
    if (c[(v.front().key >> (8 * d)) & 0xff] == v.size()) continue;
    uint32_t at = 0;
    for (int b = 0; b < 256; ++b) {
      const uint32_t n = c[b];
      c[b] = at;
      at += n;
    }
    for (const Found& f : v) spare[c[(f.key >> (8 * d)) & 0xff]++] = f;
    v.swap(spare);
  }
}

void Physics2D::updateContacts() {
  // The pass looks at every collider itself (refreshSweepLists brings each shape up to date),
  // so the list of moved transforms is left to the next query, and the look counts as this
  // frame's and fixed step's check of the colliders' own sizes.
  const Time& t = world_.time();
  polledFrame_ = t.frameCount;
  polledFixed_ = t.fixedTime;
  findPairs();

  // Diff against the last step's pairs: exits first, then enters, each in key order.
  events_.clear();
  enters_.clear();
  next_.clear();
  size_t i = 0, j = 0;
  const size_t nFound = foundOrder_.size();
  while (i < contacts_.size() || j < nFound) {
    if (i < contacts_.size() && contacts_[i].gone) {  // ended when a collider left
      ++i;
      continue;
    }
    if (j == nFound || (i < contacts_.size() && contacts_[i].key < foundOrder_[j].key)) {
      const Contact& c = contacts_[i++];
      --c.a->contacts_, --c.b->contacts_;
      events_.push_back({c.a->handle(), c.b->handle(), c.key, false, c.toldA, c.toldB, 0});
    } else if (i == contacts_.size() || foundOrder_[j].key < contacts_[i].key) {
      const Contact& c = found_[foundOrder_[j++].at];
      ++c.a->contacts_, ++c.b->contacts_;
      next_.push_back(c);
      const float when = c.rel.x == 0 && c.rel.y == 0
                             ? 0.0f
                             : c.a->shape_.translated(c.rel * -1.0f).sweepTime(c.rel, c.b->shape_);
      enters_.push_back({c.a->handle(), c.b->handle(), c.key, true, false, false, when});
    } else {
      next_.push_back(contacts_[i++]);
      ++j;
    }
  }
  contacts_.swap(next_);
  // Enters in the order the paths met, so a shot's hits come in the order it flew through
  // (ties in key order: the order they were found in).
  enterOrder_.clear();
  for (uint32_t k = 0; k < enters_.size(); ++k) enterOrder_.push_back({enters_[k].when, k});
  std::sort(enterOrder_.begin(), enterOrder_.end(), [](const EnterAt& a, const EnterAt& b) {
    return a.when < b.when || (a.when == b.when && a.at < b.at);
  });
  for (const EnterAt& k : enterOrder_) events_.push_back(enters_[k.at]);
  deliver(events_);
}

void Physics2D::deliver(const std::vector<Event>& events) {
  // Handlers may switch things off or destroy them: every call checks again.
  auto alive = [this](const Event& e) {
    return world_.resolveComponent(e.a) && world_.resolveComponent(e.b);
  };
  for (const Event& e : events) {
    if (!alive(e)) continue;
    auto* a = static_cast<Collider2D*>(world_.resolveComponent(e.a));
    auto* b = static_cast<Collider2D*>(world_.resolveComponent(e.b));
    if (!e.enter) {
      if (e.toldA) tell(*a, *b, false);
      if (e.toldB && alive(e)) tell(*b, *a, false);
      continue;
    }
    for (int side = 0; side < 2; ++side) {
      Contact* c = findContact(e.key);
      if (!c || !alive(e)) break;
      (side == 0 ? c->toldA : c->toldB) = true;
      if (side == 0)
        tell(*a, *b, true);
      else
        tell(*b, *a, true);
    }
  }
}

void Physics2D::colliderLeaving(Collider2D& c) {
  // Each collider counts its contacts: most leave in none, and the walk stops at the last one.
  if (c.contacts_ == 0) return;
  std::vector<Event> ends;
  for (size_t i = 0; i < contacts_.size() && c.contacts_ > 0; ++i) {
    Contact& k = contacts_[i];
    if (!k.gone && (k.a == &c || k.b == &c)) {
      --k.a->contacts_, --k.b->contacts_;
      k.gone = true;
      ends.push_back({k.a->handle(), k.b->handle(), k.key, false, k.toldA, k.toldB, 0});
    }
  }
  PLAT_ASSERT(c.contacts_ == 0);
  deliver(ends);
}

void Physics2D::tell(Collider2D& self, Collider2D& other, bool enter) {
  Handle selfHandle = self.handle(), otherHandle = other.handle();
  auto deliverTo = [&](GameObject& o) {
    if (!o.activeInHierarchy()) return;
    handles_.clear();
    // The components' headers (their tables and handles) are asked for all at once, so the
    // waits overlap.
    for (Component* comp : o.components()) {
      __builtin_prefetch(comp);
      __builtin_prefetch(reinterpret_cast<const char*>(comp) + 48);
    }
    for (Component* comp : o.components()) handles_.push_back(comp->handle());
    std::vector<Handle> list;
    list.swap(handles_);
    for (Handle h : list) {
      if (!world_.resolveComponent(selfHandle) || !world_.resolveComponent(otherHandle)) break;
      Component* comp = world_.resolveComponent(h);
      if (!comp) continue;
      if (enter)
        comp->onTriggerEnter2D(other);
      else
        comp->onTriggerExit2D(other);
    }
    list.swap(handles_);
  };
  Rigidbody2D* body = bodyOf(self);
  Ref<GameObject> bodyObj;
  if (body && &body->gameObject() != &self.gameObject())
    bodyObj = Ref<GameObject>(body->gameObject());
  deliverTo(self.gameObject());
  if (bodyObj && world_.resolveComponent(selfHandle)) deliverTo(*bodyObj);
}

// ---- queries ------------------------------------------------------------------------------

bool Physics2D::accepts(const Collider2D& c, const GameObject& o, uint32_t mask) const {
  // Only colliders taking part are in the index.
  if (!queriesHitTriggers && c.isTrigger) return false;
  return inMask(o.layer, mask);
}

namespace {
// A grid entry by its collider's id, so that sorting the keys sorts by id.
uint64_t idKey(uint32_t id, uint32_t entry) { return (uint64_t(id) << 32) | entry; }
}  // namespace

const uint64_t* Physics2D::sortKeys(uint64_t* v, size_t n, uint64_t* room) {
  if (n > kFewKeys) {
    std::sort(v, v + n);
    return v;
  }
  // Mostly a few dozen: each key's place is the number of keys below it (the ids differ),
  // counted without a branch, which beats a sort that has to guess at every step.
  // The ids are padded to whole groups of four with ones no id lies above.
  alignas(16) uint32_t ids[kFewKeys];
  const size_t padded = (n + 3) & ~size_t(3);
  for (size_t i = 0; i < n; ++i) ids[i] = uint32_t(v[i] >> 32);
  for (size_t i = n; i < padded; ++i) ids[i] = ~0u;
  for (size_t i = 0; i < n; ++i) {
    uint32_t below = 0;
    for (size_t j = 0; j < padded; ++j) below += uint32_t(ids[j] < ids[i]);
    room[below] = v[i];
  }
  return room;
}

uint64_t* Physics2D::keyRoom() {
  // The grid reports each collider once at most.
  if (keys_.size() < grid_.size()) keys_.resize(std::max(grid_.size(), 2 * keys_.size()));
  return keys_.data();
}

const std::vector<Physics2D::Candidate>& Physics2D::candidates(Vec2 min, Vec2 max) {
  sync();
  updateGrid();
  candidates_.clear();
  uint64_t* keys = keyRoom();
  size_t n = 0;
  if (grid_.visit(min, max, [&](uint32_t e, const ColliderGrid::Entry& en) {
        keys[n++] = idKey(en.id, e);
      })) {
    const uint64_t* sorted = sortKeys(keys, n, keySpare_);
    for (size_t i = 0; i < n; ++i) {
      const uint64_t k = sorted[i];
      const uint32_t e = uint32_t(k);
      candidates_.push_back({uint32_t(k >> 32), grid_.collider(e), grid_.object(e)});
    }
  } else {
    for (Collider2D* c : colliders_)
      if (c && c->indexed_) candidates_.push_back({c->id_, c, &c->gameObject()});
  }
  return candidates_;
}

#if defined(__SSE2__)
namespace {
// The places in id order of n keys (n <= 8 * G, ids all different), when their ids lie within
// 0x8000 of the first one's less 0x3fff: then each is counted as 16 bits from there, and every
// id is compared with eight others at once (each lane counts the ids below its own). False,
// with nothing written, when they do not.
template <int G>
bool rankKeys(const uint64_t* keys, size_t n, uint16_t* ranks) {
  alignas(16) int16_t ids[8 * G];
  const uint32_t base = uint32_t(keys[0] >> 32) - 0x3fffu;
  uint32_t spread = 0;
  for (size_t i = 0; i < n; ++i) {
    const uint32_t d = uint32_t(keys[i] >> 32) - base;
    spread |= d;
    ids[i] = int16_t(d);
  }
  if (spread >= 0x8000u) return false;
  for (size_t i = n; i < 8 * G; ++i) ids[i] = 0;  // their counts are not read
  __m128i own[G], below[G];
  for (int g = 0; g < G; ++g) {
    own[g] = _mm_load_si128(reinterpret_cast<const __m128i*>(ids) + g);
    below[g] = _mm_setzero_si128();
  }
  for (size_t j = 0; j < n; ++j) {
    const __m128i other = _mm_set1_epi16(ids[j]);
    for (int g = 0; g < G; ++g) below[g] = _mm_sub_epi16(below[g], _mm_cmpgt_epi16(own[g], other));
  }
  for (int g = 0; g < G; ++g) _mm_store_si128(reinterpret_cast<__m128i*>(ranks) + g, below[g]);
  return true;
}
}  // namespace
#endif

std::vector<Collider2D*> Physics2D::answer(uint64_t* keys, size_t n) {
  std::vector<Collider2D*> out;
#if defined(__SSE2__)
  // Mostly a few dozen, with ids near each other: each collider goes straight to its place.
  if (queriesHitTriggers && n > 0 && n <= 32) {
    alignas(16) uint16_t ranks[32];
    bool ranked;
    switch ((n + 7) / 8) {
      case 1: ranked = rankKeys<1>(keys, n, ranks); break;
      case 2: ranked = rankKeys<2>(keys, n, ranks); break;
      case 3: ranked = rankKeys<3>(keys, n, ranks); break;
      default: ranked = rankKeys<4>(keys, n, ranks); break;
    }
    if (ranked) {
      out.resize(n);
      for (size_t i = 0; i < n; ++i) out[ranks[i]] = grid_.collider(uint32_t(keys[i]));
      return out;
    }
  }
#endif
  const uint64_t* sorted = sortKeys(keys, n, keySpare_);
  if (queriesHitTriggers) {
    // Every hit is kept: the list is filled in one pass, with no check of its room per hit.
    out.resize(n);
    for (size_t i = 0; i < n; ++i) out[i] = grid_.collider(uint32_t(sorted[i]));
  } else {
    out.reserve(n);
    for (size_t i = 0; i < n; ++i)
      if (Collider2D* c = grid_.collider(uint32_t(sorted[i])); !c->isTrigger) out.push_back(c);
  }
  return out;
}

template <class Test>
std::vector<Collider2D*> Physics2D::scanAll(const Shape2D& s, uint32_t mask, Test&& test) {
  std::vector<Collider2D*> out;
  for (Collider2D* c : colliders_)
    if (c && c->indexed_ && c->shape_.boundsOverlap(s) && test(c->shape_) &&
        accepts(*c, c->gameObject(), mask))
      out.push_back(c);
  return out;
}

template <class Test>
std::vector<Collider2D*> Physics2D::query(const Shape2D& s, uint32_t mask, Test&& test) {
  // The shapes are tested from the index's own table (test sees only shapes whose bounds meet
  // the query's); the hits are sorted as keys, and only they are looked up.
  sync();
  updateGrid();
  // Each one the grid reports is written down, and only a hit moves the end on.
  uint64_t* keys = keyRoom();
  size_t n = 0;
  // The layer is the grid's own copy: a hit's collider is read only when triggers are left out.
  if (grid_.visit(s.min, s.max, [&](uint32_t e, const ColliderGrid::Entry& en) {
        keys[n] = idKey(en.id, e);
        n += size_t((en.layerBit & mask) != 0 && test(en.shape));
      }))
    return answer(keys, n);
  return scanAll(s, mask, test);
}

std::vector<Collider2D*> Physics2D::overlapAreaAll(Vec2 a, Vec2 b, uint32_t mask) {
  const Shape2D s = Shape2D::area(a, b);
  // Bounds that meet are the whole test for a box along the axes; circles take the short one.
  auto test = [&](const Shape2D& cs) {
    if (cs.kind == Shape2D::Kind::Circle) return Shape2D::axisBoxMeetsCircle(s, cs);
    return cs.alongAxes() || Shape2D::boxMeetsAxisArea(cs, s);
  };
  sync();
  updateGrid();
  const uint32_t* near = nullptr;
  size_t count = 0;
  if (!grid_.gather(s.min, s.max, near, count)) return scanAll(s, mask, test);
  // The same tests without a branch per collider: the exact bounds and the layer first, where
  // a box along the axes that passes is a hit; circles and turned boxes that pass go to lists
  // of their own, each then tested in a loop of its kind, so no kind is guessed at.
  uint64_t* keys = keyRoom();
  if (areaRoom_.size() < 2 * keys_.size()) areaRoom_.resize(2 * keys_.size());
  uint64_t* circles = areaRoom_.data();
  uint64_t* turned = circles + keys_.size();
  size_t n = 0, nc = 0, nt = 0;
#if defined(__SSE2__)
  // The bounds as (min.x, min.y, -max.x, -max.y) against (max.x, max.y, -min.x, -min.y) of
  // the area: one four-way compare (negating is exact, so the answer is the plain test's).
  const __m128 limit = _mm_setr_ps(s.max.x, s.max.y, -s.min.x, -s.min.y);
  const int32_t sign = int32_t(0x80000000u);
  const __m128 flip = _mm_castsi128_ps(_mm_setr_epi32(0, 0, sign, sign));
#else
  const float minX = s.min.x, minY = s.min.y, maxX = s.max.x, maxY = s.max.y;
#endif
  for (size_t i = 0; i < count; ++i) {
    __builtin_prefetch(&grid_.entry(near[i + kAhead]));  // the gathered list has room past its end
    const uint32_t e = near[i];
    const ColliderGrid::Entry& en = grid_.entry(e);
    const Shape2D& sh = en.shape;
#if defined(__SSE2__)
    const bool bounds =
        _mm_movemask_ps(_mm_cmple_ps(_mm_xor_ps(_mm_load_ps(&sh.min.x), flip), limit)) == 0xf;
#else
    const bool bounds =
        (sh.max.x >= minX) & (sh.min.x <= maxX) & (sh.max.y >= minY) & (sh.min.y <= maxY);
#endif
    // The entry's test kind where it passes (one bit of three), nothing where it does not.
    const uint32_t kind = uint32_t(en.test) & (0u - uint32_t(bounds & ((en.layerBit & mask) != 0)));
    const uint64_t key = idKey(en.id, e);
    keys[n] = key;
    circles[nc] = key;
    turned[nt] = key;
    n += kind & ColliderGrid::kBounds;
    nc += (kind / ColliderGrid::kCircle) & 1;
    nt += kind / ColliderGrid::kTurned;
  }
  for (size_t i = 0; i < nc; ++i) {
    keys[n] = circles[i];
    n += size_t(Shape2D::axisBoxMeetsCircle(s, grid_.entry(uint32_t(circles[i])).shape));
  }
  for (size_t i = 0; i < nt; ++i) {
    keys[n] = turned[i];
    n += size_t(Shape2D::boxMeetsAxisArea(grid_.entry(uint32_t(turned[i])).shape, s));
  }
  return answer(keys, n);
}

const std::vector<Collider2D*>& Physics2D::overlapAreaTagged(Vec2 a, Vec2 b, std::string_view tag,
                                                             uint32_t mask) {
  // Past this many carriers of the tag (switched off or not) the area's own list is cheaper.
  constexpr size_t kFewCarriers = 64;
  tagged_.clear();
  const std::vector<GameObject*>* carriers = world_.objectsWithTag(tag);
  if (!carriers || carriers->empty()) return tagged_;
  if (carriers->size() > kFewCarriers) {
    for (Collider2D* c : overlapAreaAll(a, b, mask))
      if (c->gameObject().compareTag(tag)) tagged_.push_back(c);
    return tagged_;
  }
  // The colliders taking part are those listed on their objects' transforms. Each brings its
  // own shape up to date (its transform's stamp, its own sizes), so the moved transforms of
  // the whole field are left to the next look at the grid: an enemy's look ahead for the castle
  // costs the few colliders it looks at.
  const Shape2D s = Shape2D::area(a, b);
  for (GameObject* o : *carriers)
    for (Collider2D* c : o->transform().colliders_) {
      const Shape2D& cs = c->shape();
      if (!cs.boundsOverlap(s) || !cs.overlaps(s) || !accepts(*c, *o, mask)) continue;
      auto at = tagged_.end();
      while (at != tagged_.begin() && (*(at - 1))->id_ > c->id_) --at;
      tagged_.insert(at, c);
    }
  return tagged_;
}

std::vector<Collider2D*> Physics2D::overlapBoxAll(Vec2 center, Vec2 size, float angle,
                                                  uint32_t mask) {
  Mat3 r = Mat3::euler({0, 0, angle});
  Vec3 u = r * Vec3(size.x * 0.5f, 0, 0), v = r * Vec3(0, size.y * 0.5f, 0);
  Shape2D s = Shape2D::box(center, u.xy(), v.xy());
  const bool axes = s.alongAxes();
  return query(s, mask,
               [&](const Shape2D& cs) { return (axes && cs.alongAxes()) || cs.overlaps(s); });
}

std::vector<Collider2D*> Physics2D::overlapCircleAll(Vec2 center, float radius, uint32_t mask) {
  Shape2D s = Shape2D::circle(center, radius);
  return query(s, mask, [&](const Shape2D& cs) { return cs.overlaps(s); });
}

std::vector<Collider2D*> Physics2D::overlapPointAll(Vec2 p, uint32_t mask) {
  Shape2D s = Shape2D::circle(p, 0);
  return query(s, mask, [&](const Shape2D& cs) { return cs.contains(p); });
}

namespace {
Collider2D* first(const std::vector<Collider2D*>& v) { return v.empty() ? nullptr : v.front(); }
}  // namespace

Collider2D* Physics2D::overlapArea(Vec2 a, Vec2 b, uint32_t mask) {
  return first(overlapAreaAll(a, b, mask));
}
Collider2D* Physics2D::overlapBox(Vec2 center, Vec2 size, float angle, uint32_t mask) {
  return first(overlapBoxAll(center, size, angle, mask));
}
Collider2D* Physics2D::overlapCircle(Vec2 center, float radius, uint32_t mask) {
  return first(overlapCircleAll(center, radius, mask));
}
Collider2D* Physics2D::overlapPoint(Vec2 p, uint32_t mask) {
  return first(overlapPointAll(p, mask));
}

std::vector<RaycastHit2D> Physics2D::raycastAll(Vec2 origin, Vec2 dir, float distance,
                                                uint32_t mask) {
  std::vector<RaycastHit2D> out;
  Vec2 d = dir.normalized();
  if (d.x == 0 && d.y == 0) return out;
  bool endless = distance < 0;
  float len = endless ? 1e30f : distance;
  Vec2 end = origin + d * (endless ? 1e6f : distance);
  Shape2D sweep = Shape2D::area(origin, end);
  const std::vector<Candidate>& list =
      endless ? candidates({-1e30f, -1e30f}, {1e30f, 1e30f}) : candidates(sweep.min, sweep.max);
  for (const Candidate& k : list) {
    Collider2D* c = k.c;
    if (!accepts(*c, *k.object, mask)) continue;
    const Shape2D& cs = c->shape_;
    if (!endless && !cs.boundsOverlap(sweep)) continue;
    float t;
    Vec2 n;
    if (!cs.raycast(origin, d, len, t, n)) continue;
    out.push_back({c, origin + d * t, n, t, endless ? 0 : (distance > 0 ? t / distance : 0)});
  }
  std::stable_sort(out.begin(), out.end(), [](const RaycastHit2D& a, const RaycastHit2D& b) {
    return a.distance < b.distance;
  });
  return out;
}

RaycastHit2D Physics2D::raycast(Vec2 origin, Vec2 dir, float distance, uint32_t mask) {
  std::vector<RaycastHit2D> all = raycastAll(origin, dir, distance, mask);
  return all.empty() ? RaycastHit2D{} : all.front();
}

std::vector<std::pair<Collider2D*, Collider2D*>> Physics2D::contacts() const {
  std::vector<std::pair<Collider2D*, Collider2D*>> out;
  for (const Contact& c : contacts_)
    if (!c.gone) out.push_back({c.a, c.b});
  return out;
}

}  // namespace plat
