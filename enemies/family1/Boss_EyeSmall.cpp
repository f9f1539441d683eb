/*
 * Drives a ramming eye or, under the healer's name, a standing feeder of the boss. The attack
 * event runs attackEX(), whose sequence leaves a remembered x, calls sendDamage() at the far end
 * and comes back. Death ends that sequence before its own tweens start, and a healer then reports
 * to the boss.
 */
#include "enemies/family1/Boss_EyeSmall.hpp"

#include <span>

#include "core/GameManager.hpp"
#include "enemies/older/OlderScene.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"

void Boss_EyeSmall::describe(plat::Describe<Boss_EyeSmall>& d) {
  d.base<EnemyBase>()
      .method("attackEX", &Boss_EyeSmall::attackEX)
      .method("sendDamage", &Boss_EyeSmall::sendDamage);
}

void Boss_EyeSmall::initOther() {
  detectDis = plat::random().range(0.3f, 0.8f);
  monster_name = "Boss_EyeSmall";
  wall = older::findNamed("wallhitarea", "Boss_EyeSmall");
}

bool Boss_EyeSmall::isHealer() const { return gameObject().name() == "cureEye"; }

plat::GameObject* Boss_EyeSmall::boss() {
  // Marked before the search, so a missing boss is looked for once and not on every physics step.
  if (!bossLookedUp_) {
    bossLookedUp_ = true;
    boss_eye = older::findNamed("boss_eye", "Boss_EyeSmall");
  }
  return boss_eye.get();
}

void Boss_EyeSmall::otherUpdate() {
  if (!isHealer() || isDead) return;
  if (plat::GameObject* b = boss()) b->sendMessage("cure", -2, plat::Send::DontRequire);
}

void Boss_EyeSmall::attackEX() {
  attack();
  // Kept from the first ram on, so overlapping rams cannot drift: from x 2 each goes to 1 and back
  // to 2.
  if (startPos1 == plat::Vec3{}) startPos1 = transform().position();
  seqattack = plat::tween::sequence();
  seqattack.append(
      plat::tween::moveX(transform(), startPos1.x - 1, 0.5f).onComplete([this] { sendDamage(); }));
  seqattack.append(plat::tween::moveX(transform(), startPos1.x, 2));
}

void Boss_EyeSmall::sendDamage() {
  GameManager::getInstance().playSfx("hit1");
  if (plat::GameObject* w = wall.get()) {
    const plat::Vec3 at = transform().position();
    float info[3] = {20, at.x, at.y};
    w->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
  }
  GameManager::getInstance().playSfx(attackSFX);
}

void Boss_EyeSmall::dieAnimEX() {
  // A ram still running would otherwise strike the wall after death.
  seqattack.kill();
  canAttack = false;
  plat::tween::moveY(transform(), transform().position().y - 1, 0.5f);
  plat::tween::rotate(transform(), {0, 0, 180}, 0.2f).onComplete([this] { dead(); });
  bounceScaleY();
  if (isHealer())
    if (plat::GameObject* b = boss()) b->sendMessage("cureDie");
}
