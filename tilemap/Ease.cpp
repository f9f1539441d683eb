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
constexpr float kBack = 1.70158f;

float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }
// Interpolation with the fraction limited to 0..1 (the curves that never overshoot).
float Lerp(float from, float to, float f) { return from + (to - from) * Clamp01(f); }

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
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t);
  t -= 1;
  return Lerp(from, to, -0.5f * (t * (t - 2) - 1));
}
float Ease::CubicIn(float from, float to, float t) { return Lerp(from, to, t * t * t); }
float Ease::CubicOut(float from, float to, float t) {
  t -= 1;
  return Lerp(from, to, t * t * t + 1);
}
float Ease::CubicInOut(float from, float to, float t) {
  t *= 2;
  if (t < 1) return Lerp(from, to, 0.5f * t * t * t);
  t -= 2;
  return Lerp(from, to, 0.5f * (t * t * t + 2));
}
float Ease::QuartIn(float from, float to, float t) { return Lerp(from, to, t * t * t * t); }
float Ease::QuartOut(float from, float to, float t) {
  t -= 1;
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
  t = t * 2 - 1;
  if (t < 0) return from - c * 0.5f * std::pow(2.0f, 10 * t) * ElasticWave(t, 0.45f);
  return from + c * (std::pow(2.0f, -10 * t) * ElasticWave(t, 0.45f) * 0.5f + 1);
}
float Ease::BounceIn(float from, float to, float t) {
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
  t = Clamp01(t);
  const float f = (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) *
                  (1 + 1.2f * (1 - t));
  return from + (to - from) * f;
}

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
  const auto i = static_cast<size_t>(type);
  return i < size_t(EaseTypeCount) ? Types()[i](from, to, t) : Linear(from, to, t);
}

Vector3 Ease3::Evaluate(EaseType type, Vector3 from, Vector3 to, float t) {
  return {Ease::Evaluate(type, from.x, to.x, t), Ease::Evaluate(type, from.y, to.y, t),
          Ease::Evaluate(type, from.z, to.z, t)};
}

Vector4 Ease4::Evaluate(EaseType type, Vector4 from, Vector4 to, float t) {
  return {Ease::Evaluate(type, from.x, to.x, t), Ease::Evaluate(type, from.y, to.y, t),
          Ease::Evaluate(type, from.z, to.z, t), Ease::Evaluate(type, from.w, to.w, t)};
}

namespace {

// One running tween: its values, its curve and what each step does with the value.
template <class T>
struct Tween {
  T from{}, to{};
  float time = 1;
  std::function<T(EaseType, T, T, float)> curve;
  std::function<void(T)> apply;  // writes the value (setter forms) and calls update
  bool setter = false;           // setter forms end each pass on the exact end value
  bool measureRealTime = false;  // scale forms in real time measure their own steps
  Complete complete;
  EaseOptions o;
};

template <class T>
plat::Routine Run(Tween<T> tw) {
  plat::Time& clock = plat::time();
  double last = clock.realtimeSinceStartup;
  auto delta = [&]() -> float {
    if (tw.measureRealTime) {
      const double now = clock.realtimeSinceStartup;
      const auto d = static_cast<float>(now - last);
      last = now;
      return d;
    }
    return tw.o.realTime ? clock.unscaledDeltaTime : clock.deltaTime;
  };
  auto wait = [&]() -> plat::WaitAwaiter {
    return tw.o.realTime ? plat::waitRealSeconds(tw.o.delay) : plat::waitSeconds(tw.o.delay);
  };
  const bool forever = tw.o.repeat == 0 || tw.o.repeat == -1;
  int32_t counter = tw.o.repeat;
  while (forever || counter > 0) {
    // Forward, then (ping-pong) back, each after the delay. The passes run inline rather than
    // as child routines so that the first step happens inside Go.
    for (int pass = 0; pass < (tw.o.pingPong ? 2 : 1); ++pass) {
      if (tw.o.delay > 0) co_await wait();
      const T a = pass == 0 ? tw.from : tw.to, b = pass == 0 ? tw.to : tw.from;
      float t = 0;
      while (t <= 1) {
        t += delta() / tw.time;
        tw.apply(tw.curve(tw.o.type, a, b, Clamp01(t)));
        co_await plat::nextFrame();
      }
      if (tw.setter) tw.apply(b);
    }
    if (tw.o.repeat != 0) --counter;
    if (forever && tw.complete) tw.complete();
  }
  if (tw.complete) tw.complete();
}

template <class T>
plat::RoutineId Start(plat::Component* m, Tween<T> tw) {
  if (!m) return {};
  return m->startRoutine(Run<T>(std::move(tw)));
}

template <class T, class U>
std::function<void(T)> Then(std::function<void(T)> set, U update) {
  return [set = std::move(set), update = std::move(update)](T v) {
    set(v);
    if (update) update(v);
  };
}

plat::Camera* MainCamera() { return plat::Camera::main(); }

Color Clamped(float r, float g, float b, float a) {
  return {Clamp01(r), Clamp01(g), Clamp01(b), Clamp01(a)};
}

}  // namespace

// --- Ease ---------------------------------------------------------------------------------------

plat::RoutineId Ease::Go(plat::Component* m, float from, float to, float time, Update update,
                         Complete complete, EaseOptions o) {
  Tween<float> tw{from, to, time, Evaluate, std::move(update), false, false, std::move(complete),
                  o};
  if (!tw.apply) tw.apply = [](float) {};
  return Start(m, std::move(tw));
}

float Ease::GetAlpha(plat::Component* m) {
  if (!m) return 1;
  if (auto* group = m->getComponent<plat::CanvasGroup>()) return group->alpha;
  if (auto* image = m->getComponent<plat::Image>()) return image->color.a;
  if (plat::Camera* camera = MainCamera()) return camera->backgroundColor.a;
  return 1;
}

plat::RoutineId Ease::GoAlpha(plat::Component* m, float from, float to, float time, Update update,
                              Complete complete, EaseOptions o) {
  if (!m) return {};
  // The target is found when the tween starts; without group or image the main camera of each
  // step is tinted.
  plat::Ref<plat::CanvasGroup> group(m->getComponent<plat::CanvasGroup>());
  plat::Ref<plat::Image> image(m->getComponent<plat::Image>());
  const bool hasGroup = group.get() != nullptr, hasImage = image.get() != nullptr;
  std::function<void(float)> set = [group, image, hasGroup, hasImage](float a) {
    if (hasGroup) {
      if (auto* g = group.get()) g->alpha = a;
    } else if (hasImage) {
      if (auto* i = image.get()) i->color.a = a;
    } else if (plat::Camera* camera = MainCamera()) {
      camera->backgroundColor.a = a;
    }
  };
  Tween<float> tw{from,
                  to,
                  time,
                  Evaluate,
                  Then(std::move(set), std::move(update)),
                  true,
                  false,
                  std::move(complete),
                  o};
  return Start(m, std::move(tw));
}

plat::RoutineId Ease::GoAlphaTo(plat::Component* m, float to, float time, Update update,
                                Complete complete, EaseOptions o) {
  return GoAlpha(m, GetAlpha(m), to, time, std::move(update), std::move(complete), o);
}

plat::RoutineId Ease::GoAlphaBy(plat::Component* m, float by, float time, Update update,
                                Complete complete, EaseOptions o) {
  const float from = GetAlpha(m);
  return GoAlpha(m, from, from + by, time, std::move(update), std::move(complete), o);
}

// --- Ease3 --------------------------------------------------------------------------------------

namespace {

enum class Part3 { Position, Rotation, Scale };

Vector3 Read(plat::Component* m, Part3 part) {
  const plat::Transform& t = m->transform();
  switch (part) {
    case Part3::Position:
      return t.localPosition();
    case Part3::Rotation:
      return t.localEulerAngles();
    case Part3::Scale:
      return t.localScale();
  }
  return {};
}

plat::RoutineId GoTransform(plat::Component* m, Part3 part, Vector3 from, Vector3 to, float time,
                            Ease3::Update update, Complete complete, EaseOptions o) {
  if (!m) return {};
  plat::Transform* t = &m->transform();
  std::function<void(Vector3)> set = [t, part](Vector3 v) {
    switch (part) {
      case Part3::Position:
        t->setLocalPosition(v);
        break;
      case Part3::Rotation:
        t->setLocalEulerAngles(v);
        break;
      case Part3::Scale:
        t->setLocalScale(v);
        break;
    }
  };
  Tween<Vector3> tw{from,
                    to,
                    time,
                    Ease3::Evaluate,
                    Then(std::move(set), std::move(update)),
                    true,
                    part == Part3::Scale && o.realTime,
                    std::move(complete),
                    o};
  return Start(m, std::move(tw));
}

// The "To" (`by` false) and "By" forms: from the owner's current value.
plat::RoutineId GoTransformFrom(plat::Component* m, Part3 part, Vector3 v, bool by, float time,
                                Ease3::Update update, Complete complete, EaseOptions o) {
  if (!m) return {};
  const Vector3 from = Read(m, part);
  return GoTransform(m, part, from, by ? from + v : v, time, std::move(update), std::move(complete),
                     o);
}

// The owner's image, else the main camera found at the start; null when neither exists.
struct ColorTarget {
  plat::Ref<plat::Image> image;
  plat::Ref<plat::Camera> camera;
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
  if (!m) return {};
  if (Color* c = FindColorTarget(m).get()) return *c;
  return {};
}

}  // namespace

plat::RoutineId Ease3::Go(plat::Component* m, Vector3 from, Vector3 to, float time, Update update,
                          Complete complete, EaseOptions o) {
  Tween<Vector3> tw{from, to, time, Evaluate, std::move(update), false, false, std::move(complete),
                    o};
  if (!tw.apply) tw.apply = [](Vector3) {};
  return Start(m, std::move(tw));
}

plat::RoutineId Ease3::GoPosition(plat::Component* m, Vector3 from, Vector3 to, float time,
                                  Update update, Complete complete, EaseOptions o) {
  return GoTransform(m, Part3::Position, from, to, time, std::move(update), std::move(complete), o);
}
plat::RoutineId Ease3::GoPositionTo(plat::Component* m, Vector3 to, float time, Update update,
                                    Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Position, to, false, time, std::move(update),
                         std::move(complete), o);
}
plat::RoutineId Ease3::GoPositionBy(plat::Component* m, Vector3 by, float time, Update update,
                                    Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Position, by, true, time, std::move(update), std::move(complete),
                         o);
}
plat::RoutineId Ease3::GoRotation(plat::Component* m, Vector3 from, Vector3 to, float time,
                                  Update update, Complete complete, EaseOptions o) {
  return GoTransform(m, Part3::Rotation, from, to, time, std::move(update), std::move(complete), o);
}
plat::RoutineId Ease3::GoRotationTo(plat::Component* m, Vector3 to, float time, Update update,
                                    Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Rotation, to, false, time, std::move(update),
                         std::move(complete), o);
}
plat::RoutineId Ease3::GoRotationBy(plat::Component* m, Vector3 by, float time, Update update,
                                    Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Rotation, by, true, time, std::move(update), std::move(complete),
                         o);
}
plat::RoutineId Ease3::GoScale(plat::Component* m, Vector3 from, Vector3 to, float time,
                               Update update, Complete complete, EaseOptions o) {
  return GoTransform(m, Part3::Scale, from, to, time, std::move(update), std::move(complete), o);
}
plat::RoutineId Ease3::GoScaleTo(plat::Component* m, Vector3 to, float time, Update update,
                                 Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Scale, to, false, time, std::move(update), std::move(complete),
                         o);
}
plat::RoutineId Ease3::GoScaleBy(plat::Component* m, Vector3 by, float time, Update update,
                                 Complete complete, EaseOptions o) {
  return GoTransformFrom(m, Part3::Scale, by, true, time, std::move(update), std::move(complete),
                         o);
}

Vector3 Ease3::GetColor(plat::Component* m) {
  const Color c = CurrentColor(m);
  return {c.r, c.g, c.b};
}

plat::RoutineId Ease3::GoColor(plat::Component* m, Vector3 from, Vector3 to, float time,
                               Update update, Complete complete, EaseOptions o) {
  if (!m) return {};
  const ColorTarget target = FindColorTarget(m);
  std::function<void(Vector3)> set = [target](Vector3 v) {
    if (Color* c = target.get()) *c = Clamped(v.x, v.y, v.z, c->a);
  };
  Tween<Vector3> tw{from,
                    to,
                    time,
                    Evaluate,
                    Then(std::move(set), std::move(update)),
                    true,
                    false,
                    std::move(complete),
                    o};
  return Start(m, std::move(tw));
}
plat::RoutineId Ease3::GoColorTo(plat::Component* m, Vector3 to, float time, Update update,
                                 Complete complete, EaseOptions o) {
  return GoColor(m, GetColor(m), to, time, std::move(update), std::move(complete), o);
}
plat::RoutineId Ease3::GoColorBy(plat::Component* m, Vector3 by, float time, Update update,
                                 Complete complete, EaseOptions o) {
  const Vector3 from = GetColor(m);
  return GoColor(m, from, from + by, time, std::move(update), std::move(complete), o);
}

// --- Ease4 --------------------------------------------------------------------------------------

plat::RoutineId Ease4::Go(plat::Component* m, Vector4 from, Vector4 to, float time, Update update,
                          Complete complete, EaseOptions o) {
  Tween<Vector4> tw{from, to, time, Evaluate, std::move(update), false, false, std::move(complete),
                    o};
  if (!tw.apply) tw.apply = [](Vector4) {};
  return Start(m, std::move(tw));
}

Vector4 Ease4::GetColor(plat::Component* m) {
  const Color c = CurrentColor(m);
  return {c.r, c.g, c.b, c.a};
}

plat::RoutineId Ease4::GoColor(plat::Component* m, Vector4 from, Vector4 to, float time,
                               Update update, Complete complete, EaseOptions o) {
  if (!m) return {};
  const ColorTarget target = FindColorTarget(m);
  std::function<void(Vector4)> set = [target](Vector4 v) {
    if (Color* c = target.get()) *c = Clamped(v.x, v.y, v.z, v.w);
  };
  Tween<Vector4> tw{from,
                    to,
                    time,
                    Evaluate,
                    Then(std::move(set), std::move(update)),
                    true,
                    false,
                    std::move(complete),
                    o};
  return Start(m, std::move(tw));
}
plat::RoutineId Ease4::GoColorTo(plat::Component* m, Vector4 to, float time, Update update,
                                 Complete complete, EaseOptions o) {
  return GoColor(m, GetColor(m), to, time, std::move(update), std::move(complete), o);
}
plat::RoutineId Ease4::GoColorBy(plat::Component* m, Vector4 by, float time, Update update,
                                 Complete complete, EaseOptions o) {
  const Vector4 from = GetColor(m);
  const Vector4 to{from.x + by.x, from.y + by.y, from.z + by.z, from.w + by.w};
  return GoColor(m, from, to, time, std::move(update), std::move(complete), o);
}

}  // namespace Delve
