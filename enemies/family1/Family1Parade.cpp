/*
 * Two independent routines drive the show: parade() wakes the enemies one by one, and volley()
 * keeps hitting those that have stopped. They share no state of their own and meet only in the
 * enemies' flags.
 */
#include "enemies/family1/Family1Parade.hpp"

#include "enemies/family1/EnemyBase.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void Family1Parade::describe(plat::Describe<Family1Parade>& d) {
  d.field("startInterval", &Family1Parade::startInterval)
      .field("hitInterval", &Family1Parade::hitInterval)
      .field("codes", &Family1Parade::codes)
      .routine("parade", &Family1Parade::parade)
      .routine("volley", &Family1Parade::volley);
}

void Family1Parade::start() {
  startRoutine("parade");
  // With no codes the volley must not start, since it takes the index modulo codes.size().
  if (!codes.empty()) startRoutine("volley");
}

plat::Routine Family1Parade::parade() {
  // The list is taken first: started kinds may add children (buds, bolts) of their own.
  std::vector<plat::Ref<plat::GameObject>> kinds;
  for (plat::Transform* c : transform().children())
    if (c->gameObject().getComponent<EnemyBase>()) kinds.emplace_back(c->gameObject());
  for (const auto& k : kinds) {
    // An enemy may be gone before its turn; it is skipped, but its interval is still waited out.
    if (plat::GameObject* o = k.get()) o->sendMessage("startMove");
    co_await plat::waitSeconds(startInterval);
  }
}

plat::Routine Family1Parade::volley() {
  for (;;) {
    co_await plat::waitSeconds(hitInterval);
    // The codes repeat in order: three of them are used as 0, 1, 2, 0 and so on.
    const int32_t code = codes[next_++ % codes.size()];
    for (plat::GameObject* e : plat::findAllWithTag("enemy")) {
      auto* member = e->getComponent<EnemyBase>();
      if (member && !member->canmove && !member->isDead)
        e->sendMessage("hurtByWeapon", code, plat::Send::DontRequire);
    }
  }
}
