#pragma once
// The tweens of one world: their records, the per-frame step (frame loop step 10) and the
// by-target calls. Game code uses the `Tween` handles and the `tween::` functions; this class is
// what they reach.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/tween/Tween.hpp"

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

  enum class Kind : uint8_t { Value, Punch, Shake, Sequence, Callback };
  // Transform properties are read and written directly; everything else through functions.
  enum class Prop : uint8_t {
    None,
    Position,
    LocalPosition,
    PositionX,
    PositionY,
    PositionZ,
    LocalPositionX,
    LocalPositionY,
    Scale,
    ScaleX,
    ScaleY,
    ScaleZ,
    Rotation,
    LocalRotation,
  };
  static constexpr uint32_t kNone = 0xffffffffu;

  struct Item {
    uint32_t slot, gen;
    double at;
  };
  // What a tween needs only now and then: accessors, callbacks, steps. Kept apart so that the
  // per-frame pass touches two or three cache lines per tween.
  struct Cold {
    std::function<void(float*)> get;
    std::function<void(const float*)> set;
    std::function<float(float)> curve;
    std::vector<Vec3> points;  // shake offsets
    std::vector<Item> items;   // sequence steps
    double seqTime = 0;        // sequences: where the timeline was last drawn
    double lastAt = 0;         // sequences: where the last step went (joins start there)
    float randomness = 90;
    std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
  };
  struct Rec {
    uint32_t gen = 1;
    enum class State : uint8_t { Free, Live, Dead } state = State::Free;
    Kind kind = Kind::Value;
    Prop prop = Prop::None;
    Ease ease = Ease::OutQuad;
    LoopType loopType = LoopType::Restart;
    uint8_t dims = 1;
    bool playing = true, startedUp = false, delayDone = false, complete = false;
    bool autoKill = true, unscaled = false, relative = false, from = false, snapping = false;
    bool fadeOut = true, fastRotation = false;
    bool hasCurve = false, hasUpdate = false, hasStep = false;
    uint32_t parent = kNone;
    int loops = 1;
    int vibrato = 10;
    float easeParam = -1, easePeriod = 0;
    float duration = 0, delay = 0, delayElapsed = 0, timeScale = 1;
    float elasticity = 1;
    double position = 0;  // over all loops, after the delay
    Transform* transform = nullptr;
    Cold* cold = nullptr;
    TweenTarget target;
    float start[4] = {}, end[4] = {};
  };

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
  int forTarget(const void* key, const std::function<void(Rec&)>& fn);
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
  template <class T>
  class Chunked {
   public:
    T& operator[](size_t i) { return chunks_[i >> 8][i & 255]; }
    const T& operator[](size_t i) const { return chunks_[i >> 8][i & 255]; }
    size_t size() const { return size_; }
    T& grow() {
      if ((size_ & 255) == 0) chunks_.push_back(std::make_unique<T[]>(256));
      return (*this)[size_++];
    }

   private:
    std::vector<std::unique_ptr<T[]>> chunks_;
    size_t size_ = 0;
  };
  Chunked<Rec> recs_;
  Chunked<Cold> colds_;
  std::vector<uint32_t> order_;  // creation order
  std::vector<uint32_t> free_;
  int quiet_ = 0;       // > 0: callbacks suppressed
  bool dirty_ = false;  // a record died since the last compaction
  uint32_t seed_ = 0x9e3779b9u;
};

}  // namespace plat
