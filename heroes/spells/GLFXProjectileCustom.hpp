#pragma once
// A pooled effect projectile for the second family, built from three effects: a trail that
// flies with it, a muzzle flash left at the launch point and an impact shown where it strikes.
// `showMissile` flies it in a straight line at 10 units a second through the aim to 300, 30, 20
// or 5 units beyond it (by how far the aim lies left of the launch), easing out. It strikes the
// first "enemy" it touches that is of the second family with weapon code 11000 (anything else
// it passes, trail and all), shows its impact there and hides its trail, and flies on harmless;
// 1.5 s after `PushOpjectPool` it hides all three effects and goes home.
//
// The three templates are replaced by copies of the projectile's own when it is created (the
// trail a child of it, the other two free-standing), so a pooled projectile makes them once.
#include <string>

#include "heroes/EffectProjectile.hpp"

class GLFXProjectileCustom : public EffectProjectile {
  PLAT_COMPONENT(GLFXProjectileCustom)
 public:
  static void describe(plat::Describe<GLFXProjectileCustom>& d);
  static constexpr int32_t kCode = 11000;
  static constexpr float kSpeed = 10;
  static constexpr float kReturnDelay = 1.5f;
  static constexpr float kEffectScale = 0.5f;  // impact and muzzle flash

  void awake() override;
  void showMissile(plat::Vec3 pos, plat::Vec3 desP, float DesAngle);
  void PushOpjectPool(std::string tpoolItemname);
  plat::Routine waitover();
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
