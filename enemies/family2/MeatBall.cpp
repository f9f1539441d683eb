/*
 * Turns an attack event into a chain of moves, each started by the one before. The wind-up's
 * completion calls rush(), whose sequence plays the dash, strikes at its end and rolls back to
 * offsetx, the x saved at the attack event. A separate timer holds off the next rush.
 */
#include "enemies/family2/MeatBall.hpp"

#include <span>

#include "core/GameManager.hpp"
#include "platform/animation/Animator.hpp"

void MeatBall::describe(plat::Describe<MeatBall>& d) {
  d.base<EnemyBase2>()
      .routine("recoverrush", &MeatBall::recoverrush)
      .routine("Invinciblerush", &MeatBall::Invinciblerush);
}

void MeatBall::initOther() {
  EnemyBase2::initOther();
  // A reused MeatBall that went to the pool while cooling down lost the timer that would end it.
  rushCooling = false;
  detectDis = reach(10, 10.5f);
}

void MeatBall::AniEvent_OnAttack_Func() {
  EnemyBase2::AniEvent_OnAttack_Func();
  if (isDead) return;
  offsetx = transform().position().x;
  if (rushCooling) return;
  coolRush();
  // A move of only 0.01 serves as a one-second delay before rush().
  moving = plat::tween::moveX(transform(), offsetx + 0.01f, 1)
               .setEase(plat::Ease::Linear)
               .onComplete([this] { rush(); });
}

void MeatBall::coolRush() {
  rushCooling = true;
  startRoutine("recoverrush");
}

plat::Routine MeatBall::recoverrush() {
  co_await plat::waitSeconds(10);
  rushCooling = false;
}

plat::Routine MeatBall::Invinciblerush() {
  co_await plat::waitSeconds(3);
  invincible = false;
}

// With offsetx 4 the dash ends at -6.5 and the roll returns to 4. Wind-up, dash and roll take 1 +
// 1.5 + 4 = 6.5 s, inside the 10 s cooldown.
void MeatBall::rush() {
  invincible = true;
  rushseq = plat::tween::sequence();
  // The blow hangs on this tween, not on the sequence, so it lands before the roll back.
  moving = plat::tween::moveX(transform(), offsetx - 10.5f, 1.5f)
               .setEase(plat::Ease::InExpo)
               .onComplete([this] { strike(); });
  rushseq.append(moving);
  moving = plat::tween::moveX(transform(), offsetx, 4).setEase(plat::Ease::Linear);
  rushseq.append(moving);
  rushseq.onComplete([this] { rushOver(); });
}

void MeatBall::strike() {
  GameManager::getInstance().playSfx("hithard");
  if (cEnemy) {
    const plat::Vec3 p = transform().position();
    float info[3] = {10, p.x, p.y};
    cEnemy->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  }
  if (!attackSFX.empty()) GameManager::getInstance().playSfx(attackSFX);
}

void MeatBall::rushOver() {
  invincible = false;
  if (plat::Animator* a = animator()) {
    a->setTrigger("idle");
    a->setBool("Contact", true);
    a->setBool("Attack", false);
  }
}
