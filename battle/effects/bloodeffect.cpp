/*
 * Plays for life_time seconds, then returns its object to the pool under a fixed item name.
 */
#include "battle/effects/bloodeffect.hpp"

#include "battle/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void bloodeffect::describe(plat::Describe<bloodeffect>& d) {
  d.field("life_time", &bloodeffect::life_time)
      .method("play", &bloodeffect::play)
      .method("die", &bloodeffect::die)
      .routine("waitfireover", &bloodeffect::waitfireover);
}

void bloodeffect::play() { startRoutine("waitfireover"); }

// The result is ignored: without a pool or a matching entry, the object stays as it is.
void bloodeffect::die() { Tamsel::ObjectPool::ObjectPool::Return("bloodeffect", gameObject()); }

plat::Routine bloodeffect::waitfireover() {
  co_await plat::waitSeconds(life_time);
  die();
}
