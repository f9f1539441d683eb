/*
 * Starts the sound, the scan and the object's timed end; the sound stop falls 0.1 s before that
 * end and needs the two fields set before its routine starts.
 */
#include "heroes/spells/ThunderStorm.hpp"

#include "platform/scene/World.hpp"

void ThunderStorm::describe(plat::Describe<ThunderStorm>& d) {
  d.method("play", &ThunderStorm::play)
      .method("over", &ThunderStorm::over)
      .routine("burning", &ThunderStorm::burning)
      .routine("waitfireover", &ThunderStorm::waitfireover);
}

void ThunderStorm::play() {
  tfiremusic = playSound("elec");
  startRoutine("burning");
  plat::destroy(gameObject(), kLife);
  thunderovertime = kSoundTime;
  startRoutine("waitfireover");
}
