#pragma once
// A pooled blood splash: back in the pool as "bloodeffect" after its life time, or at once.
#include "platform/scene/Component.hpp"

class bloodeffect : public plat::Component {
  PLAT_COMPONENT(bloodeffect)
 public:
  static void describe(plat::Describe<bloodeffect>& d);

  float life_time = 2;

  void play();
  void die();
};
