/*
 * Fires the ordnance in an endless cycle of five turns: a rain, the projectile, the ally missile,
 * the spell and the meteor. start launches the drill routine, which picks a fresh aim each turn,
 * borrows the item from the pool, plays it, and waits before the next turn. A turn whose item,
 * component or skill bar is missing fires nothing, but the cycle goes on.
 */
#include "heroes/ordnance/OrdnanceDrill.hpp"

#include <cmath>
#include <numbers>

#include "combat/pool/ObjectPool.hpp"
#include "heroes/SkillBarView.hpp"
#include "heroes/ordnance/AllyGlimmerMissile.hpp"
#include "heroes/ordnance/GLFXProjectileScript.hpp"
#include "heroes/ordnance/TarnhollowMagic.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void OrdnanceDrill::describe(plat::Describe<OrdnanceDrill>& d) {
  d.field("bar", &OrdnanceDrill::bar)
      .field("rains", &OrdnanceDrill::rains)
      .field("drops", &OrdnanceDrill::drops)
      .field("projectile", &OrdnanceDrill::projectile)
      .field("allyMissile", &OrdnanceDrill::allyMissile)
      .field("spell", &OrdnanceDrill::spell)
      .field("meteor", &OrdnanceDrill::meteor)
      .field("spellSound", &OrdnanceDrill::spellSound)
      .field("wallX", &OrdnanceDrill::wallX)
      .field("every", &OrdnanceDrill::every)
      .routine("drill", &OrdnanceDrill::drill);
}

void OrdnanceDrill::start() { startRoutine("drill"); }

plat::Vec3 OrdnanceDrill::target(plat::Vec3 fallback) {
  plat::Vec3 best = fallback;
  float bestX = 1e9f;
  for (plat::GameObject* e : plat::findAllWithTag("enemy")) {
    const plat::Vec3 p = e->transform().position();
    // The enemy furthest to the left wins, and of two at the same x the first one found is kept.
    // With no enemies the fallback is returned.
    if (p.x < bestX) {
      bestX = p.x;
      best = p;
    }
  }
  return best;
}

bool OrdnanceDrill::startRain(SkillBarView& bar, const std::string& item, int32_t drops) {
  // The skill bar's rains (RightSection::createMissileRain and its seven kin), each named as
  // the pool item it drops.
  static const char* const kRains[] = {
      "missileRain",      "missileRainFire",  "missileRainDarkness", "missileRainHit",
      "missileRainLight", "missileRainSoil",  "missileRainWater",    "missileRainWind",
  };
  for (const char* name : kRains)
    if (item == name) {
      // The routine gets the table's literal and not the text of item, because it runs on after
      // this call and a literal stays valid throughout. It is started on the bar, as
      // SkillBarView::rain expects.
      bar.startRoutine(bar.rain(name, drops));
      return true;
    }
  // A name outside the table starts nothing.
  return false;
}

plat::Routine OrdnanceDrill::drill() {
  using Tamsel::ObjectPool::ObjectPool;
  co_await plat::waitSeconds(1);
  for (size_t turn = 0;; ++turn) {
    const plat::Vec3 aim = target({3, 0, 0});
    // Shots start at the wall on the aim's own height, so they fly level.
    const plat::Vec3 from{wallX, aim.y, 0};
    switch (turn % 5) {
      case 0:
        // A bar set on the drill comes first; otherwise the scene is searched again on each rain
        // turn, so one that appears later is still found.
        if (SkillBarView* b = bar ? bar.get() : plat::world().findObjectOfType<SkillBarView>();
            b && !rains.empty())
          startRain(*b, rains[(turn / 5) % rains.size()], drops);
        break;
      case 1:
        if (plat::GameObject* o = ObjectPool::Borrow(projectile)) {
          o->setActive(true);
          if (auto* p = o->getComponent<GLFXProjectileScript>()) {
            // With both heights equal, this comes to 0 degrees for an aim right of the wall and
            // 180 for one left of it.
            const float angle =
                std::atan2(aim.y - from.y, aim.x - from.x) * 180 / std::numbers::pi_v<float>;
            p->showMissile(from, aim, angle);
            // The name it was borrowed under goes along, so the projectile returns to the same
            // pool list.
            p->PushOpjectPool(projectile);
          }
        }
        break;
      case 2:
        if (plat::GameObject* o = ObjectPool::Borrow(allyMissile)) {
          o->setActive(true);
          if (auto* m = o->getComponent<AllyGlimmerMissile>()) {
            // The missile must be launched before its return is requested, since showMissileFx
            // stores the pool name that waitover uses.
            m->showMissileFx(from, aim, allyMissile, 1500);
            m->MissileFxPushOpjectPool();
          }
        }
        break;
      default:
        // Turns 3, 8, 13 play the spell and turns 4, 9, 14 the meteor. This declaration sits under
        // the last label; a case added after it would need braces here, as a jump may not skip the
        // initialisation.
        const std::string& item = turn % 5 == 3 ? spell : meteor;
        if (plat::GameObject* o = ObjectPool::Borrow(item)) {
          o->setActive(true);
          if (auto* s = o->getComponent<TarnhollowMagic>()) s->play(aim, item, spellSound);
        }
        break;
    }
    co_await plat::waitSeconds(every);
  }
}
