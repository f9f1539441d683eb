/*
 * Scans a rectangle for objects tagged "enemy" and sends them a weapon code, once or at a fixed
 * period, and starts and stops the spell's sound. The spells built on it choose the rectangle and
 * start the routines.
 */
#include "heroes/spells/AreaSpell.hpp"

#include <vector>

#include "core/GameManager.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/scene/GameObject.hpp"

int AreaSpell::scanOnce(const Scan& s) {
  // The offsets are added to the position as they are, so turning or scaling the spell does not
  // change the area: with left -5 and right 0.6, a spell at x 3 covers -2 to 3.6.
  const plat::Vec3 p = transform().position();
  const std::vector<plat::Collider2D*> found = plat::Physics2D::get().overlapAreaAll(
      {p.x + s.left, p.y + s.bottom}, {p.x + s.right, p.y + s.top});
  // Handles: a hit may send an enemy home (or destroy it) before the next one is told.
  std::vector<plat::Ref<plat::GameObject>> enemies;
  for (plat::Collider2D* c : found)
    if (c->gameObject().compareTag("enemy")) enemies.emplace_back(&c->gameObject());
  for (const plat::Ref<plat::GameObject>& e : enemies)
    if (plat::GameObject* obj = e.get()) SpellKit::hurtByWeapon(*obj, s.code, plat::Send::DontRequire);
  return int(enemies.size());
}

plat::Routine AreaSpell::scanEvery(Scan s) {
  for (;;) {
    co_await plat::waitSeconds(s.period);
    scanOnce(s);
  }
}

// If the spell goes first, this wait ends with it and the sound is not stopped from here.
plat::Routine AreaSpell::stopSoundAfter(float seconds, plat::Ref<plat::AudioSource> sound) {
  co_await plat::waitSeconds(seconds);
  if (plat::AudioSource* src = sound.get()) src->stop();
}

plat::Ref<plat::AudioSource> AreaSpell::playSound(const char* name) {
  return GameManager::getInstance().playSfx(name);
}
