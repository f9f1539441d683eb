/*
 * Runs one launch of a pooled skill item from arming to return. missileForwardshowBullet stores
 * the item's names and works out its size and damage once; armSprite or armParticle then sets the
 * look and, for an item named in ticksFor, starts the area ticks. Contacts and ticks both end in
 * hurtByWeapon with the stored SkillAttack. The return comes from a timer or at once, and both
 * ways pass through returnToPool, which uses the name stored at launch, so an item has to be armed
 * before it is returned.
 */
#include "heroes/skills/missileForward.hpp"

#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/HeroWeapon.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

// Checked for contacts alone; the area ticks hurt enemies beyond it too.
constexpr float kContactLimitX = 9.5f;
constexpr int32_t kOnTop = 3000;
constexpr float kImpactScale = 0.2f;

// Class 2 starts at skill level 51, since (51 - 1) / 25 = 2; below that the scale is 0.8.
float sizeForClass(int32_t skillClass) { return skillClass >= 2 ? 0.85f : 0.8f; }

void setScale(plat::Transform& t, float s) { t.setLocalScale({s, s, s}); }

}  // namespace

// The string names matter: missileRainbulletwaitover is started by name alone. The other two
// routines take arguments, so they are handed over ready-made and need no entry here.
void missileForward::describe(plat::Describe<missileForward>& d) {
  d.field("sweapon_type", &missileForward::sweapon_type)
      .field("simage_type", &missileForward::simage_type)
      .field("sexplosion_Type", &missileForward::sexplosion_Type)
      .field("sangle_Type", &missileForward::sangle_Type)
      .field("burning_Type", &missileForward::burning_Type)
      .field("unit_No", &missileForward::unit_No)
      .field("AttributeType", &missileForward::AttributeType)
      .field("rend2", &missileForward::rend2)
      .method("deadOpjectPool", &missileForward::deadOpjectPool)
      .method("missileRainImpactParticle", &missileForward::missileRainImpactParticle)
      .method("missileForwardImpactParticle", &missileForward::missileForwardImpactParticle)
      .method("missileForwardImpactParticleNone",
              &missileForward::missileForwardImpactParticleNone)
      .method("PteraMissileAct", &missileForward::PteraMissileAct)
      .routine("missileRainbulletwaitover", &missileForward::missileRainbulletwaitover);
}

// ---- Rules ----

int32_t missileForward::skillAttack(int32_t total, bool testSpeedMode, bool autoBattle) {
  // The bonus is cut to a whole number and test speed mode wins over manual play: a total of 1000
  // gives 1100 in test speed mode, 1200 in manual play and 1000 in auto battle. A total of 0 still
  // gives 1, so a hit is never empty.
  int32_t attack = total;
  if (testSpeedMode)
    attack += static_cast<int32_t>(static_cast<float>(total) * 0.1f);
  else if (!autoBattle)
    attack += static_cast<int32_t>(static_cast<float>(total) * 0.2f);
  return attack <= 0 ? 1 : attack;
}

// Level 50 is still class 1 here, while HeroSkills::skillClass puts it in class 2. Level 0 gives 0
// as well, because the division truncates toward zero.
int32_t missileForward::sizeClass(int32_t skillLevel) { return (skillLevel - 1) / 25; }

int32_t missileForward::contactCode(std::string_view item) {
  if (item == "Skill_Batman") return 317;
  if (item == "Skill_Sorcerer") return 319;
  if (item == "Skill_Princess") return 320;
  return 200;
}

// For sprites the name alone decides and `bunning` is ignored. The first tick comes one period
// after arming, so Skill_Necromancer ticks at 0.55, 1.1, 1.65 and 2.2 s over a 5 by 5 square; a
// return scheduled earlier than that cuts off the rest.
SkillTicks missileForward::ticksFor(std::string_view item, bool sprite, bool bunning) {
  if (sprite) return item == "Skill_Lizardman" ? SkillTicks{1.0f, 1.5f, 4} : SkillTicks{};
  if (!bunning) return {};
  if (item == "Skill_Dark") return {0.55f, 1.25f, 3};
  if (item == "Skill_Dragon") return {0.55f, 1.25f, 8};
  if (item == "Skill_Psychic") return {0.55f, 2.5f, 6};
  if (item == "Skill_Necromancer") return {0.55f, 2.5f, 4};
  return {};
}

// ---- Launch ----

void missileForward::missileForwardshowBullet(std::string tpoolItemname, std::string timpactname,
                                              float tdamage, int32_t /*tskill_Lv*/,
                                              float DesAngle) {
  HeroWeapon::reapplyBattleSpeed();
  // Stored before arming, because the arming steps choose ticks and scales by this name.
  poolItemname = std::move(tpoolItemname);
  impactname = std::move(timpactname);
  damage = tdamage;
  const GameData& gd = GameData::getInstance();
  // Guards both table lookups. A unit outside 0 .. 9 counts as level 1 with a total attack of 0,
  // which gives size class 0 and 1 damage.
  const bool hero = unit_No >= 0 && unit_No < 10;
  SkillClass = sizeClass(hero ? gd.Skill_Lv[size_t(unit_No)] : 1);
  SkillAttack = skillAttack(hero ? gd.TotalHeroSkillAtk[size_t(unit_No)] : 0, gd.test_SpeedMode,
                            gd.AutoBattleflag != 0);
  if (simage_type == Image_Type::Sprite)
    armSprite(DesAngle);
  else
    armParticle();
}

void missileForward::armSprite(float DesAngle) {
  plat::Transform* image = transform().find("Image");
  rend = image ? image->gameObject().getComponent<plat::SpriteRenderer>() : nullptr;
  if (rend) {
    rend->setEnabled(true);
    rend->sortingOrder = kOnTop;
  }
  setScale(transform(), sizeForClass(SkillClass));
  // Other items keep the rotation they already have; DesAngle is dropped for them.
  if (sweapon_type == Weapon_Type::Normal && sangle_Type == Angle_Type::Angle)
    transform().setEulerAngles({0, 0, DesAngle});
  if (SkillTicks t = ticksFor(poolItemname, true, false))
    startRoutine("burning", burning(t.period, t.halfBox, t.halfBox, t.count));
}

void missileForward::armParticle() {
  plat::Transform* fx = transform().find("missileFx");
  projectileParticle = fx ? &fx->gameObject() : nullptr;
  particle_rend = fx ? fx->gameObject().getComponent<plat::Renderer>() : nullptr;
  // A ticking item keeps object scale 1, so only its effect is resized; if its name has no ticks,
  // the effect is left as it is.
  float objectScale = 1, effectScale = -1;  // -1: the effect keeps its scale
  if (burning_Type == Burning_Type::Bunning) {
    if (SkillTicks t = ticksFor(poolItemname, false, true)) {
      effectScale = poolItemname == "Skill_Dragon" ? 1.5f : 1.0f;
      startRoutine("burning", burning(t.period, t.halfBox, t.halfBox, t.count));
    }
  } else {
    objectScale = effectScale = sizeForClass(SkillClass);
    if (poolItemname == "Skill_Sorcerer") objectScale = effectScale = 0.8f;
    if (poolItemname == "Skill_CaptainEarth") objectScale = effectScale = 1.5f;
    // The effect is a child of the item, so the two scales multiply: 1.2 * 0.8 shows it at 0.96.
    if (poolItemname == "Skill_Batman") objectScale = 1.2f, effectScale = 0.8f;
  }
  setScale(transform(), objectScale);
  if (particle_rend) {
    if (effectScale > 0) setScale(particle_rend->transform(), effectScale);
    particle_rend->sortingOrder = kOnTop;
  }
  addOffsetToChild(transform(), kOnTop);
  if (fx) addOffsetToChild(*fx, kOnTop);
  if (projectileParticle) projectileParticle->setActive(true);
}

// The value replaces each renderer's order instead of being added to it, so relative orders inside
// the item are lost and a repeated call changes nothing.
void missileForward::addOffsetToChild(plat::Transform& aChild, int32_t aOffset) {
  for (plat::Renderer* r : aChild.gameObject().getComponentsInChildren<plat::Renderer>(true))
    r->sortingOrder = aOffset;
}

void missileForward::PteraMissileAct() {
  if (rend2) rend2->setEnabled(false);
}

// ---- Hits ----

void missileForward::onTriggerEnter2D(plat::Collider2D& other) {
  // Keeps ticking items from hurting on contact as well. It looks at burning_Type, not at whether
  // ticks are running.
  if (burning_Type != Burning_Type::None) return;
  EnemyScript* enemy = HeroWeapon::target(other);
  // Only the moment of entry is handled, so an enemy first touched beyond the limit is not hit
  // later in the same contact.
  if (!enemy || enemy->transform().position().x > kContactLimitX) return;
  boxCol = enemy->getComponent<plat::BoxCollider2D>();
  // A Normal explosion shows the item's own impact where the item is; other kinds show a fixed
  // effect on the enemy, a third of its box height up. A box 1.5 high lifts it by 0.5.
  const plat::Vec3 at = sexplosion_Type == Explosion_Type::Normal
                            ? transform().position()
                            : enemy->transform().position();
  const std::string_view item = sexplosion_Type == Explosion_Type::Normal
                                    ? std::string_view(impactname)
                                    : explosionItem(sexplosion_Type);
  const float lift = boxCol ? boxCol->size.y / 3 : 0;
  const plat::Vec3 place = sexplosion_Type == Explosion_Type::Normal
                               ? at
                               : plat::Vec3{at.x - 0.1f, at.y + lift, 0};
  HeroWeapon::burst(item, HeroWeapon::drawOrder(*enemy) + 2, place, kImpactScale);
  enemy->hurtByWeapon(contactCode(poolItemname), SkillAttack, unit_No, 0);
}

// The hit of one tick: the burst is placed on the enemy, not on the item, whose centre may be far
// from it. Without a box there is no lift.
void missileForward::hit(EnemyScript& enemy, int32_t code) {
  auto* box = enemy.getComponent<plat::BoxCollider2D>();
  const plat::Vec3 e = enemy.transform().position();
  HeroWeapon::burst(impactname, HeroWeapon::drawOrder(enemy) + 2,
                    {e.x - 0.1f, e.y + (box ? box->size.y / 3 : 0), 0}, kImpactScale);
  enemy.hurtByWeapon(code, SkillAttack, unit_No, 0);
}

// tdamageMaxHit counts ticks, not enemies: a tick that finds nobody uses one up, and one tick can
// hurt several enemies.
plat::Routine missileForward::burning(float twaitTime, float Xrange, float Yrange,
                                      int32_t tdamageMaxHit) {
  while (tdamageMaxHit > 0) {
    co_await plat::waitSeconds(twaitTime);
    // Read anew at each tick, so the area follows an item that moves.
    const plat::Vec3 p = transform().position();
    const std::vector<plat::Collider2D*> found = plat::Physics2D::get().overlapAreaAll(
        {p.x - Xrange, p.y - Yrange}, {p.x + Xrange, p.y + Yrange});
    // Handles, since a hit may send an enemy home and change what the query found.
    std::vector<plat::Ref<EnemyScript>> enemies;
    for (plat::Collider2D* c : found)
      if (EnemyScript* e = HeroWeapon::target(*c)) enemies.emplace_back(e);
    for (const plat::Ref<EnemyScript>& ref : enemies) {
      EnemyScript* enemy = ref.get();
      if (!enemy) continue;
      if (poolItemname == "Skill_Psychic") {
        hit(*enemy, 315);
        continue;
      }
      hit(*enemy, 200);
      // The hole's hit comes on top of the ordinary one, so each tick hurts an enemy twice; it
      // also passes the item's centre.
      if (poolItemname == "Skill_Necromancer")
        enemy->HolehurtByWeapon(310, p.x, p.y, SkillAttack, unit_No);
    }
    --tdamageMaxHit;
  }
}

// The burst is placed before the item is moved away, since it uses the landing point. Hiding
// affects sprites only, as `rend` is set by armSprite, which also shows it again at the next
// launch.
void missileForward::missileRainImpactParticle() {
  if (rend) rend->setEnabled(false);
  const plat::Vec3 p = transform().position();
  HeroWeapon::burst("NukeVerticalExplosionFire", plat::heightOrder(p.y, 1002), p);
  startRoutine("missileRainbulletwaitover");
}

// Moves the item up to y 8 without returning it; the return stays with the timer or the clean-up.
plat::Routine missileForward::missileRainbulletwaitover() {
  co_await plat::waitSeconds(0.2f);
  transform().setPosition({transform().position().x, 8, 0});
}

// ---- Return ----

void missileForward::missileForwardPushOpjectPool(float twaitTime) {
  startRoutine("bulletwaitover", bulletwaitover(twaitTime));
}

void missileForward::hideLook() {
  if (simage_type == Image_Type::Sprite) {
    if (rend) rend->setEnabled(false);
  } else if (projectileParticle) {
    projectileParticle->setActive(false);
  }
}

// The return comes last because switching the item off ends this routine too.
plat::Routine missileForward::bulletwaitover(float waitTime) {
  co_await plat::waitSeconds(waitTime);
  hideLook();
  returnToPool();
}

void missileForward::deadOpjectPool() { returnToPool(); }

void missileForward::returnToPool() {
  // The flight its skill started must not move it inside the pool, nor land it there.
  plat::tween::kill(&transform());
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}
