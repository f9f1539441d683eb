/*
 * Implements the tween handles and the functions that start tweens. A handle holds only a slot and
 * a generation; the state sits in a TweenManager record that is looked up again on each operation,
 * so calls on a finished or empty handle do nothing. The tween:: factories go through make, which
 * creates the record, and then fill in the property or the accessors. Sequences place other tweens
 * on a timeline, using the record's duration and lastAt as cursors. The by-target functions at the
 * end work on groups of records without needing handles.
 */
#include "platform/tween/Tween.hpp"

#include <utility>

#include "platform/scene/Transform.hpp"
#include "platform/tween/TweenManager.hpp"

namespace plat {

using Rec = TweenManager::Rec;
using Kind = TweenManager::Kind;
using Prop = TweenManager::Prop;

namespace {

// Generation 0 marks an empty handle and returns before the manager is looked up, leaving *mgr
// unwritten. Callers must therefore use the manager only after getting a non-null record.
Rec* recOf(const Tween& t, TweenManager** mgr = nullptr) {
  if (t.generation() == 0) return nullptr;
  TweenManager* m = TweenManager::find();
  if (mgr) *mgr = m;
  return m ? m->live(t.slot(), t.generation()) : nullptr;
}

}  // namespace

// ---- the handle ------------------------------------------------------------------------------

bool Tween::isActive() const { return recOf(*this) != nullptr; }
// Looks only at the playing flag and completion; a pending delay is not considered.
bool Tween::isPlaying() const {
  Rec* r = recOf(*this);
  return r && r->playing && !r->complete;
}
bool Tween::isComplete() const {
  Rec* r = recOf(*this);
  return r && r->complete;
}
// A dead handle gives 0 and endless looping gives -1. Otherwise loops multiply the length, so 2
// seconds with 3 loops gives 6. The delay is not included.
float Tween::duration(bool includeLoops) const {
  Rec* r = recOf(*this);
  if (!r) return 0;
  if (!includeLoops) return r->duration;
  return r->loops < 0 ? -1.0f : r->duration * float(r->loops);
}
float Tween::elapsed() const {
  Rec* r = recOf(*this);
  return r ? float(r->position) : 0;
}
int Tween::completedLoops() const {
  TweenManager* m;
  Rec* r = recOf(*this, &m);
  return r ? m->completedLoops(*r) : 0;
}

// Ends in a return, so it must be the last statement of a setter. The body is a single macro
// argument: a comma in it has to sit inside parentheses, as in std::max(1, loops).
#define PLAT_TWEEN_SET(body)       \
  if (Rec* r = recOf(*this)) body; \
  return *this

// Clearing hasCurve lets the named ease take over from a custom curve set earlier.
Tween& Tween::setEase(Ease e, float overshootOrAmplitude, float period) {
  PLAT_TWEEN_SET({
    r->ease = e;
    r->hasCurve = false;
    r->easeParam = overshootOrAmplitude;
    r->easePeriod = period;
  });
}
// The flag is taken before the move, since a moved-from function no longer tells whether it was
// set. An empty curve clears the flag and leaves the named ease as it was.
Tween& Tween::setEase(std::function<float(float)> curve) {
  PLAT_TWEEN_SET({
    r->hasCurve = bool(curve);
    r->cold->curve = std::move(curve);
  });
}
// Any negative count is stored as -1, meaning endless, and 0 becomes 1.
Tween& Tween::setLoops(int loops, LoopType type) {
  PLAT_TWEEN_SET({
    r->loops = loops < 0 ? -1 : std::max(1, loops);
    r->loopType = type;
  });
}
// A negative delay becomes 0. With no delay the wait is marked done at once, while a positive one
// marks it as pending again.
Tween& Tween::setDelay(float seconds) {
  PLAT_TWEEN_SET({
    r->delay = std::max(0.0f, seconds);
    r->delayDone = r->delay <= 0;
  });
}
Tween& Tween::setUpdate(bool unscaled) { PLAT_TWEEN_SET(r->unscaled = unscaled); }
// Negative scales are raised to 0, so a tween can be frozen this way but not run backwards.
Tween& Tween::setTimeScale(float scale) { PLAT_TWEEN_SET(r->timeScale = std::max(0.0f, scale)); }
Tween& Tween::setRelative(bool relative) { PLAT_TWEEN_SET(r->relative = relative); }
// Only flags the record; the start and end values are not swapped here.
Tween& Tween::from() { PLAT_TWEEN_SET(r->from = true); }
Tween& Tween::setAutoKill(bool autoKill) { PLAT_TWEEN_SET(r->autoKill = autoKill); }
// Goes through the manager instead of writing a field, because the manager is also what finds
// tweens by target in forTarget.
Tween& Tween::setTarget(TweenTarget target) {
  TweenManager* m;
  if (Rec* r = recOf(*this, &m)) m->retarget(*r, target);
  return *this;
}
Tween& Tween::onStart(std::function<void()> fn) {
  PLAT_TWEEN_SET(r->cold->onStart = std::move(fn));
}
// hasUpdate mirrors whether a callback is stored, so the two must change together. It is read
// before the move, as in the curve overload of setEase; onStepComplete does the same with hasStep.
Tween& Tween::onUpdate(std::function<void()> fn) {
  PLAT_TWEEN_SET({
    r->hasUpdate = bool(fn);
    r->cold->onUpdate = std::move(fn);
  });
}
Tween& Tween::onStepComplete(std::function<void()> fn) {
  PLAT_TWEEN_SET({
    r->hasStep = bool(fn);
    r->cold->onStepComplete = std::move(fn);
  });
}
Tween& Tween::onComplete(std::function<void()> fn) {
  PLAT_TWEEN_SET(r->cold->onComplete = std::move(fn));
}
Tween& Tween::onKill(std::function<void()> fn) { PLAT_TWEEN_SET(r->cold->onKill = std::move(fn)); }

#undef PLAT_TWEEN_SET

void Tween::kill(bool complete) {
  TweenManager* m;
  Rec* r = recOf(*this, &m);
  if (!r) return;
  if (complete) m->complete(*r, true);
  // Completing can run user callbacks, and those may end this very tween. The record is looked up
  // again so that a stale pointer is never passed to kill.
  if ((r = recOf(*this))) m->kill(*r, true);
}
void Tween::complete(bool withCallbacks) {
  TweenManager* m;
  if (Rec* r = recOf(*this, &m)) m->complete(*r, withCallbacks);
}
void Tween::pause() {
  if (Rec* r = recOf(*this)) r->playing = false;
}
// Sets only the flag. A completed tween stays complete; restart is the call that begins it again.
void Tween::play() {
  if (Rec* r = recOf(*this)) r->playing = true;
}
void Tween::togglePause() {
  if (Rec* r = recOf(*this)) r->playing = !r->playing;
}
void Tween::restart() {
  TweenManager* m;
  if (Rec* r = recOf(*this, &m)) m->restart(*r, true);
}
void Tween::rewind() {
  TweenManager* m;
  if (Rec* r = recOf(*this, &m)) m->restart(*r, false);
}
// The flag is written before the jump, so whatever the jump triggers sees the new playing state,
// and r is not touched afterwards. Negative times become 0.
void Tween::gotoTime(float seconds, bool andPlay) {
  TweenManager* m;
  if (Rec* r = recOf(*this, &m)) {
    r->playing = andPlay;
    m->gotoTime(*r, std::max(0.0f, seconds));
  }
}

// ---- sequences -------------------------------------------------------------------------------

Sequence& Sequence::append(Tween t) {
  TweenManager* m;
  Rec* s = recOf(*this, &m);
  if (s && recOf(t)) {
    s->cold->lastAt = s->duration;
    m->addToSequence(slot_, t.slot(), s->duration);
  }
  return *this;
}
// Starts together with the item placed last. lastAt does not move, so several joins in a row share
// one start time.
Sequence& Sequence::join(Tween t) {
  TweenManager* m;
  Rec* s = recOf(*this, &m);
  if (s && recOf(t)) m->addToSequence(slot_, t.slot(), s->cold->lastAt);
  return *this;
}
// A negative time becomes 0. lastAt moves to the inserted time, so a following join pairs with
// this tween and not with the end of the sequence.
Sequence& Sequence::insert(float at, Tween t) {
  TweenManager* m;
  Rec* s = recOf(*this, &m);
  if (s && recOf(t)) {
    s->cold->lastAt = std::max(0.0f, at);
    m->addToSequence(slot_, t.slot(), s->cold->lastAt);
  }
  return *this;
}
Sequence& Sequence::appendInterval(float seconds) {
  if (Rec* s = recOf(*this)) {
    // Taken before the duration grows, so a join after an interval starts where the gap begins:
    // from a duration of 2, an interval of 1 leaves lastAt at 2 and the duration at 3.
    s->cold->lastAt = s->duration;
    s->duration += std::max(0.0f, seconds);
  }
  return *this;
}
Sequence& Sequence::appendCallback(std::function<void()> fn) {
  TweenManager* m;
  if (Rec* s = recOf(*this, &m)) {
    s->cold->lastAt = s->duration;
    m->addCallback(slot_, s->duration, std::move(fn));
  }
  return *this;
}
// Unlike insert, this leaves lastAt alone, so a later join still pairs with the item placed before
// the callback.
Sequence& Sequence::insertCallback(float at, std::function<void()> fn) {
  TweenManager* m;
  if (recOf(*this, &m)) m->addCallback(slot_, std::max(0.0f, at), std::move(fn));
  return *this;
}

// ---- shortcuts -------------------------------------------------------------------------------

namespace tween {

namespace {

// Common start of the tweens built here, except sequences. Only the first dims values of end are
// read, so end may be null when dims is 0, as in delayedCall. The optional out gives the caller
// the record for fields that make does not set.
Tween make(Kind kind, const TweenTarget& target, float duration, uint8_t dims, const float* end,
           Rec** out = nullptr) {
  TweenManager& m = TweenManager::get();
  uint32_t slot;
  Rec& r = m.create(kind, target, slot);
  r.duration = std::max(0.0f, duration);
  r.dims = dims;
  for (int i = 0; i < dims; ++i) r.end[i] = end[i];
  if (out) *out = &r;
  return m.handleOf(slot);
}

// With dims 1 only end.x is copied, which is why the single-axis functions pass their goal in x
// whatever the axis: moveY(t, 5, 1) sends {5, 0, 0} and the property selects y. The record keeps a
// plain pointer to the transform and does not own it.
Tween onTransform(Transform& t, Prop prop, Kind kind, float duration, Vec3 end, uint8_t dims,
                  Rec** out = nullptr) {
  const float v[3] = {end.x, end.y, end.z};
  Rec* r;
  Tween h = make(kind, TweenTarget(t), duration, dims, v, &r);
  r->prop = prop;
  r->transform = &t;
  if (out) *out = r;
  return h;
}

}  // namespace

// The typed accessors are wrapped to read and write float arrays, so that numbers, vectors and
// colours share one record format. Both functions must be callable, because the wrappers call them
// without a check.
Tween to(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration) {
  Rec* r;
  Tween h = make(Kind::Value, target, duration, 1, &end, &r);
  r->cold->get = [g = std::move(get)](float* v) { v[0] = g(); };
  r->cold->set = [s = std::move(set)](const float* v) { s(v[0]); };
  return h;
}

Tween to(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration) {
  const float e[3] = {end.x, end.y, end.z};
  Rec* r;
  Tween h = make(Kind::Value, target, duration, 3, e, &r);
  r->cold->get = [g = std::move(get)](float* v) {
    Vec3 p = g();
    v[0] = p.x;
    v[1] = p.y;
    v[2] = p.z;
  };
  r->cold->set = [s = std::move(set)](const float* v) { s(Vec3(v[0], v[1], v[2])); };
  return h;
}

// Uses four components, the most of any tween here, so the record's end array must hold at least
// four floats.
Tween to(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration) {
  const float e[4] = {end.r, end.g, end.b, end.a};
  Rec* r;
  Tween h = make(Kind::Value, target, duration, 4, e, &r);
  r->cold->get = [g = std::move(get)](float* v) {
    Color c = g();
    v[0] = c.r;
    v[1] = c.g;
    v[2] = c.b;
    v[3] = c.a;
  };
  r->cold->set = [s = std::move(set)](const float* v) { s(Color(v[0], v[1], v[2], v[3])); };
  return h;
}

Tween move(Transform& t, Vec3 to, float duration, bool snapping) {
  Rec* r;
  Tween h = onTransform(t, Prop::Position, Kind::Value, duration, to, 3, &r);
  r->snapping = snapping;
  return h;
}
Tween moveX(Transform& t, float to, float duration) {
  return onTransform(t, Prop::PositionX, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween moveY(Transform& t, float to, float duration) {
  return onTransform(t, Prop::PositionY, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween moveZ(Transform& t, float to, float duration) {
  return onTransform(t, Prop::PositionZ, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween localMove(Transform& t, Vec3 to, float duration) {
  return onTransform(t, Prop::LocalPosition, Kind::Value, duration, to, 3);
}
Tween localMoveX(Transform& t, float to, float duration) {
  return onTransform(t, Prop::LocalPositionX, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween localMoveY(Transform& t, float to, float duration) {
  return onTransform(t, Prop::LocalPositionY, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween scale(Transform& t, Vec3 to, float duration) {
  return onTransform(t, Prop::Scale, Kind::Value, duration, to, 3);
}
// Forwards to the vector overload, giving all three axes the same goal.
Tween scale(Transform& t, float uniform, float duration) {
  return scale(t, Vec3(uniform, uniform, uniform), duration);
}
Tween scaleX(Transform& t, float to, float duration) {
  return onTransform(t, Prop::ScaleX, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween scaleY(Transform& t, float to, float duration) {
  return onTransform(t, Prop::ScaleY, Kind::Value, duration, {to, 0, 0}, 1);
}
Tween scaleZ(Transform& t, float to, float duration) {
  return onTransform(t, Prop::ScaleZ, Kind::Value, duration, {to, 0, 0}, 1);
}
// The goal is stored as three Euler angles. Only RotateMode::Fast sets the flag; every other mode
// leaves it false.
Tween rotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
  Rec* r;
  Tween h = onTransform(t, Prop::Rotation, Kind::Value, duration, euler, 3, &r);
  r->fastRotation = mode == RotateMode::Fast;
  return h;
}
Tween localRotate(Transform& t, Vec3 euler, float duration, RotateMode mode) {
  Rec* r;
  Tween h = onTransform(t, Prop::LocalRotation, Kind::Value, duration, euler, 3, &r);
  r->fastRotation = mode == RotateMode::Fast;
  return h;
}

namespace {
// The end slot carries the punch vector here, not a destination. Vibrato is at least 1 and
// elasticity stays within 0 to 1, so 0 and 1.5 are stored as 1 and 1.
Tween punch(Transform& t, Prop prop, Vec3 amount, float duration, int vibrato, float elasticity) {
  Rec* r;
  Tween h = onTransform(t, prop, Kind::Punch, duration, amount, 3, &r);
  r->vibrato = std::max(1, vibrato);
  r->elasticity = std::clamp(elasticity, 0.0f, 1.0f);
  return h;
}
// The end slot carries the strength per axis. Randomness is held within 0 to 180, so 270 is stored
// as 180.
Tween shake(Transform& t, Prop prop, float duration, Vec3 strength, int vibrato, float randomness,
            bool snapping, bool fadeOut) {
  Rec* r;
  Tween h = onTransform(t, prop, Kind::Shake, duration, strength, 3, &r);
  r->vibrato = std::max(1, vibrato);
  r->cold->randomness = std::clamp(randomness, 0.0f, 180.0f);
  r->snapping = snapping;
  r->fadeOut = fadeOut;
  return h;
}
}  // namespace

// Works on the local position, so the punch is relative to the parent.
Tween punchPosition(Transform& t, Vec3 p, float duration, int vibrato, float elasticity) {
  return punch(t, Prop::LocalPosition, p, duration, vibrato, elasticity);
}
Tween punchScale(Transform& t, Vec3 p, float duration, int vibrato, float elasticity) {
  return punch(t, Prop::Scale, p, duration, vibrato, elasticity);
}
Tween punchRotation(Transform& t, Vec3 p, float duration, int vibrato, float elasticity) {
  return punch(t, Prop::LocalRotation, p, duration, vibrato, elasticity);
}
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return shake(t, Prop::LocalPosition, duration, strength, vibrato, randomness, snapping, fadeOut);
}
Tween shakePosition(Transform& t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut) {
  return shakePosition(t, duration, Vec3(strength, strength, strength), vibrato, randomness,
                       snapping, fadeOut);
}
// Scale has no snapping option, so false is passed; shakeRotation does the same.
Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                 bool fadeOut) {
  return shake(t, Prop::Scale, duration, strength, vibrato, randomness, false, fadeOut);
}
Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato, float randomness,
                    bool fadeOut) {
  return shake(t, Prop::LocalRotation, duration, strength, vibrato, randomness, false, fadeOut);
}

Tween color(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
            Color to, float duration) {
  return tween::to(target, std::move(get), std::move(set), to, duration);
}

Tween fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
           float alpha, float duration) {
  // Only the alpha moves: the colour is read afresh on every step, so a colour tween running at
  // the same time keeps its say over red, green and blue.
  auto g = std::make_shared<std::function<Color()>>(std::move(get));
  // Reading and writing both need the getter, so the two closures share one copy through the
  // shared pointer, which lives as long as either closure does.
  return tween::to(
      target, [g] { return (*g)().a; },
      [g, s = std::move(set)](float a) {
        Color c = (*g)();
        c.a = a;
        s(c);
      },
      alpha, duration);
}

Tween fadeAlpha(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                float alpha, float duration) {
  return tween::to(target, std::move(get), std::move(set), alpha, duration);
}

Tween fill(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
           float amount, float duration) {
  // The clamp sits in the setter and not on the goal, so an easing that overshoots is cut as well:
  // 1.1 on the way to 1 arrives as 1.
  return tween::to(
      target, std::move(get), [s = std::move(set)](float a) { s(std::clamp(a, 0.0f, 1.0f)); },
      amount, duration);
}

// A tween of zero length whose delay does the waiting and whose onComplete is the call itself. It
// has no target, so keep the handle if this one call may have to be cancelled. The delay fields
// follow the same rule as setDelay.
Tween delayedCall(float delay, std::function<void()> fn, bool unscaled) {
  Rec* r;
  Tween h = make(Kind::Callback, TweenTarget::none(), 0, 0, nullptr, &r);
  r->cold->onComplete = std::move(fn);
  r->unscaled = unscaled;
  r->delay = std::max(0.0f, delay);
  r->delayDone = r->delay <= 0;
  return h;
}

// Starts empty and without a target; append, join and insert give it content.
Sequence sequence() {
  TweenManager& m = TweenManager::get();
  uint32_t slot;
  m.create(Kind::Sequence, TweenTarget::none(), slot);
  return m.sequenceHandle(slot);
}

int kill(const void* target, bool complete) {
  TweenManager* m = TweenManager::find();
  // The group functions use find and accept that there is no manager: nothing has been started
  // then, so the count is 0. The factories use get, which returns a reference.
  if (!m) return 0;
  return m->forTarget(target, [m, complete](Rec& r) {
    if (complete) m->complete(r, true);
    m->kill(r, true);
  });
}
int pause(const void* target) {
  TweenManager* m = TweenManager::find();
  return m ? m->forTarget(target, [](Rec& r) { r.playing = false; }) : 0;
}
int play(const void* target) {
  TweenManager* m = TweenManager::find();
  return m ? m->forTarget(target, [](Rec& r) { r.playing = true; }) : 0;
}
int complete(const void* target, bool withCallbacks) {
  TweenManager* m = TweenManager::find();
  return m ? m->forTarget(target, [m, withCallbacks](Rec& r) { m->complete(r, withCallbacks); })
           : 0;
}
// The empty visitor changes nothing; only the count returned by forTarget matters.
bool isTweening(const void* target) {
  TweenManager* m = TweenManager::find();
  return m && m->forTarget(target, [](Rec&) {}) > 0;
}
int killAll(bool complete) {
  TweenManager* m = TweenManager::find();
  return m ? m->killAll(complete) : 0;
}
int activeCount() {
  TweenManager* m = TweenManager::find();
  return m ? m->activeCount() : 0;
}

}  // namespace tween

}  // namespace plat
