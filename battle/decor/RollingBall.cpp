#include "battle/decor/RollingBall.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"

void RollingBall::describe(plat::Describe<RollingBall>&) {}

void RollingBall::fixedUpdate() {
  plat::Vec3 e = transform().localEulerAngles();
  // Kept within a turn, so a decoration that spins all day keeps its precision.
  e.z = std::fmod(e.z - 10, 360.0f);
  transform().setLocalEulerAngles(e);
}
