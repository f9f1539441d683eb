#pragma once
// A figure's pose kept by the game clock alone: one animation, played once over `length` game
// seconds from the last restart, which the art reads as it reads an Animator's state (see
// art::poseOf). Nothing runs a frame for it: a pooled effect that only ever plays one thing
// from its start costs no animation step.
#include <string>

#include "platform/scene/Component.hpp"

namespace plat {

class PoseClock : public Component {
  PLAT_COMPONENT(PoseClock)
 public:
  static void describe(Describe<PoseClock>& d);

  std::string animation;  // the name the art looks the animation up by
  float length = 0;       // game seconds

  // Plays it from now.
  void restart();
  // Game seconds since the restart at game time `now`.
  float seconds(float now) const { return now - startedAt_; }

 private:
  float startedAt_ = 0;
};

}  // namespace plat
