/*
 * Steps and draws the tweens of one world once per frame. The system registered in the constructor
 * calls update, which sends each playing tween that belongs to no sequence through advance, then
 * startup on its first step, then render, where the value is written and the callbacks run. A
 * sequence renders by drawing its steps at a timeline time, so steps are driven by their parent
 * and not by update. Callbacks can kill or create tweens at any point, so the state is checked
 * again after each one that is followed by more work, and dead records stay in place until compact
 * frees them at the end of the frame.
 */
#include "platform/tween/TweenManager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {
constexpr double kEndless = std::numeric_limits<double>::infinity();
}

TweenManager::TweenManager(World& world) : world_(world) {
  system_ = world_.addSystem(Phase::Tweens, [this] {
    const Time& t = world_.time();
    update(t.deltaTime, t.unscaledDeltaTime);
  });
}

// The registered system captures this manager, so it has to be removed before the manager goes
// away.
TweenManager::~TweenManager() { world_.removeSystem(system_); }

TweenManager& TweenManager::get() { return World::current()->service<TweenManager>(); }
TweenManager* TweenManager::find() { return World::current()->findService<TweenManager>(); }

// ---- records ---------------------------------------------------------------------------------

TweenManager::Rec* TweenManager::live(uint32_t slot, uint32_t gen) {
  if (gen == 0 || slot >= recs_.size()) return nullptr;
  Rec& r = recs_[slot];
  return r.gen == gen && r.state == Rec::State::Live ? &r : nullptr;
}

TweenManager::Rec& TweenManager::create(Kind kind, const TweenTarget& target, uint32_t& slot) {
  if (!free_.empty()) {
    slot = free_.back();
    free_.pop_back();
    // The generation survives the reset: kill has already raised it, and starting over would let
    // old handles match again.
    uint32_t gen = recs_[slot].gen;
    recs_[slot] = Rec();
    recs_[slot].gen = gen;
    colds_[slot] = Cold();
  } else {
    slot = uint32_t(recs_.size());
    recs_.grow();
    colds_.grow();
  }
  order_.push_back(slot);
  Rec& r = recs_[slot];
  // This pointer, and the record references held while callbacks run, rely on both stores keeping
  // their elements in place when they grow.
  r.cold = &colds_[slot];
  r.state = Rec::State::Live;
  r.kind = kind;
  r.target = target;
  countTarget(target.key, true);
  // These kinds use eased progress as their time, so a default curve would distort the swings or
  // the step timing.
  if (kind == Kind::Punch || kind == Kind::Shake || kind == Kind::Sequence) r.ease = Ease::Linear;
  return r;
}

// A target without an object or component handle has nothing to outlive and counts as alive. Both
// handles are checked because a component can go while its object stays.
bool TweenManager::targetAlive(const Rec& r) const {
  if (r.target.object && !world_.resolve(r.target.object)) return false;
  if (r.target.component && !world_.resolveComponent(r.target.component)) return false;
  return true;
}

// Length of all loops without the delay: 1.5 s with 4 loops gives 6, endless gives infinity. A
// zero duration gives 0 even for endless loops, which avoids an endless tween that takes no time.
double TweenManager::fullDuration(const Rec& r) const {
  if (r.duration <= 0) return 0;
  return r.loops < 0 ? kEndless : double(r.duration) * r.loops;
}

// Every callback goes through here, so raising quiet_ also silences the steps of a sequence being
// drawn. It is a counter, so silent operations can nest.
void TweenManager::fire(const std::function<void()>& fn) {
  if (fn && quiet_ == 0) fn();
}

void TweenManager::kill(Rec& r, bool withCallbacks) {
  if (r.state != Rec::State::Live) return;
  // The state and generation change before any callback runs, so a kill on the same tween from
  // inside onKill finds nothing left to do. Generation 0 is skipped on wrap-around because it
  // marks the empty handle.
  r.state = Rec::State::Dead;
  countTarget(r.target.key, false);
  if (++r.gen == 0) r.gen = 1;
  dirty_ = true;
  // Steps have no schedule of their own and would never move again, so they die with their
  // sequence, without running their own onKill.
  if (r.kind == Kind::Sequence)
    for (const Item& it : r.cold->items)
      if (Rec* c = live(it.slot, it.gen)) kill(*c, false);
  if (withCallbacks) fire(r.cold->onKill);
}

// Removes dead records from the order and offers their slots for reuse. It must not run while
// order_ is being walked by index, which is why kill only marks the record and update calls this
// after its loop.
void TweenManager::compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(order_, [this](uint32_t s) {
    Rec& r = recs_[s];
    if (r.state != Rec::State::Dead) return false;
    r.state = Rec::State::Free;
    colds_[s] = Cold();  // let go of captured state now; the record is reused later
    free_.push_back(s);
    return true;
  });
}

// ---- the frame step --------------------------------------------------------------------------

void TweenManager::update(float gameDelta, float realDelta) {
  // The count is taken up front, so tweens created by callbacks during this loop take their first
  // step next frame.
  for (size_t i = 0, n = order_.size(); i < n; ++i) {
    Rec& r = recs_[order_[i]];
    if (r.state != Rec::State::Live || r.parent != kNone || !r.playing) continue;
    if (!targetAlive(r)) {
      kill(r, false);
      continue;
    }
    float dt = (r.unscaled ? realDelta : gameDelta) * r.timeScale;
    if (dt <= 0) continue;
    advance(r, dt);
  }
  compact();
}

int TweenManager::activeCount() const {
  int n = 0;
  for (uint32_t s : order_)
    if (recs_[s].state == Rec::State::Live && recs_[s].parent == kNone) ++n;
  return n;
}

void TweenManager::advance(Rec& r, float dt) {
  if (!r.delayDone) {
    r.delayElapsed += dt;
    if (r.delayElapsed < r.delay) return;
    // The time left over after the delay is played at once: with a delay of 0.25 s, 0.2 s waited
    // and a step of 0.1 s, the tween starts 0.05 s in.
    dt = r.delayElapsed - r.delay;
    r.delayElapsed = r.delay;
    r.delayDone = true;
  }
  if (!r.startedUp) startup(r);
  if (r.state != Rec::State::Live) return;
  render(r, r.position + dt);
  if (r.state == Rec::State::Live && r.complete && r.autoKill) kill(r, true);
}

// Runs once per tween, when it first plays, and fixes the start and end values. Reading the target
// this late lets a tween continue from whatever earlier tweens left behind.
void TweenManager::startup(Rec& r) {
  r.startedUp = true;
  // An endless tween of no length becomes a single loop, so that complete does not divide by a
  // zero duration.
  if (r.duration <= 0 && r.loops < 0) r.loops = 1;
  if (r.kind == Kind::Value) {
    float cur[4];
    read(r, cur);
    for (int i = 0; i < r.dims; ++i) {
      float given = r.end[i];
      if (r.from) {
        // With a current value of 2 and a given value of 3, a relative from-tween plays from 5 to
        // 2, and an absolute one from 3 to 2.
        r.start[i] = r.relative ? cur[i] + given : given;
        r.end[i] = cur[i];
      } else {
        r.start[i] = cur[i];
        r.end[i] = r.relative ? cur[i] + given : given;
      }
      if (r.fastRotation) {
        // Brings the turn into the range above -180 up to 180. From 350 to 10 the difference is
        // -340, which becomes 20, so the end is stored as 370 and the turn goes forwards.
        float d = std::fmod(r.end[i] - r.start[i], 360.0f);
        if (d > 180) d -= 360;
        if (d <= -180) d += 360;
        r.end[i] = r.start[i] + d;
      }
    }
  } else if (r.kind == Kind::Punch || r.kind == Kind::Shake) {
    read(r, r.start);
    if (r.kind == Kind::Shake) {
      // Offsets at evenly spaced moments, the first and last one zero.
      int n = std::max(2, int(r.vibrato * r.duration));
      std::vector<Vec3>& points = r.cold->points;
      points.assign(size_t(n) + 1, Vec3{});
      float angle = random01() * 360.0f;
      for (int i = 1; i < n; ++i) {
        // Each direction is the opposite of the last, turned by up to `randomness` degrees either
        // way, so the offset keeps crossing the start value.
        if (i > 1) angle = angle - 180.0f + (random01() * 2 - 1) * r.cold->randomness;
        float fade = r.fadeOut ? 1.0f - float(i) / float(n) : 1.0f;
        float a = angle * kDeg2Rad;
        points[i] =
            Vec3(std::cos(a) * r.end[0], std::sin(a) * r.end[1], (random01() * 2 - 1) * r.end[2]) *
            fade;
      }
    }
  }
  fire(r.cold->onStart);
}

namespace {

// The loop a position falls in and the time into that loop; the end of the last loop counts as
// the end of that loop, not the start of another.
int loopAt(const TweenManager::Rec& r, double pos, double full, double& within) {
  if (r.duration <= 0) {
    within = 0;
    return 0;
  }
  // Three loops of 2 s at position 6 give loop 2 and 2 s within it. Plain division would give loop
  // 3 at 0 s and throw a finished tween back to its start. Position 4 is an inner boundary and
  // does count as the start of loop 2.
  if (pos >= full) {
    within = r.duration;
    return std::max(1, r.loops) - 1;
  }
  int l = int(pos / r.duration);
  within = pos - double(l) * r.duration;
  return l;
}

int loopsDone(const TweenManager::Rec& r, double pos, double full) {
  // A zero duration has a full length of 0, so it always returns here and never reaches the
  // division below.
  if (pos >= full) return r.duration <= 0 ? 1 : r.loops;
  return int(pos / r.duration);
}

}  // namespace

int TweenManager::completedLoops(const Rec& r) const {
  return loopsDone(r, r.position, fullDuration(r));
}

// Moves a tween to `pos` (clamped to its span): draws it, then runs its update, loop and
// completion callbacks.
void TweenManager::render(Rec& r, double pos) {
  const double full = fullDuration(r);
  pos = std::clamp(pos, 0.0, full);
  const double prev = r.position;
  // Stored before anything is drawn, so callbacks that ask for the elapsed time or loops see the
  // new position.
  r.position = pos;
  double within;
  const int loop = loopAt(r, pos, full, within);
  if (r.kind == Kind::Sequence) {
    double prevWithin;
    const int prevLoop = loopAt(r, prev, full, prevWithin);
    // A long frame can pass the end of one or more loops. Each passed loop is first drawn to its
    // end so that no step or callback is missed, then drawn back to 0 unless it is a yoyo, whose
    // next loop continues from where this one ended.
    if (pos > prev)
      for (int l = prevLoop; l < loop; ++l) {
        drawTimeline(r, timelineAt(r, l, r.duration));
        if (r.state != Rec::State::Live) return;
        if (r.loopType != LoopType::Yoyo) drawTimeline(r, 0);  // the steps start over
      }
    drawTimeline(r, timelineAt(r, loop, within));
  } else {
    apply(r, loop, within);
  }
  if (r.state != Rec::State::Live) return;
  if (r.hasUpdate) fire(r.cold->onUpdate);
  // Fires once per loop boundary crossed: with 2 s loops, going from 1.9 to 4.1 fires twice.
  // Moving backwards fires nothing.
  if (r.hasStep && pos > prev)
    for (int i = loopsDone(r, prev, full), n = loopsDone(r, pos, full);
         i < n && r.state == Rec::State::Live; ++i)
      fire(r.cold->onStepComplete);
  if (pos >= full) {
    // The flag lets the completion run once, however often the end is drawn. Moving back before
    // the end clears it, so the next arrival completes again.
    if (!r.complete && r.state == Rec::State::Live) {
      r.complete = true;
      fire(r.cold->onComplete);
    }
  } else {
    r.complete = false;
  }
}

void TweenManager::apply(Rec& r, int loop, double within) {
  if (r.kind == Kind::Callback) return;
  float p = r.duration > 0 ? float(within / r.duration) : 1.0f;
  // Odd loops mirror the progress before easing, so the return trip retraces the same curve.
  if (r.loopType == LoopType::Yoyo && (loop & 1)) p = 1 - p;
  float e = r.hasCurve ? r.cold->curve(p) : easeValue(r.ease, p, r.easeParam, r.easePeriod);
  float v[4];
  if (r.kind == Kind::Value) {
    // Each finished loop shifts the value by the whole change: from 0 to 5, halfway through loop 2
    // at linear ease, gives 5 * 2.5 = 12.5.
    float inc = r.loopType == LoopType::Incremental ? float(loop) : 0.0f;
    for (int i = 0; i < r.dims; ++i) {
      float change = r.end[i] - r.start[i];
      v[i] = r.start[i] + change * (e + inc);
      if (r.snapping) v[i] = std::round(v[i]);
    }
  } else if (r.kind == Kind::Punch) {
    // Counts half waves, rounded to a whole number so that the sine is zero at both ends. The
    // factor (1 - e) shrinks the swings, and elasticity scales the ones on the far side of the
    // start, with 0 removing them.
    float swings = std::max(2.0f, std::round(float(r.vibrato) * r.duration));
    float wave = std::sin(3.14159265f * swings * e);
    if (wave < 0) wave *= r.elasticity;
    float k = wave * (1 - e);
    for (int i = 0; i < 3; ++i) v[i] = r.start[i] + r.end[i] * k;
  } else {  // shake
    const std::vector<Vec3>& points = r.cold->points;
    int n = int(points.size()) - 1;
    float f = std::clamp(e, 0.0f, 1.0f) * float(n);
    // At the very end f equals n, so the index is held at n - 1 and the fraction becomes 1, which
    // lands on the last point, whose offset is zero.
    int i = std::min(n - 1, int(f));
    Vec3 o = Vec3::lerp(points[i], points[i + 1], f - float(i));
    v[0] = r.start[0] + o.x;
    v[1] = r.start[1] + o.y;
    v[2] = r.start[2] + o.z;
    if (r.snapping)
      for (int k = 0; k < 3; ++k) v[k] = std::round(v[k]);
  }
  write(r, v);
}

// Maps a position within a loop to a time on the timeline. In a 4 s yoyo at linear ease, 1 s into
// loop 1 is drawn at 3 s. The result is clamped because an overshooting curve would otherwise
// leave the timeline.
double TweenManager::timelineAt(const Rec& seq, int loop, double within) const {
  if (seq.duration <= 0) return 0;
  float p = float(within / seq.duration);
  if (seq.loopType == LoopType::Yoyo && (loop & 1)) p = 1 - p;
  float e =
      seq.hasCurve ? seq.cold->curve(p) : easeValue(seq.ease, p, seq.easeParam, seq.easePeriod);
  return std::clamp(double(e), 0.0, 1.0) * seq.duration;
}

// Draws every step of a sequence at timeline time `t`: forwards in order, backwards in reverse,
// so that the last step written wins where steps overlap.
void TweenManager::drawTimeline(Rec& seq, double t) {
  Cold& cold = *seq.cold;
  const bool forward = t >= cold.seqTime;
  cold.seqTime = t;
  const size_t n = cold.items.size();
  for (size_t k = 0; k < n && seq.state == Rec::State::Live; ++k) {
    // Copied, since a callback run by this step may append to the items and move them in memory.
    const Item it = cold.items[forward ? k : n - 1 - k];
    Rec* c = live(it.slot, it.gen);
    if (!c) continue;
    if (!targetAlive(*c)) {
      kill(*c, false);
      continue;
    }
    const bool reached = t >= it.at;
    const double cf = fullDuration(*c);
    if (cf <= 0) {  // callbacks and instant steps: once each time the timeline passes them
      // Here `complete` means the timeline is past this step. It is cleared once the time drops
      // before the step, so going over it again runs it again.
      if (reached && !c->complete) {
        if (!c->startedUp) startup(*c);
        if (c->state == Rec::State::Live) render(*c, 0);
      } else if (!reached) {
        c->complete = false;
      }
      continue;
    }
    if (!c->startedUp) {
      // A step not yet reached stays unstarted, so it reads its start value only after the steps
      // before it have been drawn, even when one jump passes them all.
      if (!reached) continue;
      startup(*c);
      if (c->state != Rec::State::Live) continue;
    }
    double lp = std::clamp(t - it.at, 0.0, cf);
    // A step whose time has not changed is not written again, which leaves its target free for
    // other steps. One standing at its end without having completed is still rendered, so its
    // completion runs.
    if (lp == c->position && (lp < cf || c->complete)) continue;
    render(*c, lp);
  }
}

// ---- values ----------------------------------------------------------------------------------

void TweenManager::read(const Rec& r, float* v) const {
  Transform* t = r.transform;
  auto put = [v](Vec3 p) {
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
  };
  switch (r.prop) {
    case Prop::None:
      r.cold->get(v);
      return;
    case Prop::Position:
      put(t->position());
      return;
    case Prop::LocalPosition:
      put(t->localPosition());
      return;
    case Prop::PositionX:
      v[0] = t->position().x;
      return;
    case Prop::PositionY:
      v[0] = t->position().y;
      return;
    case Prop::PositionZ:
      v[0] = t->position().z;
      return;
    case Prop::LocalPositionX:
      v[0] = t->localPosition().x;
      return;
    case Prop::LocalPositionY:
      v[0] = t->localPosition().y;
      return;
    case Prop::Scale:
      put(t->localScale());
      return;
    case Prop::ScaleX:
      v[0] = t->localScale().x;
      return;
    case Prop::ScaleY:
      v[0] = t->localScale().y;
      return;
    case Prop::ScaleZ:
      v[0] = t->localScale().z;
      return;
    case Prop::Rotation:
      put(t->eulerAngles());
      return;
    case Prop::LocalRotation:
      put(t->localEulerAngles());
      return;
  }
}

void TweenManager::write(const Rec& r, const float* v) const {
  Transform* t = r.transform;
  const Vec3 p(v[0], v[1], r.dims >= 3 ? v[2] : 0);
  // Single-axis tweens replace one component of the current vector, so tweens on different axes of
  // one transform can run together.
  auto with = [](Vec3 base, int axis, float x) {
    (axis == 0 ? base.x : axis == 1 ? base.y : base.z) = x;
    return base;
  };
  switch (r.prop) {
    case Prop::None:
      r.cold->set(v);
      return;
    case Prop::Position:
      t->setPosition(p);
      return;
    case Prop::LocalPosition:
      t->setLocalPosition(p);
      return;
    case Prop::PositionX:
      t->setPosition(with(t->position(), 0, v[0]));
      return;
    case Prop::PositionY:
      t->setPosition(with(t->position(), 1, v[0]));
      return;
    case Prop::PositionZ:
      t->setPosition(with(t->position(), 2, v[0]));
      return;
    case Prop::LocalPositionX:
      t->setLocalPosition(with(t->localPosition(), 0, v[0]));
      return;
    case Prop::LocalPositionY:
      t->setLocalPosition(with(t->localPosition(), 1, v[0]));
      return;
    case Prop::Scale:
      t->setLocalScale(p);
      return;
    case Prop::ScaleX:
      t->setLocalScale(with(t->localScale(), 0, v[0]));
      return;
    case Prop::ScaleY:
      t->setLocalScale(with(t->localScale(), 1, v[0]));
      return;
    case Prop::ScaleZ:
      t->setLocalScale(with(t->localScale(), 2, v[0]));
      return;
    case Prop::Rotation:
      t->setEulerAngles(p);
      return;
    case Prop::LocalRotation:
      t->setLocalEulerAngles(p);
      return;
  }
}

// Xorshift generator; seed_ must not be zero, because zero would stay zero. The 24 bits kept fit a
// float exactly and give a value from 0 up to, but not including, 1.
float TweenManager::random01() {
  seed_ ^= seed_ << 13;
  seed_ ^= seed_ >> 17;
  seed_ ^= seed_ << 5;
  return float(seed_ >> 8) / float(1u << 24);
}

// ---- control ---------------------------------------------------------------------------------

void TweenManager::complete(Rec& r, bool withCallbacks) {
  if (!targetAlive(r)) {
    kill(r, false);
    return;
  }
  if (!withCallbacks) ++quiet_;
  // Completing skips any remaining delay, but startup must still run, since the end value may
  // depend on the current one.
  r.delayDone = true;
  if (!r.startedUp) startup(r);
  if (r.state == Rec::State::Live) {
    if (r.loops < 0) {
      // An endless tween stops at the end of the loop it is in.
      double end = (std::floor(r.position / r.duration) + 1) * r.duration;
      render(r, end);
      // An endless tween never reaches its infinite full length, so render cannot complete it and
      // that is done here.
      if (r.state == Rec::State::Live && !r.complete) {
        r.complete = true;
        fire(r.cold->onComplete);
      }
    } else {
      render(r, fullDuration(r));
    }
  }
  if (!withCallbacks) --quiet_;
  // A step is left alive for its sequence, which may play over it again.
  if (r.state == Rec::State::Live && r.autoKill && r.parent == kNone) kill(r, withCallbacks);
}

void TweenManager::gotoTime(Rec& r, double pos) {
  if (!targetAlive(r)) {
    kill(r, false);
    return;
  }
  r.delayDone = true;
  if (!r.startedUp) startup(r);
  if (r.state != Rec::State::Live) return;
  render(r, pos);
  if (r.state == Rec::State::Live && r.complete && r.autoKill && r.parent == kNone) kill(r, true);
}

void TweenManager::restart(Rec& r, bool andPlay) {
  if (!targetAlive(r)) {
    kill(r, false);
    return;
  }
  if (r.startedUp) {
    // Start values are put back without callbacks, since moving back is not progress. A tween that
    // never started has changed nothing and needs no drawing. startedUp stays set, so the original
    // start values are reused and onStart does not run again.
    ++quiet_;
    render(r, 0);
    --quiet_;
  }
  // Needed even after drawing position 0, because a tween of zero length counts as complete there.
  r.complete = false;
  r.delayElapsed = 0;
  r.delayDone = r.delay <= 0;
  r.playing = andPlay;
}

void TweenManager::addToSequence(uint32_t seqSlot, uint32_t childSlot, double at) {
  Rec& seq = recs_[seqSlot];
  Rec& child = recs_[childSlot];
  if (seqSlot == childSlot || child.parent != kNone) {
    log::warn("tween: a step can belong to one sequence only, once");
    return;
  }
  if (child.loops < 0) {
    log::warn("tween: an endless step in a sequence plays once");
    child.loops = 1;
  }
  child.parent = seqSlot;
  // The delay becomes part of the step's place on the timeline. Added at 2 with a delay of 0.5 and
  // two loops of 1 s, the step sits at 2.5 and stretches the sequence to at least 4.5. Its length
  // is read now, so a nested sequence needs its own steps first.
  at += child.delay;
  child.delay = 0;
  child.delayDone = true;
  child.playing = true;
  seq.cold->items.push_back({childSlot, child.gen, at});
  seq.duration = float(std::max(double(seq.duration), at + fullDuration(child)));
}

void TweenManager::addCallback(uint32_t seqSlot, double at, std::function<void()> fn) {
  uint32_t slot;
  Rec& c = create(Kind::Callback, TweenTarget::none(), slot);
  c.cold->onComplete = std::move(fn);
  addToSequence(seqSlot, slot, at);
}

// Looks through nested sequences too. The generation check skips steps that have died and whose
// slot may now hold another tween.
bool TweenManager::matches(const Rec& r, const void* key) const {
  if (r.target.key == key) return true;
  if (r.kind == Kind::Sequence)
    for (const Item& it : r.cold->items) {
      const Rec& c = recs_[it.slot];
      if (c.gen == it.gen && c.state == Rec::State::Live && matches(c, key)) return true;
    }
  return false;
}

// Keeps the number of live tweens per target key, steps included, so forTarget can return early
// for keys nobody uses. Each live record must be counted once under its current key, which is why
// create, kill and retarget all call this. Null keys are not counted.
void TweenManager::countTarget(const void* key, bool add) {
  if (!key) return;
  if (add) {
    ++liveTargets_[key];
  } else if (auto it = liveTargets_.find(key); it != liveTargets_.end() && --it->second == 0) {
    liveTargets_.erase(it);
  }
}

void TweenManager::retarget(Rec& r, TweenTarget t) {
  // A dead record was already taken off the count by kill, so only a live one moves its count to
  // the new key.
  if (r.state == Rec::State::Live) {
    countTarget(r.target.key, false);
    countTarget(t.key, true);
  }
  r.target = t;
}

int TweenManager::forTarget(const void* key, const std::function<void(Rec&)>& fn) {
  if (!key || !liveTargets_.contains(key)) return 0;
  int n = 0;
  for (size_t i = 0, m = order_.size(); i < m; ++i) {
    Rec& r = recs_[order_[i]];
    // A matching step is reached through its outermost sequence, which is then handled and counted
    // as one tween.
    if (r.state == Rec::State::Live && r.parent == kNone && matches(r, key)) {
      fn(r);
      ++n;
    }
  }
  return n;
}

int TweenManager::killAll(bool complete) {
  int n = 0;
  for (size_t i = 0, m = order_.size(); i < m; ++i) {
    Rec& r = recs_[order_[i]];
    if (r.state != Rec::State::Live || r.parent != kNone) continue;
    if (complete) this->complete(r, true);
    // Does nothing if completing already killed the tween; it ends those that are kept alive after
    // completion.
    kill(r, true);
    ++n;
  }
  return n;
}

}  // namespace plat
