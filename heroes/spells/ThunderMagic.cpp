/*
 * Starts the sound, then runs the damage scan and the sound cut-off as two routines side by side,
 * under the names registered in `describe`.
 */
#include "heroes/spells/ThunderMagic.hpp"

void ThunderMagic::describe(plat::Describe<ThunderMagic>& d) {
  d.field("thunderovertime", &ThunderMagic::thunderovertime)
      .method("play", &ThunderMagic::play)
      .method("over", &ThunderMagic::over)
      .routine("burning", &ThunderMagic::burning)
      .routine("waitsoundover", &ThunderMagic::waitsoundover);
}

void ThunderMagic::play() {
  tas = playSound("elec");
  startRoutine("burning");
  startRoutine("waitsoundover");
}
