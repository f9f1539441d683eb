/*
 * Runs a pooled spell as a chain of timed routines. play() sets the spell down, resets its hit
 * count and starts summonWait, which starts burning, waitfireover and waitsummonover together half
 * a second later. From then on burning counts strikes while the other two count the lifetime, and
 * waitfireover is the one that ends the use by handing the object back. The object is used again,
 * so play() has to restore whatever the last use changed.
 */
#include "heroes/ordnance/TarnhollowMagic.hpp"

#include <cmath>

#include "combat/pool/ObjectPool.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/Strike.hpp"
#include "heroes/ordnance/Ordnance.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

void setActive(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* g = o.get()) g->setActive(on);
}

}  // namespace

void TarnhollowMagic::describe(plat::Describe<TarnhollowMagic>& d) {
  // The routine names registered here are the strings that startRoutine and stopRoutine are given
  // below, so a rename has to be made in both places.
  d.field("life_time", &TarnhollowMagic::life_time)
      .field("damage_time", &TarnhollowMagic::damage_time)
      .field("damageMaxHit", &TarnhollowMagic::damageMaxHit)
      .field("weaponType", &TarnhollowMagic::weaponType)
      .field("ScaleX", &TarnhollowMagic::ScaleX)
      .field("AttackRangeSizeWidth", &TarnhollowMagic::AttackRangeSizeWidth)
      .field("DamageRangeSizeWidth", &TarnhollowMagic::DamageRangeSizeWidth)
      .field("DamageRangeSizeHeight", &TarnhollowMagic::DamageRangeSizeHeight)
      .field("projectileParticle", &TarnhollowMagic::projectileParticle)
      .field("SummonParticle", &TarnhollowMagic::SummonParticle)
      .field("SummonImage", &TarnhollowMagic::SummonImage)
      .routine("summonWait", &TarnhollowMagic::summonWait)
      .routine("burning", &TarnhollowMagic::burning)
      .routine("waitsummonover", &TarnhollowMagic::waitsummonover)
      .routine("waitfireover", &TarnhollowMagic::waitfireover);
}

// Each slot is overwritten with its copy, so the rest of the class switches and sorts the spell's
// own effects and leaves the shared templates alone. An empty slot stays empty, and later uses
// check for that.
void TarnhollowMagic::awake() {
  const plat::Vec3 p = transform().position();
  for (plat::Ref<plat::GameObject>* slot : {&projectileParticle, &SummonParticle}) {
    plat::GameObject* tmpl = slot->get();
    if (!tmpl) continue;
    plat::GameObject& copy = plat::instantiate(*tmpl, &transform());
    copy.transform().setPosition(p);
    copy.transform().setEulerAngles(transform().eulerAngles());
    copy.transform().setLocalScale({ScaleX, ScaleX, ScaleX});
    *slot = &copy;
  }
  if (plat::SpriteRenderer* image = SummonImage.get()) {
    image->transform().setParent(&transform(), true);
    image->transform().setPosition({p.x, p.y, 1});
  }
}

void TarnhollowMagic::play(plat::Vec3 targetpos, std::string tpoolItemname,
                           std::string tAudioName) {
  setActive(SummonParticle, true);
  setActive(projectileParticle, false);
  transform().setPosition(targetpos);
  // One above the 5000 that summonWait gives the burning effect.
  if (plat::GameObject* s = SummonParticle.get()) Strike::orderTree(*s, 5001);
  plat::SpriteRenderer* image = SummonImage.get();
  if (image) plat::tween::fade(*image, 1, 0.1f);
  const bool meteor = weaponType == WeaponType::MeteoBlastType;
  // The spell stands half its attack width left of the target, so that the width is centred on it:
  // a target at x 3 with width 4 puts the spell at x 1.
  transform().setPosition(meteor ? plat::Vec3{-6, 4, 0}
                                 : plat::Vec3{targetpos.x - AttackRangeSizeWidth / 2, targetpos.y, 0});
  const plat::Vec3 at = transform().position();
  if (image) {
    // The image starts 12 units up and drops in 0.3 s, so it has landed before summonWait's 0.5 s
    // are over. The meteor's image goes from (-6, 16) to (-6.5, 5).
    image->transform().setPosition({at.x, at.y + 12, 1});
    const plat::Vec3 to = meteor ? plat::Vec3{at.x - 0.5f, at.y + 1, 1} : at;
    plat::tween::move(image->transform(), to, 0.3f);
  }
  // burning counts this copy down, which leaves damageMaxHit intact for the next use from the
  // pool.
  tdamageMaxHit = damageMaxHit;
  poolItemname = std::move(tpoolItemname);
  tfiremusic = GameManager::getInstance().playSfx(tAudioName);
  startRoutine("summonWait");
}

plat::Routine TarnhollowMagic::summonWait() {
  co_await plat::waitSeconds(0.5f);
  if (plat::GameObject* burn = projectileParticle.get()) {
    burn->setActive(true);
    Strike::orderTree(*burn, 5000);
  }
  if (plat::SpriteRenderer* image = SummonImage.get())
    image->sortingOrder = plat::heightOrder(transform().position().y, 1002);
  startRoutine("burning");
  startRoutine("waitfireover");
  startRoutine("waitsummonover");
}

std::pair<plat::Vec2, plat::Vec2> TarnhollowMagic::damageArea() const {
  if (weaponType == WeaponType::MeteoBlastType) return {{0, -3}, {1, 3}};
  const plat::Vec3 p = transform().position();
  // The rectangle begins one unit right of the spell. At (1, 0) with width 4 and height 2 the
  // corners are (2, -1) and (5, 1).
  return {{p.x + 1, p.y - DamageRangeSizeHeight / 2},
          {p.x + DamageRangeSizeWidth, p.y + DamageRangeSizeHeight / 2}};
}

plat::Routine TarnhollowMagic::burning() {
  for (;;) {
    // The wait comes first, so with the default 0.5 s the first strike falls one second after
    // play().
    co_await plat::waitSeconds(damage_time);
    const auto [a, b] = damageArea();
    // The targets are gathered as refs before the first hit, so one that is gone when its turn
    // comes is skipped.
    std::vector<plat::Ref<plat::GameObject>> struck;
    for (plat::Collider2D* c : plat::Physics2D::get().overlapAreaAll(a, b))
      if (c->gameObject().compareTag("enemy") || c->gameObject().compareTag("boss"))
        struck.emplace_back(&c->gameObject());
    for (const plat::Ref<plat::GameObject>& ref : struck) {
      plat::GameObject* o = ref.get();
      if (!o) continue;
      Ordnance::roundHit(*o);
      if (auto* enemy = o->getComponent<EnemyScript>()) enemy->hurtByWeapon(11000, 1, 0, false);
    }
    // A tick counts even if it struck nothing. A limit of 3 gives three ticks, and a limit of 0
    // still gives one.
    if (--tdamageMaxHit <= 0) co_return;
  }
}

plat::Routine TarnhollowMagic::waitsummonover() {
  // Starts 0.2 s before waitfireover ends, just long enough for the image to rise before the
  // object goes back.
  co_await plat::waitSeconds(life_time - 0.2f);
  if (plat::SpriteRenderer* image = SummonImage.get()) {
    const plat::Vec3 p = transform().position();
    plat::tween::move(image->transform(), {p.x, p.y + 12, 1}, 0.2f);
    plat::tween::fade(*image, 0, 0.1f);
  }
  setActive(projectileParticle, false);
  setActive(SummonParticle, false);
}

plat::Routine TarnhollowMagic::waitfireover() {
  co_await plat::waitSeconds(life_time);
  if (plat::AudioSource* sound = tfiremusic.get()) sound->stop();
  // A damageMaxHit larger than the lifetime has room for would leave burning still ticking, so it
  // is stopped before the object returns to the pool.
  stopRoutine("burning");
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
