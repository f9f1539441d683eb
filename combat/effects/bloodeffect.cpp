/*
 * Sends a blood splash home under a fixed item name, either by timer or directly.
 */
#include "combat/effects/bloodeffect.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void bloodeffect::describe(plat::Describe<bloodeffect>& d) {
  d.field("life_time", &bloodeffect::life_time)
      .method("play", &bloodeffect::play)
      .method("die", &bloodeffect::die);
}

void bloodeffect::play() {
  // `life_time` is read now; changing it later does not move a pending timer. Calling `die`
  // earlier makes that timer lapse.
  Tamsel::ObjectPool::ObjectPool::After(*this, life_time,
                                        [](plat::Component& c) { static_cast<bloodeffect&>(c).die(); });
}

void bloodeffect::die() { Tamsel::ObjectPool::ObjectPool::Return("bloodeffect", gameObject()); }
