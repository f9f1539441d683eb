#pragma once
// What the thunder, storm, fire and bubble spells share: a scan of a rectangle around the spell
// at a fixed period that sends its weapon code to every collider tagged "enemy" in it (no
// receiver required, once per collider found), and the stop of the spell's sound after a while.
// The scan has no end of its own: it ends with the spell's object (switched off or destroyed).
#include <cstdint>

#include "platform/audio/AudioSource.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class AreaSpell : public plat::Component {
 public:
  // One spell's scan: its weapon code, its period, and the rectangle relative to the spell.
  struct Scan {
    int32_t code;
    float period;
    float left, right, bottom, top;
  };

  // Sends the code once to every "enemy" collider in the rectangle now; returns how many.
  int scanOnce(const Scan& s);

 protected:
  // The scan, repeated: the first one period after the start.
  plat::Routine scanEvery(Scan s);
  // Waits `seconds` of game time, then stops the sound when there is one.
  plat::Routine stopSoundAfter(float seconds, plat::Ref<plat::AudioSource> sound);
  // The sound effect by name through the game's sound player (none when effects are off).
  static plat::Ref<plat::AudioSource> playSound(const char* name);
};
