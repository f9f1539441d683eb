/*
 * A restart only stores the current game time; elapsed seconds are a subtraction from it.
 */
#include "platform/render/PoseClock.hpp"

#include "platform/scene/World.hpp"

namespace plat {

void PoseClock::describe(Describe<PoseClock>& d) {
  d.field("animation", &PoseClock::animation).field("length", &PoseClock::length);
}

void PoseClock::restart() { startedAt_ = time().time; }

}  // namespace plat
