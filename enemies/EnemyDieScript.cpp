#include "enemies/EnemyDieScript.hpp"

#include "battle/pool/ObjectPool.hpp"
#include "platform/scene/GameObject.hpp"

void EnemyDieScript::describe(plat::Describe<EnemyDieScript>& d) {
  d.field("poolItemname", &EnemyDieScript::poolItemname)
      .method("PushOpjectPool", &EnemyDieScript::PushOpjectPool)
      .routine("waitfireover2", &EnemyDieScript::waitfireover2);
}

void EnemyDieScript::PushOpjectPool() { startRoutine("waitfireover2"); }

plat::Routine EnemyDieScript::waitfireover2() {
  co_await plat::waitSeconds(2);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
