#pragma once
// The companion of a separately animated weapon: when its attack animation ends, it clears its
// own animator's "attack".
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Animator;
}

class WeaponScript : public plat::Component {
  PLAT_COMPONENT(WeaponScript)
 public:
  static void describe(plat::Describe<WeaponScript>& d);
  plat::Ref<plat::Animator> anim;
  void start() override;
  void AniEvent_OnAttack_EndFunc();
};
