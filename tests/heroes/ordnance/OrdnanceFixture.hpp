#pragma once
// The proving ground with its own drills switched off, and targets that record the hits the
// ordnance deals them: enemies as the live ones are laid out (tag, trigger box, body
// "Pivot"/"Image" at a draw order) whose hit calls are written down instead of taken.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RightSection.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "enemies/EnemyScript.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/testing/Harness.hpp"
#include "tests/ProvingSection.hpp"

class HitLog : public EnemyScript {
  PLAT_COMPONENT(HitLog)
 public:
  static void describe(plat::Describe<HitLog>&) {}
  struct Hit {
    int code, attack, unit, critical;
    double time;
  };
  std::vector<Hit> hits;
  void awake() override {}
  void start() override {}
  void fixedUpdate() override {}
  void hurtByWeapon(int code, int attack, int unit, int critical) override {
    hits.push_back({code, attack, unit, critical, plat::time().time});
  }
};

class OrdnanceFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(testing_support::loadProvingSection("ProvingTwin"));
    for (const char* drill : {"ProvingTwin/RigworkParade", "ProvingTwin/OrdnanceDrill"})
      if (plat::GameObject* o = plat::find(drill)) o->setActive(false);
    h.frames(2);
    pool = Tamsel::ObjectPool::ObjectPool::instance();
    ASSERT_NE(pool, nullptr);
    bar = plat::world().findObjectOfType<RightSection>();
    ASSERT_NE(bar, nullptr);
    plat::time().timeScale = 1;
  }

  struct Target {
    plat::Vec3 pos{3, 0, 0};
    std::string tag = "enemy";
    bool recorder = true;  // false: no enemy component at all
    int order = 700;       // of its body; -1: no body
    plat::Vec2 box{0.8f, 1.2f};
  };
  HitLog* target(const Target& t) {
    plat::GameObject& o = h.make("target");
    o.setTag(t.tag);
    o.transform().setPosition(t.pos);
    auto& box = o.addComponent<plat::BoxCollider2D>();
    box.size = t.box;
    box.isTrigger = true;
    if (t.order >= 0) {
      plat::GameObject& pivot = h.make("Pivot", &o);
      h.make("Image", &pivot).addComponent<plat::SpriteRenderer>().sortingOrder = t.order;
    }
    return t.recorder ? &o.addComponent<HitLog>() : nullptr;
  }

  // The lent objects of a pool item that are out on the field.
  std::vector<plat::GameObject*> out(const std::string& item) {
    std::vector<plat::GameObject*> v;
    for (plat::Transform* c : pool->transform().children())
      if (c->gameObject().name() == item && c->gameObject().activeSelf())
        v.push_back(&c->gameObject());
    return v;
  }
  bool home(const std::string& item, const plat::GameObject& o) {
    auto* e = pool->GetPoolItem(item);
    return e && e->contains(o) && !o.activeSelf();
  }
  plat::GameObject* lend(const std::string& item) {
    plat::GameObject* o = pool->PopFromPool(item);
    EXPECT_NE(o, nullptr) << item;
    if (o) o->setActive(true);
    return o;
  }

  plat::testing::Harness h;
  Tamsel::ObjectPool::ObjectPool* pool = nullptr;
  RightSection* bar = nullptr;
};
