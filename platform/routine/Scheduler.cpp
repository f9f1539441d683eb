#include "platform/routine/Scheduler.hpp"

#include <algorithm>
#include <iterator>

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
  for (auto& rec : recs_) {
    if (rec.alive) rec.h.destroy(), rec.alive = false, setKind(rec, WaitState::None);
    rec.listed = rec.queued = false;
  }
  order_.clear();
  filed_.clear();
  gameQueue_.clear();
  realQueue_.clear();
  staleClockEntries_ = 0;
}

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
  rec.seq = ++seq_;
  rec.alive = true;
  rec.running = false;
  rec.killed = false;
  rec.listed = false;
  rec.queued = false;
  setKind(rec, WaitState::None);
  rec.h.promise().slot = slot;
  rec.h.promise().wait = {};
  host.routineSlots_.push_back(slot);
  RoutineId id{slot, rec.gen};
  resume(slot);
  return id;
}

bool Scheduler::awaitChild(Routine::Handle parent, Routine::Handle child) {
  uint32_t ps = parent.promise().slot;
  PLAT_ASSERT(ps < recs_.size() && recs_[ps].alive);
  RoutineId id = start(*recs_[ps].host, recs_[ps].nameId, Routine(child));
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
  file(slot);
}

void Scheduler::file(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (onClock(rec.kind)) {
    auto& queue = rec.kind == WaitState::GameTime ? gameQueue_ : realQueue_;
    queue.push_back({rec.until, rec.seq, rec.frame, slot});
    std::push_heap(queue.begin(), queue.end());
    rec.queued = true;
  } else if (!rec.listed) {
    rec.listed = true;
    filed_.push_back({slot, rec.seq});
  }
}

void Scheduler::release(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  rec.alive = false;
  rec.killed = false;
  if (rec.queued) {
    rec.queued = false;
    ++staleClockEntries_;
  }
  setKind(rec, WaitState::None);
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

void Scheduler::kill(uint32_t slot) {
  RoutineRec& rec = recs_[slot];
  if (!rec.alive) return;
  // A routine that stops itself finishes its step first.
  if (rec.running) rec.killed = true;
  else release(slot);
}

void Scheduler::stop(Component& host, uint32_t nameId) {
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
    case WaitState::GameTime: return f > r.frame && t.time + 1e-9 >= r.until;
    case WaitState::RealTime: return f > r.frame && t.realtimeSinceStartup + 1e-9 >= r.until;
    case WaitState::NextFrame: return f > r.frame;
    case WaitState::EndOfFrame: return true;
    case WaitState::FixedStep: return true;
    case WaitState::Until:
    case WaitState::While: {
      if (f <= r.frame) return false;
      const WaitState& w = r.h.promise().wait;
      return !w.pred || (w.pred() == (r.kind == WaitState::Until));
    }
    case WaitState::Child: {
      const WaitState& w = r.h.promise().wait;
      const RoutineRec& c = recs_[w.childSlot];
      return !c.alive || c.gen != w.childGen;
    }
  }
  return true;
}

void Scheduler::mergeFiled() {
  if (filed_.empty()) return;
  auto bySeq = [](const std::pair<uint32_t, uint64_t>& a, const std::pair<uint32_t, uint64_t>& b) {
    return a.second < b.second;
  };
  std::sort(filed_.begin(), filed_.end(), bySeq);
  merged_.clear();
  merged_.reserve(order_.size() + filed_.size());
  std::merge(order_.begin(), order_.end(), filed_.begin(), filed_.end(),
             std::back_inserter(merged_), bySeq);
  order_.swap(merged_);
  filed_.clear();
}

void Scheduler::takeDue(std::vector<detail::ClockEntry>& queue, double now, uint64_t frame) {
  held_.clear();
  while (!queue.empty() && now + 1e-9 >= queue.front().until) {
    std::pop_heap(queue.begin(), queue.end());
    const detail::ClockEntry e = queue.back();
    queue.pop_back();
    RoutineRec& r = recs_[e.slot];
    if (!r.alive || r.seq != e.seq || !r.queued) {
      --staleClockEntries_;
      continue;
    }
    // Suspended during this frame: due from the next one.
    if (e.frame >= frame) {
      held_.push_back(e);
      continue;
    }
    r.queued = false;
    due_.push_back(e);
  }
  for (const detail::ClockEntry& e : held_) {
    queue.push_back(e);
    std::push_heap(queue.begin(), queue.end());
  }
}

void Scheduler::routinePass(WaitState::Kind only) {
  // Nothing waits there, and nothing can start waiting there before one of them is resumed.
  if ((only == WaitState::FixedStep && fixedStepWaits_ == 0) ||
      (only == WaitState::EndOfFrame && endOfFrameWaits_ == 0))
    return;
  mergeFiled();
  // Routines started or filed during the pass join the list after it: they wait for the next.
  const size_t n = order_.size();
  if (only != WaitState::None) {
    for (size_t i = 0; i < n; ++i) {
      auto [slot, seq] = order_[i];
      const RoutineRec& r = recs_[slot];
      if (r.alive && r.seq == seq && !r.running && !r.killed && r.kind == only) resume(slot);
    }
    return;
  }
  // The routines due on the clocks, merged by start order into the walk over the others.
  const Time& t = world_.time();
  due_.clear();
  takeDue(gameQueue_, t.time, t.frameCount);
  takeDue(realQueue_, t.realtimeSinceStartup, t.frameCount);
  std::sort(due_.begin(), due_.end(),
            [](const detail::ClockEntry& a, const detail::ClockEntry& b) { return a.seq < b.seq; });
  auto resumeDue = [this](const detail::ClockEntry& e) {
    const RoutineRec& r = recs_[e.slot];
    // It may have been stopped earlier in the pass.
    if (r.alive && r.seq == e.seq && !r.running && !r.killed) resume(e.slot);
  };
  size_t j = 0, kept = 0;
  for (size_t i = 0; i < n; ++i) {
    const auto [slot, seq] = order_[i];
    while (j < due_.size() && due_[j].seq < seq) resumeDue(due_[j++]);
    RoutineRec& r = recs_[slot];
    if (!r.alive || r.seq != seq) continue;  // ended: its entry goes
    if (onClock(r.kind)) {
      r.listed = false;  // waits in a clock's queue now
      continue;
    }
    order_[kept++] = order_[i];
    if (r.running || r.killed) continue;
    const WaitState::Kind k = r.kind;
    if (k != WaitState::EndOfFrame && k != WaitState::FixedStep && ready(r)) resume(slot);
  }
  while (j < due_.size()) resumeDue(due_[j++]);
  order_.resize(kept);
}

void Scheduler::compact() {
  // Entries of routines that ended while waiting on a clock go once they are the majority.
  const size_t queued = gameQueue_.size() + realQueue_.size();
  if (staleClockEntries_ <= 256 || staleClockEntries_ * 2 <= queued) return;
  auto stale = [this](const detail::ClockEntry& e) {
    const RoutineRec& r = recs_[e.slot];
    return !r.alive || r.seq != e.seq || !r.queued;
  };
  for (auto* queue : {&gameQueue_, &realQueue_}) {
    std::erase_if(*queue, stale);
    std::make_heap(queue->begin(), queue->end());
  }
  staleClockEntries_ = 0;
}

// ---- delayed calls ----------------------------------------------------------------------------

void Scheduler::invoke(Component& host, uint32_t methodId, float delay, float rate) {
  if (!host.go_ || !host.go_->activeInHierarchy()) {
    log::warn("invoke on inactive object '" + (host.go_ ? host.go_->name() : std::string()) +
              "' is ignored");
    return;
  }
  const Time& t = world_.time();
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
  for (size_t i = 0, n = invokes_.size(); i < n; ++i) {
    InvokeRec& inv = invokes_[i];
    if (inv.dead) continue;
    // Every live host counts its pending calls, so a dead host's records are already dead.
    PLAT_ASSERT(world_.resolveComponent(inv.hostHandle) == inv.host);
    if (t.frameCount <= inv.frame || t.time + 1e-9 < inv.due) continue;
    Component* host = inv.host;
    uint32_t id = inv.methodId;
    if (inv.rate > 0) {
      inv.due += inv.rate;
    } else {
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
        invokes_[i].dead = true;
        --host->invokes_;
      }
    }
  }
  std::erase_if(invokes_, [](const InvokeRec& inv) { return inv.dead; });
}

}  // namespace plat
