#pragma once

namespace Delve {

struct Constants {
  // Period of the turn clock: at most one game turn per tick.
  static constexpr float TimeTurn = 0.1333f;
  // Duration of the camera, tap-indicator and minimap tweens.
  static constexpr float TimeTween = 0.333f;
  // The animator parameters of the module's actors (the platform's animators take parameters by
  // name): the boolean "Walk" and the trigger "Attack".
  static constexpr const char* AnimatorWalk = "Walk";
  static constexpr const char* AnimatorAttack = "Attack";
};

}  // namespace Delve
