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

class Ease {
 public:
  using Curve = float (*)(float from, float to, float time);
  using Update = std::function<void(float)>;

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

  static plat::RoutineId Go(plat::Component* m, float from, float to, float time, Update update,
                            Complete complete = {}, EaseOptions o = {});
  // The alpha of the owner's canvas group, else of its image, else of the main camera's
  // background.
  static plat::RoutineId GoAlpha(plat::Component* m, float from, float to, float time,
                                 Update update, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoAlphaTo(plat::Component* m, float to, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoAlphaBy(plat::Component* m, float by, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static float GetAlpha(plat::Component* m);
};

class Ease3 {
 public:
  using Update = std::function<void(Vector3)>;

  static Vector3 Evaluate(EaseType type, Vector3 from, Vector3 to, float time);

  static plat::RoutineId Go(plat::Component* m, Vector3 from, Vector3 to, float time, Update update,
                            Complete complete = {}, EaseOptions o = {});
  // The owner's local position, Euler angles (degrees) and scale.
  static plat::RoutineId GoPosition(plat::Component* m, Vector3 from, Vector3 to, float time,
                                    Update update = {}, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoPositionTo(plat::Component* m, Vector3 to, float time,
                                      Update update = {}, Complete complete = {},
                                      EaseOptions o = {});
  static plat::RoutineId GoPositionBy(plat::Component* m, Vector3 by, float time,
                                      Update update = {}, Complete complete = {},
                                      EaseOptions o = {});
  static plat::RoutineId GoRotation(plat::Component* m, Vector3 from, Vector3 to, float time,
                                    Update update = {}, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoRotationTo(plat::Component* m, Vector3 to, float time,
                                      Update update = {}, Complete complete = {},
                                      EaseOptions o = {});
  static plat::RoutineId GoRotationBy(plat::Component* m, Vector3 by, float time,
                                      Update update = {}, Complete complete = {},
                                      EaseOptions o = {});
  // In real time the scale forms measure each step's time themselves, from their previous step.
  static plat::RoutineId GoScale(plat::Component* m, Vector3 from, Vector3 to, float time,
                                 Update update = {}, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoScaleTo(plat::Component* m, Vector3 to, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoScaleBy(plat::Component* m, Vector3 by, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  // Red, green and blue of the owner's image, else of the main camera's background; the
  // target's alpha is kept.
  static plat::RoutineId GoColor(plat::Component* m, Vector3 from, Vector3 to, float time,
                                 Update update = {}, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoColorTo(plat::Component* m, Vector3 to, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoColorBy(plat::Component* m, Vector3 by, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static Vector3 GetColor(plat::Component* m);
};

class Ease4 {
 public:
  using Update = std::function<void(Vector4)>;

  static Vector4 Evaluate(EaseType type, Vector4 from, Vector4 to, float time);

  static plat::RoutineId Go(plat::Component* m, Vector4 from, Vector4 to, float time, Update update,
                            Complete complete = {}, EaseOptions o = {});
  // All four channels of the owner's image, else of the main camera's background.
  static plat::RoutineId GoColor(plat::Component* m, Vector4 from, Vector4 to, float time,
                                 Update update = {}, Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoColorTo(plat::Component* m, Vector4 to, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static plat::RoutineId GoColorBy(plat::Component* m, Vector4 by, float time, Update update = {},
                                   Complete complete = {}, EaseOptions o = {});
  static Vector4 GetColor(plat::Component* m);
};

}  // namespace Delve
