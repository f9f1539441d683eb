#pragma once
// The skeletal twin of the live enemy, for kinds drawn only by a skeleton on the child
// "RigworkAnimation". It keeps the live enemy's shape (its kind fields, "startMove", the walk to
// the wall, the wall detection, damage by weapon code with freeze, shock, burn and knock-back,
// the hole, "cure", death with the pooled effects) with values of its own: stats from the stage
// level alone, its own table of ranged kinds and damage codes, no coins. It starts no animation:
// its attacks come from the "AniEvent_OnAttack_Func" events of the skeleton's animation data,
// which it hands on to itself by name.
//
// It goes by the tag "enemy", so the heroes aim at it, its own damage table decides what their
// hits do (the live enemy's hit calls reach it), and the battle's clean-up returns it.
#include <string>

#include "enemies/EnemyScript.hpp"

namespace plat {
class BoxCollider2D;
}  // namespace plat

class EnemyRigworkScript : public EnemyScript {
  PLAT_COMPONENT(EnemyRigworkScript)
 public:
  static void describe(plat::Describe<EnemyRigworkScript>& d);
  EnemyRigworkScript();

  plat::Ref<plat::GameObject> hpbar;
  plat::Ref<plat::BoxCollider2D> boxCol;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  // ---- Spawn, walk, detection, attacks ----
  void startMove();
  float detectDistance() const;
  void setStats();
  plat::Routine detect();
  plat::Routine ghastAttack();
  void AniEvent_OnAttack_Func() override;
  void AniEvnet_AttackEnd_Func() {}
  void AniEvnet_BossAttackEnd_Func() {}

  // ---- Damage and statuses ----
  void hurtByWeapon(int weaponType, int weaponAttack, int attributeType, int unit_No,
                    bool criFlag);
  // The live enemy's hit call: the twin's own table decides.
  void hurtByWeapon(int weaponType, int weaponAttack, int unit_No, int criFlag) override;
  float getHurt(int weaponType, int weaponAttack);
  plat::Routine burnTicks();
  void HolehurtByWeapon(int weaponType, float holeX, float holeY, int tunit_No);
  void HolehurtByWeapon(int weaponType, float holeX, float holeY, int weaponAttack,
                        int unit_No) override;
  void NecromancerComplete();
  plat::Routine Skill_Necromancer_Init();

  // ---- Death (the live enemy's "dead", its boss's delayed return and "deadOpjectPool") ----
  void die() override;
  void dieAnim() override;
  void terrorist_dieAnim();

 protected:
  // The twin starts no animation: a freeze or a shock leaves its figure as it is.
  void holdAnimation() override {}
  void onThaw() override;
  void onShock() override;
  void onShockOut() override;
  bool onBurn() override;
  void onBurnOut() override {}
  void payCoins(int32_t coins) override { (void)coins; }
  void returnToPool() override;

 private:
  int32_t heightOrder() const;
  void applyOrders(bool barOnly);
  bool scan();
  void knockBack(float distance);
  void showNumber(int32_t num, bool critical, bool hitScale, int32_t order) override;
  void reactToHit(int weaponType) override;
  void sendCheckwin();
  void lendStatusEffect(plat::Ref<plat::GameObject>& slot, const char* item, float seconds);
  int skeletonListener_ = 0;
};
