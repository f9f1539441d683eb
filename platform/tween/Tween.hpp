#pragma once
// Tweens: a value driven from its current state to an end over a duration, with easing, delay,
// loops and callbacks, stepped once per frame after the timed routines (game time, or real time
// on request). A `Tween` is a weak handle: once the tween is killed or has completed, every call
// on the handle does nothing and `isActive()` is false.
//
//   tBulletMove = plat::tween::moveX(transform(), -8, 0.8f).setEase(plat::Ease::InSine);
//   plat::tween::kill(&transform());          // every tween on the transform, no completion
//
// A tween dies with its target object (or target component), never with its deactivation.
#include <concepts>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/core/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenTarget.hpp"

namespace plat {

class TweenManager;

enum class LoopType { Restart, Yoyo, Incremental };
// Fast: the shortest way round per axis; FastBeyond360: straight to the given angles.
enum class RotateMode { Fast, FastBeyond360 };

class Tween {
 public:
  Tween() = default;

  bool isActive() const;  // not killed and not finished (or kept by setAutoKill(false))
  bool isPlaying() const;
  bool isComplete() const;
  explicit operator bool() const { return isActive(); }
  // One loop's duration, or all loops (-1 for endless ones).
  float duration(bool includeLoops = false) const;
  // Time played since the start (after the delay), over all loops.
  float elapsed() const;
  int completedLoops() const;

  // Settings; each returns the handle for chaining and does nothing on a dead handle.
  Tween& setEase(Ease e, float overshootOrAmplitude = -1, float period = 0);
  Tween& setEase(std::function<float(float)> curve);
  // -1: endless. A yoyo loop plays back the way it came.
  Tween& setLoops(int loops, LoopType type = LoopType::Restart);
  Tween& setDelay(float seconds);
  // True: real time, so the tween runs on while the game is paused (time scale 0).
  Tween& setUpdate(bool unscaled);
  Tween& setTimeScale(float scale);
  // The end value is an offset from the start value read when the tween starts.
  Tween& setRelative(bool relative = true);
  // Plays from the given value to the value the target has when the tween starts.
  Tween& from();
  // False: the tween stays alive when it completes, so it can be restarted or rewound.
  Tween& setAutoKill(bool autoKill);
  Tween& setTarget(TweenTarget target);
  Tween& onStart(std::function<void()> fn);
  Tween& onUpdate(std::function<void()> fn);
  Tween& onStepComplete(std::function<void()> fn);  // after each loop
  Tween& onComplete(std::function<void()> fn);
  Tween& onKill(std::function<void()> fn);

  // Stops the tween where it is; with `complete` it first jumps to its end (running the
  // completion). A killed tween's completion never runs.
  void kill(bool complete = false);
  // Jumps to the end (an endless tween to the end of its current loop) and, unless kept alive
  // by setAutoKill(false), ends it.
  void complete(bool withCallbacks = true);
  void pause();
  void play();
  void togglePause();
  // Back to the start values, playing again (restart) or paused (rewind).
  void restart();
  void rewind();
  // Jumps to `seconds` after the start (over all loops).
  void gotoTime(float seconds, bool andPlay = false);

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return gen_; }
  bool operator==(const Tween& o) const { return slot_ == o.slot_ && gen_ == o.gen_; }

 protected:
  friend class TweenManager;
  Tween(uint32_t slot, uint32_t gen) : slot_(slot), gen_(gen) {}
  uint32_t slot_ = 0;
  uint32_t gen_ = 0;  // 0: empty handle
};

// Tweens laid out on one timeline: appended steps follow each other, joined steps start with the
// step appended before them. The sequence's ease and loops apply to the whole timeline; each
// step's completion runs when the timeline passes the step's end.
class Sequence : public Tween {
 public:
  Sequence() = default;
  // The tween leaves its own schedule; its delay shifts it on the timeline.
  Sequence& append(Tween t);
  Sequence& join(Tween t);
  Sequence& insert(float at, Tween t);
  Sequence& appendInterval(float seconds);
  Sequence& appendCallback(std::function<void()> fn);
  Sequence& insertCallback(float at, std::function<void()> fn);

 private:
  friend class TweenManager;
  Sequence(uint32_t slot, uint32_t gen) : Tween(slot, gen) {}
};

namespace tween {

// Generic tweens on any value reached through a getter and a setter.
Tween to(TweenTarget target, std::function<float()> get, std::function<void(float)> set, float end,
         float duration);
Tween to(TweenTarget target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end,
         float duration);
Tween to(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set, Color end,
         float duration);

// Transforms (world position unless "local").
Tween move(Transform& t, Vec3 to, float duration, bool snapping = false);
Tween moveX(Transform& t, float to, float duration);
Tween moveY(Transform& t, float to, float duration);
Tween moveZ(Transform& t, float to, float duration);
Tween localMove(Transform& t, Vec3 to, float duration);
Tween localMoveX(Transform& t, float to, float duration);
Tween localMoveY(Transform& t, float to, float duration);
Tween scale(Transform& t, Vec3 to, float duration);  // local scale
Tween scale(Transform& t, float uniform, float duration);
Tween scaleX(Transform& t, float to, float duration);
Tween scaleY(Transform& t, float to, float duration);
Tween scaleZ(Transform& t, float to, float duration);
Tween rotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);
Tween localRotate(Transform& t, Vec3 euler, float duration, RotateMode mode = RotateMode::Fast);

// Punch: from the start value towards `punch` and back, swinging `vibrato` times a second and
// past the start by `elasticity` (0..1) of each swing; ends on the start value.
Tween punchPosition(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
Tween punchScale(Transform& t, Vec3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Transform& t, Vec3 punch, float duration, int vibrato = 10,
                    float elasticity = 1);
// Shake: random offsets up to `strength` per axis, `vibrato` a second, each new direction within
// `randomness` degrees of the opposite of the last; shrinking to nothing with `fadeOut`; ends on
// the start value.
Tween shakePosition(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween shakePosition(Transform& t, float duration, float strength = 1, int vibrato = 10,
                    float randomness = 90, bool snapping = false, bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                 float randomness = 90, bool fadeOut = true);
Tween shakeRotation(Transform& t, float duration, Vec3 strength, int vibrato = 10,
                    float randomness = 90, bool fadeOut = true);

// Colour and alpha of anything with a colour (sprites, world texts, images), alpha of anything
// with an alpha (canvas groups), fill amount of images.
Tween color(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
            Color to, float duration);
Tween fade(TweenTarget target, std::function<Color()> get, std::function<void(Color)> set,
           float alpha, float duration);
Tween fadeAlpha(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
                float alpha, float duration);
Tween fill(TweenTarget target, std::function<float()> get, std::function<void(float)> set,
           float amount, float duration);

// The shortcuts below take any component with a colour, an alpha or a fill amount, held either
// as a plain field (`Color color`, `float alpha`) or behind a getter and setter (`color()` /
// `setColor`, `alpha()` / `setAlpha`, `fillAmount()` / `setFillAmount`): sprite renderers,
// world texts, UI images and texts, canvas groups.
namespace detail {
template <class R>
concept ColorCalls = requires(R& r, Color c) {
  { r.color() } -> std::convertible_to<Color>;
  r.setColor(c);
};
template <class R>
concept ColorField = requires(R& r, Color c) {
  { r.color } -> std::convertible_to<Color>;
  r.color = c;
};
template <class R>
concept AlphaCalls = requires(R& r, float a) {
  { r.alpha() } -> std::convertible_to<float>;
  r.setAlpha(a);
};
template <class R>
concept AlphaField = requires(R& r, float a) {
  { r.alpha } -> std::convertible_to<float>;
  r.alpha = a;
};
template <class R>
concept FillCalls = requires(R& r, float a) {
  { r.fillAmount() } -> std::convertible_to<float>;
  r.setFillAmount(a);
};
template <class R>
concept FillField = requires(R& r, float a) {
  { r.fillAmount } -> std::convertible_to<float>;
  r.fillAmount = a;
};
}  // namespace detail

template <class R>
concept HasColor = std::derived_from<R, Component> &&
    (detail::ColorCalls<R> || detail::ColorField<R>);
template <class R>
concept HasAlpha = std::derived_from<R, Component> && !HasColor<R> &&
                   (detail::AlphaCalls<R> || detail::AlphaField<R>);
template <class R>
concept HasFill = std::derived_from<R, Component> &&(detail::FillCalls<R> || detail::FillField<R>);

namespace detail {
template <HasColor R>
std::function<Color()> colorGetter(R* p) {
  if constexpr (ColorCalls<R>)
    return [p] { return Color(p->color()); };
  else
    return [p] { return Color(p->color); };
}
template <HasColor R>
std::function<void(Color)> colorSetter(R* p) {
  if constexpr (ColorCalls<R>)
    return [p](Color c) { p->setColor(c); };
  else
    return [p](Color c) { p->color = c; };
}
}  // namespace detail

template <HasColor R>
Tween color(R& r, Color to, float duration) {
  return color(TweenTarget(r), detail::colorGetter(&r), detail::colorSetter(&r), to, duration);
}
template <HasColor R>
Tween fade(R& r, float alpha, float duration) {
  return fade(TweenTarget(r), detail::colorGetter(&r), detail::colorSetter(&r), alpha, duration);
}
template <HasAlpha R>
Tween fade(R& r, float alpha, float duration) {
  R* p = &r;
  if constexpr (detail::AlphaCalls<R>)
    return fadeAlpha(
        TweenTarget(r), [p] { return float(p->alpha()); }, [p](float a) { p->setAlpha(a); }, alpha,
        duration);
  else
    return fadeAlpha(
        TweenTarget(r), [p] { return float(p->alpha); }, [p](float a) { p->alpha = a; }, alpha,
        duration);
}
template <HasFill R>
Tween fill(R& r, float amount, float duration) {
  R* p = &r;
  if constexpr (detail::FillCalls<R>)
    return fill(
        TweenTarget(r), [p] { return float(p->fillAmount()); },
        [p](float a) { p->setFillAmount(a); }, amount, duration);
  else
    return fill(
        TweenTarget(r), [p] { return float(p->fillAmount); }, [p](float a) { p->fillAmount = a; },
        amount, duration);
}

// Calls `fn` after `delay` seconds (game time unless `unscaled`).
Tween delayedCall(float delay, std::function<void()> fn, bool unscaled = false);
Sequence sequence();

// By target: `target` is the address given as the tween's target (the transform, the renderer,
// the object...). A sequence counts as on the target when any of its steps is. Each returns
// how many tweens it touched.
int kill(const void* target, bool complete = false);
int pause(const void* target);
int play(const void* target);
int complete(const void* target, bool withCallbacks = true);
bool isTweening(const void* target);  // a live tween, playing or paused
template <class T>
requires(!std::is_pointer_v<T> && !std::is_base_of_v<Tween, T>) int kill(T& target,
                                                                         bool complete = false) {
  return kill(static_cast<const void*>(&target), complete);
}
template <class T>
requires(!std::is_pointer_v<T> && !std::is_base_of_v<Tween, T>) int pause(T& target) {
  return pause(static_cast<const void*>(&target));
}
template <class T>
requires(!std::is_pointer_v<T> && !std::is_base_of_v<Tween, T>) int play(T& target) {
  return play(static_cast<const void*>(&target));
}
int killAll(bool complete = false);
// Live tweens scheduled on their own (steps inside sequences not counted).
int activeCount();

}  // namespace tween

}  // namespace plat
