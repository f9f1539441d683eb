#pragma once
// The witcher's bolt (template "witherbullet"): 10 damage, the "witherbulleteff" splash, no
// sound.
#include "enemies/older/OlderStone.hpp"

class stone_witcher : public OlderStone {
  PLAT_COMPONENT(stone_witcher)
 public:
  static void describe(plat::Describe<stone_witcher>& d);

  plat::Ref<plat::GameObject> explode;  // "witherbulleteff", the splash

  void start() override;
  float hitDamage() const override { return 10; }
  std::string_view hitSound() const override { return {}; }
  plat::GameObject* splash() const override { return explode.get(); }
};
