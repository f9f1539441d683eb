/*
 * Shows a pooled effect, times its return and runs an optional area hurt. The size fields feed
 * both the visible range in showHit and the rectangle in burning, so they must be set before
 * showHit is called. Both timed parts are routines that wait first and act afterwards.
 */
#include "combat/shared/Hit.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/AreaTarget.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/Renderer.hpp"


// The text "waitover" has to match the one Hit_PushOpjectPool starts and tests.
void Hit::describe(plat::Describe<Hit>& d) {
  d.field("poolItemname", &Hit::poolItemname)
      .field("DamageRangeSizeWidth", &Hit::DamageRangeSizeWidth)
      .field("DamageRangeSizeHeight", &Hit::DamageRangeSizeHeight)
      .field("damage_time", &Hit::damage_time)
      .field("tdamageMaxHit", &Hit::tdamageMaxHit)
      .method("showHit", &Hit::showHit)
      .method("Hit_PushOpjectPool", &Hit::Hit_PushOpjectPool)
      .routine("waitover", &Hit::waitover)
      .routine("burning", &Hit::burning);
}

void Hit::showHit(int32_t p) {
  for (plat::Renderer* r : gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = p;
  if (plat::Transform* range = transform().find("AttackRange")) {
    DamageRange = &range->gameObject();
    // The default size 2 gives a scale of about 1.67 on x and y.
    range->setLocalScale({DamageRangeSizeWidth / 1.2f, DamageRangeSizeHeight / 1.2f, 1});
  }
}

void Hit::Hit_PushOpjectPool(std::string tpoolItemname) {
  // Kept in the member because waitover reads the name only after its wait.
  poolItemname = std::move(tpoolItemname);
  // One return per showing: a second call while one is pending changes nothing.
  if (!isRoutineRunning("waitover")) startRoutine("waitover");
}

plat::Routine Hit::waitover() {
  co_await plat::waitSeconds(0.2f);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

plat::Routine Hit::burning() {
  for (;;) {
    co_await plat::waitSeconds(damage_time);
    // Position and size are read after each wait, so the rectangle follows a moving effect.
    const plat::Vec2 c = transform().position().xy();
    const plat::Vec2 half{DamageRangeSizeWidth / 2, DamageRangeSizeHeight / 2};
    // Handles: a hit may send an enemy home before the next one is told.
    std::vector<plat::Ref<plat::GameObject>> enemies;
    for (plat::Collider2D* col : plat::Physics2D::get().overlapAreaAll(c - half, c + half))
      if (col->gameObject().compareTag("enemy") && col->gameObject().getComponent<AreaTarget>())
        enemies.emplace_back(&col->gameObject());
    for (const plat::Ref<plat::GameObject>& e : enemies)
      if (plat::GameObject* enemy = e.get())
        if (AreaTarget* target = enemy->getComponent<AreaTarget>()) target->hurtByWeapon(kAreaCode);
    // Counts ticks, not enemies: a tick that finds nobody uses one up too.
    if (--tdamageMaxHit <= 0) co_return;
  }
}
