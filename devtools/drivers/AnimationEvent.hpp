#pragma once
// Test driver on an attacking character: its animation events count the attacks, and the
// character `enemy` reacts to the first three ("hit_1", "hit_2", then "hit_2" and "death").
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
}

class AnimationEvent : public plat::Component {
  PLAT_COMPONENT(AnimationEvent)

 public:
  static void describe(plat::Describe<AnimationEvent>& d);

  plat::Ref<plat::GameObject> enemy;
  int32_t atkTimes = 0;

  void AttackStart();
  void AttackStartEffectObject();
};
