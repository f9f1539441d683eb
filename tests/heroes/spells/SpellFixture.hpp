#pragma once
// A small field for the spells built in code: the pool with the yellow hit and the pooled
// spells, enemies laid out as their templates are (trigger box, body "Pivot"/"Image") that
// record every one-integer hit and freeze they take, the skill bar with its aimer, and the
// named spell templates the spawners copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RightSection.hpp"
#include "combat/pool/ObjectPool.hpp"
#include "combat/shared/Hit.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/testing/Harness.hpp"

// What an older-family enemy takes: "hurtByWeapon" with one code and "frozon", in order, with
// the game time of each.
class Struck : public plat::Component {
  PLAT_COMPONENT(Struck)
 public:
  struct Taken {
    int32_t code;  // 0 for a freeze
    double at;
  };
  static void describe(plat::Describe<Struck>& d) {
    d.method("hurtByWeapon", &Struck::hurtByWeapon).method("frozon", &Struck::frozon);
  }
  void hurtByWeapon(int32_t code) { taken.push_back({code, plat::time().time}); }
  void frozon() { taken.push_back({0, plat::time().time}); }
  std::vector<int32_t> codes() const {
    std::vector<int32_t> out;
    for (const Taken& t : taken) out.push_back(t.code);
    return out;
  }
  int count(int32_t code) const {
    int n = 0;
    for (const Taken& t : taken) n += t.code == code;
    return n;
  }
  std::vector<Taken> taken;
};

enum class Family { First, Second, Live };

class SpellFixture : public ::testing::Test {
 protected:
  SpellFixture() {
    plat::GameObject& holder = h.make("ObjectPool");
    holder.setActive(false);  // fills its entries once they are all set
    pool_ = static_cast<Tamsel::ObjectPool::ObjectPool*>(
        &holder.attach(std::make_unique<Tamsel::ObjectPool::ObjectPool>()));
    plat::GameObject& hit = poolTemplate("RoundHitYellow", 4);
    hit.addComponent<Hit>();
    hit.addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    h.make("AttackRange", &hit).addComponent<plat::SpriteRenderer>();
    poolTemplate("EnemyHurtText", 4);  // the second family's damage numbers, unseen here
    holder.setActive(true);
    bar_ = &h.make("Skillsection").addComponent<RightSection>();
    aimer_ = &h.make("aimer");
    bar_->aimer = aimer_;
  }

  // An inactive template in the pool under `item`; add components before the first borrow.
  plat::GameObject& poolTemplate(const std::string& item, int32_t count = 2) {
    plat::GameObject& t = h.make("template_" + item);
    t.setActive(false);
    pool_->objectPool.push_back({item, &t, count, {}, {}});
    return t;
  }

  // A trigger box with a kinematic body, as a spell's template has.
  static void makeSolid(plat::GameObject& o, plat::Vec2 size, bool trigger = true) {
    auto& box = o.addComponent<plat::BoxCollider2D>();
    box.size = size;
    box.isTrigger = trigger;
    o.addComponent<plat::Rigidbody2D>().bodyType = plat::BodyType::Kinematic;
  }

  // An enemy standing at `pos`: tagged "enemy", a 0.8 × 1.2 trigger box above its feet, a body
  // at sorting order `order`. A first-family enemy records what it takes; a second-family one
  // is the family's own component, standing still with hit points to spare; a live enemy stands
  // in for one without a one-integer receiver.
  plat::GameObject& enemy(plat::Vec3 pos, Family f = Family::First, int32_t order = 700) {
    plat::GameObject& e = h.make(f == Family::Live ? "Live" : "Older");
    e.setTag("enemy");
    e.transform().setPosition(pos);
    auto& box = e.addComponent<plat::BoxCollider2D>();
    box.size = {0.8f, 1.2f};
    box.offset = {0, 0.6f};
    box.isTrigger = true;
    plat::GameObject& pivot = h.make("Pivot", &e);
    h.make("Image", &pivot).addComponent<plat::SpriteRenderer>().sortingOrder = order;
    if (f == Family::First) e.addComponent<Struck>();
    if (f == Family::Second) {
      auto& s = e.addComponent<EnemyBase2>();
      s.hp = s.maxHp = 1e6f;
    }
    return e;
  }
  static Struck& taken(plat::GameObject& e) { return *e.getComponent<Struck>(); }
  static EnemyBase2& second(plat::GameObject& e) { return *e.getComponent<EnemyBase2>(); }
  // The hit points a second-family enemy has lost.
  static float lost(plat::GameObject& e) { return second(e).maxHp - second(e).hp; }

  // A second-family Marine from its real template, lent by the pool and started as the spawner
  // does, then held where it stands with hit points to spare and a probe that lists the codes it
  // is sent by message. `box` widens its collider to catch every spell of a scattered cast.
  EnemyBase2& marine(plat::Vec3 at, plat::Vec2 box = {}) {
    if (!pool_->GetPoolItem("Marine")) pool_->objectPool.push_back({"Marine", {}, 0, {}, "Family2Marine"});
    plat::GameObject* o = pool_->PopFromPool("Marine");
    o->transform().setPosition(at);
    o->setActive(true);
    o->sendMessage("startMove");
    auto& e = *o->getComponent<EnemyBase2>();
    e.hp = e.maxHp = 1e5f;
    e.initSpeed = e.speed = 0;
    if (box.x > 0) {
      auto* c = o->getComponent<plat::BoxCollider2D>();
      c->size = box;
      c->offset = {};
    }
    o->addComponent<Struck>();
    return e;
  }
  static float lost(const EnemyBase2& e) { return e.maxHp - e.hp; }
  static const Struck& probe(const EnemyBase2& e) { return *e.getComponent<Struck>(); }

  void aimAt(plat::Vec3 p) { aimer_->transform().setPosition(p); }

  // Active objects with that name anywhere (copies of a template keep its name).
  std::vector<plat::GameObject*> named(const std::string& name) {
    std::vector<plat::GameObject*> out;
    for (plat::GameObject* r : h.world().roots()) collect(r->transform(), name, out);
    return out;
  }
  static void collect(plat::Transform& t, const std::string& name,
                      std::vector<plat::GameObject*>& out) {
    plat::GameObject& o = t.gameObject();
    if (o.name() == name && o.activeInHierarchy() && !o.destroyPending()) out.push_back(&o);
    for (plat::Transform* c : t.children()) collect(*c, name, out);
  }
  size_t freeCopies(const std::string& item) { return pool_->GetPoolItem(item)->poolList.size(); }

  plat::testing::Harness h;
  Tamsel::ObjectPool::ObjectPool* pool_ = nullptr;
  RightSection* bar_ = nullptr;
  plat::GameObject* aimer_ = nullptr;
};
