#pragma once
// The pooled acid stone "Stone" that every thrower of it shares: 10 damage whoever threw it (the
// damage a thrower stores is kept, not sent), the "acideffect" splash and "hitacid"; when it
// hits it is switched off and goes home under `poolItemname`.
#include <string>

#include "enemies/older/OlderStone.hpp"

class stone_W2 : public OlderStone {
  PLAT_COMPONENT(stone_W2)
 public:
  static void describe(plat::Describe<stone_W2>& d);

  plat::Ref<plat::GameObject> explode;     // "dust"
  plat::Ref<plat::GameObject> acideffect;  // "acideffect", the splash
  std::string poolItemname = "Stone";
  float damage = 0;

  void initDamage(float tdamage);
  void start() override;
  float hitDamage() const override { return 10; }
  std::string_view hitSound() const override { return "hitacid"; }
  plat::GameObject* splash() const override { return acideffect.get(); }
  void removeStone() override;
};
