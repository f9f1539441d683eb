/*
 * Runs a played flame as two parallel routines: one scans and strikes, the other waits out the
 * life and returns the object to its pool. Both read the virtual rule() and life(), so a derived
 * flame changes numbers and not control flow.
 */
#include "enemies/older/OlderFlame.hpp"

#include <span>

#include "combat/pool/ObjectPool.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void OlderFlame::describe(plat::Describe<OlderFlame>& d) {
  d.field("bullet_life_time", &OlderFlame::bullet_life_time)
      .method("die", &OlderFlame::die)
      .routine("burning", &OlderFlame::burning)
      .routine("waitfireover", &OlderFlame::waitfireover);
}

void OlderFlame::play(int32_t, float tdamage) {
  damage = tdamage;
  tfiremusic = GameManager::getInstance().playSfx("fire");
  startRoutine("burning");
  startRoutine("waitfireover");
}

void OlderFlame::stopSound() {
  if (auto* s = tfiremusic.get()) s->stop();
}

void OlderFlame::die() {
  stopSound();
  Tamsel::ObjectPool::ObjectPool::Return(rule().poolItem, gameObject());
}

plat::Routine OlderFlame::burning() {
  const FlameRule& r = rule();
  for (;;) {
    co_await plat::waitSeconds(r.period);
    const plat::Vec3 at = transform().position();
    const plat::Vec2 here{at.x, at.y};
    bool found = false;
    // Both corners move with the flame: at (3, 1) the offsets (-5, -1) and (0.6, 1) give an area
    // from (-2, 0) to (3.6, 2).
    for (plat::Collider2D* c : plat::Physics2D::get().overlapAreaAll(here + r.from, here + r.to)) {
      plat::GameObject& target = c->gameObject();
      if (!target.compareTag("Player")) continue;
      float info[3] = {damage, at.x + r.hurtDx, at.y};
      target.sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
      found = true;
    }
    // Tested after the loop, so one scan may strike several matching colliders. Ending here stops
    // only the scanning; waitfireover still sends the flame home.
    if (found && r.oneHit) co_return;
  }
}

plat::Routine OlderFlame::waitfireover() {
  co_await plat::waitSeconds(life());
  stopSound();
  // Going home switches the flame off, which ends "burning".
  Tamsel::ObjectPool::ObjectPool::Return(rule().poolItem, gameObject());
}

void TimedFlame::describe(plat::Describe<TimedFlame>& d) {
  d.base<OlderFlame>()
      .field("bullet_elapsed_time", &TimedFlame::bullet_elapsed_time)
      .field("fireovertime", &TimedFlame::fireovertime);
}

// Each call adds a whole frame, so call it at most once per frame. life() does not depend on this
// timer.
float TimedFlame::Get_timer() {
  bullet_elapsed_time += plat::time().deltaTime;
  return bullet_elapsed_time;
}

void TimedFlame::Set_timer() { bullet_elapsed_time = 0; }
