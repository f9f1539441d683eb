/*
 * Decides what a hero's weapon may strike and shows the burst where it lands. A contact is
 * narrowed by target to a living enemy, drawOrder reads the order of that enemy's body, and burst
 * borrows an effect to draw at a given order. Setting the battle speed is separate and touches
 * only the game's time scale.
 */
#include "heroes/HeroWeapon.hpp"

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/BattleSpeed.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/Strike.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/scene/World.hpp"

EnemyScript* HeroWeapon::target(plat::Collider2D& other) {
  plat::GameObject& obj = other.gameObject();
  if (!obj.compareTag("enemy")) return nullptr;
  auto* enemy = obj.getComponent<EnemyScript>();
  if (!enemy || enemy->isDead) return nullptr;
  if (enemy->monster_name == "PuddleA" && enemy->invincible) return nullptr;
  return enemy;
}

int32_t HeroWeapon::drawOrder(const EnemyScript& enemy) {
  return Strike::bodyOrder(enemy.gameObject());
}

plat::GameObject* HeroWeapon::burst(std::string_view item, int32_t order, plat::Vec3 pos,
                                    float scale) {
  plat::GameObject* fx = Tamsel::ObjectPool::ObjectPool::Borrow(item);
  if (!fx) return nullptr;
  auto* effect = fx->getComponent<GlimmerExplosion>();
  if (effect) effect->showExplosion(order);
  // Place and scale are set before the effect is switched on, so it does not appear first where it
  // was last used.
  fx->transform().setPosition(pos);
  if (scale > 0) fx->transform().setLocalScale({scale, scale, scale});
  fx->setActive(true);
  if (effect) effect->Explosion_PushOpjectPool(std::string(item));
  return fx;
}

float HeroWeapon::reapplyBattleSpeed() {
  const float speed = BattleSpeed::clamped();
  plat::Time& t = plat::time();
  if (!GameData::getInstance().isPause && t.timeScale != 0) t.timeScale = speed;
  // The caller gets the clamped speed even when the time scale was left alone.
  return speed;
}
