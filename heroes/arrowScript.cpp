/*
 * Carries one pooled hero shot from launch to return. InitSet freezes attack, critical chance,
 * number of hits and crazy mode from GameData, and showArrow turns them into a look and a long
 * linear tween. Contacts then spend nHit, each with its own critical roll, and the last one only
 * hides the missile; the object stays active until waitover or deadOpjectPool stops the tween and
 * returns it. Since the object is reused, InitSet has to run before every flight to reset what the
 * last one left behind.
 */
#include "heroes/arrowScript.hpp"

#include <algorithm>
#include <array>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/effects/MuzzleEffect.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "core/LobbyViews.hpp"
#include "enemies/EnemyScript.hpp"
#include "heroes/HeroWeapon.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"

namespace {

constexpr float kReturnAfter = 1.5f;
constexpr float kFarReach = 1000;

plat::GameObject* childNamed(const plat::Component& c, std::string_view name) {
  plat::Transform* t = c.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// Bounds-checked read: an index outside the table gives 0, so a bad hero or weapon number cannot
// read past the array.
template <size_t N>
int32_t entry(const std::array<int32_t, N>& table, int32_t i) {
  return i >= 0 && i < static_cast<int32_t>(N) ? table[i] : 0;
}

// The weapon picture of hero `hero` at `tier`: entry `tier` of the lobby's weapon table of that
// hero (hero 0 .. 9); a hero outside 0..9 reads hero 0's table at 0. "" when the controller or
// its table has none.
std::string weaponSprite(const plat::GameObject* controller, int32_t hero, int32_t tier) {
  const WeaponPictures* lobby = controller ? controller->getComponent<WeaponPictures>() : nullptr;
  if (!lobby) return "";
  if (hero < 0 || hero > 9) hero = 0, tier = 0;
  // Heroes count from 0 here but from 1 in weaponSprites.
  const std::vector<std::string>* pictures = lobby->weaponSprites(hero + 1);
  if (!pictures || tier < 0 || tier >= static_cast<int32_t>(pictures->size())) return "";
  return (*pictures)[size_t(tier)];
}

}  // namespace

void arrowScript::describe(plat::Describe<arrowScript>& d) {
  d.field("unit_No", &arrowScript::unit_No)
      .field("AttributeType", &arrowScript::AttributeType)
      .field("weapon_type", &arrowScript::weapon_type)
      .field("image_type", &arrowScript::image_type)
      .field("explosion_Type", &arrowScript::explosion_Type)
      .field("muzzle_Type", &arrowScript::muzzle_Type)
      .field("SceneController", &arrowScript::SceneController)
      .method("PushOpjectPool", &arrowScript::PushOpjectPool)
      .method("deadOpjectPool", &arrowScript::deadOpjectPool)
      .routine("waitover", &arrowScript::waitover);
}

// ---- Rules ----

int32_t arrowScript::shotAttack(int32_t totalAttack, bool autoShoot) {
  if (autoShoot) return totalAttack;
  // The bonus is truncated: a total of 10 gives 10 + 2 = 12.
  return totalAttack + static_cast<int32_t>(static_cast<float>(totalAttack) * 0.25f);
}

int32_t arrowScript::hitCount(int32_t p, int32_t draw) {
  // Each full 100 % adds a sure hit and the remainder is a chance of one more. At p = 250 there
  // are 3 hits, and a draw below 50 makes it 4. The final clamp keeps at least one hit even for a
  // negative p.
  int32_t hits = p / 100 + 1;
  if (p % 100 > 0 && draw < p % 100) ++hits;
  return std::max(hits, 1);
}

float arrowScript::flightSpeed(int32_t heroLevel, bool crazy) {
  // Level 50 gives 40 units a second, or 60 in crazy mode.
  const float v = static_cast<float>(heroLevel) * 0.2f + 30.0f;
  return crazy ? v * 1.5f : v;
}

plat::Vec3 arrowScript::farPoint(plat::Vec3 from, plat::Vec3 aim) {
  plat::Vec3 far = aim + (aim - from).normalized() * kFarReach;
  far.z = 0;
  return far;
}

MissileHit arrowScript::hitFor(int32_t weaponAttack, int32_t weaponCri, bool elementMatch,
                               int32_t draw) {
  const int32_t base = std::max(weaponAttack, 1);
  MissileHit hit;
  // Both bonuses come from the base, so they add up and do not multiply. With attack 101, a
  // matching element adds 20 and a critical adds 50, which makes 171. A base of at least 1 means
  // every counted contact deals damage.
  hit.damage = elementMatch ? base + static_cast<int32_t>(static_cast<float>(base) * 0.2f) : base;
  hit.critical = weaponCri >= 1 && draw < weaponCri;
  if (hit.critical) hit.damage += base / 2;
  return hit;
}

bool arrowScript::elementMatches(int32_t enemyElement) const {
  // Element 0 means none. It has to be ruled out first because entry also gives 0 for a bad index,
  // which would otherwise count as a match.
  if (enemyElement == 0) return false;
  const GameData& gd = GameData::getInstance();
  const std::array<const std::array<int32_t, 11>*, 5> tables = {
      &gd.WeaponAttribute_0, &gd.WeaponAttribute_1, &gd.WeaponAttribute_2, &gd.WeaponAttribute_3,
      &gd.WeaponAttribute_4};
  const auto* table = AttributeType >= 0 && AttributeType <= 4 ? tables[AttributeType] : tables[0];
  // Two lookups: the hero's equipped weapon number picks the entry of the element table, and that
  // entry is compared with the enemy's element.
  return enemyElement == entry(*table, entry(gd.Weapon_Equip, unit_No));
}

// ---- One shot ----

void arrowScript::InitSet(plat::Vec3 pos, std::string tpoolItemname, std::string timpactname) {
  HeroWeapon::reapplyBattleSpeed();
  poolItemname = std::move(tpoolItemname);
  impactname = std::move(timpactname);
  transform().setPosition(pos);
  GameData& gd = GameData::getInstance();
  WeaponAttack = shotAttack(entry(gd.TotalHeroAtk, unit_No), gd.AutoShootFlag);
  const float cri = unit_No >= 0 && unit_No < 10 ? gd.TotalHeroAtkCri[unit_No] : 0;
  // Percent becomes hundredths of a percent to fit the 0..9999 draw: 2.5 % is stored as 250, so
  // draws 0..249 are critical.
  WeaponCri = static_cast<int32_t>(cri * 100.0f);
  setLook();
  // Penetration is rolled once per shot, not per contact.
  nHit = hitCount(entry(gd.TotalHeroAtkPenetrate, unit_No), plat::random().rangeExclusive(0, 100));
  // showArrow reads this for the flight speed, so InitSet must come first.
  Crazy_Mode = unit_No >= 0 && unit_No < 10 && gd.crazyMode[unit_No];
}

void arrowScript::setLook() {
  if (spriteLook()) {
    plat::GameObject* image = childNamed(*this, "Image");
    rend = image ? image->getComponent<plat::SpriteRenderer>() : nullptr;
    // Without a picture renderer the shot still flies and strikes, just unseen.
    if (!rend) return;
    if (image_type == Image_Type::Sprite) {
      plat::GameObject* lobby =
          SceneController ? SceneController.get() : plat::find(kLobbyControllerName);
      const GameData& gd = GameData::getInstance();
      std::string picture = weaponSprite(lobby, unit_No, entry(gd.Weapon_Equip, unit_No));
      // When no picture is found, the renderer keeps the sprite it already has.
      if (!picture.empty()) rend->setSprite(picture);
    }
    // The last flight left the renderer off, in goDark or waitover, so it is switched on again for
    // this one.
    rend->setEnabled(true);
    return;
  }
  projectileParticle = childNamed(*this, "missileFx");
  particle_rend = projectileParticle ? projectileParticle->getComponent<plat::Renderer>() : nullptr;
  transform().setLocalScale({0.45f, 0.45f, 0.45f});
}

void arrowScript::showArrow(plat::Vec3 arrowPos, plat::Vec3 desP, float DesAngle) {
  decorate(DesAngle);
  const plat::Vec3 from{arrowPos.x, arrowPos.y, 0};
  const plat::Vec3 far = farPoint(from, desP);
  const int32_t level = unit_No >= 0 && unit_No < 10 ? GameData::getInstance().UnitLv[unit_No] : 1;
  // The far point only fixes a direction and a duration. Aimed 10 units away at level 50, the path
  // is 1010 units at 40 a second, about 25 s, so the timed return ends the flight after some 60
  // units.
  const float seconds = (far - from).length() / flightSpeed(level, Crazy_Mode);
  // A tween left from an earlier launch would pull the same transform towards its own end point.
  myMove.kill();
  myMove = plat::tween::move(transform(), far, seconds).setEase(plat::Ease::Linear);
}

void arrowScript::decorate(float DesAngle) {
  // A Sprite missile turns as a whole, while an Anim missile turns only its picture child. Spin
  // missiles get no launch angle in either case.
  if (image_type == Image_Type::Sprite && weapon_type == Weapon_Type::Normal)
    transform().setEulerAngles({0, 0, DesAngle});
  if (image_type == Image_Type::Anim && weapon_type == Weapon_Type::Normal)
    if (plat::GameObject* image = childNamed(*this, "Image"))
      image->transform().setEulerAngles({0, 0, DesAngle});
  if (image_type != Image_Type::Particle) return;
  if (muzzle_Type != Muzzle_Type::None)
    if (plat::GameObject* flash = Tamsel::ObjectPool::ObjectPool::Borrow("EnergyNovaMuzzleFire")) {
      flash->transform().setLocalScale({0.3f, 0.3f, 0.3f});
      flash->setActive(true);
      if (auto* muzzle = flash->getComponent<MuzzleEffect>()) {
        // The flash appears where the missile stands, so the missile must be in place before
        // showArrow. Its order 3001 is one above the missile effect's 3000.
        muzzle->showMuzzle(transform().position(), 3001);
        muzzle->Muzzle_PushOpjectPool("EnergyNovaMuzzleFire");
      }
    }
  if (particle_rend) particle_rend->sortingOrder = 3000;
  GlimmerExplosion::addOffsetToChild(transform(), 3000);
  if (projectileParticle) projectileParticle->setActive(true);
}

void arrowScript::PushOpjectPool() { startRoutine("waitover"); }

plat::Routine arrowScript::waitover() {
  co_await plat::waitSeconds(kReturnAfter);
  // Stopped before the return, so the tween cannot go on moving an object that the pool may hand
  // out again.
  myMove.kill();
  if (spriteLook() && rend) rend->setEnabled(false);
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

void arrowScript::deadOpjectPool() {
  myMove.kill();
  Tamsel::ObjectPool::ObjectPool::Return(poolItemname, gameObject());
}

// ---- Hits ----

void arrowScript::onTriggerEnter2D(plat::Collider2D& other) {
  // A spent missile keeps flying and can still touch enemies; this check makes those contacts
  // harmless.
  if (nHit < 1) return;
  EnemyScript* enemy = HeroWeapon::target(other);
  if (!enemy) return;
  // Element and critical are worked out anew for each enemy, since one missile may pass through
  // several.
  const MissileHit hit = hitFor(WeaponAttack, WeaponCri, elementMatches(enemy->enemyAttributeType),
                                plat::random().rangeExclusive(0, 10000));
  // The enemy may die of this hit; its object stays in the scene for what follows.
  enemy->hurtByWeapon(100, hit.damage, unit_No, hit.critical);
  nHit -= 1;
  // A boss uses up all remaining hits, so penetration never carries a missile past it.
  if (enemy->isBoss()) nHit = 0;
  impact(*enemy, hit.critical);
  if (nHit <= 0) goDark();
}

void arrowScript::impact(const EnemyScript& enemy, bool critical) {
  // Picture missiles use the impact name given to InitSet; particle missiles take theirs from
  // explosion_Type, where Normal has no item and shows nothing.
  const std::string_view item = spriteLook() ? std::string_view(impactname)
                                             : explosionItem(explosion_Type);
  if (item.empty() && !spriteLook()) return;
  // The burst is drawn two orders above the enemy, and a critical passes 0.3 in place of 0.2.
  HeroWeapon::burst(item, HeroWeapon::drawOrder(enemy) + 2, transform().position(),
                    critical ? 0.3f : 0.2f);
}

void arrowScript::goDark() {
  if (spriteLook()) {
    // Only the visuals go off. The object stays active, so the pending waitover can still return
    // it.
    if (rend) rend->setEnabled(false);
  } else if (projectileParticle) {
    projectileParticle->setActive(false);
  }
}

void arrowScript::fixedUpdate() {
  // Repeated at each physics step, so a spent picture stays hidden even if something turns its
  // renderer back on after goDark.
  if (spriteLook() && nHit <= 0 && rend) rend->setEnabled(false);
}
