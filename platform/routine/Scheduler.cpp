/*
 * Runs the coroutines and delayed method calls of one world. start() gives a routine a record in
 * recs_ and an entry in order_, then runs its first step; resume() copies what the routine now
 * waits for into both, and routinePass() walks order_ to resume those whose wait is over.
 * release() ends a routine and frees its slot, raising the generation so that old ids stop
 * matching. Steps and delayed calls may re-enter the scheduler, so vectors are indexed afresh
 * after them and invoke records are only marked dead until invokePass() erases them.
 */
#include "platform/routine/Scheduler.hpp"

#include <algorithm>

#include "platform/core/Assert.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace plat {

using detail::InvokeRec;
using detail::RoutineRec;

Scheduler::Scheduler(World& w) : world_(w) {}

Scheduler::~Scheduler() { clear(); }

void Scheduler::clear() {
  for (auto& rec : recs_)
    if (rec.alive) rec.h.destroy(), rec.alive = false, setKind(rec, WaitState::None);
  order_.clear();
  endedEntries_ = 0;
}

// Every change of a record's kind must come through here: routinePass() trusts the two counts and
// skips a pass whose count is 0, which would leave an uncounted routine waiting.
void Scheduler::setKind(RoutineRec& r, WaitState::Kind k) {
  if (r.kind == k) return;
  if (r.kind == WaitState::FixedStep) --fixedStepWaits_;
  else if (r.kind == WaitState::EndOfFrame) --endOfFrameWaits_;
  if (k == WaitState::FixedStep) ++fixedStepWaits_;
  else if (k == WaitState::EndOfFrame) ++endOfFrameWaits_;
  r.kind = k;
}

// ---- routines ---------------------------------------------------------------------------------

RoutineId Scheduler::start(Component& host, uint32_t nameId, Routine r) {
  if (!r.valid()) return {};
  if (!host.go_ || !host.go_->activeInHierarchy() || host.destroyPending_) {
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
  rec.entry = uint32_t(order_.size());
  order_.push_back({0, 0, slot, WaitState::None, true});
  rec.alive = true;
  rec.running = false;
  rec.killed = false;
  setKind(rec, WaitState::None);
  rec.h.promise().slot = slot;
  rec.h.promise().wait = {};
  // Listed before the first step, so that a step which stops its host's routines finds this one
  // too.
  host.routineSlots_.push_back(slot);
  // Taken before the step: a routine that ends in it has its generation raised, say from 1 to 2,
  // so the caller gets an id that no longer matches.
  RoutineId id{slot, rec.gen};
  resume(slot);
  return id;
}

bool Scheduler::awaitChild(Routine::Handle parent, Routine::Handle child) {
  uint32_t ps = parent.promise().slot;
  PLAT_ASSERT(ps < recs_.size() && recs_[ps].alive);
  RoutineId id = start(*recs_[ps].host, recs_[ps].nameId, Routine(child));
  // The child was refused or ended within its first step; false lets the parent carry on without
  // suspending.
  if (!id || !recs_[id.slot].alive || recs_[id.slot].gen != id.gen) return false;
  WaitState& ws = parent.promise().wait;
  ws.kind = WaitState::Child;
  ws.childSlot = id.slot;
  ws.childGen = id.gen;
  ws.frame = world_.time().frameCount;
  return true;
}

void Scheduler::resume(uint32_t slot) {
  Routine::Handle h = recs_[slot].h;
  recs_[slot].running = true;
  h.resume();
  // `recs_` may have grown during the step: index again.
  RoutineRec& rec = recs_[slot];
  rec.running = false;
  if (h.done() || rec.killed) {
    release(slot);
    return;
  }
  const WaitState& w = h.promise().wait;
  setKind(rec, w.kind);
  rec.frame = w.frame;
  rec.until = w.until;
  detail::WaitEntry& e = order_[rec.entry];
  e.kind = w.kind;
  e.frame = w.frame;
  e.until = w.until;
}

void Scheduler::release(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  rec.alive = false;
  rec.killed = false;
  setKind(rec, WaitState::None);
  order_[rec.entry].live = false;
  ++endedEntries_;
  // Makes ids and child waits on this slot stale. On wrap-around 0 is skipped, because it marks an
  // empty RoutineId.
  if (++rec.gen == 0) rec.gen = 1;
  auto& hs = rec.host->routineSlots_;
  for (size_t i = 0; i < hs.size(); ++i)
    if (hs[i] == slot) {
      hs[i] = hs.back();
      hs.pop_back();
      break;
    }
  // The frame is destroyed last, from a copy of the handle: destructors of its locals may call
  // back into the scheduler and must find the record already free.
  Routine::Handle h = rec.h;
  rec.h = {};
  rec.host = nullptr;
  recFree_.push_back(slot);
  h.destroy();
}

void Scheduler::kill(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  // A routine that stops itself finishes its step first.
  if (rec.running) rec.killed = true;
  else release(slot);
}

void Scheduler::stop(Component& host, uint32_t nameId) {
  // Works on a copy, because release() removes slots from routineSlots_ during the loop.
  scratch_.assign(host.routineSlots_.begin(), host.routineSlots_.end());
  for (uint32_t s : scratch_)
    if (recs_[s].alive && recs_[s].nameId == nameId) kill(s);
}

void Scheduler::stop(RoutineId id) {
  if (id && id.slot < recs_.size() && recs_[id.slot].gen == id.gen) kill(id.slot);
}

void Scheduler::stopAll(Component& host) {
  scratch_.assign(host.routineSlots_.begin(), host.routineSlots_.end());
  for (uint32_t s : scratch_) kill(s);
}

// A routine stopped within its own step counts as ended here at once, while running() counts it
// until the step returns.
bool Scheduler::isRunning(const Component& host, uint32_t nameId) const {
  for (uint32_t s : host.routineSlots_)
    if (recs_[s].alive && !recs_[s].killed && recs_[s].nameId == nameId) return true;
  return false;
}

size_t Scheduler::running() const {
  size_t n = 0;
  for (const auto& r : recs_) n += r.alive ? 1 : 0;
  return n;
}

void Scheduler::endHostWork(Component& c) {
  if (!c.routineSlots_.empty()) stopAll(c);
  if (c.invokes_ == 0) return;
  for (auto& inv : invokes_)
    if (inv.host == &c && !inv.dead) {
      inv.dead = true;
      --c.invokes_;
    }
}

bool Scheduler::ready(const RoutineRec& r) const {
  const Time& t = world_.time();
  const uint64_t f = t.frameCount;
  switch (r.kind) {
    case WaitState::None: return true;
    // A wait begun on frame 10 ends on frame 11 at the earliest, even if its time has come. The
    // 1e-9 absorbs rounding: a time of 2.9999999995 reaches 3.
    case WaitState::GameTime: return f > r.frame && t.time + 1e-9 >= r.until;
    case WaitState::RealTime: return f > r.frame && t.realtimeSinceStartup + 1e-9 >= r.until;
    case WaitState::NextFrame: return f > r.frame;
    case WaitState::EndOfFrame: return true;
    case WaitState::FixedStep: return true;
    case WaitState::Until:
    case WaitState::While: {
      if (f <= r.frame) return false;
      const WaitState& w = r.h.promise().wait;
      // An empty condition ends the wait. For While, a condition that returns true is compared
      // with false, so the routine keeps waiting.
      return !w.pred || (w.pred() == (r.kind == WaitState::Until));
    }
    case WaitState::Child: {
      const WaitState& w = r.h.promise().wait;
      const RoutineRec& c = recs_[w.childSlot];
      // A new generation means the slot already serves another routine. The child's entry comes
      // after its parent's in order_, so a child that finishes its last step in a pass is noticed
      // in a later one.
      return !c.alive || c.gen != w.childGen;
    }
  }
  return true;
}

bool Scheduler::ready(const detail::WaitEntry& e) const {
  const Time& t = world_.time();
  switch (e.kind) {
    case WaitState::GameTime: return t.frameCount > e.frame && t.time + 1e-9 >= e.until;
    case WaitState::RealTime:
      return t.frameCount > e.frame && t.realtimeSinceStartup + 1e-9 >= e.until;
    case WaitState::NextFrame: return t.frameCount > e.frame;
    case WaitState::Until:
    case WaitState::While:
    case WaitState::Child: return ready(recs_[e.slot]);
    default: return true;
  }
}

void Scheduler::routinePass(WaitState::Kind only) {
  // Nothing waits there, and nothing can start waiting there before one of them is resumed.
  if ((only == WaitState::FixedStep && fixedStepWaits_ == 0) ||
      (only == WaitState::EndOfFrame && endOfFrameWaits_ == 0))
    return;
  // Routines started during the pass join the list after it: they wait for the next.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    const detail::WaitEntry& e = order_[i];
    if (!e.live) continue;
    const WaitState::Kind k = e.kind;
    const bool mine = only == WaitState::None
                          ? (k != WaitState::EndOfFrame && k != WaitState::FixedStep)
                          : k == only;
    if (!mine || !ready(e)) continue;
    const uint32_t slot = e.slot;
    const RoutineRec& r = recs_[slot];
    if (!r.running && !r.killed) resume(slot);  // the list may grow: `e` is not used again
  }
}

// Moves entries, so it must not run during routinePass(). With 300 ended, a list of 500 is
// compacted (600 > 500) and one of 700 is left alone.
void Scheduler::compact() {
  // Ended routines' entries go once they are the majority; the rest keep their order.
  if (endedEntries_ <= 256 || endedEntries_ * 2 <= order_.size()) return;
  std::erase_if(order_, [](const detail::WaitEntry& e) { return !e.live; });
  // Records hold their index into order_; without this, resume() and release() would write to
  // another routine's entry.
  for (size_t i = 0; i < order_.size(); ++i) recs_[order_[i].slot].entry = uint32_t(i);
  endedEntries_ = 0;
}

// ---- delayed calls ----------------------------------------------------------------------------

void Scheduler::invoke(Component& host, uint32_t methodId, float delay, float rate) {
  if (!host.go_ || !host.go_->activeInHierarchy()) {
    log::warn("invoke on inactive object '" + (host.go_ ? host.go_->name() : std::string()) +
              "' is ignored");
    return;
  }
  const Time& t = world_.time();
  // A negative delay counts as 0, and the stored frame keeps the call from running in the frame it
  // was made.
  invokes_.push_back({&host, host.handle(), methodId, t.time + std::max(0.0f, delay), rate,
                      t.frameCount});
  ++host.invokes_;
}

void Scheduler::cancelInvoke(Component& host, uint32_t methodId) {
  if (host.invokes_ == 0) return;
  for (auto& inv : invokes_)
    if (!inv.dead && inv.host == &host && (methodId == 0 || inv.methodId == methodId)) {
      inv.dead = true;
      --host.invokes_;
    }
}

bool Scheduler::isInvoking(const Component& host, uint32_t methodId) const {
  if (host.invokes_ == 0) return false;
  for (const auto& inv : invokes_)
    if (!inv.dead && inv.host == &host && (methodId == 0 || inv.methodId == methodId))
      return true;
  return false;
}

void Scheduler::invokePass() {
  const Time& t = world_.time();
  // Calls queued by a called method lie past n and wait for the next pass.
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeRec& inv = invokes_[i];
    if (inv.dead) continue;
    // Every live host counts its pending calls, so a dead host's records are already dead.
    PLAT_ASSERT(world_.resolveComponent(inv.hostHandle) == inv.host);
    if (t.frameCount <= inv.frame || t.time + 1e-9 < inv.due) continue;
    // Copied out because the method may queue calls and move invokes_, leaving `inv` dangling.
    Component* host = inv.host;
    uint32_t id = inv.methodId;
    if (inv.rate > 0) {
      // Counts from the due time, so the period does not drift. A late record catches up one call
      // per pass: due at 1.0 with rate 0.5 and time 2.2, it runs now and is next due at 1.5.
      inv.due += inv.rate;
    } else {
      // Ended before the call, so the method can queue itself again and isInvoking() no longer
      // counts this record.
      inv.dead = true;
      --host->invokes_;
    }
    if (const MethodInfo* m = host->type().method(id)) {
      m->invoke(*host, Arg{});
    } else {
      log::error("Trying to Invoke method: " + host->type().name + "." + Msg::name(id) +
                 " couldn't be called.");
      // The call may have pushed records: index again.
      if (!invokes_[i].dead) {
        // Only a repeating record is still alive here; ending it keeps the error from returning
        // every period.
        invokes_[i].dead = true;
        --host->invokes_;
      }
    }
  }
  std::erase_if(invokes_, [](const InvokeRec& inv) { return inv.dead; });
}

}  // namespace plat
