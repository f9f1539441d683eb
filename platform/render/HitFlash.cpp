/*
 * Lets a blow start a flash only when the last one is old enough.
 */
#include "platform/render/HitFlash.hpp"

namespace plat {

void HitFlash::describe(Describe<HitFlash>& d) { d.field("minGap", &HitFlash::minGap); }

bool HitFlash::strike(float now) {
  // A clock that has run back gives a negative gap, which starts a flash anew.
  if (struck_ && now - at_ >= 0 && now - at_ < minGap) return false;
  at_ = now;
  struck_ = true;
  return true;
}

}  // namespace plat
