#pragma once
// The named object pool: the one store of reusable scene objects. Enemies, missiles, skill
// projectiles, damage numbers and effects are lent by item name and given back by it, first in,
// first out; an item that runs dry makes one more copy per request. Parts of a scene may bring
// entries of their own (`PoolEntries`). The pool lives on a scene
// object that survives every scene load; a second pool destroys itself at creation.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "combat/pool/PooledObject.hpp"
#include "combat/pool/Singleton.hpp"
#include "platform/scene/Arg.hpp"

namespace Tamsel::ObjectPool {

class ObjectPool : public Singleton<ObjectPool> {
  PLAT_COMPONENT_NAMED(ObjectPool, "Tamsel.ObjectPool.ObjectPool")
 public:
  static void describe(plat::Describe<ObjectPool>& d);

  // Entries in list order (scene data); the first entry of a name is the one used.
  std::vector<PooledObject> objectPool;

  // The pool that survived creation (one per process); null when none or destroyed.
  static ObjectPool* instance();

  // Creation: a second pool destroys itself; the first one survives every scene load.
  void awake() override;
  // The first time it is on (its entries are all set by then), the copies are made.
  void onEnable() override;
  void onDestroy() override;

  // Lends the oldest free object of the item, inactive and where it was left; null (after the
  // warning "There's no matched pool list.") for a name no entry has.
  // @warning The lent object belongs to the pool: it is the caller's until it goes back with
  // PushToPool (or Return), after which the pool lends it again; keep it as a Ref and never
  // destroy it.
  [[nodiscard]] plat::GameObject* PopFromPool(std::string_view itemName,
                                              plat::Transform* parent = nullptr);
  // Takes `item` back under the parent (the pool's own object when none) and switches it off.
  // False, with the warning, for an unknown name; the item is then left as it was.
  bool PushToPool(std::string_view itemName, plat::GameObject& item,
                  plat::Transform* parent = nullptr);
  PooledObject* GetPoolItem(std::string_view itemName);
  // Adds copies of the entries whose item names the pool lacks (the others are left out); once
  // the pool has made its copies, the new entries make theirs at once. The active `PoolEntries`
  // of the loaded scenes are adopted when the pool first fills, later ones when they switch on.
  void adopt(const std::vector<PooledObject>& entries);

  // What pooled objects do to go home: pushes `item` under `itemName` into the pool found by
  // the lookup, with no parent. False when there is no pool or no such item.
  static bool Return(std::string_view itemName, plat::GameObject& item);
  // The pool found by the lookup lends an object, or null.
  [[nodiscard]] static plat::GameObject* Borrow(std::string_view itemName);
  // Calls `fire(host)` once `seconds` of game time have passed, at the earliest on the next
  // frame, right after the frame's routines: where a pooled effect's routine would wait that
  // long and then send the effect home, one timer in the pool's list does it (no routine frame
  // to start, resume and free per effect). The timer lapses when the host's object is switched
  // off or destroyed before then, as such a routine would end; a later lending of the same
  // object does not revive it. False (nothing is called) when there is no pool or the host is
  // inactive.
  using TimerFn = void (*)(plat::Component& host);
  static bool After(plat::Component& host, float seconds, TimerFn fire);
  // The usual timer: `host` goes home under its `poolItemname` as that reads when it is due.
  template <class T>
  static bool ReturnAfter(T& host, float seconds) {
    return After(host, seconds, [](plat::Component& c) {
      T& fx = static_cast<T&>(c);
      Return(fx.poolItemname, fx.gameObject());
    });
  }
  // Timers still waiting (for checks).
  size_t pendingReturns() const { return pendingTimers_; }

  // Calls `step(host, i)` for i = 0 .. count - 1, each once `seconds` more of game time have
  // passed (at most one step a frame, the first on the next frame at the earliest), right after
  // the frame's routines: where a pooled object's routine would wait and step a few times before
  // it goes home (a damage number's rise), one entry in the pool's list does it. Runs step in the
  // order they were asked, as such routines resume in start order. A run lapses as a timer does
  // when its host's object is switched off or destroyed. False (nothing is called) when there is
  // no pool, the host is inactive or `count` is below 1.
  using StepFn = void (*)(plat::Component& host, int step);
  static bool Steps(plat::Component& host, float seconds, int count, StepFn step);
  // Runs still stepping (for checks).
  size_t pendingSteps() const { return runs_.size(); }

 private:
  // Where each item name's first entry is, so a lend or a return does not compare the name
  // with every entry. Built again when the list grows or a name no longer matches its place.
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return size_t(plat::detail::nameHash(s)); }
  };
  std::unordered_map<std::string, size_t, NameHash, std::equal_to<>> index_;
  size_t indexed_ = 0;  // the entries the index was built from
  void reindex();

  bool filled_ = false;

  // Returns waiting for their time, in one first-in-first-out line per length asked: the game
  // time only grows, so each line is in the order the timers fall due (equal ones in the order
  // asked), an ask appends to its line's end and a frame takes from the fronts, the earliest
  // first. The few lengths (one per kind of effect) make the look over the fronts short, and
  // both ends of a line stay in the cache where a heap's insert reads a far-off parent.
  struct Timer {
    double due;
    uint64_t seq;            // the order asked in, among equal due times
    uint64_t frame;          // asked on this frame: due on a later one only
    plat::Ref<plat::Component> host;
    uint64_t activation;     // the host object's activation the timer belongs to
    TimerFn fire;
  };
  struct TimerLine {
    float seconds;
    std::deque<Timer> timers;
  };
  std::vector<TimerLine> timerLines_;
  static constexpr size_t kKeptLines = 16;
  size_t pendingTimers_ = 0;
  uint64_t timerSeq_ = 0;
  static bool firesBefore(const Timer& a, const Timer& b) {
    return a.due < b.due || (a.due == b.due && a.seq < b.seq);
  }
  int timerSystem_ = -1;
  bool after(plat::Component& host, float seconds, TimerFn fire);
  void fireDue();

  // Step runs in the order asked; a frame walks them all (each is due every frame or two).
  struct Run {
    double due;
    uint64_t frame;          // the frame of the last step (or of the ask)
    plat::Ref<plat::Component> host;
    uint64_t activation;
    float seconds;
    int next, count;
    StepFn step;
  };
  std::vector<Run> runs_;
  bool steps(plat::Component& host, float seconds, int count, StepFn step);
  void stepDue();
  void ensureTimerSystem();
};

}  // namespace Tamsel::ObjectPool
