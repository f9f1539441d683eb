#pragma once
// Test driver: while A is held and an object named "monster1" exists, launches a copy of the
// missile template at `MissileLocation`, one at once and one more every `FireDelay` seconds.
#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
}  // namespace plat

class HomingFire : public plat::Component {
  PLAT_COMPONENT(HomingFire)

 public:
  static void describe(plat::Describe<HomingFire>& d);

  plat::Ref<plat::GameObject> test_homing;     // the missile template
  plat::Ref<plat::GameObject> MissileLocation;  // its transform: launch position and rotation
  float FireDelay = 0;
  bool FireState = false;
  plat::Ref<plat::GameObject> targetObject;  // found at the last launch attempt

  void start() override;
  void update() override;
  void playerFire();

 private:
  plat::Routine fireCycle();
};
