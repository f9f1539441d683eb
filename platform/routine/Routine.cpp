#include "platform/routine/Routine.hpp"

#include <cstdlib>
#include <exception>
#include <new>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

// ---- frames from a free list ------------------------------------------------------------------

namespace {
constexpr size_t kGrain = 64;
constexpr size_t kBuckets = 64;  // frames up to 4 KiB are pooled
struct FreeNode {
  FreeNode* next;
};
FreeNode* g_free[kBuckets] = {};
RoutineFrameStats g_stats;
}  // namespace

void* Routine::promise_type::operator new(std::size_t n) {
  size_t b = (n + kGrain - 1) / kGrain;
  if (b < kBuckets && g_free[b]) {
    FreeNode* f = g_free[b];
    g_free[b] = f->next;
    ++g_stats.reuses;
    return f;
  }
  ++g_stats.heapAllocations;
  return ::operator new(b < kBuckets ? b * kGrain : n);
}

void Routine::promise_type::operator delete(void* p, std::size_t n) {
  size_t b = (n + kGrain - 1) / kGrain;
  if (b < kBuckets) {
    auto* f = static_cast<FreeNode*>(p);
    f->next = g_free[b];
    g_free[b] = f;
    return;
  }
  ::operator delete(p);
}

RoutineFrameStats routineFrameStats() { return g_stats; }

void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    log::error(std::string("routine ended by an exception: ") + e.what());
  } catch (...) {
    log::error("routine ended by an exception");
  }
}

Routine& Routine::operator=(Routine&& o) noexcept {
  if (this != &o) {
    if (h_) h_.destroy();
    h_ = o.h_;
    o.h_ = {};
  }
  return *this;
}

Routine::~Routine() {
  if (h_) h_.destroy();
}

// ---- awaitables -----------------------------------------------------------------------------

void WaitAwaiter::await_suspend(Routine::Handle h) {
  Time& t = World::current()->time();
  WaitState& w = h.promise().wait;
  w.kind = kind;
  w.frame = t.frameCount;
  w.pred = std::move(pred);
  if (kind == WaitState::GameTime) w.until = t.time + amount;
  else if (kind == WaitState::RealTime) w.until = t.realtimeSinceStartup + amount;
}

bool Routine::ChildAwaiter::await_suspend(Handle parent) {
  World& w = *World::current();
  uint32_t ps = parent.promise().slot;
  auto& prec = w.recs_[ps];
  Component* host = prec.host;
  uint32_t nameId = prec.nameId;
  RoutineId id = w.startRoutine(*host, nameId, Routine(child));
  child = {};
  if (!id || !w.recs_[id.slot].alive || w.recs_[id.slot].gen != id.gen) return false;
  WaitState& ws = parent.promise().wait;
  ws.kind = WaitState::Child;
  ws.childSlot = id.slot;
  ws.childGen = id.gen;
  ws.frame = w.time_.frameCount;
  return true;
}

// ---- the scheduler ----------------------------------------------------------------------------

RoutineId World::startRoutine(Component& host, uint32_t nameId, Routine r) {
  if (!r.valid()) return {};
  if (!host.go_ || !host.go_->activeInHierarchy_ || host.destroyPending_) {
    log::warn("Coroutine couldn't be started because the game object '" +
              (host.go_ ? host.go_->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  uint32_t slot;
  if (!recFree_.empty()) {
    slot = recFree_.back();
    recFree_.pop_back();
  } else {
    recs_.push_back({});
    slot = uint32_t(recs_.size() - 1);
  }
  RoutineRec& rec = recs_[slot];
  rec.h = r.release();
  rec.host = &host;
  rec.nameId = nameId;
  rec.seq = ++recSeq_;
  rec.alive = true;
  rec.running = false;
  rec.killed = false;
  rec.h.promise().slot = slot;
  rec.h.promise().wait = {};
  host.routineSlots_.push_back(slot);
  recOrder_.push_back({slot, rec.seq});
  RoutineId id{slot, rec.gen};
  resumeRec(slot);
  return id;
}

void World::resumeRec(uint32_t slot) {
  int prev = currentRec_;
  currentRec_ = int(slot);
  Routine::Handle h = recs_[slot].h;
  recs_[slot].running = true;
  h.resume();
  recs_[slot].running = false;
  currentRec_ = prev;
  if (h.done() || recs_[slot].killed) releaseRec(slot);
}

void World::releaseRec(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  rec.alive = false;
  rec.killed = false;
  if (++rec.gen == 0) rec.gen = 1;
  auto& hs = rec.host->routineSlots_;
  for (size_t i = 0; i < hs.size(); ++i)
    if (hs[i] == slot) {
      hs[i] = hs.back();
      hs.pop_back();
      break;
    }
  Routine::Handle h = rec.h;
  rec.h = {};
  rec.host = nullptr;
  recFree_.push_back(slot);
  h.destroy();
}

void World::killRec(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  if (rec.running) rec.killed = true;
  else releaseRec(slot);
}

void World::stopRoutine(Component& host, uint32_t nameId) {
  scratch_.assign(host.routineSlots_.begin(), host.routineSlots_.end());
  for (uint32_t s : scratch_)
    if (recs_[s].alive && recs_[s].nameId == nameId) killRec(s);
}

void World::stopRoutine(RoutineId id) {
  if (id && id.slot < recs_.size() && recs_[id.slot].gen == id.gen) killRec(id.slot);
}

void World::stopAllRoutines(Component& host) {
  scratch_.assign(host.routineSlots_.begin(), host.routineSlots_.end());
  for (uint32_t s : scratch_) killRec(s);
}

bool World::isRoutineRunning(const Component& host, uint32_t nameId) const {
  for (uint32_t s : host.routineSlots_)
    if (recs_[s].alive && !recs_[s].killed && recs_[s].nameId == nameId) return true;
  return false;
}

size_t World::runningRoutines() const {
  size_t n = 0;
  for (const auto& r : recs_) n += r.alive ? 1 : 0;
  return n;
}

void World::killHostWork(Component& c) {
  if (!c.routineSlots_.empty()) stopAllRoutines(c);
  for (auto& inv : invokes_)
    if (inv.host == &c) inv.dead = true;
}

bool World::recReady(const RoutineRec& r) const {
  const WaitState& w = r.h.promise().wait;
  const uint64_t f = time_.frameCount;
  switch (w.kind) {
    case WaitState::None: return true;
    case WaitState::GameTime: return f > w.frame && time_.time + 1e-9 >= w.until;
    case WaitState::RealTime: return f > w.frame && time_.realtimeSinceStartup + 1e-9 >= w.until;
    case WaitState::NextFrame: return f > w.frame;
    case WaitState::EndOfFrame: return true;
    case WaitState::FixedStep: return true;
    case WaitState::Until: return f > w.frame && (!w.pred || w.pred());
    case WaitState::While: return f > w.frame && (!w.pred || !w.pred());
    case WaitState::Child: {
      const RoutineRec& c = recs_[w.childSlot];
      return !c.alive || c.gen != w.childGen;
    }
  }
  return true;
}

void World::routinePass(WaitState::Kind only) {
  for (size_t i = 0, n = recOrder_.size(); i < n; ++i) {
    auto [slot, seq] = recOrder_[i];
    const RoutineRec& r = recs_[slot];
    if (!r.alive || r.seq != seq || r.running || r.killed) continue;
    WaitState::Kind k = r.h.promise().wait.kind;
    bool mine = only == WaitState::None
                    ? (k != WaitState::EndOfFrame && k != WaitState::FixedStep)
                    : k == only;
    if (mine && recReady(r)) resumeRec(slot);
  }
}

// ---- delayed calls ----------------------------------------------------------------------------

void World::invoke(Component& host, uint32_t methodId, float delay, float rate) {
  if (!host.go_ || !host.go_->activeInHierarchy_) {
    log::warn("invoke on inactive object '" + (host.go_ ? host.go_->name() : std::string()) +
              "' is ignored");
    return;
  }
  invokes_.push_back({&host, host.handle_, methodId, time_.time + std::max(0.0f, delay), rate,
                      time_.frameCount});
}

void World::cancelInvoke(Component& host, uint32_t methodId) {
  for (auto& inv : invokes_)
    if (inv.host == &host && (methodId == 0 || inv.methodId == methodId)) inv.dead = true;
}

bool World::isInvoking(const Component& host, uint32_t methodId) const {
  for (const auto& inv : invokes_)
    if (!inv.dead && inv.host == &host && (methodId == 0 || inv.methodId == methodId))
      return true;
  return false;
}

void World::invokePass() {
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    Invoke& inv = invokes_[i];
    if (inv.dead) continue;
    if (!resolveComponent(inv.hostHandle)) { inv.dead = true; continue; }
    if (time_.frameCount <= inv.frame || time_.time + 1e-9 < inv.due) continue;
    Component* host = inv.host;
    uint32_t id = inv.methodId;
    if (inv.rate > 0) inv.due += inv.rate;
    else inv.dead = true;
    if (const MethodInfo* m = host->type().method(id)) {
      m->call(*m, *host, Arg{});
    } else {
      log::error("Trying to Invoke method: " + host->type().name + "." + Msg::name(id) +
                 " couldn't be called.");
      invokes_[i].dead = true;
    }
  }
  std::erase_if(invokes_, [](const Invoke& inv) { return inv.dead; });
}

// ---- component shorthands -----------------------------------------------------------------

RoutineId Component::startRoutine(std::string_view name, Routine r) {
  return world().startRoutine(*this, Msg::intern(name), std::move(r));
}
RoutineId Component::startRoutine(Routine r) { return world().startRoutine(*this, 0, std::move(r)); }
RoutineId Component::startRoutine(std::string_view name) {
  const RoutineInfo* ri = type().routine(name);
  if (!ri) {
    log::error("Coroutine '" + std::string(name) + "' couldn't be started: " + type().name +
               " has no such routine");
    return {};
  }
  if (!go_ || !go_->activeInHierarchy()) {
    log::warn("Coroutine couldn't be started because the game object '" +
              (go_ ? go_->name() : std::string("?")) + "' is inactive!");
    return {};
  }
  return world().startRoutine(*this, ri->id, ri->make(*ri, *this));
}
void Component::stopRoutine(std::string_view name) {
  if (uint32_t id = Msg::lookup(name)) world().stopRoutine(*this, id);
}
void Component::stopRoutine(RoutineId id) { world().stopRoutine(id); }
void Component::stopAllRoutines() { world().stopAllRoutines(*this); }
bool Component::isRoutineRunning(std::string_view name) const {
  uint32_t id = Msg::lookup(name);
  return id && world().isRoutineRunning(*this, id);
}
void Component::invoke(std::string_view method, float delay) {
  world().invoke(*this, Msg::intern(method), delay, -1);
}
void Component::invokeRepeating(std::string_view method, float delay, float rate) {
  world().invoke(*this, Msg::intern(method), delay, rate);
}
void Component::cancelInvoke() { world().cancelInvoke(*this, 0); }
void Component::cancelInvoke(std::string_view method) {
  if (uint32_t id = Msg::lookup(method)) world().cancelInvoke(*this, id);
}
bool Component::isInvoking(std::string_view method) const {
  uint32_t id = Msg::lookup(method);
  return id && world().isInvoking(*this, id);
}

}  // namespace plat
