#pragma once
// A small field for the spells built in code: the pool with the yellow hit and the pooled
// spells, enemies laid out as their templates are (trigger box, body "Pivot"/"Image") that
// record every one-integer hit and freeze they take, the skill bar with its aimer, and the
// named spell templates the spawners copy.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "battle/RightSection.hpp"
#include "battle/pool/ObjectPool.hpp"
#include "heroes/Hit.hpp"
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

// Stands in for the second family's component, which some spells call directly.
class SecondFamily : public Struck {
  PLAT_COMPONENT_NAMED(SecondFamily, "EnemyBase2")
 public:
  static void describe(plat::Describe<SecondFamily>& d) { d.base<Struck>(); }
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
  // at sorting order `order`. First and second family enemies record what they take; a live
  // enemy stands in for one without a one-integer receiver.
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
    if (f == Family::Second) e.addComponent<SecondFamily>();
    return e;
  }
  static Struck& taken(plat::GameObject& e) { return *e.getComponent<Struck>(); }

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
