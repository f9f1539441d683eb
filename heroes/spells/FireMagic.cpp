/*
 * Starts the sound, the scan and the sound's timer; the sound comes first because waitfireover
 * copies its handle when it is called.
 */
#include "heroes/spells/FireMagic.hpp"

void FireMagic::describe(plat::Describe<FireMagic>& d) {
  d.method("play", &FireMagic::play)
      .method("over", &FireMagic::over)
      .routine("burning", &FireMagic::burning)
      .routine("waitfireover", &FireMagic::waitfireover);
}

void FireMagic::play(int32_t /*ttimer*/) {
  tfiremusic = playSound("fire");
  startRoutine("burning");
  startRoutine("waitfireover");
}
