#pragma once
// An acid stone (10 damage, the "acideffect" splash, "hitacid"), destroyed when it hits.
#include "enemies/older/OlderStone.hpp"

class stone_W : public OlderStone {
  PLAT_COMPONENT(stone_W)
 public:
  static void describe(plat::Describe<stone_W>& d);

  plat::Ref<plat::GameObject> explode;     // "dust"
  plat::Ref<plat::GameObject> acideffect;  // "acideffect", the splash

  void start() override;
  float hitDamage() const override { return 10; }
  std::string_view hitSound() const override { return "hitacid"; }
  plat::GameObject* splash() const override { return acideffect.get(); }
};
