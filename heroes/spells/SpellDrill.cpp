/*
 * Runs an endless loop that picks a target and a spell name by a shared turn counter and hands
 * both to cast(). start() finds the skill bar and sets out the enemies before it starts that loop.
 * cast() first moves the aimer, because the skill bar's spawners read their place from it, while
 * the pooled spells get their positions directly.
 */
#include "heroes/spells/SpellDrill.hpp"

#include <set>

#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/Hit.hpp"
#include "heroes/SkillBarView.hpp"
#include "heroes/spells/Circle01_bubbles.hpp"
#include "heroes/spells/GLFXProjectileCustom.hpp"
#include "heroes/spells/HomingMove.hpp"
#include "heroes/spells/HomingTan.hpp"
#include "heroes/spells/SpellKit.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace {
using Tamsel::ObjectPool::ObjectPool;

// A pooled object switched on at `at`, or null when the pool has no such item.
plat::GameObject* lend(std::string_view item, plat::Vec3 at) {
  plat::GameObject* o = ObjectPool::Borrow(item);
  if (!o) return nullptr;
  // The position is set first, so code that runs on enabling doesn't see the place of the last
  // use.
  o->transform().setPosition(at);
  o->setActive(true);
  return o;
}
}  // namespace

void SpellDrill::describe(plat::Describe<SpellDrill>& d) {
  d.field("bar", &SpellDrill::bar)
      .field("casts", &SpellDrill::casts)
      .field("interval", &SpellDrill::interval)
      .field("idleAim", &SpellDrill::idleAim)
      .field("launchPoint", &SpellDrill::launchPoint)
      .field("enemyKinds", &SpellDrill::enemyKinds)
      .field("enemyPlaces", &SpellDrill::enemyPlaces)
      .routine("drill", &SpellDrill::drill);
}

void SpellDrill::start() {
  if (!bar) bar = plat::findObjectOfType<SkillBarView>();
  // The shorter list decides: three kinds with two places set out two enemies. A kind the pool
  // doesn't have is skipped.
  for (size_t i = 0; i < enemyKinds.size() && i < enemyPlaces.size(); ++i)
    if (plat::GameObject* e = lend(enemyKinds[i], enemyPlaces[i]))
      e->sendMessage("startMove", {}, plat::Send::DontRequire);
  // Started by the name under which describe() registers the routine, so the two strings must
  // match.
  startRoutine("drill");
}

plat::Routine SpellDrill::drill() {
  // Lives as long as the routine, so each unknown name is reported once per run.
  std::set<std::string> unknown;
  // The counter runs on without a reset and is reduced separately for enemies and casts: with 2
  // enemies and 3 casts, turn 4 takes enemy 0 and cast 1. An empty cast list ends the drill.
  for (size_t turn = 0; !casts.empty(); ++turn) {
    co_await plat::waitSeconds(interval);
    // Looked up after the wait, so that no raw enemy pointer is held while the routine sleeps.
    const std::vector<plat::GameObject*> enemies = plat::findAllWithTag("enemy");
    const plat::Vec3 aim =
        enemies.empty() ? idleAim : enemies[turn % enemies.size()]->transform().position();
    const std::string& name = casts[turn % casts.size()];
    if (!cast(name, aim) && unknown.insert(name).second)
      plat::log::warn("SpellDrill: no spell is called " + name + ".");
  }
}

bool SpellDrill::cast(const std::string& name, plat::Vec3 aim) {
  SkillBarView* b = bar.get();
  // Done for every name, even those that don't use the aimer.
  if (plat::GameObject* a = b ? b->aimObject() : nullptr) a->transform().setPosition(aim);
  if (name == "fire" || name == "fire2" || name == "thunder" || name == "ice") {
    // The name is known, so a missing bar counts as success and isn't reported as an unknown
    // spell.
    if (!b) return true;
    if (name == "fire") b->createFire(3);
    if (name == "fire2") b->createFire2(3);
    if (name == "thunder") b->createThunder(3);
    if (name == "ice") b->createiceGroundMagic(2);
  } else if (name == "storm" || name == "rain") {
    // These two spread over many frames, so they run as routines on the bar.
    if (b) b->startRoutine(name == "storm" ? "createStorm" : "createIceRain");
  } else if (name == "bubbles") {
    if (plat::GameObject* o = lend(Circle01_bubbles::kItem, aim + plat::Vec3{2, 0.5f, 0}))
      o->getComponent<Circle01_bubbles>()->play(0);
  } else if (name == "homing") {
    if (plat::GameObject* o = lend("HomingMissile", launchPoint))
      o->getComponent<HomingMove>()->InitSet();
  } else if (name == "tan") {
    if (plat::GameObject* o = lend("HomingTan", launchPoint)) {
      auto* t = o->getComponent<HomingTan>();
      // Aims 0.6 above the target's position. From (-6, 0) at a target on (3, 0) the direction is
      // (9, 0.6), an angle of about 3.8 degrees.
      const plat::Vec3 to = aim + plat::Vec3{0, 0.6f, 0};
      t->showMissile(launchPoint, to, SpellKit::angleOf((to - launchPoint).xy()));
      t->PushOpjectPool();
    }
  } else if (name == "glfx") {
    if (plat::GameObject* o = lend("GLFXProjectileCustom", launchPoint)) {
      auto* p = o->getComponent<GLFXProjectileCustom>();
      const plat::Vec3 to = aim + plat::Vec3{0, 0.6f, 0};
      p->showMissile(launchPoint, to, SpellKit::angleOf((to - launchPoint).xy()));
      p->PushOpjectPool("GLFXProjectileCustom");
    }
  } else if (name == "burning") {
    if (plat::GameObject* o = lend("RoundHitYellow", aim + plat::Vec3{0, 0.6f, 0})) {
      auto* hit = o->getComponent<Hit>();
      // The order comes from the unraised aim height, plus 2, so the hit is drawn two steps above
      // an object standing at that height.
      hit->showHit(SpellKit::heightOrder(aim.y) + 2);
      hit->startRoutine("burning");
      hit->Hit_PushOpjectPool("RoundHitYellow");
    }
  } else {
    return false;
  }
  // Also reached when the pool had nothing to lend, so true means the name is known, not that a
  // spell appeared.
  return true;
}
