#pragma once
// Critically damped smoothing of a position toward a target: a spring that never overshoots.
#include "platform/core/Math.hpp"

namespace plat {

// `current` moved toward `target` over about `smoothTime` seconds; `velocity` carries the
// motion from call to call (start it at zero).
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float deltaTime);

}  // namespace plat
