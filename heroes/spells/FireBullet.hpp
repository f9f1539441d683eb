#pragma once
// A bullet for an owner on one of two sides. When it starts with an owner it picks the object
// tagged "monster1111" as its target, prepares its speed and heading for its aiming mode and
// destroys itself after `lifeTime`; each physics step it re-aims while homing and ramps its
// speed and scale. Nothing moves it: the speed and heading are prepared, never applied. On a
// contact with a solid collider of the other side it turns into its hit sprite for 0.1 s. It
// sends no damage; `attackDamage`, `attackNockBackVector` and `attackEnabled` are carried only.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

enum class FIREBULLET : int32_t { ANGLE = 0, HOMING = 1, HOMING_Z = 2 };

class FireBullet : public plat::Component {
  PLAT_COMPONENT(FireBullet)
 public:
  static void describe(plat::Describe<FireBullet>& d);

  FIREBULLET fireType = FIREBULLET::HOMING;
  float attackDamage = 1;
  plat::Vec2 attackNockBackVector;
  bool penetration = false;
  float lifeTime = 3;
  float speedV = 10;
  float speedA = 0;
  float angle = 0;
  float homingTime = 0;
  float homingAngleV = 180;
  float homingAngleA = 20;
  plat::Vec3 bulletScaleV;
  plat::Vec3 bulletScaleA;
  std::string hiteSprite;
  plat::Vec3 hitEffectScale{1, 1, 1};
  float rotateVt = 360;
  plat::Ref<plat::GameObject> ownwer;
  plat::Ref<plat::GameObject> targetObject;
  bool attackEnabled = false;
  float fireTime = 0;
  plat::Vec3 posTarget;
  float homingAngle = 0;
  // The heading as a rotation, in Euler degrees.
  plat::Vec3 homingRotate;
  float speed = 0;

  void start() override;
  void update() override;
  void fixedUpdate() override;
  void onTriggerEnter2D(plat::Collider2D& other) override;

  // Whether a collider with this tag belongs to the side of an owner with that tag.
  static bool ownSide(std::string_view ownerTag, std::string_view otherTag);

 private:
  bool homing() const;
  void aimTarget();
};
