#pragma once
// A skill projectile: every blade, arrow, missile, burst, field or hole a hero's skill puts on
// the field, pooled under "Skill_" and the hero's name. The skill routine takes it from the
// pool, switches it on, places it, arms it (missileForwardshowBullet), moves it with a tween of
// its own when it flies, and schedules its return (missileForwardPushOpjectPool). The item
// decides how it hurts: on contact (weapon code 200, 317 Batman, 319 Sorcerer, 320 Princess,
// only on enemies at x 9.5 or less), or, for the ticking items, by area ticks around it with a
// period, a half box and a count chosen by its item name. A hit never stops it.
//
// Switching the item off (its return, or the battle clean-up) ends its ticks and its return.
#include <string>

#include "heroes/WeaponKinds.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class BoxCollider2D;
class Renderer;
class SpriteRenderer;
}  // namespace plat
class EnemyScript;

enum class Angle_Type : int32_t { None = 0, Angle = 1 };
enum class Burning_Type : int32_t { None = 0, Bunning = 1 };

// How an item named `item` ticks: period, half box (square), number of ticks.
struct SkillTicks {
  float period = 0;
  float halfBox = 0;
  int32_t count = 0;
  explicit operator bool() const { return count > 0; }
};

class missileForward : public plat::Component {
  PLAT_COMPONENT(missileForward)
 public:
  static void describe(plat::Describe<missileForward>& d);

  // ---- Set on each item's template ----
  Weapon_Type sweapon_type = Weapon_Type::Normal;
  Image_Type simage_type = Image_Type::Sprite;
  Explosion_Type sexplosion_Type = Explosion_Type::Normal;
  Angle_Type sangle_Type = Angle_Type::None;
  Burning_Type burning_Type = Burning_Type::None;
  int32_t unit_No = 0;
  int32_t AttributeType = 0;  // kept for the templates; no rule reads it
  plat::Ref<plat::SpriteRenderer> rend2;

  // ---- One launch ----
  float damage = 0;  // nominal; no hit uses it
  std::string poolItemname;
  std::string impactname;
  plat::Ref<plat::BoxCollider2D> boxCol;
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::SpriteRenderer> rend;
  plat::Ref<plat::Renderer> particle_rend;
  int32_t SkillAttack = 1;
  int32_t SkillClass = 0;

  void missileForwardshowBullet(std::string tpoolItemname, std::string timpactname, float tdamage,
                                int32_t tskill_Lv, float DesAngle);
  // Returns the item `twaitTime` seconds of game time from now.
  void missileForwardPushOpjectPool(float twaitTime);
  // Returns the item at once (the battle clean-up). Either return ends the flight its skill
  // gave it: the item stays where it was returned.
  void deadOpjectPool();
  // The landing of a falling item: it vanishes in a burst and is moved above the field.
  void missileRainImpactParticle();
  void missileForwardImpactParticle() {}
  void missileForwardImpactParticleNone() {}
  void PteraMissileAct();
  static void addOffsetToChild(plat::Transform& aChild, int32_t aOffset);

  void onTriggerEnter2D(plat::Collider2D& other) override;

  plat::Routine burning(float twaitTime, float Xrange, float Yrange, int32_t tdamageMaxHit);
  plat::Routine bulletwaitover(float waitTime);
  plat::Routine missileRainbulletwaitover();

  // ---- The rules, open for the tests ----
  // The damage of every hit of a launch for the hero's total skill attack.
  static int32_t skillAttack(int32_t total, bool testSpeedMode, bool autoBattle);
  // The size class of a launch: (skill level - 1) / 25.
  static int32_t sizeClass(int32_t skillLevel);
  // The weapon code of a contact hit by the item.
  static int32_t contactCode(std::string_view item);
  // The ticks of an item (none for items that do not tick).
  static SkillTicks ticksFor(std::string_view item, bool sprite, bool bunning);

 private:
  void armSprite(float DesAngle);
  void armParticle();
  void hit(EnemyScript& enemy, int32_t code);
  void hideLook();
  void returnToPool();
};
