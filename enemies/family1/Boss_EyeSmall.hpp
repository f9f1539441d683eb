#pragma once
// The eye boss's small eye. A fighting eye walks up and rams the wall (20 at the strike, 20
// more when the ram lands). The healing eye (named "cureEye", never started) stands by the boss
// and sends it "cure" −2 every physics step; its death tells the boss ("cureDie").
#include "enemies/family1/EnemyBase.hpp"
#include "platform/tween/Tween.hpp"

class Boss_EyeSmall : public EnemyBase {
  PLAT_COMPONENT(Boss_EyeSmall)
 public:
  static void describe(plat::Describe<Boss_EyeSmall>& d);

  plat::Vec3 startPos1;
  plat::Sequence seqattack;

  void initOther() override;
  void otherUpdate() override;
  void dieAnimEX() override;
  void attackEX();
  void sendDamage();

 private:
  // The boss, found by its name "boss_eye" once.
  plat::GameObject* boss();
  bool isHealer() const;
  plat::Ref<plat::GameObject> boss_eye;
  bool bossLookedUp_ = false;
  plat::Ref<plat::GameObject> wall;
};
