#pragma once
// The witcher bolt's splash template (scene object "witherbulleteff"). It has no behaviour of
// its own: its copies are destroyed by whoever placed them.
#include "platform/scene/Component.hpp"

class witherbulleteff : public plat::Component {
  PLAT_COMPONENT(witherbulleteff)
 public:
  static void describe(plat::Describe<witherbulleteff>& d);

  // Does nothing.
  void tbulletPushOpjectPool();
  // Only waits 2 s.
  plat::Routine bulletwaitover();
};
