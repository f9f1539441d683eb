// At a defeat no hero vanishes: every hero figure, of both kinds, is still drawn a second after
// the castle falls, and one that plays its death lies fallen in the art rather than fading out.
#include <gtest/gtest.h>

#include <string>

#include "core/GameData.hpp"
#include "heroes/HeroScript.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// A pose playing `animation` (in `skin`) from its start.
plat::FigurePose playing(const char* animation, const std::string& skin = {}) {
  plat::FigurePose p;
  p.animation = animation;
  p.skin = skin;
  return p;
}

// The death a hero's art plays ends lying down and stays: no fade, and a fall or frames of its
// own, for every skin.
void expectFallsAndStays(const plat::ArtAnimation& die, const std::string& where) {
  EXPECT_FALSE(die.motion.fade) << where;
  EXPECT_TRUE(die.motion.fall != 0 || die.frames.size() > 1) << where;
}

TEST(DefeatPose, EveryHeroSkinsDeathEndsLyingDown) {
  plat::testing::Harness h;
  const plat::ArtMap* map = plat::ArtLibrary::get().mapping();
  ASSERT_NE(map, nullptr);
  int heroes = 0;
  for (const auto& [name, entry] : map->sprites()) {
    if (name.rfind("Hero/", 0) != 0 || !entry.animated() || name == "Hero/CrazyBar") continue;
    ++heroes;
    const plat::ArtAnimation* die = map->animation(entry, playing("die"));
    ASSERT_NE(die, nullptr) << name;
    expectFallsAndStays(*die, name);
    for (const auto& [skin, set] : entry.skins)
      if (const plat::ArtAnimation* d = map->animation(entry, playing("die", skin)))
        expectFallsAndStays(*d, name + " " + skin);
  }
  EXPECT_EQ(heroes, 10);
}

TEST(DefeatPose, EveryHeroIsStillDrawnASecondAfterTheCastleFalls) {
  plat::testing::Harness h;
  const plat::ArtMap* map = plat::ArtLibrary::get().mapping();
  ASSERT_NE(map, nullptr);
  for (int n = 0; n < 10; ++n) {
    const std::string prefab = "Hero0" + std::to_string(n);
    SCOPED_TRACE(prefab);
    std::string error;
    plat::GameObject* hero = plat::SceneLoader::instantiatePrefab(prefab, nullptr, &error);
    ASSERT_NE(hero, nullptr) << error;
    hero->transform().setPosition({-7, float(n) - 4, 0});
    h.frames(2);
    auto* script = hero->getComponentInChildren<HeroScript>();
    ASSERT_NE(script, nullptr);
    script->Anim_die(true);
    h.gameSeconds(1);
    auto* body = script->gameObject().getComponent<plat::SpriteRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_TRUE(body->enabled() && body->gameObject().activeInHierarchy());
    const plat::ArtEntry* entry = map->find(body->spriteName());
    ASSERT_NE(entry, nullptr) << body->spriteName();
    const plat::FigurePose pose = plat::art::poseOf(body->gameObject());
    const plat::ArtAnimation* shown = map->animation(*entry, pose);
    ASSERT_NE(shown, nullptr);
    // Whatever it shows, it is not faded out.
    EXPECT_FLOAT_EQ(plat::ArtMap::move(*shown, pose, false).tint.a, 1) << pose.animation;
    if (!script->gameObject().getComponent<plat::SkeletonAnimation>()) {
      EXPECT_EQ(shown, map->animation(*entry, playing("die", pose.skin))) << pose.animation;
    }
    if (auto* shadow = hero->transform().find("shadow")) {
      EXPECT_TRUE(shadow->gameObject().activeInHierarchy());
    }
    plat::destroy(*hero);
    h.frames(1);
  }
}

}  // namespace
