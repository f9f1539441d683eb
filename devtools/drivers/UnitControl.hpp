#pragma once
// Test driver: walks a character with an animator from the keyboard. Left/right (or A/D) walk,
// and after 2 s run; releasing them goes back to "idle_1"; space evades (a faster step for a
// moment), H, J, K, L the four skills, W jumps, Y the second idle.
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Animator;
}

class UnitControl : public plat::Component {
  PLAT_COMPONENT(UnitControl)

 public:
  static void describe(plat::Describe<UnitControl>& d);

  plat::Ref<plat::Animator> animator;  // the one on this object, taken at start
  float walkStartTime = 0;             // game time the walk began; 0 when not walking
  bool isEvade = false;

  void start() override;
  void update() override;

 private:
  plat::Routine evade();
};
