#pragma once
// On a homing missile's sprite child: removes the leftovers (the hidden sprite and its fading
// smoke) `destroyDelay` seconds after the missile ended, or, for a missile of the missile pool,
// switches them off and hangs them back on the missile at the place they had there, putting
// "READY" back in the missile's name so that the pool may lend it again.
#include <string>
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace Kestrelwing {

class MissileCleanup : public plat::Component {
  PLAT_COMPONENT_NAMED(MissileCleanup, "Kestrelwing.MissileCleanup")
 public:
  static void describe(plat::Describe<MissileCleanup>& d);

  plat::Ref<plat::GameObject> originalMissileTransform;
  float destroyDelay = 3;

  void awake() override;
  void ScheduleDestroyLeftovers(bool usingObjectPool);
  void DestroyMissileLeftovers();
  void DisableMissileLeftovers();

  // The pool mark of a name: every "READY" becomes "NOTAVAILABLE" (ready false), or back.
  static std::string mark(std::string_view name, bool ready);

 private:
  plat::Vec3 homePos_, homeEuler_;  // the place on the missile when it was made
};

}  // namespace Kestrelwing
