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
  plat::AudioRecorder& sounds() { return h.world().service<plat::Mixer>().recorder(); }
  void allStreamsEnded(bool on = true) {
    gd().EnemyGenerate_isEnd1 = gd().EnemyGenerate_isEnd2 = on;
    gd().EnemyGenerate_isEnd3 = gd().EnemyGenerate_isEnd4 = on;
  }
  // The wall's face: the right edge of its hit area.
  static constexpr float kFace = -5.3f;

  WallEnds* ends = nullptr;
};
