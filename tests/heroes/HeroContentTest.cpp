// The hero, missile and skill templates in assets/: each carries its hero's number and the kinds
// its rules expect, and the pool holds every item the heroes borrow.
#include <gtest/gtest.h>

#include "combat/pool/ObjectPool.hpp"
#include "heroes/HeroScript.hpp"
#include "heroes/arrowScript.hpp"
#include "heroes/skills/missileForward.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

// The position in this list is the hero number, so the order matters: index 4 builds Hero04,
// Missile_04 and Skill_Psychic, and each of the three must carry unit_No 4.
const char* const kHeroes[] = {"Sword", "Barbarian", "Centaurus",   "Soldier", "Psychic",
                               "Dark",  "Lizardman", "Sorcerer", "Necromancer", "Batman"};

plat::GameObject& build(const std::string& prefab) {
  std::string error;
  plat::GameObject* obj = plat::SceneLoader::instantiatePrefab(prefab, nullptr, &error);
  EXPECT_NE(obj, nullptr) << prefab << ": " << error;
  return *obj;
}

TEST(HeroContent, FiguresMissilesAndSkillItemsCarryTheirHero) {
  plat::testing::Harness h;
  for (int32_t n = 0; n < 10; ++n) {
    SCOPED_TRACE(kHeroes[n]);
    plat::GameObject& hero = build("Hero0" + std::to_string(n));
    for (const char* child : {"image", "arrowpos", "shadow"})
      EXPECT_NE(hero.transform().find(child), nullptr) << child;
    auto* fig = hero.transform().find("image")->gameObject().getComponent<HeroScript>();
    ASSERT_NE(fig, nullptr);
    EXPECT_EQ(fig->unit_No, n);
    // The gauge reference has to be wired in the template itself, because the figure switches that
    // object on and off as its poses change.
    EXPECT_TRUE(fig->CrazyBar);

    plat::GameObject& missile = build("Missile_0" + std::to_string(n));
    EXPECT_EQ(missile.tag(), "Missile");
    ASSERT_NE(missile.getComponent<arrowScript>(), nullptr);
    EXPECT_EQ(missile.getComponent<arrowScript>()->unit_No, n);

    plat::GameObject& skill = build(std::string("Skill_") + kHeroes[n]);
    EXPECT_EQ(skill.tag(), "Skill") << "the battle clean-up finds skill items by their tag";
    auto* item = skill.getComponent<missileForward>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->unit_No, n);
    // Heroes 0 to 3 and 6 show a sprite, and 4, 5 and 8 tick. That leaves 7 and 9, which use the
    // particle look without ticking: for 7 both flags are false, so its burning type must differ
    // from Bunning and its child must be "missileFx". The burning type of a sprite item is not
    // checked.
    const bool sprite = n <= 3 || n == 6, ticks = n == 4 || n == 5 || n == 8;
    EXPECT_EQ(item->simage_type == Image_Type::Sprite, sprite);
    if (!sprite) {
      EXPECT_EQ(item->burning_Type == Burning_Type::Bunning, ticks);
    }
    EXPECT_NE(skill.transform().find(sprite ? "Image" : "missileFx"), nullptr);
  }
  // Both figure kinds stand at the wall.
  int skeletal = 0;
  // Each figure adds its RigworkType, 1 for a skeletal figure and 0 for a state machine, so a sum
  // strictly between 0 and 10 means that both kinds occur.
  for (int32_t n = 0; n < 10; ++n)
    skeletal += build("Hero0" + std::to_string(n)).transform().find("image")->gameObject()
                    .getComponent<HeroScript>()->RigworkType;
  EXPECT_GT(skeletal, 0);
  EXPECT_LT(skeletal, 10);
}

TEST(HeroContent, ThePoolHoldsEveryHeroItem) {
  plat::testing::Harness h;
  build("ObjectPool");
  auto* pool = Tamsel::ObjectPool::ObjectPool::instance();
  ASSERT_NE(pool, nullptr);
  // Nine shared effects and three skill items that belong to no hero number; the loop below adds a
  // missile and a skill for each hero, which makes 32 names.
  std::vector<std::string> items = {"RoundHitYellow",     "SwordHitYellowCritical",
                                    "EnergyNovaMuzzleFire", "ExplosionNovaFire",
                                    "ExplosionNovaBlue",  "LightningExplosionYellow",
                                    "ExplosionNovaGreen", "ExplosionNovaPink",
                                    "NukeVerticalExplosionFire", "Skill_Dragon",
                                    "Skill_Princess",     "Skill_CaptainEarth"};
  for (int32_t n = 0; n < 10; ++n) {
    items.push_back("Missile_0" + std::to_string(n));
    items.push_back(std::string("Skill_") + kHeroes[n]);
  }
  // The expectation does not stop the loop, so one run names every item that lacks a pool entry.
  for (const std::string& item : items) EXPECT_NE(pool->GetPoolItem(item), nullptr) << item;
}

}  // namespace
