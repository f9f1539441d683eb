/*
 * Runs one pooled enemy through each of its lives: set up at launch, walk left, stop and strike
 * whatever "Player" object comes within reach, take hits and statuses, then pay coins and go back
 * to the pool. startMove resets the object in a fixed order, since the kind's row feeds reach and
 * stats, and the stats feed the hit points. After that the detect routine scans and decides,
 * telling fixedUpdate through canmove whether to walk and the attack code through cEnemy whom to
 * strike. Weapon hits, burn ticks, the pull and self-destruction all take hp to zero and end in
 * runDeath. Routines are started and stopped by the names registered in describe, and flags such
 * as isDead, isFrozen and isOnFire tie them together.
 */
#include "enemies/EnemyScript.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <optional>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/effects/MuzzleEffect.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/BattleSpeed.hpp"
#include "combat/shared/CameraShake.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/SaveKeys.hpp"
#include "enemies/EnemyKinds.hpp"
#include "enemies/EnemyMissile.hpp"
#include "enemies/FieldLimit.hpp"
#include "enemies/GlimmerMissile.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/HeightOrder.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/tween/Tween.hpp"

namespace {

// Low, Mid, High.
float multiplier(int32_t type) { return type == 2 ? 1.4f : type == 1 ? 1.2f : 1.0f; }

// Turns a type enum into an index for the three-value tables. The clamp keeps a value outside the
// range from reading past them: 5 becomes 2 and -1 becomes 0.
template <class E>
int32_t level(E e) {
  return std::clamp(static_cast<int32_t>(e), 0, 2);
}

plat::GameObject* childNamed(plat::GameObject& obj, std::string_view name) {
  plat::Transform* t = obj.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

GameData& data() { return GameData::getInstance(); }

bool battleOver() { return data().isWin || data().isFail; }

// A pooled item switched on where it is, or null when the pool doesn't know it.
plat::GameObject* lend(std::string_view item) {
  return Tamsel::ObjectPool::ObjectPool::Borrow(item);
}

}  // namespace

EnemyScript::EnemyScript() { detectDis = 1.1f; }

// The name given here is the one describe registers for thaw and the one dead() stops, so all
// three have to change together.
const LifeRules& EnemyScript::rules() const {
  static constexpr LifeRules kRules{"unfrozen", false, false};
  return kRules;
}

// Uses the row cached by startMove and looks it up by name only before the first launch. A
// monster_name changed in mid-life therefore has no effect on the kind until the next startMove.
const EnemyKind& EnemyScript::kind() const { return kind_ ? *kind_ : EnemyKinds::of(monster_name); }

float EnemyScript::attackTime(const float (&t)[3]) const {
  const float v = t[level(enemyAttackSpeedType)];
  const bool longReach = attackDistanceType == AttackDistanceType::Long1 ||
                         attackDistanceType == AttackDistanceType::Long2;
  return longReach ? v * 2 : v;
}

void EnemyScript::clearStatuses() {
  Holehurt = isFrozen = isMFrozen = isShocked = isOnFire = false;
}

// The strings are the names that startRoutine and stopRoutine use, and several differ from the
// function behind them: "unfrozen" runs thaw, "unshocked" runs shockOut and "unfired" runs
// burnOut. Renaming one means changing each place that uses the string.
void EnemyScript::describe(plat::Describe<EnemyScript>& d) {
  d.field("monster_name", &EnemyScript::monster_name)
      .field("enemyHpType", &EnemyScript::enemyHpType)
      .field("enemyDamageType", &EnemyScript::enemyDamageType)
      .field("enemyAttackSpeedType", &EnemyScript::enemyAttackSpeedType)
      .field("enemyMovingSpeedType", &EnemyScript::enemyMovingSpeedType)
      .field("attackDistanceType", &EnemyScript::attackDistanceType)
      .field("bossType", &EnemyScript::bossType)
      .field("enemyAttributeType", &EnemyScript::enemyAttributeType)
      .field("RigworkType", &EnemyScript::RigworkType)
      .field("skeletonAnimation", &EnemyScript::skeletonAnimation)
      .field("pivotImage", &EnemyScript::pivotImage)
      .field("attackpos", &EnemyScript::attackpos)
      .field("invincible", &EnemyScript::invincible)
      .method("startMove", &EnemyScript::startMove)
      .method("deadOpjectPool", &EnemyScript::deadOpjectPool)
      .method("AniEvent_OnAttack_Func", &EnemyScript::AniEvent_OnAttack_Func)
      .method("AniEvnet_AttackEnd_Func", &EnemyScript::AniEvnet_AttackEnd_Func)
      .method("AniEvnet_BossAttackEnd_Func", &EnemyScript::AniEvnet_BossAttackEnd_Func)
      .method("NecromancerComplete", &EnemyScript::NecromancerComplete)
      .method("cure", &EnemyScript::cure)
      .routine("detect", &EnemyScript::detect)
      .routine("BossAttackEnableWait", &EnemyScript::BossAttackEnableWait)
      .routine("Anim_attackWait", &EnemyScript::Anim_attackWait)
      .routine("Anim_attackEnd", &EnemyScript::Anim_attackEnd)
      .routine("unfrozen", &EnemyScript::thaw)
      .routine("unfrozen2", &EnemyScript::unfrozen2)
      .routine("unshocked", &EnemyScript::shockOut)
      .routine("unfired", &EnemyScript::burnOut)
      .routine("firedHp", &EnemyScript::firedHp)
      .routine("Skill_Necromancer_Init", &EnemyScript::Skill_Necromancer_Init)
      .routine("BossDieover", &EnemyScript::BossDieover);
}

// A missing child leaves its reference null. The code that uses these parts tests for that, so an
// enemy without a shadow or a bar still works.
void EnemyScript::cacheParts() {
  plat::GameObject* pivot = childNamed(gameObject(), "Pivot");
  plat::GameObject* image = pivot ? childNamed(*pivot, "Image") : nullptr;
  bodyRenderer = image;
  hpbarRenderer = childNamed(gameObject(), "hpbar");
  shadowRenderer = childNamed(gameObject(), "shadow");
}

plat::Animator* EnemyScript::animator() const { return getComponent<plat::Animator>(); }

// The figure set in skeletonAnimation comes first and the body image is the fallback, so without
// the former this depends on cacheParts having run.
plat::SkeletonAnimation* EnemyScript::skeleton() const {
  plat::GameObject* figure = skeletonAnimation ? skeletonAnimation.get() : bodyRenderer.get();
  return figure ? figure->getComponent<plat::SkeletonAnimation>() : nullptr;
}

void EnemyScript::awake() { cacheParts(); }

void EnemyScript::start() { wallhitarea = plat::find("wallhitarea"); }

// Builds the draw order from the height and half the scaled collider, in hundredths of a unit: a
// box 2 high at scale 1 adds 100 to the base of 1000 before rounding. Without a collider that half
// height counts as 0. The collider is looked up once and kept.
int32_t EnemyScript::orderFromHeight() const {
  const float y = transform().position().y;
  plat::BoxCollider2D* box = box_.get();
  if (!box) box_ = box = gameObject().getComponent<plat::BoxCollider2D>();
  const float h = box ? box->size.y : 0.0f;
  const float s = transform().localScale().y;
  return plat::heightOrder(y, 1000 + plat::orderUnits(h * 0.5f * s * 100));
}

// Keeps the renderer between calls and looks it up again only when the part has become another
// object, as happens when startMove replaces the body with pivotImage.
plat::Renderer* EnemyScript::partRenderer(plat::Ref<plat::Renderer>& kept,
                                          plat::GameObject* part) {
  if (!part) return nullptr;
  plat::Renderer* r = kept.get();
  if (!r || &r->gameObject() != part) kept = r = part->getComponent<plat::Renderer>();
  return r;
}

// Shadow, body and bar take three neighbouring orders, so an order of 1200 gives 1199, 1200 and
// 1201. Status effects are drawn at +1 or +2 of the same number.
void EnemyScript::applyOrder() {
  if (auto* r = partRenderer(bodyOrder_, bodyRenderer.get())) r->sortingOrder = myorder;
  if (auto* r = partRenderer(hpbarOrder_, hpbarRenderer.get())) r->sortingOrder = myorder + 1;
  if (auto* r = partRenderer(shadowOrder_, shadowRenderer.get())) r->sortingOrder = myorder - 1;
}

void EnemyScript::startMove() {
  GameData& gd = data();
  // 1. The battle speed.
  if (!gd.isPause) plat::time().timeScale = BattleSpeed::clamped();
  // 2. Parts again (the body from its image object).
  cacheParts();
  if (pivotImage) bodyRenderer = pivotImage;
  // 3. Alive and free of every status; the kind's row read for this life.
  gameObject().setTag("enemy");
  clearStatuses();
  // Has to come before the reach, the stats and the skin, which all read the row through kind().
  // Otherwise a reused object would take them from the row of its previous life.
  kind_ = &EnemyKinds::of(monster_name);
  // 4. The field's right-hand limit and the wall.
  limitpositon_x1 = FieldLimit::x();
  // NaN marks "not on the field yet". The first walking step in fixedUpdate replaces it with the
  // actual x.
  enteredAtX = std::numeric_limits<float>::quiet_NaN();
  wallhitarea = plat::find("wallhitarea");
  // 5. The two status effects this enemy keeps for all its lives.
  readyStatusEffect(princessSideEffect, "PrincessSideEffect");
  readyStatusEffect(battmanSideEffect, "BatmanSideEffect");
  // 6. Animation.
  readyAnimation();
  // 7. Reach.
  detectDis = detectDistance();
  // 8. One melee walker in four goes diagonally.
  rollDiagonalWalk();
  // 9. Stats.
  setStats();
  // 10. A full bar.
  isDead = false;
  // Only valid after setStats, which works out maxHp for this launch.
  hp = maxHp;
  gameObject().broadcastMessage("setupHp", maxHp, plat::Send::DontRequire);
  // 11. Lower enemies draw in front.
  myorder = orderFromHeight();
  applyOrder();
  // 12. Free to walk.
  canmove = true;
  // A target left from the previous life would make detect stop and attack before anything had
  // been found.
  cEnemy = nullptr;
  if (kind().shieldedUntilAttack) invincible = true;
  // 13. The walk begins.
  stopRoutine("detect");
  // The old loop is stopped first because the object is reused, and two loops would both set
  // canmove and start attacks.
  startRoutine("detect");
}

// Rolls 0 to 7, where 1 means diagonally upward and 2 diagonally downward, so two results in eight
// qualify. The flag is cleared first so that a previous life's diagonal walk does not carry over.
void EnemyScript::rollDiagonalWalk() {
  tdiagonalmove = false;
  const int32_t roll = plat::random().rangeInclusive(0, 7);
  if (!isBoss() && attackDistanceType == AttackDistanceType::Near && (roll == 1 || roll == 2)) {
    tdiagonalmove = true;
    tdiagonalmoveUp = roll == 1;
  }
}

// Borrows the effect on the first launch and parents it to the enemy. Later launches only switch
// the kept one off, so the pool is not asked again. If the pool had none, the reference stays
// empty and the next launch tries once more.
void EnemyScript::readyStatusEffect(plat::Ref<plat::GameObject>& owned, const char* item) {
  if (owned) {
    owned->setActive(false);
    return;
  }
  if (plat::GameObject* effect = lend(item)) {
    effect->transform().setParent(&transform(), true);
    owned = effect;
  }
}

void EnemyScript::readyAnimation() {
  if (RigworkType != 0) {
    const float timeScale = plat::random().range(2.0f, 2.2f);
    if (isBoss()) {
      // A boss may not attack for the first 3 s of a life. Restarting the routine keeps a wait
      // from the previous life from lifting the ban too early.
      Boss_AttackEnable = false;
      stopRoutine("BossAttackEnableWait");
      startRoutine("BossAttackEnableWait");
    }
    if (plat::SkeletonAnimation* sk = skeleton()) {
      sk->timeScale = timeScale;
      const bool walks = !isBoss() || kind().darkHero;
      sk->setAnimation(walks ? "walking" : "idle", true);
    }
    return;
  }
  const float speedFactor = plat::random().range(1.0f, 1.1f);
  if (plat::Animator* a = animator()) {
    a->speed = speedFactor;
    a->setBool("Die", false);
    a->setBool("Contact", false);
  }
}

// The middle and long reaches are rolled anew on each call, so enemies of one type stop at
// slightly different distances. Any other type gets the caller's near reach unchanged.
float EnemyScript::reachOf(AttackDistanceType type, float nearReach) {
  switch (type) {
    case AttackDistanceType::Middle1:
      return plat::random().range(5.0f, 5.5f);
    case AttackDistanceType::Middle2:
      return plat::random().range(7.0f, 7.5f);
    case AttackDistanceType::Long1:
      return plat::random().range(9.0f, 9.5f);
    case AttackDistanceType::Long2:
      return plat::random().range(10.5f, 11.0f);
    default:
      return nearReach;
  }
}

float EnemyScript::detectDistance() const {
  const EnemyKind& k = kind();
  float reach = reachOf(attackDistanceType, k.nearReach > 0 ? k.nearReach : 1.1f);
  if (isBoss()) {
    reach = reachOf(attackDistanceType, 1.8f);
    if (k.bossReach > 0) reach = k.bossReach;
  }
  if (k.fixedReach > 0) reach = k.fixedReach;
  return reach;
}

// Works out hit points, damage, speed and attack interval from the difficulty band, then adjusts
// them for the mode. Level 37 of the ordinary mode gives band (37 - 1) / 10 = 3, while boss level
// 3 gives band 5, the lowest used there.
void EnemyScript::setStats() {
  GameData& gd = data();
  int32_t band = 0;
  if (gd.BattleMode == BattleModes::Boss)
    band = std::max(gd.Boss_currentLevel - 1, 5);
  else if (gd.BattleMode == BattleModes::Survival)
    band = gd.SurvivalWave;
  else
    band = (gd.currentLevel - 1) / 10;
  // The band indexes the tables below, so it is held between 0 and the band of the highest level,
  // and never above 100.
  band = std::clamp(band, 0, std::min((gd.MaxLevel - 1) / 10, 100));

  const float mHp = multiplier(level(enemyHpType));
  const float mDamage = multiplier(level(enemyDamageType));
  const float tableHp = float(gd.Enemy_Table_HP[band]);
  const float tableAtk = float(gd.Enemy_Table_ATK[band]);
  const int32_t moving = level(enemyMovingSpeedType);
  if (isBoss()) {
    // With a table value of 100, the high multiplier 1.4 and a levelling factor of 1, a boss gets
    // 100 * 1.4 * 50 * 3 * 0.75 = 15750 hit points. An ordinary enemy with the middle multiplier
    // gets 100 * 1.2 * 0.85 = 102 below.
    maxHp = tableHp * mHp * 50 * 3 * gd.m_Boss_Leveling[band] * 0.75f;
    damage = std::trunc(tableAtk * mDamage * 4 * gd.Boss_ATKLeveling[band] * 0.95f);
    speed = std::array<float, 3>{0.03f, 0.04f, 0.07f}[moving];
    attack_duration = std::array<float, 3>{8.0f, 7.2f, 6.4f}[level(enemyAttackSpeedType)];
  } else {
    const EnemyKind& k = kind();
    maxHp = tableHp * mHp * gd.Enemy_Leveling[band] * 0.85f;
    // The row's extra factor counts only for the high type and comes on top of the 1.4 already
    // applied. Damage follows the same pattern.
    if (enemyHpType == EnemyHpType::High) maxHp *= float(k.highHpFactor);
    damage = tableAtk * mDamage * gd.Enemy_ATKLeveling[band] * 0.9f;
    if (enemyDamageType == EnemyDamageType::High) damage *= float(k.highDamageFactor);
    speed = std::array<float, 3>{0.04f, 0.05f, 0.06f}[moving];
    attack_duration = attackTime({3.0f, 2.4f, 1.8f});
  }
  chooseSkin(band);

  if (gd.BattleMode == BattleModes::Boss) {
    // Boss mode: every enemy takes the boss level's values; levels past the tables play as the
    // last boss level.
    const int32_t b = std::clamp(gd.Boss_currentLevel, 1, std::max(gd.Boss_MaxLevel, 1));
    // Replaces only hit points and damage; speed, attack interval and skin stay as chosen above.
    // The two enemy tables are read 5 places further on than the boss levelling tables, so they
    // need an entry at Boss_MaxLevel + 5.
    maxHp = float(gd.Enemy_Table_HP[b + 5]) * 1.4f * 50 * 3 * gd.m_Boss_Leveling2[b] * 0.6f * 0.75f;
    damage = float(gd.Enemy_Table_ATK[b + 5]) * 1.4f * 4 * gd.Boss_ATKLeveling2[b] * 0.95f;
  } else if (gd.BattleMode == BattleModes::Survival) {
    const float w = float(gd.SurvivalWave);
    const float n = float(kind().survivalBonus);
    // Each wave adds 1% hit points and 6% damage, and each point of the kind's bonus adds the same
    // again. Wave 10 with a bonus of 5 gives factors of 1.15 and 1.9.
    maxHp *= 1 + 0.01f * w + 0.01f * n;
    damage *= 1 + 0.06f * w + 0.06f * n;
  }
}

// Only skeletal rigs have skins. Among bosses just the darkHero kinds change, by boss level; other
// enemies change by band and only outside the boss and survival modes. Band 15 ends at level 160,
// so level 161 is the first to show the second skin.
void EnemyScript::chooseSkin(int32_t band) {
  if (RigworkType == 0) return;
  GameData& gd = data();
  std::string skin;
  if (isBoss()) {
    if (!kind().darkHero) return;
    const int32_t b = gd.Boss_currentLevel;
    skin = b <= 10   ? "e1"
           : b <= 20 ? "e2"
           : b <= 30 ? "e3"
           : b <= 40 ? "e4"
           : b <= 50 ? "e5"
                     : "e6";
  } else {
    if (gd.BattleMode == BattleModes::Boss || gd.BattleMode == BattleModes::Survival) return;
    if (kind().sixSkins)
      skin = band <= 15   ? "p1"
             : band <= 23 ? "p2"
             : band <= 31 ? "p3"
             : band <= 39 ? "p4"
             : band <= 47 ? "p5"
                          : "p6";
    else
      skin = band <= 15 ? "p1" : band <= 31 ? "p2" : "p3";
  }
  if (plat::SkeletonAnimation* sk = skeleton()) {
    sk->setSkin(skin);
    // The new skin shows from the setup pose, with the current animation applied at once.
    sk->setSlotsToSetupPose();
    sk->step(0);
  }
}

// The monster name doubles as the pool's item name, so it must be the same at return as when the
// enemy was borrowed.
void EnemyScript::returnToPool() { backToPool(monster_name); }

void EnemyScript::deadOpjectPool() { returnToPool(); }

// ---- the walk ---------------------------------------------------------------------------------

void EnemyScript::fixedUpdate() {
  // canmove is the switch that detect works: while it is false the enemy neither walks nor is held
  // to the right-hand limit.
  if (!canmove) return;
  const plat::Vec3 p = transform().position();
  if (p.x > limitpositon_x1) transform().setPosition({limitpositon_x1, p.y, 0});
  if (std::isnan(enteredAtX)) enteredAtX = transform().position().x;
  // Comes after the limit and the entry x, so a frozen enemy that may otherwise move still gets
  // both.
  if (isFrozen) return;
  const float pace = isShocked ? 0.5f : 1.0f;
  if (!tdiagonalmove) {
    transform().translate({-speed * pace, 0, 0});
    return;
  }
  // Walking across the field changes the height, so the draw order follows it.
  myorder = orderFromHeight();
  applyOrder();
  if (isShocked)
    setOrder(battmanSideEffect.get(), myorder + 2);
  else if (isOnFire)
    setOrder(princessSideEffect.get(), myorder + 2);
  stepDiagonally(pace);
}

// Moves left and up or down in one step, turning at heights 3.4 and -3.2. Shock halves both parts:
// at speed 0.05 a shocked walker goes 0.025 left and 0.015 up or down per fixed step.
void EnemyScript::stepDiagonally(float pace) {
  const float dy = 0.03f * pace;
  transform().translate({-speed * pace, tdiagonalmoveUp ? dy : -dy, 0});
  const float y = transform().position().y;
  if (tdiagonalmoveUp && y >= 3.4f)
    tdiagonalmoveUp = false;
  else if (!tdiagonalmoveUp && y <= -3.2f)
    tdiagonalmoveUp = true;
}

// ---- detection and attacks --------------------------------------------------------------------

bool EnemyScript::scan() {
  // Searches a flat strip 0.2 high that reaches from the enemy's x to detectDis on its left, so
  // the reach also decides where the enemy halts.
  const plat::Vec3 p = transform().position();
  // Only the "Player" colliders in the area, in id order: the crowd of other enemies there is
  // never looked at.
  const std::vector<plat::Collider2D*>& hits = plat::Physics2D::get().overlapAreaTagged(
      {p.x - detectDis, p.y + 0.1f}, {p.x, p.y - 0.1f}, "Player");
  // The nearest of them that does not stand exactly at this enemy's x (the first found of
  // equally near ones).
  plat::GameObject* nearest = nullptr;
  float nearestDist = 0, nearestDx = 0;
  bool anyPlayer = false;
  for (plat::Collider2D* c : hits) {
    plat::GameObject& o = c->gameObject();
    anyPlayer = true;
    const plat::Vec3 q = o.transform().position();
    const float dx = p.x - q.x;
    // An object at exactly the same x gives no direction and cannot become the target. It still
    // counts in anyPlayer, which sets enemyDis to 0 below.
    if (dx == 0) continue;
    const float dist = plat::Vec3::distance(q, p);
    if (!nearest || dist < nearestDist) {
      nearest = &o;
      nearestDist = dist;
      nearestDx = dx;
    }
  }
  if (!nearest) {
    if (anyPlayer) enemyDis = 0;  // every "Player" found stands at this enemy's x
    return false;
  }
  // Keeps the horizontal difference, not the distance used for the comparison; it is positive when
  // the target stands to the left.
  enemyDis = nearestDx;
  if (RigworkType != 0) {
    if (plat::SkeletonAnimation* sk = skeleton()) sk->setAnimation("idle", true);
  } else if (plat::Animator* a = animator()) {
    a->setBool("Contact", true);
  }
  cEnemy = nearest;
  return true;
}

// Looks every 0.05 s. With a target the enemy stands still, attacks and then sleeps for the whole
// attack_duration, without scanning in between; with none it walks on. A frozen enemy keeps
// looking at the short interval, so it can attack soon after the thaw.
plat::Routine EnemyScript::detect() {
  for (;;) {
    co_await plat::waitSeconds(0.05f);
    const bool found = scan();
    if (cEnemy) {
      canmove = false;
      if (isFrozen) {
        // A pull or knock-back on a frozen enemy holds still until the freeze ends.
        plat::tween::pause(&transform());
      } else {
        startAttack();
        // The shield of such a kind drops at its first attack turn and stays down until startMove
        // raises it again.
        if (kind().shieldedUntilAttack) invincible = false;
        co_await plat::waitSeconds(attack_duration);
        // cEnemy outlives a scan that finds nothing by one round: the enemy makes one more attack
        // on the old target, forgets it here, and walks again after the next empty scan.
        if (!found) cEnemy = nullptr;
        continue;
      }
    } else {
      canmove = true;
    }
    if (!found) cEnemy = nullptr;
  }
}

plat::Routine EnemyScript::BossAttackEnableWait() {
  co_await plat::waitSeconds(3);
  Boss_AttackEnable = true;
}

// Animator rigs only get a flag here, and their blow needs a separate call of
// AniEvent_OnAttack_Func. Skeletal rigs have no such call, so two routines started together time
// the blow and the return to idle.
void EnemyScript::startAttack() {
  if (battleOver()) return;
  if (RigworkType == 0) {
    if (plat::Animator* a = animator()) a->setBool("Attack", true);
    return;
  }
  // detect sleeps for the full attack_duration even when this returns early. A boss with an 8 s
  // interval that finds its target 1 s after launch therefore tries again only at about 9 s,
  // although the ban ends at 3 s.
  if (isBoss() && !Boss_AttackEnable) return;
  const EnemyKind& kind = this->kind();
  if (plat::SkeletonAnimation* sk = skeleton()) {
    if (isBoss()) {
      sk->setAnimation(kind.bossAttackAnimation, false);
      sk->setToSetupPose();
      sk->timeScale = kind.bossAttackTimeScale > 0 ? kind.bossAttackTimeScale : 6;
    } else {
      sk->setAnimation("attack", false);
      sk->setToSetupPose();
      sk->timeScale = kind.darkHero ? 2.5f : 5;
    }
  }
  startRoutine("Anim_attackWait");
  startRoutine("Anim_attackEnd");
}

plat::Routine EnemyScript::Anim_attackWait() {
  co_await plat::waitSeconds(kind().hitDelay);
  AniEvent_OnAttack_Func();
}

// Queues the idle animation behind the attack instead of replacing it, and swaps the faster attack
// time scale for a fresh walking one.
plat::Routine EnemyScript::Anim_attackEnd() {
  co_await plat::waitSeconds(0.2f);
  if (plat::SkeletonAnimation* sk = skeleton()) {
    sk->addAnimation("idle", true);
    sk->timeScale = plat::random().range(2.0f, 2.2f);
  }
}

// Delivers the blow in one of three ways by kind: a shot, self-destruction, or a blast at the end
// of the reach with a direct strike. The target is tested again because time has passed since
// startAttack, and a stun in between clears cEnemy and so cancels the blow.
void EnemyScript::AniEvent_OnAttack_Func() {
  // A dead enemy (a boss during its fall) and a finished battle strike nothing.
  if (!cEnemy || damage <= 0 || isDead || battleOver()) return;
  const EnemyKind& kind = this->kind();
  const plat::Vec3 p = transform().position();
  if (kind.ranged()) {
    fireShot(kind.muzzle, kind.projectile, kind.projectileScale);
  } else if (kind.selfDestructs) {
    // Returns at once, since the enemy has already been through runDeath and must not go on to the
    // sound and the animator flags.
    selfDestruct();
    return;
  } else {
    std::string item = kind.explosion;
    float dy = kind.explosionDy, g = kind.explosionScale;
    if (item.empty()) {
      item = "LightningBlast";
      dy = isBoss() ? 0.01f : -0.4f;
      g = isBoss() ? 1.6f : 0.5f;
    }
    blastAt(item, {p.x - detectDis, p.y + dy, p.z}, g);
    strikeWall();
  }
  if (isBoss()) {
    GameManager::getInstance().playSfx("hit3");
  } else if (RigworkType == 0) {
    if (plat::Animator* a = animator()) {
      a->setBool("Contact", true);
      a->setBool("Attack", false);
    }
  }
}

void EnemyScript::AniEvnet_AttackEnd_Func() {
  if (RigworkType != 0) {
    if (plat::SkeletonAnimation* sk = skeleton()) sk->addAnimation("idle", true);
  } else if (plat::Animator* a = animator()) {
    a->play("Idle");
  }
}

void EnemyScript::AniEvnet_BossAttackEnd_Func() {
  AniEvnet_AttackEnd_Func();
  if (RigworkType == 0)
    if (plat::Animator* a = animator()) a->setBool("Attack", false);
}

// Strikes before runDeath, while the target, the position and the damage still belong to this
// life.
void EnemyScript::selfDestruct() {
  hp = 0;
  const plat::Vec3 p = transform().position();
  strikeWall();
  GameManager::getInstance().playSfx("explosionglass");
  CameraShake::shakeMain(0.3f);
  blastAt("NukeVerticalExplosionFire", {p.x + 0.3f, p.y, 0});
  sendCheckwinIfStreamsEnded();
  runDeath();
}

// Sends the damage together with the point it lands on, the far end of the reach: an enemy at x =
// 3 with a reach of 1.1 strikes at x = 1.9. The receiver reads the three numbers by position, so
// their order matters.
void EnemyScript::strikeWall() {
  if (!cEnemy) return;
  const plat::Vec3 p = transform().position();
  float info[3] = {damage, p.x - detectDis, p.y + 0.01f};
  cEnemy->sendMessage("hurt", std::span<float>(info), plat::Send::DontRequire);
}

// Order and place are set before the blast is switched on, so it does not appear where it was last
// used. Without a scale the item keeps the one it has.
void EnemyScript::blastAt(const std::string& item, plat::Vec3 at, std::optional<float> scale) {
  plat::GameObject* blast = lend(item);
  if (!blast) return;
  auto* e = blast->getComponent<GlimmerExplosion>();
  if (e) e->showExplosion(myorder + 1);
  blast->transform().setPosition(at);
  if (scale) blast->transform().setLocalScale({*scale, *scale, *scale});
  blast->setActive(true);
  if (e) e->Explosion_PushOpjectPool(item);
}

// Fires from attackpos if there is one, otherwise from the enemy's own position. An empty muzzle
// name means no flash, and a default shotScale leaves the projectile's scale alone. The projectile
// may carry either of two missile components, each told which pool item it is so that it can be
// returned.
void EnemyScript::fireShot(const std::string& muzzle, const std::string& projectile,
                           plat::Vec3 shotScale) {
  const plat::Vec3 from = attackpos ? attackpos->transform().position() : transform().position();
  if (!muzzle.empty())
    if (plat::GameObject* m = lend(muzzle)) {
      m->setActive(true);
      if (auto* flash = m->getComponent<MuzzleEffect>()) {
        flash->showMuzzle(from, myorder + 1);
        flash->Muzzle_PushOpjectPool(muzzle);
      }
    }
  plat::GameObject* shot = lend(projectile);
  if (!shot) return;
  shot->setActive(true);
  if (shotScale != plat::Vec3{}) shot->transform().setLocalScale(shotScale);
  if (auto* bullet = shot->getComponent<EnemyMissile>()) {
    bullet->showEnemyMissile(monster_name, from, damage, projectile, myorder + 1);
    bullet->EnemyMissilePushOpjectPool();
  } else if (auto* missile = shot->getComponent<GlimmerMissile>()) {
    missile->showMissileFx(from, damage, projectile, myorder + 1);
    missile->MissileFxPushOpjectPool();
  }
}

// ---- damage and statuses ----------------------------------------------------------------------

bool EnemyScript::dealsAttack(int weaponType) {
  switch (weaponType) {
    case 100:
    case 200:
    case 313:
    case 315:
    case 317:
    case 319:
    case 320:
      return true;
    default:
      return false;
  }
}

// Weapon types outside the list give 0 damage but still pass through takeHit. Type 1100, for
// example, costs no hit points here yet pushes the enemy back.
float EnemyScript::getHurt(int weaponType, int weaponAttack) {
  return dealsAttack(weaponType) ? float(weaponAttack) : 0;
}

// Turns a skill level into an index from 0 to 3 for the skill tables: 24 gives 0, 25 gives 1, 99
// gives 2 and 100 gives 3.
int32_t EnemyScript::Skill_Class_Fuction(int32_t level) {
  if (level < 25) return 0;
  if (level < 50) return 1;
  if (level < 100) return 2;
  return 3;
}

// A bossAlien boss shows its number at a fifth of the collider's height, so 0.6 up a box 3 high,
// and others at the top. Burn ticks pass hitScale as false and get scale 0.
void EnemyScript::showNumber(int32_t num, bool critical, bool hitScale, int32_t order) {
  const plat::Vec2 size = boxSize();
  const bool lowNumber = isBoss() && kind().bossAlien;
  const float scale = !hitScale ? 0 : isBoss() ? 1.7f : 1.0f;
  showHurtNumber(num, {size.x, lowNumber ? 0.2f * size.y : size.y}, critical, int32_t(bossType),
                 scale, order);
}

void EnemyScript::hurtByWeapon(int weaponType, int weaponAttack, int unit_No, int criFlag) {
  (void)unit_No;
  // 1. The dead and the invincible take nothing.
  if (isDead || invincible) return;
  takeHit(weaponType, getHurt(weaponType, weaponAttack), criFlag != 0);
}

void EnemyScript::takeHit(int weaponType, float d, bool critical) {
  // 2. Damage.
  if (hp > 0) hp = std::max(hp - d, 0.0f);
  // 3. The number.
  showNumber(int32_t(d), critical, true, 5000);
  // 4-5. The status, or the reaction and the stun that follows a knock-back.
  switch (weaponType) {
    case 315:
      // Skill level 20 freezes for 2 + 0.05 * 20 = 3 s. Bosses take the damage of the three status
      // weapons but neither the status nor a recoil, as these cases never reach reactToHit.
      if (!isBoss()) frozen(2 + 0.05f * float(data().Skill_Lv[6]));
      break;
    case 317:
      if (!isBoss()) shock(5);
      break;
    case 319:
      if (!isBoss()) fired(5);
      break;
    default:
      // A lethal hit's recoil is not made: the death steps below end it unseen.
      deathFollows = hp <= 0;
      reactToHit(weaponType);
      deathFollows = false;
      break;
  }
  // 6. The bar.
  if (d > 0) barChange(d);
  // 7. Empty: the death steps.
  if (hp <= 0) runDeath();
}

// Chooses between a shake, a push and a stun by weapon and kind. While isMFrozen still holds from
// the last hit, the push is replaced by a shake, so quick hits in a row do not add up to a long
// knock-back. Weapon 200 only stuns a darkHero boss, without moving it.
void EnemyScript::reactToHit(int weaponType) {
  // A knock-back is followed by a short stun.
  const bool darkHeroBoss = isBoss() && kind().darkHero;
  auto stunShake = [&] {
    if (isBoss())
      shake(0.1f, -0.2f, 0.01f, 5);
    else
      shake(0.1f, -0.2f, 0.05f, 10);
    stun();
  };
  switch (weaponType) {
    case 100:
      if (!isBoss())
        shake(0.2f, -0.2f, 0.05f, 5);
      else if (!darkHeroBoss)
        shake(0.1f, -0.2f, 0.01f, 5);
      break;
    case 200:
    case 320:
      if (darkHeroBoss && weaponType == 200) {
        stun();
      } else if (isMFrozen) {
        if (darkHeroBoss)
          stun();
        else
          stunShake();
      } else {
        pushBack(weaponType == 320 ? 1.2f : isBoss() ? 0.1f : 0.5f, 0.02f);
        stun();
      }
      break;
    case 1100:
      if (isMFrozen) {
        stunShake();
      } else {
        pushBack(1.2f, 0.02f);
        stun();
      }
      break;
    default:
      if (isBoss())
        shake(0.1f, -0.2f, 0.01f, 5);
      else
        shake(0.1f, -0.8f, 0.05f, 10);
      break;
  }
}

// Drops the target, so a blow already under way comes to nothing, and puts the rig back into its
// walk, or idle for a skeletal boss.
void EnemyScript::stun() {
  cEnemy = nullptr;
  if (RigworkType != 0) {
    if (plat::SkeletonAnimation* sk = skeleton()) sk->setAnimation(isBoss() ? "idle" : "walking", true);
  } else if (plat::Animator* a = animator()) {
    a->setBool("Contact", false);
    a->setBool("Attack", false);
    a->play("Move");
  }
  holdAfterHit();
}

void EnemyScript::holdAfterHit() {
  isMFrozen = true;
  mfrozen_timer = 0.1f;
  // With no hit points left no routine is started to end the stun; clearStatuses resets the flag
  // instead.
  if (hp > 0) startRoutine("unfrozen2");
}

plat::Routine EnemyScript::unfrozen2() {
  co_await plat::waitSeconds(mfrozen_timer);
  isMFrozen = false;
}

// A rig marked as skeletal but without a skeleton falls through to the Animator. The methods that
// restore or slow the animation choose in the same way.
void EnemyScript::holdAnimation() {
  if (plat::SkeletonAnimation* sk = RigworkType != 0 ? skeleton() : nullptr)
    sk->timeScale = 0;
  else if (plat::Animator* a = animator())
    a->speed = 0;
}

void EnemyScript::restoreAnimationSpeed() {
  if (plat::SkeletonAnimation* sk = RigworkType != 0 ? skeleton() : nullptr)
    sk->timeScale = plat::random().range(2.0f, 2.2f);
  else if (plat::Animator* a = animator())
    a->speed = 1;
}

void EnemyScript::onThaw() {
  restoreAnimationSpeed();
  // What the freeze held (a pull, a knock-back) goes on from where it stopped.
  plat::tween::play(&transform());
}

// The three times are 2.5 times the ordinary ones, so 2.4 s becomes 6 s. A wait already running in
// detect keeps its old length, and the new one counts from the next attack.
void EnemyScript::onShock() {
  attack_duration = attackTime({7.5f, 6.0f, 4.5f});
  if (plat::SkeletonAnimation* sk = RigworkType != 0 ? skeleton() : nullptr)
    sk->timeScale = 0.8f;
  else if (plat::Animator* a = animator())
    a->speed = 0;
  showStatusEffect(battmanSideEffect);
}

// Refreshes the order from the present height before showing the effect, so it is drawn just in
// front of the body.
void EnemyScript::showStatusEffect(const plat::Ref<plat::GameObject>& effect) {
  myorder = orderFromHeight();
  if (!effect) return;
  if (auto* e = effect->getComponent<GlimmerExplosion>()) e->showExplosion(myorder + 1);
  const plat::Vec3 p = transform().position();
  effect->transform().setPosition({p.x, p.y, 0});
  effect->setActive(true);
}

void EnemyScript::onShockOut() {
  if (battmanSideEffect) battmanSideEffect->setActive(false);
  // These must match the ordinary times in setStats, or an enemy would leave a shock with a
  // different attack speed. A boss's own times are not restored here; takeHit shocks only
  // non-bosses.
  attack_duration = attackTime({3.0f, 2.4f, 1.8f});
  restoreAnimationSpeed();
}

bool EnemyScript::onBurn() {
  showStatusEffect(princessSideEffect);
  startRoutine("firedHp");
  return true;
}

void EnemyScript::onBurnOut() {
  if (princessSideEffect) princessSideEffect->setActive(false);
}

// Burns every 0.9 s while the battle goes on and the enemy is alive and on fire. With a share of
// 3% and 520 maximum hit points the product 15.6 is cut to 15 per tick.
plat::Routine EnemyScript::firedHp() {
  GameData& gd = data();
  while (gd.Castle_Hp > 0 && hp > 0 && !gd.isWin && !gd.isFail && isOnFire) {
    co_await plat::waitSeconds(0.9f);
    // The Sorcerer's burn: a share of the maximum hit points by his skill band.
    const int32_t band = Skill_Class_Fuction(gd.Skill_Lv[7]);
    int32_t n = int32_t(float(gd.USkillAttackCount_Unit7_1[band]) * 0.01f * maxHp);
    // Tested again after the wait, because another hit may have emptied the hit points meanwhile.
    if (hp > 0) {
      // A small enemy still loses something: 3% of 20 would be cut to 0 and is raised to 1.
      n = std::max(n, 1);
      hp -= float(n);
      showNumber(n, false, false, 2000);
      barChange(float(n));
      if (hp <= 0) {
        hp = 0;
        isOnFire = false;
        runDeath();
        co_return;
      }
    }
  }
}

void EnemyScript::HolehurtByWeapon(int weaponType, float holeX, float holeY, int weaponAttack,
                                   int unit_No) {
  (void)weaponAttack;
  if (weaponType != 310 || isDead || isBoss()) return;
  GameData& gd = data();
  // A hero number the skill levels don't hold pulls as level 0.
  const bool known = unit_No >= 0 && unit_No < int(gd.Skill_Lv.size());
  const int32_t band = Skill_Class_Fuction(known ? gd.Skill_Lv[unit_No] : 0);
  const int32_t roll = plat::random().rangeInclusive(0, 999);
  // The roll runs from 0 to 999, so a table value of 25 means 250 chances in 1000. The pull kills
  // only when it completes, through NecromancerComplete.
  if (roll < gd.USkillAttackCount_Unit8_1[band] * 10 && !Holehurt && hp > 0)
    pullInto(holeX, holeY, [this] { NecromancerComplete(); });
  // Set whether or not the roll succeeded, so a failed roll cannot simply be repeated by the next
  // call; Skill_Necromancer_Init lifts the lock after 4 s.
  Holehurt = true;
  startRoutine("Skill_Necromancer_Init");
}

plat::Routine EnemyScript::Skill_Necromancer_Init() {
  co_await plat::waitSeconds(4);
  Holehurt = false;
}

void EnemyScript::NecromancerComplete() {
  hp = 0;
  // The enemy may have died of something else during the pull, and a second death would count and
  // pay twice.
  if (!isDead) runDeath();
}

// ---- death ------------------------------------------------------------------------------------

void EnemyScript::die() {
  // Clearing isOnFire also makes the burn loop stop at its next check.
  clearStatuses();
  GameData& gd = data();
  gd.EnemyStageKilled += 1;
  if (kind().darkHero)
    gd.Trophy3_Need_BossKill += 1;
  else
    gd.Trophy2_Need_EnemyKill += 1;
}

void EnemyScript::sendCheckwinIfStreamsEnded() {
  if (allStreamsEnded() && wallhitarea)
    wallhitarea->sendMessage("checkwin", {}, plat::Send::DontRequire);
}

void EnemyScript::dieAnim() {
  // Ends a pull or knock-back still running, so it cannot go on moving an object that is dying or
  // already back in the pool.
  plat::tween::kill(&transform());
  // From here hurtByWeapon and the attack code turn this enemy away, which matters for a boss that
  // stays on the field until BossDieover has finished.
  isDead = true;
  if (!isBoss()) {
    showDeathEffects();
    if (battmanSideEffect) battmanSideEffect->setActive(false);
    if (princessSideEffect) princessSideEffect->setActive(false);
  } else if (RigworkType == 0) {
    if (plat::Animator* a = animator()) a->setBool("Die", true);
  }
  canmove = false;
  sendCheckwinIfStreamsEnded();
  dieAnimEX();
}

void EnemyScript::dieAnimEX() { dead(); }

void EnemyScript::payCoins(int32_t coins) {
  GameData& gd = data();
  BattleRules::payUpToCap(gd.Coin, coins, gd.MaxCoin, SaveKeys::Coin);
  plat::prefs().flush();
}

void EnemyScript::dead() {
  // A pending thaw would otherwise act on an enemy that has died, and could reach into its next
  // life from the pool.
  stopRoutine("unfrozen");
  if (isBoss()) {
    startRoutine("BossDieover");
    return;
  }
  payCoins(GetCoinFuction());
  returnToPool();
}

// A boss stays visible for 0.8 s before its effects, its coins and its return to the pool; other
// enemies go through all of that at once.
plat::Routine EnemyScript::BossDieover() {
  co_await plat::waitSeconds(0.8f);
  showDeathEffects(1, 1.6f);
  payCoins(bossCoin());
  returnToPool();
}

int32_t EnemyScript::GetCoinFuction() const { return BattleRules::killCoins(data()); }

int32_t EnemyScript::bossCoin() const { return BattleRules::bossKillCoins(data()); }
