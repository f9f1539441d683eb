#pragma once
// The tweens of one world: their records, the per-frame step (frame loop step 10) and the
// by-target calls. Game code uses the `Tween` handles and the `tween::` functions; this class is
// what they reach.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/tween/Tween.hpp"
#include "platform/tween/detail/TweenRecords.hpp"

namespace plat {

class World;

class TweenManager {
 public:
  explicit TweenManager(World& world);
  ~TweenManager();
  TweenManager(const TweenManager&) = delete;
  TweenManager& operator=(const TweenManager&) = delete;

  // The current world's manager, created on first use / null when none exists yet.
  static TweenManager& get();
  static TweenManager* find();

  // One frame: advances every playing tween by the game or real delta.
  void update(float gameDelta, float realDelta);
  int activeCount() const;
  size_t recordCount() const { return recs_.size(); }

  using Kind = detail::TweenKind;
  using Prop = detail::TweenProp;
  static constexpr uint32_t kNone = detail::kNoTween;
  using Item = detail::TweenItem;
  using Cold = detail::TweenCold;
  using Rec = detail::TweenRec;

  // Used by the handles and the tween:: functions.
  Rec* live(uint32_t slot, uint32_t gen);
  Rec& create(Kind kind, const TweenTarget& target, uint32_t& slot);
  Tween handleOf(uint32_t slot) const { return Tween(slot, recs_[slot].gen); }
  Sequence sequenceHandle(uint32_t slot) const { return Sequence(slot, recs_[slot].gen); }
  void kill(Rec& r, bool withCallbacks);
  void complete(Rec& r, bool withCallbacks);
  void gotoTime(Rec& r, double pos);
  void restart(Rec& r, bool andPlay);
  void addToSequence(uint32_t seqSlot, uint32_t childSlot, double at);
  void addCallback(uint32_t seqSlot, double at, std::function<void()> fn);
  bool targetAlive(const Rec& r) const;
  // The top-level live records that are or hold a tween of `key`; none looked at when no live
  // record has that key (a death's kill of its object's tweens costs a lookup, not a walk).
  int forTarget(const void* key, const std::function<void(Rec&)>& fn);
  // A live record's target set again (keeps the count of live records by key).
  void retarget(Rec& r, TweenTarget t);
  int killAll(bool complete);
  double fullDuration(const Rec& r) const;
  int completedLoops(const Rec& r) const;

 private:
  void startup(Rec& r);
  void advance(Rec& r, float dt);
  void render(Rec& r, double pos);
  void apply(Rec& r, int loop, double within);
  void drawTimeline(Rec& seq, double t);
  double timelineAt(const Rec& seq, int loop, double within) const;
  void read(const Rec& r, float* v) const;
  void write(const Rec& r, const float* v) const;
  void fire(const std::function<void()>& fn);
  bool matches(const Rec& r, const void* key) const;
  float random01();
  void compact();

  World& world_;
  int system_ = 0;
  // Records in chunks: addresses stay put while callbacks create tweens mid-step.
  detail::Chunked<Rec> recs_;
  detail::Chunked<Cold> colds_;
  std::vector<uint32_t> order_;  // creation order
  std::vector<uint32_t> free_;
  int quiet_ = 0;       // > 0: callbacks suppressed
  bool dirty_ = false;  // a record died since the last compaction
  // How many live records (sequences' children too) have each target key.
  std::unordered_map<const void*, uint32_t> liveTargets_;
  void countTarget(const void* key, bool add);
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace plat
