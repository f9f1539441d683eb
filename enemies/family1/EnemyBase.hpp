#pragma once
// The root of the first older enemy family. Every kind derives from it and sets its stats in
// initOther(); the base walks it toward the castle, scans a thin strip ahead of it for the hit
// area (tag "Player"), stops there and lets the attack animation strike ("hurt" {damage, x, y}).
// It takes hits only as "hurtByWeapon" with one weapon code (its own damage table, with the
// element rule of `mode1`/`mode2`), "hurt" with an integer (plain damage) and "cure"; it can be
// frozen and set burning, and dies with "checkwin" (once every spawn stream has ended), the kill
// counters and "refreshView".
//
// Life: placed (started, standing) → "startMove" → walking ⇄ at the wall → dead, destroyed 2 s
// later ("monster1": back to its pool item 2 s later). An enemy that leaves another way (past
// x −8, blown up, expired, flown off) still tells the wall through leave(), so a battle never
// waits on it.
#include <string>

#include "enemies/EnemyLife.hpp"
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Animator;
class SpriteRenderer;
}  // namespace plat

class EnemyBase : public EnemyLife {
  PLAT_COMPONENT(EnemyBase)
 public:
  static void describe(plat::Describe<EnemyBase>& d);
  // The stats before the kind's initOther sets them (before the first frame): speed 0.01 per
  // physics step, reach 0.2, damage 20, 80 hit points (`maxHp` is for bosses only).
  EnemyBase();

  float hitoffsetX = 0.6f, hitoffsetY = 0;
  plat::Ref<plat::Animator> anim;
  bool canAttack = true;  // false: detection does nothing and "cure" is ignored
  plat::Ref<plat::SpriteRenderer> sp;
  std::string attackSFX = "hit1";
  plat::Ref<plat::GameObject> shadow;
  plat::Ref<plat::GameObject> panelTopBar;  // "PanelGameOver"
  plat::Ref<plat::SpriteRenderer> shadowsp;
  plat::Ref<plat::GameObject> generaterPosition;  // "generator"
  plat::Ref<plat::GameObject> bloodeffect;
  int32_t mode1 = 0;  // element rule: 1/2/3 weak to ice/fire/lightning; 11/22/33 only that one
  int32_t mode2 = 0;  // 1: weak to 1001
  plat::Ref<plat::GameObject> esp;     // the freeze overlay's template
  plat::Ref<plat::GameObject> firesp;  // the burn object's template "magic_fire_small"
  plat::Vec3 orgPostion;
  plat::Vec3 orgLocalRotationEA;
  float postion_x = 0, attack_postion_x = 0;
  float lifeTime = 2;
  bool isFrozon = false;
  bool HadDead = false;
  plat::Ref<plat::GameObject> frozong;
  plat::Ref<plat::GameObject> onfired;  // the burn comes once per life

  // ---- The kind's operations ----
  virtual void initOther() {}
  virtual void otherUpdate() {}
  virtual void dieAnimEX() {}
  // One melee strike: "hurt" to the wall found, with the strike sound.
  virtual void attack();
  // The death bookkeeping.
  void die() override;

  // ---- Messages ("hurt" and "cure" are the shared life's) ----
  void startMove();
  void hurtByWeapon(int32_t weaponType);
  void frozon();
  void frozon2();
  void fired();
  // Fades the sprite to alpha 0 over 1 s (death clips call it).
  void dead();

  void dieAnim() override;
  // The damage of a weapon code for this enemy, with its sound and side effect; `r` (0-99) is
  // the draw that decides a freeze, burn or castle heal.
  float getHurt(int32_t weaponType);
  float getHurt(int32_t weaponType, int32_t r);

  void start() override;
  void fixedUpdate() override;

  plat::Routine detect();

 protected:
  const LifeRules& rules() const override;
  bool& frozenMark() override { return isFrozon; }
  void holdAnimation() override;
  void onFreeze() override;
  void onThaw() override;
  bool onBurn() override;
  void onBurnOut() override;
  void afterDeath() override;
  bool takesCure() const override { return canAttack; }

  // Leaving the field without a death sequence: "checkwin" as a death would send it, then the
  // object is destroyed.
  void leave();
  // Sorting order of the sprite from the object's height.
  void refreshOrder();
  // The sprite renderer's sorting order (0 without one).
  int32_t spriteOrder() const;
  // Fades a sprite to `alpha` over `seconds`.
  static void fadeSprite(plat::SpriteRenderer* s, float alpha, float seconds);
  // The tumbling death looks' y-scale bounce: up to 1.3 times and back, 0.2 s each way.
  void bounceScaleY();
  // Turns upside down in 0.2 s, then fades the sprite out over 1 s.
  void tumble();
  // The delayed-fade death look: 1 s later the sprite fades out over 1 s.
  plat::Routine delayedFade();
  // A copy of a template at `at` with no rotation; null when the template is missing (its
  // lookup by name has already said so once).
  plat::GameObject* placeCopy(const plat::Ref<plat::GameObject>& tmpl, plat::Vec3 at);
  // A copy of `tmpl` over this enemy, showing its current sprite one order above it.
  plat::GameObject& overlay(const plat::GameObject& tmpl, plat::Vec3 at);
  // A boss's rush landing: "hithard", "hurt" {damage, x, y} to the wall found (when there is
  // one), then the strike sound.
  void slamWall(float damage);
  // A boss's death ending the field: "hurt" 9999 to every object tagged "enemy" (a dead boss
  // ignores it), "win" in the log and "gameWin" to "wallhitarea", whose end settles a battle
  // once.
  void killAllAndWin(std::string_view who);

 private:
  void rearm();
  void trigger(std::string_view name);
  void turnKeepingChildren(plat::Vec3 euler);
  void bleed();
  void healCastle(int32_t r);
  void sway();

  float startHp_ = 0;  // hp after initOther, for a "monster1" back from the pool
  bool left_ = false;  // left the field without a death sequence
};
