#pragma once
// Enemies built in code the way their templates are laid out: body "Pivot"/"Image", "hpbar",
// "shadow", a box size, with a pool that holds their status effects and feedback objects.
#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "combat/effects/GlimmerExplosion.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/CameraShake.hpp"
#include "core/GameData.hpp"
#include "enemies/EnemyScript.hpp"
#include "enemies/HpBar.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/ContactLayers.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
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

// Puts a hit area on the castle's contact layer, as the battle's own is: the enemies' shots
// meet only that layer.
inline void onCastleLayer(plat::GameObject& o) {
  if (const int layer = plat::ContactLayers::get().layerNamed("Castle"); layer >= 0) o.layer = layer;
}

// The castle's hit area as enemies meet it: tagged "Player", 4.2 × 10.8 at the left of the field,
// recording every "hurt" and "checkwin" it receives.
class WallRecorder : public plat::Component {
  PLAT_COMPONENT(WallRecorder)
 public:
  static void describe(plat::Describe<WallRecorder>& d) {
    d.method("hurt", &WallRecorder::hurt).method("checkwin", &WallRecorder::checkwin);
  }
  struct Hurt {
    float damage, x, y;
    double time;
  };
  std::vector<Hurt> hurts;
  int checkwins = 0;
  void hurt(std::span<float> info) {
    hurts.push_back({info[0], info[1], info[2], plat::time().time});
  }
  void checkwin() { ++checkwins; }
};

// The main camera's shake, as the enemies ask for it.
class ShakeRecorder : public plat::Component, public CameraShake {
  PLAT_COMPONENT(ShakeRecorder)
 public:
  static void describe(plat::Describe<ShakeRecorder>& d) {
    d.method("ShakeCamera", &ShakeRecorder::ShakeCamera);
  }
  std::vector<float> shakes;
  void ShakeCamera(float seconds) override { shakes.push_back(seconds); }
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
    plat::GameObject& w = h.make("wallhitarea");
    w.setTag("Player");
    onCastleLayer(w);
    w.transform().setPosition({-7.4f, 0, 0});
    auto& box = w.addComponent<plat::BoxCollider2D>();
    box.size = {4.2f, 10.8f};
    box.isTrigger = true;
    wall = &w.addComponent<WallRecorder>();
    h.make("limitpositon_x1").transform().setPosition({8.5f, 0, 0});
    plat::GameObject& cam = h.make("Main Camera");
    cam.setTag("MainCamera");
    cam.addComponent<plat::Camera>();
    camera = &cam.addComponent<ShakeRecorder>();
    gd().Castle_Hp = gd().Castle_MaxHp = 1000;
  }

  // A pool item read from the game's prefab of that name (once).
  void poolPrefab(const std::string& item, int count = 0) {
    if (!pool_->GetPoolItem(item)) pool_->objectPool.push_back({item, {}, count, {}, item});
  }
  // A real enemy of the kind, lent by the pool, placed, switched on and started as the spawner
  // does it.
  EnemyScript& spawn(const std::string& kind, plat::Vec3 pos = {8.5f, 0, 0}) {
    poolPrefab(kind);
    for (const char* item : {"EnemyHurtText", "EnemyDie", "DeadBreed"}) poolPrefab(item);
    plat::GameObject* o = pool_->PopFromPool(kind);
    EXPECT_NE(o, nullptr) << kind;
    o->transform().setPosition(pos);
    o->setActive(true);
    o->sendMessage("startMove");
    return *o->getComponent<EnemyScript>();
  }
  bool inPool(const std::string& item, const plat::GameObject& o) {
    auto* entry = pool_->GetPoolItem(item);
    return entry && entry->contains(o) && !o.activeSelf();
  }

  // An active enemy of the kind at `pos` (not yet started).
  EnemyScript& makeEnemy(const KindSpec& k, plat::Vec3 pos = {9.5f, -1.23f, 0}) {
    plat::GameObject& root = h.make(k.name);
    root.transform().setPosition(pos);
    root.addComponent<plat::BoxCollider2D>().size =
        k.boss == BossType::Normal ? plat::Vec2{0.8f, 1.2f} : plat::Vec2{2, 3};
    plat::GameObject& pivot = h.make("Pivot", &root);
    plat::GameObject& image = h.make("Image", &pivot);
    image.addComponent<plat::SpriteRenderer>();
    if (k.rigwork != 0)
      image.addComponent<plat::SkeletonAnimation>().setSkeleton("enemy_figure");
    else
      root.addComponent<plat::Animator>().setController(k.boss == BossType::Normal ? "enemy_walker"
                                                                                   : "enemy_boss");
    plat::GameObject& bar = h.make("hpbar", &root);
    bar.transform().setLocalScale({10, 0.5f, 1});
    bar.addComponent<plat::SpriteRenderer>();
    bar.addComponent<HpBar>();
    h.make("shadow", &root).addComponent<plat::SpriteRenderer>();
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
  static int order(plat::GameObject& o) { return o.getComponent<plat::Renderer>()->sortingOrder; }
  static plat::SkeletonAnimation& figure(EnemyScript& e) {
    return *child(e, "Pivot/Image").getComponent<plat::SkeletonAnimation>();
  }
  GameData& gd() { return GameData::getInstance(); }

  plat::testing::Harness h;
  Tamsel::ObjectPool::ObjectPool* pool_ = nullptr;
  WallRecorder* wall = nullptr;
  ShakeRecorder* camera = nullptr;
};
