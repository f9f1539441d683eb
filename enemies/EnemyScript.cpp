#include "enemies/EnemyScript.hpp"

#include <algorithm>
#include <array>
#include <cmath>

#include "battle/LevelGenerator.hpp"
#include "battle/effects/EngineStandIn.hpp"
#include "battle/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/scene/World.hpp"

namespace {

// Low, Mid, High.
float multiplier(int32_t type) { return type == 2 ? 1.4f : type == 1 ? 1.2f : 1.0f; }

template <class E>
int32_t level(E e) {
  return std::clamp(static_cast<int32_t>(e), 0, 2);
}

plat::GameObject* childNamed(plat::GameObject& obj, std::string_view name) {
  plat::Transform* t = obj.transform().find(name);
  return t ? &t->gameObject() : nullptr;
}

// The number ending "Zombie_1" .. "Zombie_15"; 0 for any other kind.
int32_t survivalBonus(const std::string& name) {
  static const std::string prefix = "Zombie_";
  if (name.rfind(prefix, 0) != 0) return 0;
  for (int32_t n = 1; n <= 15; ++n)
    if (name == prefix + std::to_string(n)) return n;
  return 0;
}

bool isDarkHero(const std::string& name) {
  for (int n = 1; n <= 10; ++n)
    if (name == "DarkHero_" + std::to_string(n)) return true;
  return false;
}

}  // namespace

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
      .routine("detect", &EnemyScript::detect)
      .routine("BossAttackEnableWait", &EnemyScript::BossAttackEnableWait);
}

void EnemyScript::cacheParts() {
  plat::GameObject* pivot = childNamed(gameObject(), "Pivot");
  plat::GameObject* image = pivot ? childNamed(*pivot, "Image") : nullptr;
  bodyRenderer = image;
  hpbarRenderer = childNamed(gameObject(), "hpbar");
  shadowRenderer = childNamed(gameObject(), "shadow");
}

void EnemyScript::awake() { cacheParts(); }

void EnemyScript::start() { wallhitarea = plat::find("wallhitarea"); }

void EnemyScript::startMove() {
  GameData& gd = GameData::getInstance();
  // 1. The battle speed.
  if (!gd.isPause) plat::time().timeScale = LevelGenerator::clampedBattleSpeed();
  // 2. Parts again (the body from its image object).
  cacheParts();
  if (pivotImage) bodyRenderer = pivotImage;
  // 3. Alive and free of every status.
  gameObject().setTag("enemy");
  Holehurt = isFrozen = isMFrozen = isShocked = isOnFire = false;
  // 4. The field's right-hand limit and the wall.
  if (plat::GameObject* limit = plat::find("limitpositon_x1"))
    limitpositon_x1 = limit->transform().position().x;
  wallhitarea = plat::find("wallhitarea");
  // 5. The two status effects this enemy keeps for all its lives.
  readyStatusEffect(princessSideEffect, "PrincessSideEffect");
  readyStatusEffect(battmanSideEffect, "BatmanSideEffect");
  // 6. Animation.
  readyAnimation();
  // 7. Reach.
  detectDis = detectDistance();
  // 8. One melee walker in four goes diagonally.
  tdiagonalmove = false;
  const int32_t roll = plat::random().rangeInclusive(0, 7);
  if (!isBoss() && attackDistanceType == AttackDistanceType::Near && (roll == 1 || roll == 2)) {
    tdiagonalmove = true;
    tdiagonalmoveUp = roll == 1;
  }
  // 9. Stats.
  setStats();
  // 10. A full bar.
  isDead = false;
  hp = maxHp;
  gameObject().broadcastMessage("setupHp", maxHp, plat::Send::DontRequire);
  // 11. Lower enemies draw in front.
  const float y = transform().position().y;
  const auto* box = gameObject().getComponent<plat::BoxCollider2D>();
  const float h = box ? box->size.y : 0.0f;
  const float s = transform().localScale().y;
  myorder = 1000 - int32_t(y * 100) + int32_t(h * 0.5f * s * 100);
  if (bodyRenderer) EngineStandIn::setSortingOrder(*bodyRenderer, myorder);
  if (hpbarRenderer) EngineStandIn::setSortingOrder(*hpbarRenderer, myorder + 1);
  if (shadowRenderer) EngineStandIn::setSortingOrder(*shadowRenderer, myorder - 1);
  // 12. Free to walk.
  canmove = true;
  cEnemy = nullptr;
  if (monster_name == "PuddleA") invincible = true;
  // 13. The walk begins.
  startRoutine("detect");
}

void EnemyScript::readyStatusEffect(plat::Ref<plat::GameObject>& owned, const char* item) {
  if (owned) {
    owned->setActive(false);
    return;
  }
  if (plat::GameObject* effect = Tamsel::ObjectPool::ObjectPool::Borrow(item)) {
    effect->transform().setParent(&transform(), true);
    owned = effect;
  }
}

void EnemyScript::readyAnimation() {
  if (RigworkType != 0) {
    plat::GameObject* figure = skeletonAnimation ? skeletonAnimation.get() : bodyRenderer.get();
    const float timeScale = plat::random().range(2.0f, 2.2f);
    if (isBoss()) {
      Boss_AttackEnable = false;
      stopRoutine("BossAttackEnableWait");
      startRoutine("BossAttackEnableWait");
    }
    if (auto* part = figure ? figure->getComponent<EngineStandIn>() : nullptr) {
      part->animSpeed = timeScale;
      part->animation = (!isBoss() || isDarkHero(monster_name)) ? "walking" : "idle";
      part->loop = true;
    }
    return;
  }
  const float speedFactor = plat::random().range(1.0f, 1.1f);
  if (auto* part = bodyRenderer ? bodyRenderer->getComponent<EngineStandIn>() : nullptr)
    part->animSpeed = speedFactor;
}

float EnemyScript::detectDistance() const {
  auto byType = [&](float nearReach) {
    switch (attackDistanceType) {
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
  };
  float nearReach = 1.1f;
  if (monster_name == "Moong1" || monster_name == "Poo1" || monster_name == "Too1")
    nearReach = 1.6f;
  else if (monster_name == "Too5")
    nearReach = 1.3f;
  float reach = byType(nearReach);
  if (isBoss()) {
    reach = byType(1.8f);
    struct ByName {
      const char* name;
      float reach;
    };
    static const ByName kBossReach[] = {
        {"Amaimon", 7},          {"Asmodeus", 6.5f},      {"Bear", 5.2f},
        {"Beelzebub", 5.2f},     {"Dragon", 10},          {"Belphegor", 10},
        {"FireGolem", 4.8f},     {"lucifer", 5.1f},       {"Zombie", 4.4f},
        {"Frog", 9.5f},          {"leviathan", 9},        {"satan", 11},
        {"alianBat1", 2.1f},     {"alianBat2", 2.1f},     {"alianEye1", 2.1f},
        {"alianEye2", 2.1f},     {"alianSlime1", 2.1f},   {"alianSlime2", 2.1f},
        {"alianBatZako1", 2.1f}, {"alianBatZako2", 2.1f}, {"alianWalker", 3},
        {"alianInsect", 4}};
    for (const ByName& b : kBossReach)
      if (monster_name == b.name) reach = b.reach;
    if (isDarkHero(monster_name)) reach = 13.6f;
  }
  if (monster_name == "alianBatZako1" || monster_name == "alianBatZako2") reach = 2;
  return reach;
}

void EnemyScript::setStats() {
  GameData& gd = GameData::getInstance();
  int32_t band = 0;
  if (gd.BattleMode == 1)
    band = std::max(gd.Boss_currentLevel - 1, 5);
  else if (gd.BattleMode == 2)
    band = gd.SurvivalWave;
  else
    band = (gd.currentLevel - 1) / 10;
  band = std::clamp(band, 0, std::min((gd.MaxLevel - 1) / 10, 100));

  const float mHp = multiplier(level(enemyHpType));
  const float mDamage = multiplier(level(enemyDamageType));
  const float tableHp = float(gd.Enemy_Table_HP[band]);
  const float tableAtk = float(gd.Enemy_Table_ATK[band]);
  const int32_t moving = level(enemyMovingSpeedType);
  const int32_t attackSpeed = level(enemyAttackSpeedType);
  if (isBoss()) {
    maxHp = tableHp * mHp * 50 * 3 * gd.m_Boss_Leveling[band] * 0.75f;
    damage = std::trunc(tableAtk * mDamage * 4 * gd.Boss_ATKLeveling[band] * 0.95f);
    speed = std::array<float, 3>{0.03f, 0.04f, 0.07f}[moving];
    attack_duration = std::array<float, 3>{8.0f, 7.2f, 6.4f}[attackSpeed];
  } else {
    maxHp = tableHp * mHp * gd.Enemy_Leveling[band] * 0.85f;
    if (monster_name == "ShieldA" && enemyHpType == EnemyHpType::High) maxHp *= 3;
    damage = tableAtk * mDamage * gd.Enemy_ATKLeveling[band] * 0.9f;
    if ((monster_name == "SpaceA" || monster_name == "KeyMon") &&
        enemyDamageType == EnemyDamageType::High)
      damage *= 4;
    speed = std::array<float, 3>{0.04f, 0.05f, 0.06f}[moving];
    attack_duration = std::array<float, 3>{3.0f, 2.4f, 1.8f}[attackSpeed];
    if (attackDistanceType == AttackDistanceType::Long1 ||
        attackDistanceType == AttackDistanceType::Long2)
      attack_duration *= 2;
  }
  chooseSkin(band);

  if (gd.BattleMode == 1) {
    // Boss mode: every enemy takes the boss level's values; levels past the tables play as the
    // last boss level.
    const int32_t b = std::clamp(gd.Boss_currentLevel, 1, std::max(gd.Boss_MaxLevel, 1));
    maxHp = float(gd.Enemy_Table_HP[b + 5]) * 1.4f * 50 * 3 * gd.m_Boss_Leveling2[b] * 0.6f * 0.75f;
    damage = float(gd.Enemy_Table_ATK[b + 5]) * 1.4f * 4 * gd.Boss_ATKLeveling2[b] * 0.95f;
  } else if (gd.BattleMode == 2) {
    const float w = float(gd.SurvivalWave);
    const float n = float(survivalBonus(monster_name));
    maxHp *= 1 + 0.01f * w + 0.01f * n;
    damage *= 1 + 0.06f * w + 0.06f * n;
  }
}

void EnemyScript::chooseSkin(int32_t band) {
  if (RigworkType == 0) return;
  GameData& gd = GameData::getInstance();
  std::string skin;
  if (isBoss()) {
    if (!isDarkHero(monster_name)) return;
    const int32_t b = gd.Boss_currentLevel;
    skin = b <= 10   ? "e1"
           : b <= 20 ? "e2"
           : b <= 30 ? "e3"
           : b <= 40 ? "e4"
           : b <= 50 ? "e5"
                     : "e6";
  } else {
    if (gd.BattleMode == 1 || gd.BattleMode == 2) return;
    if (monster_name == "KeyMon")
      skin = band <= 15   ? "p1"
             : band <= 23 ? "p2"
             : band <= 31 ? "p3"
             : band <= 39 ? "p4"
             : band <= 47 ? "p5"
                          : "p6";
    else
      skin = band <= 15 ? "p1" : band <= 31 ? "p2" : "p3";
  }
  plat::GameObject* figure = skeletonAnimation ? skeletonAnimation.get() : bodyRenderer.get();
  if (auto* part = figure ? figure->getComponent<EngineStandIn>() : nullptr) part->skin = skin;
}

void EnemyScript::deadOpjectPool() {
  Tamsel::ObjectPool::ObjectPool::Return(monster_name, gameObject());
}

plat::Routine EnemyScript::detect() {
  // The walk towards the wall and the attacks run here once the enemy's movement is in; until
  // then a spawned enemy stands where it was placed.
  co_return;
}

plat::Routine EnemyScript::BossAttackEnableWait() {
  co_await plat::waitSeconds(3);
  Boss_AttackEnable = true;
}
