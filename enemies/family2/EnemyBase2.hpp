#pragma once
// The root of the second older enemy family. Its thirty kinds share one life: "startMove" grows
// the kind's base values by the stage level, the enemy walks left until the castle's hit area
// (tag "Player") lies within its reach, then attacks on the attack clip's event: melee kinds send
// "hurt" to the wall, ranged kinds fire their own projectile (their class adds it), a "Terrorist"
// blows itself up. Hits arrive as "hurtByWeapon" with one weapon code, which this family's own
// table turns into hit points by element group; some codes also freeze, shock, burn or knock the
// enemy back. At 0 hit points it shows the pooled death effects and goes back to the pool.
//
// Order of a life: start() (once per component: animator speed, the result panel, the time
// scale) may come after the first "startMove", because the spawner activates a pooled enemy and
// starts it in the same frame. "startMove" readies every life, a reused one included: it clears
// the death marks and the freeze and shock a former life took into the pool (their timed ends
// were stopped by the return). The burn stays once per enemy: a second one never attaches.
//
// Every routine and tween of a life ends with its return to the pool (deactivation and the
// transform's tweens killed); a pointer from getComponent() on the enemy stays valid while the
// enemy object exists, pooled or not.
#include <string>

#include "combat/shared/AreaTarget.hpp"
#include "enemies/EnemyLife.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class EnemyBase2 : public EnemyLife, public AreaTarget {
  PLAT_COMPONENT(EnemyBase2)
 public:
  static void describe(plat::Describe<EnemyBase2>& d);
  EnemyBase2();  // reach 0.6

  // ---- The kind's template values ----
  // `monster_name`, the kind name, picks the kind branches of the base and names the pool item
  // to return to. The pool item to return to when it isn't the kind name: a pool that already knows the kind
  // name for another template (the live "Dragon" and "Zombie") lends this kind under its own.
  std::string poolItemname;
  float initMaxHp = 60;
  float initDamage = 10;
  float initSpeed = 0.04f;
  float initAttack_duration = 1;
  float increaseRate = 0.2f;
  std::string attackSFX;
  float hitoffsetX = 0.6f, hitoffsetY = 0;
  // Element rule: 0 none; 1, 2, 3 weak to ice, fire, lightning; 11, 22, 33 only ice, fire,
  // lightning hurt in full.
  int32_t mode1 = 0;
  // 1: code 1001 does 1.2 times its damage.
  int32_t mode2 = 0;
  plat::Ref<plat::SpriteRenderer> sp;

  // ---- One life's values (beside the shared life's) ----
  bool canAttack = true;
  bool isFrozon = false;
  plat::Ref<plat::Animator> anim;
  plat::Ref<plat::GameObject> shadow;
  plat::Ref<plat::SpriteRenderer> shadowsp;
  plat::Ref<plat::GameObject> panelTopBar;
  plat::Ref<plat::GameObject> firesp;
  plat::Ref<plat::GameObject> onfired;
  int32_t reaper_invisible_cnt = 0;

  void start() override;
  // The walk, every physics step.
  void fixedUpdate() override;

  // ---- The kinds' slots ----
  // First step of "startMove": the kind's values.
  virtual void initOther();
  virtual void otherUpdate();
  // Last step of a death: back to the pool.
  virtual void dieAnimEX();
  virtual void attack();
  virtual void SelfDie_Func();
  // The attack clip's hitting frame. Kinds that extend it call this first.
  virtual void AniEvent_OnAttack_Func();
  // The bookkeeping of a death.
  void die() override;

  // ---- Messages ("hurt" and "cure" are the shared life's) ----
  void startMove();
  void hurtByWeapon(int weaponType) override;
  void frozon();
  void AniEvnet_AttackEnd_Func();

  // ---- Damage and statuses ----
  // The damage of a weapon code for this enemy, with its sounds and statuses.
  float getHurt(int weaponType);
  void frozon2();
  void fired();
  void shock();
  void createFire(int fireNum);

  // ---- Death ----
  void dieAnim() override;
  void terrorist_dieAnim();
  void dead();

  plat::Routine detect();

  // The pool item this enemy goes back to.
  const std::string& poolItem() const { return poolItemname.empty() ? monster_name : poolItemname; }

 protected:
  const LifeRules& rules() const override;
  bool& frozenMark() override { return isFrozon; }
  void holdAnimation() override;
  void onThaw() override;
  void onShock() override { attack_duration = 2; }
  void onShockOut() override { attack_duration = 1; }
  bool onBurn() override;
  void onBurnOut() override { removeBurn(); }
  bool takesCure() const override { return canAttack; }
  void showCureNumber(int32_t n) override { showHurtNumber(n, boxSize(), false); }

  // A random detect distance in [a, b], both ends included.
  static float reach(float a, float b);
  plat::SpriteRenderer* imageRenderer() const;
  plat::SpriteRenderer* hpbarRenderer() const;
  plat::Animator* animator() const { return anim.get(); }
  // The shell of the ranged kinds, launched from `origin` with this enemy's damage.
  void fireShell(plat::Vec3 origin);
  // A pooled "Stone" thrown up and to the left.
  void throwStone();
  // A pooled flame ("FlamerFlame") or blast ("Blast01_arrow") played with this enemy's damage;
  // null (nothing breathed) once the enemy has no hit points left.
  plat::GameObject* breatheFlame();
  plat::GameObject* breatheBlast();

 private:
  static int32_t orderAt(float y) { return 1000 - int32_t(y * 100); }
  // This scan's target, when one lies within reach.
  bool scan();
  void meleeHit();
  // The item lent, switched on and placed at the enemy's position + `offset`, drawn by height.
  plat::GameObject* breathe(std::string_view item, plat::Vec3 offset);
  void knockBack();
  // "checkwin" when every spawn stream has ended; "refreshView" to the result panel.
  void sendCheckwin() const;
  void sendRefreshView();
  void removeBurn();
};
