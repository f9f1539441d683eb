#pragma once
// One hero shot: the pooled missile of a hero's list ("Missile_00" .. "Missile_09"). The hero
// figure takes it from the pool, switches it on and then calls, in this order, InitSet,
// (places it,) showArrow and PushOpjectPool. It flies in a straight line through the aimed point
// and on, strikes every live enemy it touches (weapon code 100) until its hits are used up, then
// flies on dark and harmless; 1.5 s after launch it goes back to its list whatever it hit.
//
// A missile switched off by the pool ends its pending return and gets no more contacts, so a
// missile taken back early (deadOpjectPool) strikes nothing and returns only once.
#include <string>

#include "heroes/WeaponKinds.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class SpriteRenderer;
class Renderer;
}  // namespace plat
class EnemyScript;

// What one counted contact deals.
struct MissileHit {
  int32_t damage = 0;
  bool critical = false;
};

class arrowScript : public plat::Component {
  PLAT_COMPONENT(arrowScript)
 public:
  static void describe(plat::Describe<arrowScript>& d);

  // ---- Set on each hero's template ----
  int32_t unit_No = 0;
  // 0..4 pick the element table WeaponAttribute_0..4; anything else picks WeaponAttribute_0.
  int32_t AttributeType = 0;
  Weapon_Type weapon_type = Weapon_Type::Normal;
  Image_Type image_type = Image_Type::Sprite;
  Explosion_Type explosion_Type = Explosion_Type::Normal;
  Muzzle_Type muzzle_Type = Muzzle_Type::Normal;
  // The lobby controller whose weapon pictures a Sprite missile shows; when unset, the scene
  // object "SceneController".
  plat::Ref<plat::GameObject> SceneController;

  // ---- One shot, set by InitSet and showArrow ----
  std::string poolItemname;
  std::string impactname;
  plat::Ref<plat::SpriteRenderer> rend;
  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::Renderer> particle_rend;
  plat::Tween myMove;
  int32_t nHit = 1;
  int32_t WeaponAttack = 0;
  int32_t WeaponCri = 0;  // hundredths of a percent
  bool Crazy_Mode = false;

  void InitSet(plat::Vec3 pos, std::string tpoolItemname, std::string timpactname);
  void showArrow(plat::Vec3 arrowPos, plat::Vec3 desP, float DesAngle);
  // Returns the missile 1.5 s of game time from now.
  void PushOpjectPool();
  // Stops the flight and returns the missile at once (the battle clean-up).
  void deadOpjectPool();

  void onTriggerEnter2D(plat::Collider2D& other) override;
  void fixedUpdate() override;

  plat::Routine waitover();

  // ---- The rules, open for the tests ----
  // The attack of a shot: the hero's total, +25 % (truncated) when the player aims by hand.
  static int32_t shotAttack(int32_t totalAttack, bool autoShoot);
  // Hits of a shot for a penetration of `p` percent; `draw` is a number 0..99.
  static int32_t hitCount(int32_t p, int32_t draw);
  // Speed in units per second for the hero level, faster in crazy mode.
  static float flightSpeed(int32_t heroLevel, bool crazy);
  // The far point of a flight from `from` through `aim` (a zero direction stays at `aim`).
  static plat::Vec3 farPoint(plat::Vec3 from, plat::Vec3 aim);
  // One counted contact: `elementMatch` when the enemy's element equals the weapon's, `draw` a
  // number 0..9999 for the critical roll.
  static MissileHit hitFor(int32_t weaponAttack, int32_t weaponCri, bool elementMatch,
                           int32_t draw);
  // Whether the hero's equipped weapon has the enemy's element (none never matches).
  bool elementMatches(int32_t enemyElement) const;

 private:
  void setLook();
  void decorate(float DesAngle);
  void impact(const EnemyScript& enemy, bool critical);
  void goDark();
  bool spriteLook() const { return image_type != Image_Type::Particle; }
};
