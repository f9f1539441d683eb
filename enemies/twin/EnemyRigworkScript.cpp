/*
 * Runs one pooled enemy from spawn to death. startMove resets the state, derives the stats and
 * starts detect, which switches canmove; fixedUpdate walks only while that flag is set. Attacks
 * come from the skeleton's animation events, which arrive as messages and need a target in cEnemy.
 * Weapon hits pass through getHurt to the base's takeHit, while burn ticks and the hole lower hp
 * directly and call runDeath. startMove must come first, because the limit, the health and the
 * attack wait are set there.
 */
#include "enemies/twin/EnemyRigworkScript.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/BattleSpeed.hpp"
#include "combat/shared/CameraShake.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "enemies/FieldLimit.hpp"
#include "enemies/HpBar.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

GameData& data() { return GameData::getInstance(); }

// int(a × f) for a whole number a and a table factor f, computed on whole numbers: the factor's
// decimals as written (0.65, not the float 0.6499999762) scale a, and the product truncates.
// A float product would come out one low wherever the exact one is whole: int(11340 × 0.65f)
// is 7370, the rule's int(378 × 30 × 0.65) is 7371.
float wholeTimes(float a, float f) {
  constexpr int64_t kScale = 1000000;  // the tables' factors have at most six decimals
  // Rounding restores the written decimal: 0.65f times the scale is about 649999.98 and becomes
  // 650000, so 11340 × 650000 / 1000000 gives exactly 7371. Any fraction in a is cut off first.
  const int64_t factor = std::llround(double(f) * kScale);
  return float(int64_t(a) * factor / kScale);
}

plat::GameObject* lend(std::string_view item) {
  return Tamsel::ObjectPool::ObjectPool::Borrow(item);
}

// Null when the enemy has no child of that name.
plat::GameObject* child(const plat::Component& c, std::string_view name) {
  plat::Transform* t = c.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

template <class E>
size_t cls(E e) {
  // Makes a class value a valid index into the three-entry tables: -1 reads entry 0 and 5 reads
  // entry 2.
  return size_t(std::clamp(static_cast<int32_t>(e), 0, 2));
}

// What a ranged kind fires on its attack event: the muzzle flash ("" for none) and the shot;
// `glimmer` shots are effect missiles, the others bullets.
struct Shot {
  const char* muzzle;
  const char* projectile;
  bool glimmer;
};

// Null means the kind has no shot and strikes the wall directly. The table is static, so the
// returned pointer stays valid; names must match exactly, including case.
const Shot* shotOf(std::string_view kind) {
  static constexpr std::pair<std::string_view, Shot> kShots[] = {
      {"BeardA", {"EnergyNovaMuzzleFire", "enemyBulletR2", false}},
      {"OrbA", {"EnergyNovaMuzzleFire", "enemyBulletR3", false}},
      {"SentryA", {"EnergyNovaMuzzleFire", "enemyBulletR1", false}},
      {"SentryCopterA", {"EnergyNovaMuzzleFire", "enemyBulletR1", false}},
      {"FireSmallA", {"EnergyNovaMuzzleFire", "enemyEnergyNovaFire", true}},
      {"WitchA", {"EnergyNovaMuzzleBlue", "enemyEnergyNovaBlue", true}},
      {"GhastA", {"EnergyNovaMuzzleBlue", "ghastBullet", false}},
      {"EelA", {"EnergyNovaMuzzleBlue", "enemyBulletB2", false}},
      {"PyramidA", {"EnergyNovaMuzzleBlue", "enemyBulletB2", false}},
      {"MachineA", {"EnergyNovaMuzzleBlue", "enemyBulletB3", false}},
      {"BrainA", {"EnergyNovaMuzzleBlue", "enemyBulletB3", false}},
      {"ElementalOrbA", {"EnergyNovaMuzzleBlue", "enemyBulletB1", false}},
      {"SparksA", {"LightningMuzzleYellow", "enemyLightningMissileYellow", true}},
      {"SkullA", {"LightningMuzzleYellow", "enemyBulletY1", false}},
      {"Disc", {"LightningMuzzleYellow", "enemyBulletY1", false}},
      {"CloudA", {"LightningMuzzleYellow", "enemyBulletB2", false}},
      {"LurkerA", {"LightningMuzzleYellow", "enemyBulletY3", false}},
      {"MothA", {"LightningMuzzleYellow", "enemyBulletY3", false}},
      {"Count", {"EnergyNovaMuzzlePink", "enemyBulletP2", false}},
      {"EyeA", {"EnergyNovaMuzzlePink", "enemyBulletP2", false}},
      {"MonolithA", {"EnergyNovaMuzzlePink", "enemyBulletP2", false}},
      {"EarthA", {"", "enemyBulletS", false}},
      {"EarthSmallA", {"", "enemyBulletS", false}},
      {"EarthSmallerA", {"", "enemyBulletS", false}},
      {"MaskA", {"", "enemyBulletB4", false}},
      {"DyeA", {"EnergyNovaMuzzleGreen", "enemyBulletG1", false}},
      {"EyeBallA", {"EnergyNovaMuzzleGreen", "enemyBulletG1", false}},
      {"PuddleA", {"EnergyNovaMuzzleGreen", "enemyBulletG1", false}},
      {"hackbuteer", {"", "enemyBulletY1", false}},
      {"mage_female", {"EnergyNovaMuzzleFire", "enemyEnergyNovaFire2", true}},
      {"glutton", {"EnergyNovaMuzzleFire", "enemyEnergyNovaFire2", true}},
  };
  for (const auto& [name, shot] : kShots)
    if (name == kind) return &shot;
  return nullptr;
}

}  // namespace

// Only a starting value: startMove replaces it with the result of detectDistance.
EnemyRigworkScript::EnemyRigworkScript() { detectDis = 0.6f; }

// Routines are started and stopped by these strings, and some differ from the method: "unfrozen"
// runs thaw, "unshocked" runs shockOut and "unfired" runs burnOut. Renaming a string breaks its
// callers without a compile error.
void EnemyRigworkScript::describe(plat::Describe<EnemyRigworkScript>& d) {
  d.field("monster_name", &EnemyRigworkScript::monster_name)
      .field("enemyHpType", &EnemyRigworkScript::enemyHpType)
      .field("enemyDamageType", &EnemyRigworkScript::enemyDamageType)
      .field("enemyAttackSpeedType", &EnemyRigworkScript::enemyAttackSpeedType)
      .field("enemyMovingSpeedType", &EnemyRigworkScript::enemyMovingSpeedType)
      .field("attackDistanceType", &EnemyRigworkScript::attackDistanceType)
      .field("bossType", &EnemyRigworkScript::bossType)
      .field("startSFX", &EnemyRigworkScript::startSFX)
      .field("detectDisMin", &EnemyRigworkScript::detectDisMin)
      .field("invincible", &EnemyRigworkScript::invincible)
      .field("hpbar", &EnemyRigworkScript::hpbar)
      .field("attackpos", &EnemyRigworkScript::attackpos)
      .method("startMove", &EnemyRigworkScript::startMove)
      .method("AniEvent_OnAttack_Func", &EnemyRigworkScript::AniEvent_OnAttack_Func)
      .method("AniEvnet_AttackEnd_Func", &EnemyRigworkScript::AniEvnet_AttackEnd_Func)
      .method("AniEvnet_BossAttackEnd_Func", &EnemyRigworkScript::AniEvnet_BossAttackEnd_Func)
      .method("NecromancerComplete", &EnemyRigworkScript::NecromancerComplete)
      .method("cure", &EnemyRigworkScript::cure)
      .method("deadOpjectPool", &EnemyRigworkScript::deadOpjectPool)
      .method("terrorist_dieAnim", &EnemyRigworkScript::terrorist_dieAnim)
      .routine("detect", &EnemyRigworkScript::detect)
      .routine("playStartSFX", &EnemyRigworkScript::playStartSFX)
      .routine("ghastAttack", &EnemyRigworkScript::ghastAttack)
      .routine("unfrozen", &EnemyRigworkScript::thaw)
      .routine("unfrozen2", &EnemyRigworkScript::unfrozen2)
      .routine("unshocked", &EnemyRigworkScript::shockOut)
      .routine("unfired", &EnemyRigworkScript::burnOut)
      .routine("burnTicks", &EnemyRigworkScript::burnTicks)
      .routine("Skill_Necromancer_Init", &EnemyRigworkScript::Skill_Necromancer_Init)
      .routine("BossDieover", &EnemyRigworkScript::BossDieover);
}

void EnemyRigworkScript::awake() {
  boxCol = gameObject().getComponent<plat::BoxCollider2D>();
  // The art's animation events name the methods they call.
  plat::GameObject* figure = child(*this, "RigworkAnimation");
  // An event reaches whichever method is registered under the event's name, and one without a
  // receiver is ignored. An enemy without this child or its skeleton gets no listener.
  if (auto* sk = figure ? figure->getComponent<plat::SkeletonAnimation>() : nullptr)
    skeletonListener_ = sk->onEvent([this](const plat::SkeletonEvent& e) {
      gameObject().sendMessage(e.name, {}, plat::Send::DontRequire);
    });
}

void EnemyRigworkScript::start() {}

// ---- spawn ------------------------------------------------------------------------------------

void EnemyRigworkScript::startMove() {
  GameData& gd = data();
  // During a pause the scale is left alone, so a spawn cannot set the game running again.
  if (!gd.isPause) plat::time().timeScale = BattleSpeed::clamped();
  gameObject().setTag("enemy");
  isOver = false;
  clearStatuses();
  limitpositon_x1 = FieldLimit::x();
  if (princessSideEffect) princessSideEffect->setActive(false);
  if (battmanSideEffect) battmanSideEffect->setActive(false);
  // Worked out anew at each spawn from the kind's current type fields.
  detectDis = detectDistance();
  rollDiagonalWalk();
  // Must precede the health lines below, which copy the maxHp computed here into hp and then into
  // the bar.
  setStats();
  isDead = false;
  hp = maxHp;
  if (auto* bar = hpbar ? hpbar->getComponent<HpBar>() : nullptr) bar->setupHp(hp);
  myorder = heightOrder();
  applyOrders(false);
  canmove = true;
  // A target left from an earlier life would make the first detect pass halt the enemy with
  // nothing in front of it.
  cEnemy = nullptr;
  // It cannot be hurt while it walks in; detect lifts this when it first stops for a target.
  if (monster_name == "PuddleA") invincible = true;
  // Stopping first keeps a repeated startMove from leaving two detection loops that both write
  // canmove and cEnemy.
  stopRoutine("detect");
  startRoutine("detect");
  startRoutine("playStartSFX");
}

float EnemyRigworkScript::detectDistance() const {
  // Later tests override earlier ones: bossHydra gets 5 only when its boss type is set as well,
  // while TestRigworkEnemy gets 1.8 whatever its types are.
  float reach = reachOf(attackDistanceType, 0.6f);
  if (isBoss()) {
    reach = reachOf(attackDistanceType, 1.8f);
    if (monster_name == "bossHydra") reach = 5;
  }
  if (monster_name == "TestRigworkEnemy") reach = 1.8f;
  return reach;
}

void EnemyRigworkScript::setStats() {
  const GameData& gd = data();
  // The stage level alone, in every mode; a level past the tables plays as their last band.
  const int32_t last = int32_t(std::min(gd.Enemy_Table_HP.size(), gd.Enemy_Leveling.size())) - 1;
  // Ten levels share a band: levels 1 to 10 read entry 0, 11 to 20 entry 1, and level 57 entry 5.
  // Level 0 also reads entry 0, because -1 / 10 truncates to 0.
  const size_t i = size_t(std::clamp((gd.currentLevel - 1) / 10, 0, last));
  const float HP = float(gd.Enemy_Table_HP[i]);
  const float ATK = float(gd.Enemy_Table_ATK[i]);
  const size_t hc = cls(enemyHpType), dc = cls(enemyDamageType), mc = cls(enemyMovingSpeedType);
  if (isBoss()) {
    constexpr float kClass[3] = {1.0f, 1.2f, 1.4f};
    // Each factor truncates in turn, so the order matters. With HP 378, class factor 1.2 and level
    // factor 0.65: 453, then 13590, then 8833, whereas a single product would give 8845.
    maxHp = wholeTimes(wholeTimes(HP, kClass[hc]) * 30, gd.m_Boss_Leveling[i]);
    damage = wholeTimes(ATK, kClass[dc]) * 4;
    speed = std::array<float, 3>{0.03f, 0.04f, 0.07f}[mc];
    attack_duration = std::array<float, 3>{3.6f, 3.2f, 2.8f}[cls(enemyAttackSpeedType)];
    return;
  }
  constexpr float kClass[3] = {1.0f, 1.4f, 1.8f};
  float b = wholeTimes(HP, kClass[hc]);
  // The two tougher kinds get their multiple only in the High class and before levelling: from HP
  // 100 the class gives 180, FactoryA 360 and ShieldA 540.
  if (enemyHpType == EnemyHpType::High && monster_name == "FactoryA") b *= 2;
  if (enemyHpType == EnemyHpType::High && monster_name == "ShieldA") b *= 3;
  maxHp = wholeTimes(b, gd.Enemy_Leveling[i]);
  damage = wholeTimes(ATK, kClass[dc]);
  // SpaceA dies in its own attack, so this damage serves a single blow: from ATK 100 the High
  // class gives 180, and here 720.
  if (enemyDamageType == EnemyDamageType::High && monster_name == "SpaceA") damage *= 4;
  speed = std::array<float, 3>{0.03f, 0.045f, 0.06f}[mc];
  // onShockOut passes the same three times to bring a shocked enemy back to normal; change both
  // together.
  attack_duration = attackTime({2.0f, 1.6f, 1.2f});
}

// ---- the walk ---------------------------------------------------------------------------------

int32_t EnemyRigworkScript::heightOrder() const {
  // A boss's order starts from a base 1000 higher than that of the other kinds.
  const int32_t base = isBoss() ? 2000 : 1000;
  return plat::heightOrder(transform().position().y, base);
}

void EnemyRigworkScript::applyOrders(bool barOnly) {
  // The straight walk keeps its height and renews only the bar, one above the enemy's order. Spawn
  // and the diagonal walk redo figure, bar and shadow.
  if (barOnly)
    setOrder(hpbar.get(), myorder + 1);
  else
    EnemyLife::applyOrder(child(*this, "RigworkAnimation"), hpbar.get(), child(*this, "shadow"));
}

void EnemyRigworkScript::fixedUpdate() {
  if (!canmove || isOver) return;
  const plat::Vec3 p = transform().position();
  // Comes before the frozen test, so even a frozen enemy is held at the right-hand limit as long
  // as canmove is set.
  if (p.x > limitpositon_x1) transform().setPosition({limitpositon_x1, p.y, p.z});
  if (isFrozen) return;
  const float pace = isShocked ? 0.5f : 1.0f;
  if (tdiagonalmove) {
    myorder = heightOrder();
    applyOrders(false);
    // One glow at most is reordered per step, and shock goes before fire when both are active.
    plat::GameObject* glow = isShocked ? battmanSideEffect.get()
                             : isOnFire ? princessSideEffect.get()
                                        : nullptr;
    // The glow has to follow the order just computed, two above it, or a height change could put
    // the figure in front of it.
    if (auto* e = glow ? glow->getComponent<GlimmerExplosion>() : nullptr)
      e->showExplosion(myorder + 2);
    stepDiagonally(pace);
    return;
  }
  if (!isShocked) {
    myorder = heightOrder();
    applyOrders(true);
  }
  // speed is a distance per physics step, not per second: at 0.045 a shocked enemy moves 0.0225 to
  // the left each step.
  transform().translate({-speed * pace, 0, 0});
}

// ---- detection and attacks --------------------------------------------------------------------

bool EnemyRigworkScript::scan() {
  const plat::Vec3 p = transform().position();
  // The first object that passes wins, not the nearest, so the order in which stripAhead lists
  // them decides.
  for (plat::GameObject* o : stripAhead()) {
    const float dx = p.x - o->transform().position().x;
    // Skips objects closer in x than detectDisMin, on either side; one exactly at that distance is
    // skipped too.
    if (std::abs(dx) <= detectDisMin) continue;
    enemyDis = dx;
    cEnemy = o;
    return true;
  }
  // cEnemy is deliberately not cleared here: detect still acts on the old target once before it
  // lets go.
  return false;
}

plat::Routine EnemyRigworkScript::detect() {
  co_await plat::waitSeconds(0.1f);
  for (;;) {
    // Kept across the wait below. If the target vanishes, this pass still stands for one
    // attack_duration, then clears cEnemy, and the next pass without a find walks on.
    const bool found = scan();
    if (!isOver) {
      if (cEnemy && !isFrozen) {
        canmove = false;
        if (monster_name == "PuddleA") invincible = false;
        // The duration is read when the wait begins, so a shock that starts or ends meanwhile
        // affects only the next wait.
        co_await plat::waitSeconds(attack_duration);
        if (!found) cEnemy = nullptr;
      } else if (cEnemy) {
        canmove = false;
        // Holds any push or pull still moving the enemy; onThaw resumes it. There is no attack
        // wait here, so a frozen enemy is looked at again after 0.1 s.
        plat::tween::pause(&transform());
        if (!found) cEnemy = nullptr;
      } else {
        canmove = true;
      }
    }
    // Every pass ends in this wait. Without it a pass that walks, is frozen or is over would loop
    // without yielding and hang the game.
    co_await plat::waitSeconds(0.1f);
  }
}

void EnemyRigworkScript::AniEvent_OnAttack_Func() {
  // The event belongs to an animation that may have started earlier: a knock-back clears cEnemy in
  // between, and the blow is then dropped.
  if (!cEnemy || damage <= 0 || isDead) return;
  const plat::Vec3 p = transform().position();
  // This kind's attack is its own death, so no shot is looked up.
  if (monster_name == "SpaceA") {
    terrorist_dieAnim();
    return;
  }
  const Shot* shot = shotOf(monster_name);
  // Kinds outside the shot table hit at once: the blast appears detectDis to the left, at the edge
  // of their reach, and the wall is struck in the same call.
  if (!shot) {
    blastAt("LightningBlast", {p.x - detectDis, p.y + 0.01f, 0},
            isBoss() ? std::optional<float>(1.5f) : std::nullopt);
    strikeWall();
    return;
  }
  if (monster_name == "PuddleA") invincible = false;
  fireShot(shot->muzzle, shot->projectile);
  // Follows the shot above with a second one 0.2 s later.
  if (monster_name == "GhastA") startRoutine("ghastAttack");
}

plat::Routine EnemyRigworkScript::ghastAttack() {
  co_await plat::waitSeconds(0.2f);
  // Checked again because the target can be lost, for instance to a knock-back, during the wait.
  if (!cEnemy || damage <= 0) co_return;
  fireShot("", "ghastBullet");
}

// ---- damage and statuses ----------------------------------------------------------------------

float EnemyRigworkScript::getHurt(int weaponType, int weaponAttack) {
  // These types deal the attack value they were sent; the types in the switch ignore it and deal
  // fixed damage. Some cases also start a status or play a sound, so call this exactly once per
  // hit.
  if (dealsAttack(weaponType) || weaponType == 1100) return float(weaponAttack);
  auto hit4 = [] { GameManager::getInstance().playSfx("hit4"); };
  switch (weaponType) {
    case 88:
      return 10;
    case 1000:
      return 1000;
    case 1001:
      hit4();
      return 70;
    case 1002:
      hit4();
      // Six of the ten equally likely rolls, 0 to 5, freeze: a 60% chance.
      if (plat::random().rangeInclusive(0, 9) <= 5) frozen(3);
      return 60;
    case 1003:
      hit4();
      // Rolls 0 to 35 out of 0 to 39 ignite, which is 36 in 40 or 90%.
      if (plat::random().rangeInclusive(0, 39) <= 35) fired(5);
      return 70;
    case 1004:
      hit4();
      // No roll here: each such hit asks for the shock.
      shock(1);
      return 60;
    case 2002:
    case 2003:
    case 2504:
    case 2104:
      return 70;
    case 2004:
    case 2102:
    case 2103:
      return 60;
    case 2105:
    case 2108:
    case 2206:
      return 10;
    case 3000:
      return 1;
    case 9999:
      return 200;
    case 10000:
      return 3;
    case 11000:
      return 2;
    default:
      // An unlisted type does no damage, yet the hit still goes on to takeHit with 0.
      return 0;
  }
}

void EnemyRigworkScript::hurtByWeapon(int weaponType, int weaponAttack, int unit_No,
                                      int criFlag) {
  // The form without an attribute passes 0 for it and treats any nonzero flag as critical.
  hurtByWeapon(weaponType, weaponAttack, 0, unit_No, criFlag != 0);
}

void EnemyRigworkScript::hurtByWeapon(int weaponType, int weaponAttack, int attributeType,
                                      int unit_No, bool criFlag) {
  (void)attributeType;
  (void)unit_No;
  // Must stand before getHurt: otherwise a dead or invincible enemy could still be frozen, ignited
  // or shocked by a hit that does no damage.
  if (isDead || invincible) return;
  takeHit(weaponType, getHurt(weaponType, weaponAttack), criFlag);
}

void EnemyRigworkScript::reactToHit(int weaponType) {
  // Types 200, 320 and 1100 push the enemy back and break off its attack. The others only shake it
  // and leave its target alone, with smaller values for a boss.
  switch (weaponType) {
    case 100:
      if (isBoss())
        shake(0.1f, -0.2f, 0.01f, 5);
      else
        shake(0.1f, -0.2f, 0.05f, 10);
      break;
    case 200:
      knockBack(0.5f);
      break;
    case 320:
    case 1100:
      knockBack(1.2f);
      break;
    default:
      if (isBoss())
        shake(0.1f, -0.05f, 0.01f, 5);
      else
        shake(0.1f, -0.8f, 0.05f, 10);
      break;
  }
}

void EnemyRigworkScript::knockBack(float distance) {
  // While isMFrozen is set the enemy is shaken instead of moved, but it loses its target all the
  // same.
  if (isMFrozen)
    shake(0.1f, -0.2f, 0.05f, 10);
  else
    pushBack(distance, 0.02f);
  // After a push the wall may be out of reach, so the next scan has to find it again; until then
  // attack events do nothing.
  cEnemy = nullptr;
  holdAfterHit();
}

void EnemyRigworkScript::showNumber(int32_t num, bool critical, bool hitScale, int32_t order) {
  // Without a collider a zero size is passed, so the number still appears.
  showHurtNumber(num, boxCol ? boxCol->size : plat::Vec2{}, critical, int32_t(bossType),
                 hitScale ? 1.0f : 0.0f, order);
}

void EnemyRigworkScript::onThaw() {
  // A knock-back or a pull the freeze held goes on from where it stopped.
  plat::tween::play(&transform());
}

void EnemyRigworkScript::lendStatusEffect(plat::Ref<plat::GameObject>& slot, const char* item,
                                          float seconds) {
  boxCol = gameObject().getComponent<plat::BoxCollider2D>();
  plat::GameObject* fx = lend(item);
  // When the pool has nothing to lend the status simply runs without a glow, and the slot keeps
  // its old value.
  if (!fx) return;
  slot = fx;
  const plat::Vec3 p = transform().position();
  const float h = boxCol ? boxCol->size.y : 0.0f;
  // Placed a third of the collider's height below the enemy's position: at y 2 with height 1.2 the
  // glow sits at 1.6. Without a collider it sits at the enemy's own height.
  fx->transform().setPosition({p.x - 0.1f, p.y - h / 3, 0});
  fx->setActive(true);
  // Attached only after it is placed in world coordinates; from then on it moves with the enemy.
  fx->transform().setParent(&transform(), true);
  // The glow's own timer returns it under the same item name after the status's time; returnToPool
  // covers an enemy that leaves sooner.
  if (auto* e = fx->getComponent<GlimmerExplosion>())
    e->Explosion_PushOpjectPoolTimer(item, seconds);
}

void EnemyRigworkScript::onShock() {
  // Longer waits than the normal 2.0, 1.6 and 1.2, so a shocked enemy attacks less often.
  attack_duration = attackTime({5.0f, 4.0f, 3.0f});
  lendStatusEffect(battmanSideEffect, "BatmanSideEffect", shocked_timer);
}

void EnemyRigworkScript::onShockOut() { attack_duration = attackTime({2.0f, 1.6f, 1.2f}); }

bool EnemyRigworkScript::onBurn() {
  lendStatusEffect(princessSideEffect, "PrincessSideEffect", fire_timer);
  // The loop tests isOnFire after its first tick, 0.4 s from now; if the flag is not set by then,
  // the burn ends with that one tick.
  startRoutine("burnTicks");
  return true;
}

plat::Routine EnemyRigworkScript::burnTicks() {
  const GameData& gd = data();
  // The Sorcerer's level sets the burn's class.
  const int32_t c = (gd.Skill_Lv[7] - 1) / 25;
  constexpr int32_t kTick[4] = {10, 40, 100, 200};
  const int32_t tick = c >= 0 && c < 4 ? kTick[c] : 0;
  co_await plat::waitSeconds(0.4f);
  for (;;) {
    if (hp > 0) {
      // Taken straight from hp without hurtByWeapon, so invincible does not stop a burn already
      // running.
      hp -= float(tick);
      showNumber(tick, false, false, 2000);
      if (hp <= 0) {
        // Zeroed before runDeath, so the test below ends the loop and no later tick can start a
        // second death.
        hp = 0;
        isOnFire = false;
        runDeath();
      }
    }
    // Tested after the tick, so one last tick can land after the fire has gone out. The burn also
    // stops once the castle has fallen or the battle is decided.
    if (!(gd.Castle_Hp > 0 && hp > 0 && !gd.isWin && !gd.isFail && isOnFire)) co_return;
    co_await plat::waitSeconds(0.4f);
  }
}

void EnemyRigworkScript::HolehurtByWeapon(int weaponType, float holeX, float holeY,
                                          int weaponAttack, int unit_No) {
  (void)weaponAttack;
  // The attack value is dropped, because a pull kills outright or does nothing.
  HolehurtByWeapon(weaponType, holeX, holeY, unit_No);
}

void EnemyRigworkScript::HolehurtByWeapon(int weaponType, float holeX, float holeY,
                                          int tunit_No) {
  if (weaponType != 310 || isDead || isBoss()) return;
  const GameData& gd = data();
  // A unit number outside the table counts as level 0, which still leaves the base chance of 50%.
  const bool known = tunit_No >= 0 && size_t(tunit_No) < gd.Skill_Lv.size();
  const float L = known ? float(gd.Skill_Lv[size_t(tunit_No)]) : 0.0f;
  const int32_t roll = plat::random().rangeInclusive(0, 999);
  // The chance is 50% plus half the level: level 20 gives a bound of 600, met by rolls 0 to 599 of
  // 1000, or 60%. From level 100 the roll cannot fail.
  if (float(roll) < (L * 0.5f + 50) * 10 && !Holehurt)
    pullInto(holeX, holeY, [this] { NecromancerComplete(); });
  // Set after a failed roll too, so further hits get no new chance until the routine clears it 3 s
  // later.
  Holehurt = true;
  startRoutine("Skill_Necromancer_Init");
}

void EnemyRigworkScript::NecromancerComplete() {
  // The enemy may have died of something else during the pull; without this test its death would
  // run twice.
  if (isDead) return;
  hp = 0;
  runDeath();
}

plat::Routine EnemyRigworkScript::Skill_Necromancer_Init() {
  co_await plat::waitSeconds(3);
  Holehurt = false;
}

// ---- death ------------------------------------------------------------------------------------

void EnemyRigworkScript::sendCheckwin() {
  // While a stream can still bring enemies there is nothing to check. Once all have ended, the
  // wall object is asked, and a scene without one skips the step.
  if (!allStreamsEnded()) return;
  if (plat::GameObject* wall = plat::find("wallhitarea"))
    wall->sendMessage("checkwin", {}, plat::Send::DontRequire);
}

void EnemyRigworkScript::die() {
  clearStatuses();
  sendCheckwin();
  // Neither death animation counts the kill, so each death must reach this method exactly once.
  data().EnemyStageKilled += 1;
}

void EnemyRigworkScript::dieAnim() {
  // Ends a push or pull in progress, so the dying enemy stays where it is.
  plat::tween::kill(&transform());
  // From here on weapon hits, the hole and attack events all return at once.
  isDead = true;
  GameManager::getInstance().playSfx("diesound");
  // A boss dies without these shared effects.
  if (!isBoss()) showDeathEffects();
  canmove = false;
  sendCheckwin();
  dieAnimEX();
}

void EnemyRigworkScript::terrorist_dieAnim() {
  isDead = true;
  plat::tween::kill(&transform());
  // The enemy usually blows up with health left. With hp still above 0, a running burn would keep
  // ticking and could call runDeath on top of this death.
  hp = 0;
  GameManager::getInstance().playSfx("diesound");
  showDeathEffects();
  canmove = false;
  const plat::Vec3 p = transform().position();
  blastAt("NukeVerticalExplosionFire", {p.x + 0.3f, p.y, 0});
  // Unlike dieAnim, this death also damages the wall, with the damage set at spawn.
  strikeWall();
  GameManager::getInstance().playSfx("explosion");
  // Stops fixedUpdate and makes detect skip its work, so the loop cannot set canmove again.
  isOver = true;
  sendCheckwin();
  CameraShake::shakeMain(0.3f);
  dieAnimEX();
}

void EnemyRigworkScript::returnToPool() {
  // A status glow still riding on the enemy goes home with it instead of being lost with it.
  auto* pool = Tamsel::ObjectPool::ObjectPool::instance();
  // Runs before the enemy goes home, while the glows can still be told apart by their parent.
  for (auto [slot, item] : {std::pair{&battmanSideEffect, "BatmanSideEffect"},
                            std::pair{&princessSideEffect, "PrincessSideEffect"}}) {
    plat::GameObject* fx = slot->get();
    // The parent test matters: a glow whose timer already sent it home may have been lent to
    // another enemy, and pushing it back would take it from there. Without a pool only the slots
    // are cleared.
    if (pool && fx && fx->transform().parent() == &transform()) pool->PushToPool(item, *fx);
    *slot = nullptr;
  }
  // The kind's name doubles as its pool item, so monster_name must match the item it was borrowed
  // under.
  backToPool(monster_name);
}
