#pragma once
// A pooled homing bullet (item "HomingMissile"). `InitSet` puts it at the object "HomingTank"
// and locks it on the nearest "enemy"; every physics step it turns toward that enemy and flies
// straight at it at 20 units per second. It strikes the first "enemy" it touches (target or
// not) with weapon code 88 and goes home; it also goes home when its target is gone, switched
// off or fading (its body's alpha at 0.8 or less), or when it reaches the x of the object
// "tree1". It goes home once per launch, parked at `heroPos`.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class SpriteRenderer;
}

enum class HOMINGMOVE : int32_t { ANGLE = 0, HOMING = 1, HOMING_Z = 2 };

class HomingMove : public plat::Component {
  PLAT_COMPONENT(HomingMove)
 public:
  static void describe(plat::Describe<HomingMove>& d);
  static constexpr int32_t kCode = 88;
  static constexpr float kSpeed = 20;
  static constexpr float kFadingAlpha = 0.8f;
  static constexpr float kNearSqr = 3;

  std::string poolItemname = "HomingMissile";
  HOMINGMOVE fireType = HOMINGMOVE::HOMING;
  plat::Ref<plat::GameObject> targetObject;
  plat::Ref<plat::SpriteRenderer> targetsp;
  float speed = 0;
  plat::Vec3 heroPos;
  bool OneColCheck = false;
  float elapsedTime = 0;

  void InitSet();
  plat::GameObject* FindClosestTarget(std::string_view trgt) const;
  void getClosestEnemy();
  void SetTimer() { elapsedTime = 0; }
  float GetTimer();

  void fixedUpdate() override;
  void onTriggerEnter2D(plat::Collider2D& other) override;

 private:
  void goHome();
};
