#pragma once
// The module's own tweens: a value eased from `from` to `to` along one of 32 curves, run as a
// timed routine of an owner component. Each step hands the value to a callback or writes it into
// the owner (alpha, position, rotation, scale, colour). A tween can wait before each pass, repeat
// (0 or -1: forever), play back and forth, and run in real time regardless of the time scale.
// It starts inside the Go call: its first step (and first update) happens there.
//
// The routine returned can be stopped through its owner (`m->stopRoutine(id)`); stopping the
// owner's routines or switching its object off ends the tween without `complete`.
#include <array>
#include <cstdint>
#include <functional>
#include <utility>

#include "platform/core/Math.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"

namespace Delve {

enum class EaseType : int32_t {
  Linear = 0,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  QuartIn,
  QuartOut,
  QuartInOut,
  QuintIn,
  QuintOut,
  QuintInOut,
  ExpoIn,
  ExpoOut,
  ExpoInOut,
  CircIn,
  CircOut,
  CircInOut,
  BackIn,
  BackOut,
  BackInOut,
  ElasticIn,
  ElasticOut,
  ElasticInOut,
  BounceIn,
  BounceOut,
  BounceInOut,
  Spring,
};
inline constexpr int32_t EaseTypeCount = 32;

using Complete = std::function<void()>;

// The common tail of every Go form, in the order the forms take them.
struct EaseOptions {
  EaseType type = EaseType::Linear;
  float delay = 0;
  int32_t repeat = 1;  // cycles; 0 and -1 run forever
  bool pingPong = false;
  bool realTime = false;
};

namespace detail {

// What the setter forms write into the owner.
enum class EaseTarget { Alpha, Position, Rotation, Scale, Color };

// The tween of every plain form: each step hands the value to `update`.
template <class V>
plat::RoutineId EaseGo(plat::Component* m, V from, V to, float time,
                       std::function<void(V)> update, Complete complete, EaseOptions o);
// The tween of every setter form: each step writes the value into the owner's `target`, then
// hands it to `update` when given; each pass ends on its exact end value.
template <class V>
plat::RoutineId EaseSet(plat::Component* m, EaseTarget target, V from, V to, float time,
                        std::function<void(V)> update, Complete complete, EaseOptions o);
// The owner's current value of `target` (what the To and By forms start from).
template <class V>
V EaseCurrent(plat::Component* m, EaseTarget target);
template <>
float EaseCurrent<float>(plat::Component* m, EaseTarget target);
template <>
Vector3 EaseCurrent<Vector3>(plat::Component* m, EaseTarget target);
template <>
Vector4 EaseCurrent<Vector4>(plat::Component* m, EaseTarget target);
inline float EaseAdd(float a, float b) { return a + b; }
inline Vector3 EaseAdd(Vector3 a, Vector3 b) { return a + b; }
inline Vector4 EaseAdd(Vector4 a, Vector4 b) { return {a.x + b.x, a.y + b.y, a.z + b.z, a.w + b.w}; }

}  // namespace detail

// The plain, To and By forms of one setter family (GoName, GoNameTo, GoNameBy) over values of
// type V: a To form starts from the owner's current value, a By form goes from it to it + by.
#define DELVE_EASE_SETTER_FORMS(Name, V)                                                         \
  static plat::RoutineId Go##Name(plat::Component* m, V from, V to, float time,               \
                                  std::function<void(V)> update = {}, Complete complete = {}, \
                                  EaseOptions o = {}) {                                       \
    return detail::EaseSet<V>(m, detail::EaseTarget::Name, from, to, time, std::move(update), \
                              std::move(complete), o);                                        \
  }                                                                                           \
  static plat::RoutineId Go##Name##To(plat::Component* m, V to, float time,                   \
                                      std::function<void(V)> update = {},                     \
                                      Complete complete = {}, EaseOptions o = {}) {           \
    return Go##Name(m, detail::EaseCurrent<V>(m, detail::EaseTarget::Name), to, time,         \
                    std::move(update), std::move(complete), o);                               \
  }                                                                                           \
  static plat::RoutineId Go##Name##By(plat::Component* m, V by, float time,                   \
                                      std::function<void(V)> update = {},                     \
                                      Complete complete = {}, EaseOptions o = {}) {           \
    const V from = detail::EaseCurrent<V>(m, detail::EaseTarget::Name);                        \
    return Go##Name(m, from, detail::EaseAdd(from, by), time, std::move(update),              \
                    std::move(complete), o);                                                  \
  }

// The plain form over values of type V: each step hands the value to `update`.
template <class V>
class EaseOf {
 public:
  using Update = std::function<void(V)>;

  static plat::RoutineId Go(plat::Component* m, V from, V to, float time, Update update,
                            Complete complete = {}, EaseOptions o = {}) {
    return detail::EaseGo<V>(m, from, to, time, std::move(update), std::move(complete), o);
  }
};

class Ease : public EaseOf<float> {
 public:
  using Curve = float (*)(float from, float to, float time);

  static constexpr float HalfPi = 1.57079632679489661923f;
  static constexpr float DoublePi = 6.28318530717958647692f;

  // The curve of each EaseType, indexed by its value.
  static const std::array<Curve, EaseTypeCount>& Types();
  static float Evaluate(EaseType type, float from, float to, float time);

  static float Linear(float from, float to, float time);
  static float SineIn(float from, float to, float time);
  static float SineOut(float from, float to, float time);
  static float SineInOut(float from, float to, float time);
  static float QuadIn(float from, float to, float time);
  static float QuadOut(float from, float to, float time);
  static float QuadInOut(float from, float to, float time);
  static float CubicIn(float from, float to, float time);
  static float CubicOut(float from, float to, float time);
  static float CubicInOut(float from, float to, float time);
  static float QuartIn(float from, float to, float time);
  static float QuartOut(float from, float to, float time);
  static float QuartInOut(float from, float to, float time);
  static float QuintIn(float from, float to, float time);
  static float QuintOut(float from, float to, float time);
  static float QuintInOut(float from, float to, float time);
  static float ExpoIn(float from, float to, float time);
  static float ExpoOut(float from, float to, float time);
  static float ExpoInOut(float from, float to, float time);
  static float CircIn(float from, float to, float time);
  static float CircOut(float from, float to, float time);
  static float CircInOut(float from, float to, float time);
  static float BackIn(float from, float to, float time);
  static float BackOut(float from, float to, float time);
  static float BackInOut(float from, float to, float time);
  static float ElasticIn(float from, float to, float time);
  static float ElasticOut(float from, float to, float time);
  static float ElasticInOut(float from, float to, float time);
  static float BounceIn(float from, float to, float time);
  static float BounceOut(float from, float to, float time);
  static float BounceInOut(float from, float to, float time);
  static float Spring(float from, float to, float time);

  // The alpha of the owner's canvas group, else of its image, else of the main camera's
  // background.
  DELVE_EASE_SETTER_FORMS(Alpha, float)
  static float GetAlpha(plat::Component* m) {
    return detail::EaseCurrent<float>(m, detail::EaseTarget::Alpha);
  }
};

// What the 3- and 4-vector tweens share: the plain form and the colour forms (Ease3: red, green
// and blue of the owner's image, else of the main camera's background, the target's alpha kept;
// Ease4: all four channels).
template <class V>
class EaseVector : public EaseOf<V> {
 public:
  // Every component along the float curve of the same type.
  static V Evaluate(EaseType type, V from, V to, float time);

  DELVE_EASE_SETTER_FORMS(Color, V)
  static V GetColor(plat::Component* m) {
    return detail::EaseCurrent<V>(m, detail::EaseTarget::Color);
  }
};

class Ease3 : public EaseVector<Vector3> {
 public:
  // The owner's local position, Euler angles (degrees) and scale. In real time the scale forms
  // measure each step's time themselves, from their previous step.
  DELVE_EASE_SETTER_FORMS(Position, Vector3)
  DELVE_EASE_SETTER_FORMS(Rotation, Vector3)
  DELVE_EASE_SETTER_FORMS(Scale, Vector3)
};

class Ease4 : public EaseVector<Vector4> {};

#undef DELVE_EASE_SETTER_FORMS

}  // namespace Delve
