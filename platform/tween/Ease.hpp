#pragma once
// Easing curves for tweens: progress in [0, 1] to eased progress. Back and elastic curves
// overshoot; every curve maps 0 to 0 and 1 to 1.
#include <string_view>

namespace plat {

enum class Ease {
  Linear,
  InSine,
  OutSine,
  InOutSine,
  InQuad,
  OutQuad,
  InOutQuad,
  InCubic,
  OutCubic,
  InOutCubic,
  InQuart,
  OutQuart,
  InOutQuart,
  InQuint,
  OutQuint,
  InOutQuint,
  InExpo,
  OutExpo,
  InOutExpo,
  InCirc,
  OutCirc,
  InOutCirc,
  InBack,
  OutBack,
  InOutBack,
  InElastic,
  OutElastic,
  InOutElastic,
  InBounce,
  OutBounce,
  InOutBounce,
};

// Default overshoot of the back curves and default amplitude of the elastic ones.
constexpr float kBackOvershoot = 1.70158f;
constexpr float kElasticAmplitude = 1.0f;

// `param` is the overshoot (back) or amplitude (elastic), negative for the default; `period`
// (elastic only) is 0 for the default (0.3, or 0.45 for in-out).
float easeValue(Ease e, float t, float param = -1, float period = 0);

// "linear", "inSine", "outBounce"...; false when the name is unknown.
bool easeFromName(std::string_view name, Ease& out);
const char* easeName(Ease e);

}  // namespace plat
