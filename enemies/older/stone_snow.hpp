#pragma once
// The snowman boss's snowball (scene object "snowballsmall"; its thrown copies are tagged
// "enemy"). It ends one of two ways, never both: falling below y −2 it leaves a dust cloud and
// becomes a small snowman (a copy of "snowmansmall" sent "startMove"); any weapon hit first
// bursts it into a "snowExplode" splash, no snowman.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class stone_snow : public plat::Component {
  PLAT_COMPONENT(stone_snow)
 public:
  static void describe(plat::Describe<stone_snow>& d);

  plat::Ref<plat::GameObject> dust;  // "dustori"
  bool isover = false;

  void start() override;
  void fixedUpdate() override;
  // Any code: the weapon is not examined.
  void hurtByWeapon(int32_t weaponType);
};
