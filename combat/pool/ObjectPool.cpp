#include "combat/pool/ObjectPool.hpp"

#include <algorithm>

#include "combat/pool/PoolEntries.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"

namespace Tamsel::ObjectPool {

namespace {
// The surviving pool, one per process context.
struct Survivor {
  plat::Ref<ObjectPool> pool;
};
}  // namespace

void ObjectPool::describe(plat::Describe<ObjectPool>& d) {
  d.field("objectPool", &ObjectPool::objectPool);
}

ObjectPool* ObjectPool::instance() { return plat::ctx().single<Survivor>().pool.get(); }

void ObjectPool::awake() {
  Survivor& s = plat::ctx().single<Survivor>();
  if (s.pool && s.pool.get() != this) {
    plat::world().destroy(gameObject());
    return;
  }
  s.pool = this;
  plat::dontDestroyOnLoad(gameObject());
}

void ObjectPool::onEnable() {
  if (filled_ || instance() != this) return;
  for (PoolEntries* extra : plat::world().findObjectsOfType<PoolEntries>())
    if (extra->enabled()) adopt(extra->objectPool);
  filled_ = true;
  for (PooledObject& entry : objectPool) entry.Initialize(&transform());
}

void ObjectPool::onDestroy() {
  if (timerSystem_ >= 0) plat::world().removeSystem(timerSystem_);
  timerSystem_ = -1;
  timerLines_.clear();
  pendingTimers_ = 0;
  runs_.clear();
}

void ObjectPool::adopt(const std::vector<PooledObject>& entries) {
  for (const PooledObject& entry : entries) {
    if (std::any_of(objectPool.begin(), objectPool.end(), [&](const PooledObject& mine) {
          return mine.poolItemName == entry.poolItemName;
        }))
      continue;
    objectPool.push_back(entry);
    objectPool.back().poolList.clear();
    if (filled_) objectPool.back().Initialize(&transform());
  }
}

void ObjectPool::reindex() {
  index_.clear();
  for (size_t i = 0; i < objectPool.size(); ++i) index_.emplace(objectPool[i].poolItemName, i);
  indexed_ = objectPool.size();
}

PooledObject* ObjectPool::GetPoolItem(std::string_view itemName) {
  auto at = [&]() -> PooledObject* {
    auto it = index_.find(itemName);
    if (it == index_.end() || it->second >= objectPool.size()) return nullptr;
    PooledObject& entry = objectPool[it->second];
    return entry.poolItemName == itemName ? &entry : nullptr;
  };
  if (indexed_ != objectPool.size()) reindex();
  PooledObject* entry = at();
  if (!entry) {
    // Unknown, or the entries changed in place since the index was built.
    reindex();
    entry = at();
  }
  if (!entry) plat::log::warn("There's no matched pool list.");
  return entry;
}

plat::GameObject* ObjectPool::PopFromPool(std::string_view itemName, plat::Transform* parent) {
  PooledObject* entry = GetPoolItem(itemName);
  return entry ? entry->PopFromPool(parent) : nullptr;
}

bool ObjectPool::PushToPool(std::string_view itemName, plat::GameObject& item,
                            plat::Transform* parent) {
  PooledObject* entry = GetPoolItem(itemName);
  if (!entry) return false;
  entry->PushToPool(item, parent ? parent : &transform());
  return true;
}

bool ObjectPool::Return(std::string_view itemName, plat::GameObject& item) {
  ObjectPool* pool = Instance();
  return pool && pool->PushToPool(itemName, item);
}

bool ObjectPool::After(plat::Component& host, float seconds, TimerFn fire) {
  ObjectPool* pool = Instance();
  return pool && pool->after(host, seconds, fire);
}

void ObjectPool::ensureTimerSystem() {
  if (timerSystem_ < 0)
    timerSystem_ = plat::world().addSystem(plat::Phase::BeforeTweens, [this] {
      fireDue();
      stepDue();
    });
}

bool ObjectPool::after(plat::Component& host, float seconds, TimerFn fire) {
  if (!host.gameObject().activeInHierarchy()) return false;  // no routine could start there
  ensureTimerSystem();
  const plat::Time& t = plat::world().time();
  TimerLine* line = nullptr;
  for (TimerLine& l : timerLines_)
    if (l.seconds == seconds) line = &l;
  if (!line) {
    // Lengths come from effect settings, so there are few; lines of lengths no longer asked go
    // once there are many.
    if (timerLines_.size() >= kKeptLines)
      std::erase_if(timerLines_, [](const TimerLine& l) { return l.timers.empty(); });
    line = &timerLines_.emplace_back(TimerLine{seconds, {}});
  }
  line->timers.push_back({t.time + double(seconds), timerSeq_++, t.frameCount,
                          plat::Ref<plat::Component>(host), host.gameObject().activationOrder(),
                          fire});
  ++pendingTimers_;
  return true;
}

void ObjectPool::fireDue() {
  const plat::Time& t = plat::world().time();
  // A timer's call may switch anything on or off, even start more timers (at a line's end, or
  // in a new line): each timer leaves its line before it is called, and the lines are looked
  // up again after each call. One started during this frame waits for a later frame.
  while (pendingTimers_ > 0) {
    TimerLine* first = nullptr;
    for (TimerLine& l : timerLines_)
      if (!l.timers.empty() && (!first || firesBefore(l.timers.front(), first->timers.front())))
        first = &l;
    const Timer& top = first->timers.front();
    if (t.time + 1e-9 < top.due || top.frame >= t.frameCount) return;
    const Timer due = std::move(first->timers.front());
    first->timers.pop_front();
    --pendingTimers_;
    plat::Component* host = due.host.get();
    if (host && host->gameObject().activeInHierarchy() &&
        host->gameObject().activationOrder() == due.activation)
      due.fire(*host);
  }
}

bool ObjectPool::Steps(plat::Component& host, float seconds, int count, StepFn step) {
  ObjectPool* pool = Instance();
  return pool && pool->steps(host, seconds, count, step);
}

bool ObjectPool::steps(plat::Component& host, float seconds, int count, StepFn step) {
  if (count < 1 || !host.gameObject().activeInHierarchy()) return false;
  ensureTimerSystem();
  const plat::Time& t = plat::world().time();
  runs_.push_back({t.time + double(seconds), t.frameCount, plat::Ref<plat::Component>(host),
                   host.gameObject().activationOrder(), seconds, 0, count, step});
  return true;
}

void ObjectPool::stepDue() {
  if (runs_.empty()) return;
  const plat::Time& t = plat::world().time();
  // A step may switch anything on or off, even ask for more runs: those join at the end and
  // wait for a later frame. The list is read by index (it may grow during a call); a run that
  // has made its last step or lapsed leaves it, the others keep their order.
  const size_t n = runs_.size();
  size_t kept = 0;
  for (size_t i = 0; i < n; ++i) {
    plat::Component* host = runs_[i].host.get();
    bool live = host && host->gameObject().activeInHierarchy() &&
                host->gameObject().activationOrder() == runs_[i].activation;
    if (live && t.frameCount > runs_[i].frame && t.time + 1e-9 >= runs_[i].due) {
      Run& r = runs_[i];
      const int at = r.next++;
      r.due = t.time + double(r.seconds);
      r.frame = t.frameCount;
      live = r.next < r.count;
      const StepFn step = r.step;
      step(*host, at);
    }
    if (live) {
      if (kept != i) runs_[kept] = std::move(runs_[i]);
      ++kept;
    }
  }
  runs_.erase(runs_.begin() + std::ptrdiff_t(kept), runs_.begin() + std::ptrdiff_t(n));
}

plat::GameObject* ObjectPool::Borrow(std::string_view itemName) {
  ObjectPool* pool = Instance();
  return pool ? pool->PopFromPool(itemName) : nullptr;
}

}  // namespace Tamsel::ObjectPool
