/*
 * Turns a fraction of a tween's time into a value between two ends, and runs such tweens as
 * frame-stepped routines. EaseGo and EaseSet pack their arguments into a Tween and pass it to
 * Start, which launches Run on the owner. Run advances the fraction, evaluates the curve and calls
 * `apply`: the caller's callback for EaseGo, a write into the owner and then that callback for
 * EaseSet. Setter and EaseCurrent look for their target in the same order, so a tween starting
 * from the current value reads what it will write.
 */
#include "tilemap/Ease.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"

namespace Delve {

namespace {

constexpr float kPi = 3.14159265358979323846f;
// With this factor BackIn dips about 10% of the change below `from`, lowest near t = 0.42.
constexpr float kBack = 1.70158f;

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Interpolation with the fraction limited to 0..1 (the curves that never overshoot).
float Lerp(float from, float to, float f) { return from + (to - from) * Clamp01(f); }

// Four parabolas that join without a jump because 7.5625 is 2.75 squared: the first reaches 1 at t
// = 1 / 2.75, and the later ones sink to 0.75, 0.9375 and 0.984375 and climb back to 1.
float BounceFraction(float t) {
  if (t < 1 / 2.75f) return 7.5625f * t * t;
  if (t < 2 / 2.75f) {
    t -= 1.5f / 2.75f;
    return 7.5625f * t * t + 0.75f;
  }
  if (t < 2.5f / 2.75f) {
    t -= 2.25f / 2.75f;
    return 7.5625f * t * t + 0.9375f;
  }
  t -= 2.625f / 2.75f;
  return 7.5625f * t * t + 0.984375f;
}

// The elastic wave with amplitude 1 (the change) and the given period, phase period / 4.
float ElasticWave(float t, float period) {
  // The quarter-period phase makes the wave -1 at t = 0. ElasticOut therefore starts exactly on
  // `from` (1 * -1 + 1 = 0), and ElasticIn, which shifts t by -1, ends exactly on `to`.
  return std::sin((t - period / 4) * Ease::DoublePi / period);
}

}  // namespace

float Ease::Linear(float from, float to, float t) { return Lerp(from, to, t); }
float Ease::SineIn(float from, float to, float t) {
  return Lerp(from, to, 1 - std::cos(t * HalfPi));
}
float Ease::SineOut(float from, float to, float t) { return Lerp(from, to, std::sin(t * HalfPi)); }
float Ease::SineInOut(float from, float to, float t) {
  return Lerp(from, to, -0.5f * (std::cos(kPi * t) - 1));
}
float Ease::QuadIn(float from, float to, float t) { return Lerp(from, to, t * t); }
float Ease::QuadOut(float from, float to, float t) { return Lerp(from, to, -t * (t - 2)); }
float Ease::QuadInOut(float from, float to, float t) {
  // Doubling t gives each half its own 0..1 run: QuadIn at half height, then QuadOut at half
  // height on top of 0.5. For t = 0.75 the shifted t is 0.5 and the fraction 0.875.
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t);
  t -= 1;
  return Lerp(from, to, -0.5f * (t * (t - 2) - 1));
}
float Ease::CubicIn(float from, float to, float t) { return Lerp(from, to, t * t * t); }
float Ease::CubicOut(float from, float to, float t) {
  // The shift puts t in -1..0, where the cube is negative, so adding 1 gives the mirrored curve: t
  // = 0.5 yields -0.125 + 1 = 0.875.
  t -= 1;
  return Lerp(from, to, t * t * t + 1);
}
float Ease::CubicInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t * t);
  // Subtracting 2 puts the second half in -1..0, as in CubicOut: t = 0.75 becomes -0.5, and 0.5 *
  // (-0.125 + 2) = 0.9375.
  t -= 2;
  return Lerp(from, to, 0.5f * (t * t * t + 2));
}
float Ease::QuartIn(float from, float to, float t) { return Lerp(from, to, t * t * t * t); }
float Ease::QuartOut(float from, float to, float t) {
  t -= 1;
  // An even power drops the sign of the shifted t, hence the outer negation: t = 0.5 yields
  // -(0.0625 - 1) = 0.9375.
  return Lerp(from, to, -(t * t * t * t - 1));
}
float Ease::QuartInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t * t * t);
  t -= 2;
  return Lerp(from, to, -0.5f * (t * t * t * t - 2));
}
float Ease::QuintIn(float from, float to, float t) { return Lerp(from, to, t * t * t * t * t); }
float Ease::QuintOut(float from, float to, float t) {
  t -= 1;
  return Lerp(from, to, t * t * t * t * t + 1);
}
float Ease::QuintInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t * t * t * t);
  t -= 2;
  return Lerp(from, to, 0.5f * (t * t * t * t * t + 2));
}
// The Expo curves are their formulas at the ends too: 2^-10 of the change off at 0 (ExpoIn) and
// at 1 (ExpoOut), 2^-11 at both ends of ExpoInOut.
float Ease::ExpoIn(float from, float to, float t) {
  return Lerp(from, to, std::pow(2.0f, 10 * (t - 1)));
}
float Ease::ExpoOut(float from, float to, float t) {
  return Lerp(from, to, 1 - std::pow(2.0f, -10 * t));
}
float Ease::ExpoInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * std::pow(2.0f, 10 * (t - 1)));
  t -= 1;
  return Lerp(from, to, 0.5f * (2 - std::pow(2.0f, -10 * t)));
}
float Ease::CircIn(float from, float to, float t) {
  // The floor of 0 keeps the root real for t outside -1..1; a NaN would pass through Clamp01,
  // since both its comparisons would be false. For t = 0.6 the fraction is 1 - 0.8 = 0.2.
  return Lerp(from, to, -(std::sqrt(std::max(0.0f, 1 - t * t)) - 1));
}
float Ease::CircOut(float from, float to, float t) {
  t -= 1;
  return Lerp(from, to, std::sqrt(std::max(0.0f, 1 - t * t)));
}
float Ease::CircInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, -0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) - 1));
  t -= 2;
  return Lerp(from, to, 0.5f * (std::sqrt(std::max(0.0f, 1 - t * t)) + 1));
}
// Back, Elastic and Bounce are not limited: Back and Elastic overshoot.
float Ease::BackIn(float from, float to, float t) {
  return from + (to - from) * t * t * ((kBack + 1) * t - kBack);
}
float Ease::BackOut(float from, float to, float t) {
  t -= 1;
  return from + (to - from) * (t * t * ((kBack + 1) * t + kBack) + 1);
}
float Ease::BackInOut(float from, float to, float t) {
  // Each half is scaled by 0.5, so the factor is raised to about 2.595: the unscaled dip grows to
  // about 20%, and halving it gives the 10% of BackIn.
  const float s = kBack * 1.525f;
  const float c = to - from;
  t *= 2;
  if (t < 1) return from + c * 0.5f * (t * t * ((s + 1) * t - s));
  t -= 2;
  return from + c * 0.5f * (t * t * ((s + 1) * t + s) + 2);
}
float Ease::ElasticIn(float from, float to, float t) {
  t -= 1;
  return from - (to - from) * std::pow(2.0f, 10 * t) * ElasticWave(t, 0.3f);
}
float Ease::ElasticOut(float from, float to, float t) {
  return from + (to - from) * (std::pow(2.0f, -10 * t) * ElasticWave(t, 0.3f) + 1);
}
float Ease::ElasticInOut(float from, float to, float t) {
  const float c = to - from;
  // t now runs -1..1 and its sign picks the half. At the middle the second branch gives 1 * -1 *
  // 0.5 + 1 = 0.5 of the change.
  t = t * 2 - 1;
  if (t < 0) return from - c * 0.5f * std::pow(2.0f, 10 * t) * ElasticWave(t, 0.45f);
  return from + c * (std::pow(2.0f, -10 * t) * ElasticWave(t, 0.45f) * 0.5f + 1);
}
float Ease::BounceIn(float from, float to, float t) {
  // BounceOut reversed in both time and value, so the small bounces come first.
  return from + (to - from) * (1 - BounceFraction(1 - t));
}
float Ease::BounceOut(float from, float to, float t) {
  return from + (to - from) * BounceFraction(t);
}
float Ease::BounceInOut(float from, float to, float t) {
  const float c = to - from;
  if (t < 0.5f) return from + c * 0.5f * (1 - BounceFraction(1 - t * 2));
  return from + c * (0.5f * BounceFraction(t * 2 - 1) + 0.5f);
}
float Ease::Spring(float from, float to, float t) {
  // Unlike the other overshooting curves this one limits t, because std::pow of a negative 1 - t
  // would be NaN. The fraction passes 1 on the way (about 1.08 at t = 0.6) and is exactly 1 at t =
  // 1.
  t = Clamp01(t);
  const float f = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                  (1 + 1.2f * (1 - t));
  return from + (to - from) * f;
}

// The order must match EaseType, whose values index this table: CircIn is 19 in both. A missing
// entry would leave a null pointer at the end.
const std::array<Ease::Curve, EaseTypeCount>& Ease::Types() {
  static const std::array<Curve, EaseTypeCount> types = {
      Linear,    SineIn,     SineOut,     SineInOut, QuadIn,    QuadOut,    QuadInOut,
      CubicIn,   CubicOut,   CubicInOut,  QuartIn,   QuartOut,  QuartInOut, QuintIn,
      QuintOut,  QuintInOut, ExpoIn,      ExpoOut,   ExpoInOut, CircIn,     CircOut,
      CircInOut, BackIn,     BackOut,     BackInOut, ElasticIn, ElasticOut, ElasticInOut,
      BounceIn,  BounceOut,  BounceInOut, Spring};
  return types;
}

float Ease::Evaluate(EaseType type, float from, float to, float t) {
  // A negative value becomes a huge size_t, so one comparison catches both ends of the range and
  // falls back to Linear.
  const auto i = static_cast<size_t>(type);
  return i < size_t(EaseTypeCount) ? Types()[i](from, to, t) : Linear(from, to, t);
}

// This specialisation must stay ahead of the Vector4 one, which calls it.
template <>
Vector3 EaseVector<Vector3>::Evaluate(EaseType type, Vector3 from, Vector3 to, float t) {
  return {Ease::Evaluate(type, from.x, to.x, t), Ease::Evaluate(type, from.y, to.y, t),
          Ease::Evaluate(type, from.z, to.z, t)};
}

template <>
Vector4 EaseVector<Vector4>::Evaluate(EaseType type, Vector4 from, Vector4 to, float t) {
  const Vector3 xyz = EaseVector<Vector3>::Evaluate(type, {from.x, from.y, from.z},
                                                    {to.x, to.y, to.z}, t);
  return {xyz.x, xyz.y, xyz.z, Ease::Evaluate(type, from.w, to.w, t)};
}

namespace detail {

// The running tweens' own steps.
namespace steps {

// Lets Run use one name for every V. For float this non-template overload wins over the template
// below, which would need an EaseVector<float>.
float Curve(EaseType type, float from, float to, float t) {
  return Ease::Evaluate(type, from, to, t);
}
template <class V>
V Curve(EaseType type, V from, V to, float t) {
  return EaseVector<V>::Evaluate(type, from, to, t);
}

// One running tween: its values and what each step does with the value.
template <class V>
struct Tween {
  V from{}, to{};
  // Length of one pass, not of the whole tween: a ping-pong cycle takes twice this, plus delays.
  float time = 1;
  std::function<void(V)> apply;  // writes the value (setter forms) and calls update
  bool setter = false;           // setter forms end each pass on the exact end value
  bool measureRealTime = false;  // scale forms in real time measure their own steps
  Complete complete;
  EaseOptions o;
};

template <class V>
plat::Routine Run(Tween<V> tw) {
  plat::Time& clock = plat::time();
  double last = clock.realtimeSinceStartup;
  auto delta = [&]() -> float {
    if (tw.measureRealTime) {
      const double now = clock.realtimeSinceStartup;
      // Subtracting in double before narrowing keeps short steps accurate when the running time is
      // large.
      const auto d = static_cast<float>(now - last);
      last = now;
      return d;
    }
    return tw.o.realTime ? clock.unscaledDeltaTime : clock.deltaTime;
  };
  auto wait = [&]() -> plat::WaitAwaiter {
    return tw.o.realTime ? plat::waitRealSeconds(tw.o.delay) : plat::waitSeconds(tw.o.delay);
  };
  // A repeat below -1 is neither endless nor positive, so no pass runs and `complete` is called at
  // once.
  const bool forever = tw.o.repeat == 0 || tw.o.repeat == -1;
  int32_t counter = tw.o.repeat;
  while (forever || counter > 0) {
    // Forward, then (ping-pong) back, each after the delay. The passes run inline rather than
    // as child routines so that the first step happens inside Go.
    for (int pass = 0; pass < (tw.o.pingPong ? 2 : 1); ++pass) {
      if (tw.o.delay > 0) co_await wait();
      // The way back swaps the ends but keeps the curve, so QuadIn starts slowly in both
      // directions.
      const V a = pass == 0 ? tw.from : tw.to, b = pass == 0 ? tw.to : tw.from;
      float t = 0;
      // The step that carries t past 1 is still applied, clamped. With time 0.333 and steps of
      // 0.1, t goes 0.3, 0.6, 0.9, 1.2, so the fourth step writes the value at 1.
      while (t <= 1) {
        t += delta() / tw.time;
        tw.apply(Curve(tw.o.type, a, b, Clamp01(t)));
        co_await plat::nextFrame();
      }
      // Runs one frame after the last step. It matters for curves that miss their end, such as
      // ExpoOut, which stops 2^-10 of the change short.
      if (tw.setter) tw.apply(b);
    }
    if (tw.o.repeat != 0) --counter;
    // An endless tween never reaches the call after the loop, so it reports each finished cycle
    // here; a counted one reports once, at the end.
    if (forever && tw.complete) tw.complete();
  }
  if (tw.complete) tw.complete();
}

template <class V>
plat::RoutineId Start(plat::Component* m, Tween<V> tw) {
  // Without an owner nothing runs, and neither `update` nor `complete` is called.
  if (!m) return {};
  return m->startRoutine(Run<V>(std::move(tw)));
}

plat::Camera* MainCamera() { return plat::Camera::main(); }

Color Clamped(float r, float g, float b, float a) {
  return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)};
}

// The owner's image, else the main camera found at the start; null when neither exists.
struct ColorTarget {
  plat::Ref<plat::Image> image;
  plat::Ref<plat::Camera> camera;
  // Looked up again for every read or write, so the raw pointer is never held across frames.
  Color* get() const {
    if (auto* i = image.get()) return &i->color;
    if (auto* c = camera.get()) return &c->backgroundColor;
    return nullptr;
  }
};

ColorTarget FindColorTarget(plat::Component* m) {
  ColorTarget target;
  if (auto* image = m->getComponent<plat::Image>())
    target.image = plat::Ref<plat::Image>(image);
  else if (plat::Camera* camera = MainCamera())
    target.camera = plat::Ref<plat::Camera>(camera);
  return target;
}

Color CurrentColor(plat::Component* m) {
  if (Color* c = FindColorTarget(m).get()) return *c;
  return {};
}

// How each step writes a value of `target` into the owner, found when the tween starts.
template <class V>
std::function<void(V)> Setter(plat::Component* m, EaseTarget target);

template <>
std::function<void(float)> Setter<float>(plat::Component* m, EaseTarget) {
  // Without group or image the main camera of each step is tinted.
  plat::Ref<plat::CanvasGroup> group(m->getComponent<plat::CanvasGroup>());
  plat::Ref<plat::Image> image(m->getComponent<plat::Image>());
  // The choice is fixed at the start: if the group later yields null, the step writes nothing
  // instead of moving on to the image or camera.
  const bool hasGroup = group.get() != nullptr, hasImage = image.get() != nullptr;
  return [group, image, hasGroup, hasImage](float a) {
    if (hasGroup) {
      if (auto* g = group.get()) g->alpha = a;
    } else if (hasImage) {
      if (auto* i = image.get()) i->color.a = a;
    } else if (plat::Camera* camera = MainCamera()) {
      camera->backgroundColor.a = a;
    }
  };
}

template <>
std::function<void(Vector3)> Setter<Vector3>(plat::Component* m, EaseTarget target) {
  if (target == EaseTarget::Color)
    return [to = FindColorTarget(m)](Vector3 v) {
      // Limited per channel because Back, Elastic and Spring overshoot; the alpha is read at each
      // step, so a separate alpha tween can run alongside.
      if (Color* c = to.get()) *c = Clamped(v.x, v.y, v.z, c->a);
    };
  plat::Transform* t = &m->transform();
  switch (target) {
    case EaseTarget::Rotation:
      return [t](Vector3 v) { t->setLocalEulerAngles(v); };
    case EaseTarget::Scale:
      return [t](Vector3 v) { t->setLocalScale(v); };
    // Position lands here, as it does in EaseCurrent; keep the two switches in step.
    default:
      return [t](Vector3 v) { t->setLocalPosition(v); };
  }
}

template <>
std::function<void(Vector4)> Setter<Vector4>(plat::Component* m, EaseTarget) {
  return [to = FindColorTarget(m)](Vector4 v) {
    if (Color* c = to.get()) *c = Clamped(v.x, v.y, v.z, v.w);
  };
}

}  // namespace steps

using steps::Clamped;
using steps::CurrentColor;
using steps::MainCamera;
using steps::Start;
using steps::Tween;

template <class V>
plat::RoutineId EaseGo(plat::Component* m, V from, V to, float time,
                       std::function<void(V)> update, Complete complete, EaseOptions o) {
  Tween<V> tw{from, to, time, std::move(update), false, false, std::move(complete), o};
  // Run calls `apply` unconditionally, and calling an empty std::function throws.
  if (!tw.apply) tw.apply = [](V) {};
  return Start(m, std::move(tw));
}

template <class V>
plat::RoutineId EaseSet(plat::Component* m, EaseTarget target, V from, V to, float time,
                        std::function<void(V)> update, Complete complete, EaseOptions o) {
  // Checked before Start does so, because building the setter already dereferences the owner.
  if (!m) return {};
  // The owner is written first, so `update` sees the new value in place.
  auto apply = [set = steps::Setter<V>(m, target), update = std::move(update)](V v) {
    set(v);
    if (update) update(v);
  };
  // Positional, so it must follow Tween's field order; the two flags are `setter` and
  // `measureRealTime`.
  Tween<V> tw{from,
              to,
              time,
              std::move(apply),
              true,
              target == EaseTarget::Scale && o.realTime,
              std::move(complete),
              o};
  return Start(m, std::move(tw));
}

template <>
float EaseCurrent<float>(plat::Component* m, EaseTarget) {
  // With nothing to read, alpha counts as fully opaque.
  if (!m) return 1;
  if (auto* group = m->getComponent<plat::CanvasGroup>()) return group->alpha;
  if (auto* image = m->getComponent<plat::Image>()) return image->color.a;
  if (plat::Camera* camera = MainCamera()) return camera->backgroundColor.a;
  return 1;
}

template <>
Vector3 EaseCurrent<Vector3>(plat::Component* m, EaseTarget target) {
  if (!m) return {};
  const plat::Transform& t = m->transform();
  switch (target) {
    case EaseTarget::Rotation:
      return t.localEulerAngles();
    case EaseTarget::Scale:
      return t.localScale();
    case EaseTarget::Color: {
      const Color c = CurrentColor(m);
      return {c.r, c.g, c.b};
    }
    default:
      return t.localPosition();
  }
}

template <>
Vector4 EaseCurrent<Vector4>(plat::Component* m, EaseTarget) {
  if (!m) return {};
  const Color c = CurrentColor(m);
  return {c.r, c.g, c.b, c.a};
}

// The template bodies live in this source file, so other files can link only against the types
// listed here. A further V also needs its own Setter and EaseCurrent.
template plat::RoutineId EaseGo<float>(plat::Component*, float, float, float,
                                       std::function<void(float)>, Complete, EaseOptions);
template plat::RoutineId EaseGo<Vector3>(plat::Component*, Vector3, Vector3, float,
                                         std::function<void(Vector3)>, Complete, EaseOptions);
template plat::RoutineId EaseGo<Vector4>(plat::Component*, Vector4, Vector4, float,
                                         std::function<void(Vector4)>, Complete, EaseOptions);
template plat::RoutineId EaseSet<float>(plat::Component*, EaseTarget, float, float, float,
                                        std::function<void(float)>, Complete, EaseOptions);
template plat::RoutineId EaseSet<Vector3>(plat::Component*, EaseTarget, Vector3, Vector3, float,
                                          std::function<void(Vector3)>, Complete, EaseOptions);
template plat::RoutineId EaseSet<Vector4>(plat::Component*, EaseTarget, Vector4, Vector4, float,
                                          std::function<void(Vector4)>, Complete, EaseOptions);

}  // namespace detail

}  // namespace Delve
