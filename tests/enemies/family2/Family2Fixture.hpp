#pragma once
// Second-family enemies from their real templates, lent by a pool that also holds their shells,
// stones, flames, blasts, hit effects and feedback, against the recording wall of the enemy tests
// (right face at x -5.3).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../EnemyFixture.hpp"
#include "enemies/family2/EnemyBase2.hpp"
#include "enemies/family2/NatureMan_Shell.hpp"
#include "enemies/older/FireMagicsmall.hpp"

constexpr float kWallFace = -5.3f;

// The result panel as the family meets it: counts the notices it is sent.
class PanelRecorder : public plat::Component {
  PLAT_COMPONENT(PanelRecorder)
 public:
  static void describe(plat::Describe<PanelRecorder>& d) {
    d.method("refreshView", &PanelRecorder::refreshView);
  }
  int views = 0;
  void refreshView() { ++views; }
};

class Family2Fixture : public EnemyFixture {
 protected:
  Family2Fixture() {
    for (const char* item : {"tHit_1_effect", "tBullet", "Stone", "FlamerFlame", "Blast01_arrow",
                             "EnemyHurtText", "EnemyDie", "DeadBreed"})
      poolPrefab(item);
    gd().currentLevel = 1;
  }

  // The pool item a kind's template goes by: its kind name, but for the three that differ.
  static std::string itemOf(const std::string& cls) {
    if (cls == "Terrorist_Exploder") return "Terrorist";
    if (cls == "Dragon" || cls == "Zombie") return "Family2" + cls;
    return cls;
  }
  // A kind's template, lent by the pool, placed, switched on and started as a spawner does it.
  template <class K = EnemyBase2>
  K& place(const std::string& cls, plat::Vec3 pos = {8, 0, 0}) {
    const std::string item = itemOf(cls);
    if (!pool_->GetPoolItem(item)) pool_->objectPool.push_back({item, {}, 0, {}, "Family2" + cls});
    plat::GameObject* o = pool_->PopFromPool(item);
    EXPECT_NE(o, nullptr) << cls;
    o->transform().setPosition(pos);
    o->setActive(true);
    o->sendMessage("startMove");
    return *o->getComponent<K>();
  }
  // The same, then moved so that the wall lies `inside` within its reach.
  template <class K = EnemyBase2>
  K& atReach(const std::string& cls, float inside = 0.05f, float y = 0) {
    K& e = place<K>(cls, {8, y, 0});
    e.transform().setPosition({kWallFace + e.detectDis - inside, y, 0});
    return e;
  }
  bool pooled(const EnemyBase2& e) { return inPool(e.poolItem(), e.gameObject()); }

  // The active objects carrying T.
  template <class T>
  static std::vector<T*> live() {
    std::vector<T*> out;
    for (T* t : plat::world().findObjectsOfType<T>())
      if (t->gameObject().activeInHierarchy()) out.push_back(t);
    return out;
  }

  // The burn template the family copies onto a burning enemy.
  void burnTemplate() {
    plat::GameObject& fire = h.make("magic_fire_small");
    fire.addComponent<plat::SpriteRenderer>();
    fire.addComponent<FireMagicsmall>().setEnabled(false);
  }
  PanelRecorder& resultPanel() { return h.make("PanelGameOver").addComponent<PanelRecorder>(); }
  void streamsEnded(bool on) {
    gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = gd().EnemyGenerate_isEnd3 =
        gd().EnemyGenerate_isEnd4 = on;
  }
};
