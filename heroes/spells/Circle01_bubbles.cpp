/*
 * Runs a timed bubble spell: play starts the sound, the repeated scan and a timer, and the timer
 * ends in die, which can also be called earlier.
 */
#include "heroes/spells/Circle01_bubbles.hpp"

#include "combat/pool/ObjectPool.hpp"

void Circle01_bubbles::describe(plat::Describe<Circle01_bubbles>& d) {
  d.field("bullet_life_time", &Circle01_bubbles::bullet_life_time)
      .method("play", &Circle01_bubbles::play)
      .method("die", &Circle01_bubbles::die)
      .routine("burning", &Circle01_bubbles::burning)
      .routine("waitfireover", &Circle01_bubbles::waitfireover);
}

void Circle01_bubbles::play(int32_t /*ttimer*/) {
  tfiremusic = playSound("fire");
  startRoutine("burning");
  startRoutine("waitfireover");
}

// The sound is stopped here because it is not tied to the spell's routines, which end with the
// return.
void Circle01_bubbles::die() {
  if (plat::AudioSource* s = tfiremusic.get()) s->stop();
  Tamsel::ObjectPool::ObjectPool::Return(kItem, gameObject());
}

plat::Routine Circle01_bubbles::waitfireover() {
  co_await plat::waitSeconds(bullet_life_time);
  die();
}
