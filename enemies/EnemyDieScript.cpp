#include "enemies/EnemyDieScript.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void EnemyDieScript::describe(plat::Describe<EnemyDieScript>& d) {
  d.field("poolItemname", &EnemyDieScript::poolItemname)
      .method("PushOpjectPool", &EnemyDieScript::PushOpjectPool);
}

void EnemyDieScript::PushOpjectPool() { Tamsel::ObjectPool::ObjectPool::ReturnAfter(*this, 2); }
