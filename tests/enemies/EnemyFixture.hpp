#pragma once
// Enemies built in code the way their templates are laid out: body "Pivot"/"Image", "hpbar",
// "shadow", a box size, with a pool that holds their status effects and feedback objects.
#include <gtest/gtest.h>

#include <string>

#include "battle/effects/EngineStandIn.hpp"
#include "battle/effects/GlimmerExplosion.hpp"
#include "battle/pool/ObjectPool.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyScript.hpp"
#include "enemies/HpBar.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/testing/Harness.hpp"

struct KindSpec {
  std::string name = "Ak1";
  EnemyHpType hpType = EnemyHpType::Low;
  EnemyDamageType damageType = EnemyDamageType::Low;
  EnemyAttackSpeedType attackSpeed = EnemyAttackSpeedType::Low;
  EnemyMovingSpeedType moving = EnemyMovingSpeedType::Low;
  AttackDistanceType distance = AttackDistanceType::Near;
  BossType boss = BossType::Normal;
  int32_t rigwork = 0;
};

class EnemyFixture : public ::testing::Test {
 protected:
  EnemyFixture() {
    auto pool = std::make_unique<Tamsel::ObjectPool::ObjectPool>();
    for (const char* item : {"PrincessSideEffect", "BatmanSideEffect"}) {
      plat::GameObject& t = h.make(std::string("template_") + item);
      t.addComponent<GlimmerExplosion>();
      t.setActive(false);
      pool->objectPool.push_back({item, &t, 1, {}, {}});
    }
    pool_ =
        static_cast<Tamsel::ObjectPool::ObjectPool*>(&h.make("ObjectPool").attach(std::move(pool)));
    h.make("wallhitarea");
    h.make("limitpositon_x1").transform().setPosition({8.5f, 0, 0});
  }

  // An active enemy of the kind at `pos` (not yet started).
  EnemyScript& makeEnemy(const KindSpec& k, plat::Vec3 pos = {9.5f, -1.23f, 0}) {
    plat::GameObject& root = h.make(k.name);
    root.transform().setPosition(pos);
    root.addComponent<plat::BoxCollider2D>().size =
        k.boss == BossType::Normal ? plat::Vec2{0.8f, 1.2f} : plat::Vec2{2, 3};
    plat::GameObject& pivot = h.make("Pivot", &root);
    plat::GameObject& image = h.make("Image", &pivot);
    image.addComponent<EngineStandIn>();
    plat::GameObject& bar = h.make("hpbar", &root);
    bar.transform().setLocalScale({10, 0.5f, 1});
    bar.addComponent<EngineStandIn>();
    bar.addComponent<HpBar>();
    h.make("shadow", &root).addComponent<EngineStandIn>();
    auto e = std::make_unique<EnemyScript>();
    e->monster_name = k.name;
    e->enemyHpType = k.hpType;
    e->enemyDamageType = k.damageType;
    e->enemyAttackSpeedType = k.attackSpeed;
    e->enemyMovingSpeedType = k.moving;
    e->attackDistanceType = k.distance;
    e->bossType = k.boss;
    e->RigworkType = k.rigwork;
    e->pivotImage = &image;
    return static_cast<EnemyScript&>(root.attach(std::move(e)));
  }

  static plat::GameObject& child(EnemyScript& e, const char* path) {
    return e.transform().find(path)->gameObject();
  }
  GameData& gd() { return GameData::getInstance(); }

  plat::testing::Harness h;
  Tamsel::ObjectPool::ObjectPool* pool_ = nullptr;
};
