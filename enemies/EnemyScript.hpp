#pragma once
// The component of every spawned enemy. One data-driven class serves every kind: the kind is its
// name `monster_name` (also its pool item name), read once per life into its row of the kind
// table, and a few enumerations set on the kind's template. "startMove" readies a freshly placed
// enemy for one life: statuses cleared, reach, stats for the battle mode and level, skin, HP bar
// and draw order, then its walk begins. It lives the shared enemy life (EnemyLife).
#include <limits>
#include <optional>
#include <string>

#include "enemies/EnemyLife.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Animator;
class BoxCollider2D;
class Renderer;
class SkeletonAnimation;
}  // namespace plat

struct EnemyKind;

enum class EnemyHpType : int32_t { Low = 0, Mid = 1, High = 2 };
enum class EnemyDamageType : int32_t { Low = 0, Mid = 1, High = 2 };
enum class EnemyAttackSpeedType : int32_t { Low = 0, Mid = 1, High = 2 };
enum class EnemyMovingSpeedType : int32_t { Low = 0, Mid = 1, High = 2 };
enum class AttackDistanceType : int32_t {
  Near = 0,
  Middle1 = 1,
  Middle2 = 2,
  Long1 = 3,
  Long2 = 4
};
enum class BossType : int32_t { Normal = 0, NearBoss = 1 };

class EnemyScript : public EnemyLife {
  PLAT_COMPONENT(EnemyScript)
 public:
  static void describe(plat::Describe<EnemyScript>& d);
  EnemyScript();  // reach 1.1

  // ---- Per kind, set on the kind's template (`monster_name` too) ----
  EnemyHpType enemyHpType = EnemyHpType::Low;
  EnemyDamageType enemyDamageType = EnemyDamageType::Low;
  EnemyAttackSpeedType enemyAttackSpeedType = EnemyAttackSpeedType::Low;
  EnemyMovingSpeedType enemyMovingSpeedType = EnemyMovingSpeedType::Low;
  AttackDistanceType attackDistanceType = AttackDistanceType::Near;
  BossType bossType = BossType::Normal;
  int32_t enemyAttributeType = 0;
  int32_t RigworkType = 0;
  plat::Ref<plat::GameObject> skeletonAnimation;
  plat::Ref<plat::GameObject> pivotImage;
  plat::Ref<plat::GameObject> attackpos;

  // ---- One life's values, set by "startMove" (beside the shared life's) ----
  float limitpositon_x1 = 0;
  // Where this life first stood: its x after the limit at its first physics step (NaN until
  // then). The battle log and the tests read it; no rule does.
  float enteredAtX = std::numeric_limits<float>::quiet_NaN();
  plat::Ref<plat::GameObject> wallhitarea;
  bool tdiagonalmove = false, tdiagonalmoveUp = false;
  bool isFrozen = false, isMFrozen = false, Holehurt = false;
  float mfrozen_timer = 0;
  bool Boss_AttackEnable = false;
  plat::Ref<plat::GameObject> battmanSideEffect, princessSideEffect;
  // Cached parts: the body (child "Pivot"/"Image"), the bar and the shadow.
  plat::Ref<plat::GameObject> bodyRenderer, hpbarRenderer, shadowRenderer;

  void awake() override;
  void start() override;
  // The walk, every physics step.
  void fixedUpdate() override;

  void startMove();
  // Back to the pool under the kind name (switched off, its routines end); no pay, no count.
  void deadOpjectPool();
  // The kind's row of the kind table (read at "startMove"; looked up by name before then).
  const EnemyKind& kind() const;

  // ---- Attacks ----
  plat::Routine detect();
  plat::Routine BossAttackEnableWait();
  plat::Routine Anim_attackWait();
  plat::Routine Anim_attackEnd();
  // The blow lands (an event of the attack animation, or the skeletal attack's delay).
  virtual void AniEvent_OnAttack_Func();
  void AniEvnet_AttackEnd_Func();
  void AniEvnet_BossAttackEnd_Func();

  // ---- Damage and statuses ----
  // Virtual: the skeletal twin takes these hits by its own table.
  virtual void hurtByWeapon(int weaponType, int weaponAttack, int unit_No, int criFlag);
  static float getHurt(int weaponType, int weaponAttack);
  virtual void HolehurtByWeapon(int weaponType, float holeX, float holeY, int weaponAttack,
                                int unit_No);
  void NecromancerComplete();
  // The shared life's freeze, shock and burn ("cure" is the shared life's too).
  void frozen(float seconds) { freeze(seconds); }
  void shock(float seconds) { startShock(seconds); }
  void fired(float seconds) { startBurn(seconds); }
  static int32_t Skill_Class_Fuction(int32_t level);
  plat::Routine unfrozen2();
  plat::Routine firedHp();
  plat::Routine Skill_Necromancer_Init();

  // ---- Death ----
  void die() override;
  void dieAnim() override;
  virtual void dieAnimEX();
  void dead();
  plat::Routine BossDieover();
  int32_t GetCoinFuction() const;
  int32_t bossCoin() const;

  bool isBoss() const { return bossType != BossType::Normal; }
  // The stats of one life for the current battle (step "Stats" of startMove).
  void setStats();
  // The reach of the detection area for this kind.
  float detectDistance() const;
  // The attack-speed class's attack time from `t` (Low, Mid, High), doubled for long reach.
  float attackTime(const float (&t)[3]) const;

 protected:
  const LifeRules& rules() const override;
  bool& frozenMark() override { return isFrozen; }
  void holdAnimation() override;
  void onThaw() override;
  void onShock() override;
  void onShockOut() override;
  bool onBurn() override;
  void onBurnOut() override;
  void showCureNumber(int32_t n) override { showNumber(n, false, false, 2000); }
  // What the skeletal twin shares: the reach of a ranged distance class (`nearReach` for Near).
  static float reachOf(AttackDistanceType type, float nearReach);
  // Every status off (a new life, a death).
  void clearStatuses();
  // One melee walker in four goes diagonally (bosses and ranged kinds walk straight).
  void rollDiagonalWalk();
  // One step of the diagonal walk at `pace`, turning back at the top and bottom of the field.
  void stepDiagonally(float pace);
  // The weapons whose hit takes off their attack value as it stands.
  static bool dealsAttack(int weaponType);
  // The blow's "hurt" {damage, x − reach, y + 0.01} to the wall found (when there is one).
  void strikeWall();
  // A pooled explosion at `at`, drawn over the enemy (scaled by `scale` when given).
  void blastAt(const std::string& item, plat::Vec3 at, std::optional<float> scale = {});
  // The muzzle flash (none for "") and the shot from "attackpos" (the enemy without one), both
  // drawn over the enemy; a nonzero `shotScale` rescales the shot.
  void fireShot(const std::string& muzzle, const std::string& projectile,
                plat::Vec3 shotScale = {});
  // The rest of a weapon hit on an enemy that takes it: `d` comes off the hit points, the number
  // shows, a status weapon starts its status (never on a boss) and any other reacts by
  // `reactToHit`, the bar follows and an empty bar runs the death steps.
  void takeHit(int weaponType, float d, bool critical);
  // The short hold after a knock-back (`isMFrozen` for 0.1 s).
  void holdAfterHit();
  // The hit's number above the enemy; `hitScale` for a weapon hit (against a burn or a cure).
  virtual void showNumber(int32_t num, bool critical, bool hitScale, int32_t order);
  // How a weapon other than a status weapon moves the enemy.
  virtual void reactToHit(int weaponType);
  // The kill's coins (the skeletal twin pays none).
  virtual void payCoins(int32_t coins);
  // Back to the pool under the kind name.
  virtual void returnToPool();

 private:
  const EnemyKind* kind_ = nullptr;
  void cacheParts();
  void readyStatusEffect(plat::Ref<plat::GameObject>& owned, const char* item);
  // A status's effect shown at the enemy, drawn over it (the order follows the height first).
  void showStatusEffect(const plat::Ref<plat::GameObject>& effect);
  void readyAnimation();
  void chooseSkin(int32_t band);
  plat::Animator* animator() const;
  plat::SkeletonAnimation* skeleton() const;
  // Body, bar and shadow drawn at the order of the enemy's height.
  void applyOrder();
  int32_t orderFromHeight() const;
  // The renderer a part is drawn with, kept from the last look: a diagonal walker sets three
  // orders every physics step. Looked up again when the part or its renderer changed.
  plat::Renderer* partRenderer(plat::Ref<plat::Renderer>& kept, plat::GameObject* part);
  plat::Ref<plat::Renderer> bodyOrder_, hpbarOrder_, shadowOrder_;
  mutable plat::Ref<plat::BoxCollider2D> box_;
  bool scan();
  void startAttack();
  void selfDestruct();
  void stun();
  void sendCheckwinIfStreamsEnded();
  void restoreAnimationSpeed();
};
