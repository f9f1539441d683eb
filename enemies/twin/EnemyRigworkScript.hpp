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

  std::string startSFX;
  float detectDisMin = 0;
  plat::Ref<plat::GameObject> hpbar;
  plat::Ref<plat::BoxCollider2D> boxCol;
  bool isOver = false;
  float _elapsedTime = 0;

  void awake() override;
  void start() override;
  void fixedUpdate() override;

  // ---- Spawn, walk, detection, attacks ----
  void startMove();
  float detectDistance() const;
  void setStats();
  plat::Routine detect();
  plat::Routine playStartSFX();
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
  void frozen(float tfrozen_timer) override;
  void shock(float tshocked_timer) override;
  void fired(float tfire_timer) override;
  plat::Routine unfrozen();
  plat::Routine unshocked();
  plat::Routine unfired();
  plat::Routine burnTicks();
  void HolehurtByWeapon(int weaponType, float holeX, float holeY, int tunit_No);
  void HolehurtByWeapon(int weaponType, float holeX, float holeY, int weaponAttack,
                        int unit_No) override;
  void NecromancerComplete();
  plat::Routine Skill_Necromancer_Init();

  // ---- Death ----
  void die(int tunit_No = 0, int tweaponType = 0);
  void dieAnim();
  void dieAnimEX() override;
  void dead();
  plat::Routine BossDieover();
  void terrorist_dieAnim();
  void deadOpjectPool();

  float getHp() const { return hp; }
  // 1 when `enemy1` is farther from this enemy than `enemy2`, else -1 (nearest first).
  int CompareCondition(const plat::GameObject& enemy1, const plat::GameObject& enemy2) const;
  float GetTimer();
  void SetTimer() { _elapsedTime = 0; }

  // The attack-speed class's attack time from `t` (Low, Mid, High), doubled for long reach.
  float attackTime(const float (&t)[3]) const;

 private:
  int32_t heightOrder() const;
  void applyOrders(bool barOnly);
  bool scan();
  void knockBack(float distance);
  void showNumber(int32_t num, bool critical, bool hitScale, int32_t order) override;
  void reactToHit(int weaponType) override;
  // The death steps; every caller has checked that the twin is not dead yet.
  void runDeath() override;
  void sendCheckwin();
  void returnToPool();
  void lendStatusEffect(plat::Ref<plat::GameObject>& slot, const char* item, float seconds);
  int skeletonListener_ = 0;
};
