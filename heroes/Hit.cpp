/*
 * Gives a pooled hit effect its sorting order and range size, then sends it back to the pool 0.2 s
 * after Hit_PushOpjectPool is called.
 */
#include "heroes/Hit.hpp"

#include "battle/pool/ObjectPool.hpp"
#include "platform/render/Renderer.hpp"


void Hit::describe(plat::Describe<Hit>& d) {
  d.field("poolItemname", &Hit::poolItemname)
      .field("DamageRangeSizeWidth", &Hit::DamageRangeSizeWidth)
      .field("DamageRangeSizeHeight", &Hit::DamageRangeSizeHeight)
      .field("damage_time", &Hit::damage_time)
      .field("tdamageMaxHit", &Hit::tdamageMaxHit)
      .method("showHit", &Hit::showHit)
      .method("Hit_PushOpjectPool", &Hit::Hit_PushOpjectPool)
      .routine("waitover", &Hit::waitover);
}

void Hit::showHit(int32_t p) {
  for (plat::Renderer* r : gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = p;
  // Without an AttackRange child, DamageRange keeps its old value. The sizes are divided by 1.2 to
  // get the scale, so a width of 2.4 gives an x scale of 2.
  if (plat::Transform* range = transform().find("AttackRange")) {
    DamageRange = &range->gameObject();
    range->setLocalScale({DamageRangeSizeWidth / 1.2f, DamageRangeSizeHeight / 1.2f, 1});
  }
}

void Hit::Hit_PushOpjectPool(std::string tpoolItemname) {
  poolItemname = std::move(tpoolItemname);
  // One return per showing: a second call while one is pending changes nothing.
  if (!isRoutineRunning("waitover")) startRoutine("waitover");
}

plat::Routine Hit::waitover() {
  co_await plat::waitSeconds(0.2f);
  // The name is read here, after the wait, so the one stored last is used.
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
