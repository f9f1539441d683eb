// The life the four enemy families share: one freeze rule for all, and the burn rule each family
// keeps (the live enemy and its twin burn again after a burn ends; the older families burn once
// per life, dead or alive). Each family's freeze end is started by the name its own table gives
// it, so a family whose table lost that name would stay frozen for good.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "EnemyFixture.hpp"
#include "enemies/family1/EnemyBase.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "enemies/twin/EnemyRigworkScript.hpp"

namespace {

struct FamilyCase {
  const char* family;
  std::function<EnemyLife&(plat::GameObject&)> attach;
  std::function<bool(EnemyLife&)> frozen;
  bool burnsOncePerLife;
};

template <class T>
EnemyLife& attach(plat::GameObject& o) {
  auto& e = o.addComponent<T>();
  e.monster_name = "Ak1";
  return e;
}

const FamilyCase kFamilies[] = {
    {"live enemy", attach<EnemyScript>,
     [](EnemyLife& e) { return static_cast<EnemyScript&>(e).isFrozen; }, false},
    {"skeletal twin", attach<EnemyRigworkScript>,
     [](EnemyLife& e) { return static_cast<EnemyRigworkScript&>(e).isFrozen; }, false},
    {"first older family", attach<EnemyBase>,
     [](EnemyLife& e) { return static_cast<EnemyBase&>(e).isFrozon; }, true},
    {"second older family", attach<EnemyBase2>,
     [](EnemyLife& e) { return static_cast<EnemyBase2&>(e).isFrozon; }, true},
};

class EnemyLifeTest : public EnemyFixture {
 protected:
  EnemyLife& enemy(const FamilyCase& f) {
    plat::GameObject& o = h.make(std::string("enemy of the ") + f.family);
    o.transform().setPosition({3, 0, 0});
    o.addComponent<plat::BoxCollider2D>().size = {0.8f, 1.2f};
    EnemyLife& e = f.attach(o);
    e.hp = e.maxHp = 1000;
    return e;
  }
};

TEST_F(EnemyLifeTest, EveryFamilyFreezesByTheOneRule) {
  for (const FamilyCase& f : kFamilies) {
    SCOPED_TRACE(f.family);
    EnemyLife& e = enemy(f);
    e.freeze(0.5f);
    EXPECT_TRUE(f.frozen(e));
    e.freeze(5);  // refused: the first freeze's end stands
    EXPECT_FLOAT_EQ(e.frozen_timer, 0.5f);
    h.gameSeconds(0.7f);
    EXPECT_FALSE(f.frozen(e)) << "thawed by its own end";
    e.freeze(0.5f);
    EXPECT_TRUE(f.frozen(e)) << "a thawed enemy freezes again";
    h.gameSeconds(0.7f);

    EnemyLife& dead = enemy(f);
    dead.isDead = true;
    dead.freeze(1);
    EXPECT_FALSE(f.frozen(dead)) << "the dead take no freeze";
  }
}

TEST_F(EnemyLifeTest, TheBurnComesBackOnlyWhereTheFamilySaysSo) {
  for (const FamilyCase& f : kFamilies) {
    SCOPED_TRACE(f.family);
    EnemyLife& e = enemy(f);
    e.startBurn(0.5f);
    EXPECT_TRUE(e.isOnFire);
    h.gameSeconds(0.7f);
    EXPECT_EQ(e.isOnFire, f.burnsOncePerLife) << "the burn's end";

    EnemyLife& dead = enemy(f);
    dead.isDead = true;
    dead.startBurn(0.5f);
    EXPECT_EQ(dead.isOnFire, f.burnsOncePerLife) << "a dead enemy set burning";
    h.gameSeconds(0.7f);
  }
}

}  // namespace
