/*
 * Replaces the base's destruction with a return to the pool, so one stone object serves many
 * throws.
 */
#include "enemies/older/stone_W2.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void stone_W2::describe(plat::Describe<stone_W2>& d) {
  d.field("explode", &stone_W2::explode)
      .field("acideffect", &stone_W2::acideffect)
      .field("poolItemname", &stone_W2::poolItemname)
      .method("initDamage", &stone_W2::initDamage);
}

void stone_W2::initDamage(float tdamage) { damage = tdamage; }

void stone_W2::start() {
  explode = lookUp("dust", "stone_W2");
  acideffect = lookUp("acideffect", "stone_W2");
}

void stone_W2::removeStone() {
  // Switched off before it goes home, so that its next activation runs onEnable and arms it again.
  gameObject().setActive(false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
