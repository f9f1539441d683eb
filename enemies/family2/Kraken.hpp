#pragma once
// `Kraken`, a ranged kind: it stops 7.5 to 8.5 from the wall. "startMove" makes it invincible
// and hides its HP bar; its first attack event shows the bar again and makes it hurtable, then
// every attack event fires a shell.
#include "enemies/family2/EnemyBase2.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/tween/Tween.hpp"

class Kraken : public EnemyBase2 {
  PLAT_COMPONENT(Kraken)
 public:
  static void describe(plat::Describe<Kraken>& d) { d.base<EnemyBase2>(); }
  void initOther() override {
    EnemyBase2::initOther();
    detectDis = reach(7.5f, 8.5f);
  }
  void AniEvent_OnAttack_Func() override {
    EnemyBase2::AniEvent_OnAttack_Func();
    if (plat::SpriteRenderer* bar = hpbarRenderer()) plat::tween::fade(*bar, 1, 1);
    invincible = false;
    fireShell(transform().position() + plat::Vec3{-0.3f, 0.5f, 0});
  }
};
