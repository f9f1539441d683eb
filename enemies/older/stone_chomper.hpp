#pragma once
// The chomper's acid spit (template "acidori"): 50 damage, the "acideffect" splash, "hitacid".
#include "enemies/older/OlderStone.hpp"

class stone_chomper : public OlderStone {
  PLAT_COMPONENT(stone_chomper)
 public:
  static void describe(plat::Describe<stone_chomper>& d);

  plat::Ref<plat::GameObject> explode;  // "acideffect", the splash

  void start() override;
  float hitDamage() const override { return 50; }
  std::string_view hitSound() const override { return "hitacid"; }
  plat::GameObject* splash() const override { return explode.get(); }
};
