/*
 * Turns tween progress into eased progress and translates between curves and their names.
 * easeValue picks a formula per enumerator and keeps no state. Bounce and elastic are written as
 * "out" curves; their "in" forms are the mirror 1 - f(1 - t), and their in-out forms run each
 * curve at double speed in half the range. One table serves both name lookups.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

namespace plat {

namespace {

constexpr float kPi = 3.14159265358979f;

// Four parabolas of equal steepness, each shifted to its own low point. Neighbours meet at 1: at t
// = 2/2.75 the second arc gives 7.5625 * (0.5/2.75)^2 + 0.75 = 1.
float outBounce(float t) {
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// Elastic of amplitude a and period p, arriving (out) at 1.
float outElastic(float t, float a, float p) {
  // The ends are returned exactly, because at t = 1 the decaying term is still about 0.001 times
  // the amplitude.
  if (t <= 0) return 0;
  if (t >= 1) return 1;
  float s;
  // asin(1 / a) exists only for a >= 1, so smaller amplitudes are raised to 1, where the shift is
  // a quarter period. The shift s makes the wave start at 0.
  if (a < 1) {
    a = 1;
    s = p / 4;
  } else {
    s = p / (2 * kPi) * std::asin(1 / a);
  }
  return a * std::pow(2.0f, -10 * t) * std::sin((t - s) * (2 * kPi) / p) + 1;
}

float inElastic(float t, float a, float p) { return 1 - outElastic(1 - t, a, p); }

// Expects n >= 1; the loop multiplies n - 1 times.
float power(float t, int n) {
  float r = t;
  for (int i = 1; i < n; ++i) r *= t;
  return r;
}

float inPow(float t, int n) { return power(t, n); }
float outPow(float t, int n) { return 1 - power(1 - t, n); }
// The factor 2^(n-1) makes the halves meet at 0.5: for n = 2, 2 * 0.25 = 0.5.
float inOutPow(float t, int n) {
  return t < 0.5f ? power(2, n - 1) * power(t, n) : 1 - power(-2 * t + 2, n) / 2;
}

struct NamedEase {
  const char* name;
  Ease ease;
};
// A new enumerator needs an entry here as well as a case in easeValue; without one, easeName
// reports it as "linear".
constexpr NamedEase kNames[] = {
    {"linear", Ease::Linear},           {"inSine", Ease::InSine},
    {"outSine", Ease::OutSine},         {"inOutSine", Ease::InOutSine},
    {"inQuad", Ease::InQuad},           {"outQuad", Ease::OutQuad},
    {"inOutQuad", Ease::InOutQuad},     {"inCubic", Ease::InCubic},
    {"outCubic", Ease::OutCubic},       {"inOutCubic", Ease::InOutCubic},
    {"inQuart", Ease::InQuart},         {"outQuart", Ease::OutQuart},
    {"inOutQuart", Ease::InOutQuart},   {"inQuint", Ease::InQuint},
    {"outQuint", Ease::OutQuint},       {"inOutQuint", Ease::InOutQuint},
    {"inExpo", Ease::InExpo},           {"outExpo", Ease::OutExpo},
    {"inOutExpo", Ease::InOutExpo},     {"inCirc", Ease::InCirc},
    {"outCirc", Ease::OutCirc},         {"inOutCirc", Ease::InOutCirc},
    {"inBack", Ease::InBack},           {"outBack", Ease::OutBack},
    {"inOutBack", Ease::InOutBack},     {"inElastic", Ease::InElastic},
    {"outElastic", Ease::OutElastic},   {"inOutElastic", Ease::InOutElastic},
    {"inBounce", Ease::InBounce},       {"outBounce", Ease::OutBounce},
    {"inOutBounce", Ease::InOutBounce},
};

}  // namespace

float easeValue(Ease e, float t, float param, float period) {
  switch (e) {
    case Ease::Linear:
      return t;
    case Ease::InSine:
      return 1 - std::cos(t * kPi / 2);
    case Ease::OutSine:
      return std::sin(t * kPi / 2);
    case Ease::InOutSine:
      return -(std::cos(kPi * t) - 1) / 2;
    case Ease::InQuad:
      return inPow(t, 2);
    case Ease::OutQuad:
      return outPow(t, 2);
    case Ease::InOutQuad:
      return inOutPow(t, 2);
    case Ease::InCubic:
      return inPow(t, 3);
    case Ease::OutCubic:
      return outPow(t, 3);
    case Ease::InOutCubic:
      return inOutPow(t, 3);
    case Ease::InQuart:
      return inPow(t, 4);
    case Ease::OutQuart:
      return outPow(t, 4);
    case Ease::InOutQuart:
      return inOutPow(t, 4);
    case Ease::InQuint:
      return inPow(t, 5);
    case Ease::OutQuint:
      return outPow(t, 5);
    case Ease::InOutQuint:
      return inOutPow(t, 5);
    case Ease::InExpo:
      // Without the test the curve would start at 2^-10, about 0.001, instead of 0.
      return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case Ease::OutExpo:
      return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case Ease::InOutExpo:
      if (t <= 0) return 0;
      if (t >= 1) return 1;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case Ease::InCirc:
      // The max keeps the root real when t strays slightly past 1.
      return 1 - std::sqrt(std::max(0.0f, 1 - t * t));
    case Ease::OutCirc:
      return std::sqrt(std::max(0.0f, 1 - (t - 1) * (t - 1)));
    case Ease::InOutCirc:
      return t < 0.5f ? (1 - std::sqrt(std::max(0.0f, 1 - 4 * t * t))) / 2
                      : (std::sqrt(std::max(0.0f, 1 - (-2 * t + 2) * (-2 * t + 2))) + 1) / 2;
    case Ease::InBack: {
      // Only a negative param selects the default. Zero is a real setting that removes the dip and
      // leaves t cubed.
      float s = param < 0 ? kBackOvershoot : param;
      return t * t * ((s + 1) * t - s);
    }
    case Ease::OutBack: {
      float s = param < 0 ? kBackOvershoot : param;
      float u = t - 1;
      return u * u * ((s + 1) * u + s) + 1;
    }
    case Ease::InOutBack: {
      // The extra 1.525 applies to a caller's overshoot too, so the default becomes about 2.595.
      float s = (param < 0 ? kBackOvershoot : param) * 1.525f;
      float u = 2 * t;
      if (u < 1) return u * u * ((s + 1) * u - s) / 2;
      u -= 2;
      return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
      return inElastic(t, param < 0 ? kElasticAmplitude : param, period > 0 ? period : 0.3f);
    case Ease::OutElastic:
      return outElastic(t, param < 0 ? kElasticAmplitude : param, period > 0 ? period : 0.3f);
    case Ease::InOutElastic: {
      float a = param < 0 ? kElasticAmplitude : param, p = period > 0 ? period : 0.45f;
      // Each half is the in or out curve on a doubled clock, squeezed into its half.
      return t < 0.5f ? inElastic(2 * t, a, p) / 2 : (1 + outElastic(2 * t - 1, a, p)) / 2;
    }
    case Ease::InBounce:
      return 1 - outBounce(1 - t);
    case Ease::OutBounce:
      return outBounce(t);
    case Ease::InOutBounce:
      return t < 0.5f ? (1 - outBounce(1 - 2 * t)) / 2 : (1 + outBounce(2 * t - 1)) / 2;
  }
  // Reached only by a value outside the enumerators, which then eases linearly.
  return t;
}

// Matching is exact and case-sensitive, and out keeps its old value on failure.
bool easeFromName(std::string_view name, Ease& out) {
  for (const auto& n : kNames)
    if (name == n.name) {
      out = n.ease;
      return true;
    }
  return false;
}

const char* easeName(Ease e) {
  for (const auto& n : kNames)
    if (n.ease == e) return n.name;
  return "linear";
}

}  // namespace plat
