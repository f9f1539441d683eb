#pragma once
// A pulsing look without damage: every physics step the phase `n` moves by `spd` between −1
// and 1 (the step turns round before it would reach either end), and the height of `blur`
// grows or shrinks by the same step.
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class lasercure : public plat::Component {
  PLAT_COMPONENT(lasercure)
 public:
  static void describe(plat::Describe<lasercure>& d);

  plat::Ref<plat::GameObject> blur;
  float n = 1;
  float spd = -0.2f;

  void fixedUpdate() override;
};
