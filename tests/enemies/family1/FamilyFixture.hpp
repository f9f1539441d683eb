#pragma once
// The first older family on a small field: the recording wall of the enemy tests (its face at
// x −5.3), the family's named scene objects from their prefab, the pool items the kinds use and
// the music host so that their sounds really play.
#include <gtest/gtest.h>

#include <string>

#include "../EnemyFixture.hpp"
#include "core/GameManager.hpp"
#include "core/musicScript.hpp"
#include "enemies/family1/EnemyBase.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/sceneio/SceneLoader.hpp"

// What the wall answers besides "hurt" and "checkwin".
class WallEnds : public plat::Component {
  PLAT_COMPONENT(WallEnds)
 public:
  static void describe(plat::Describe<WallEnds>& d) {
    d.method("refreshHp", &WallEnds::refreshHp).method("gameWin", &WallEnds::gameWin);
  }
  int refreshes = 0, wins = 0;
  void refreshHp() { ++refreshes; }
  void gameWin() { ++wins; }
};

class FamilyFixture : public EnemyFixture {
 protected:
  FamilyFixture() {
    h.make("music").addComponent<musicScript>().setEnabled(false);
    GameManager::getInstance();  // its start-up loads the saved settings
    ends = &plat::find("wallhitarea")->addComponent<WallEnds>();
    h.make("generator").transform().setPosition({9.5f, -4, 0});
    for (const char* item : {"EnemyHurtText", "Stone"}) poolPrefab(item);
    pool_->objectPool.push_back({"monster1", {}, 0, {}, "Family1_monster1"});
    std::string error;
    EXPECT_TRUE(plat::SceneLoader::instantiatePrefab("Family1_Templates", nullptr, &error))
        << error;
  }

  // A kind from its template at `pos`, started as a placer starts it (before its first frame).
  template <class T = EnemyBase>
  T& place(const std::string& kind, plat::Vec3 pos, bool start = true) {
    std::string error;
    plat::GameObject* o = plat::SceneLoader::instantiatePrefab("Family1_" + kind, nullptr, &error);
    EXPECT_NE(o, nullptr) << error;
    o->transform().setPosition(pos);
    if (start) o->sendMessage("startMove");
    return *o->getComponent<T>();
  }
  // A boss from its template standing within reach of the wall. Its animator is off, so no
  // attack event starts its moves by themselves: each test starts the move it wants.
  template <class T>
  T& bossAtWall(const std::string& kind, const std::string& name = {}) {
    T& b = place<T>(kind, {}, false);
    if (!name.empty()) b.gameObject().setName(name);
    b.template getComponent<plat::Animator>()->setEnabled(false);
    h.frames(1);
    b.transform().setPosition({kFace + 6.5f, 0, 0});
    EXPECT_TRUE(h.until([&] { return !b.canmove; }, 60 * 2));
    // Burnt once already, so a fire hit's chance of a burn (whose ticks count as damage) stays
    // out of the counts.
    b.isOnFire = true;
    return b;
  }
  plat::AudioRecorder& sounds() { return h.world().service<plat::Mixer>().recorder(); }
  void allStreamsEnded(bool on = true) {
    gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = on;
    gd().EnemyGenerate_isEnd3 = gd().EnemyGenerate_isEnd4 = on;
  }
  // What one hit of `code` takes from an enemy.
  static float takes(EnemyBase& e, int32_t code) {
    const float before = e.hp;
    e.gameObject().sendMessage("hurtByWeapon", code);
    return before - e.hp;
  }
  // The bosses' rush landings the wall has taken.
  int rushes() const {
    int n = 0;
    for (const auto& hit : wall->hurts) n += hit.damage == 500;
    return n;
  }
  // The wall's face: the right edge of its hit area.
  static constexpr float kFace = -5.3f;

  WallEnds* ends = nullptr;
};
