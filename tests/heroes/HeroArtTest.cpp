// A skeletal hero drawn with the art set: its attack shows the attack frames the art mapping
// gives its sprite, and the shot still leaves at the attack moment; every skin (by level) of
// every hero, boss and KeyMon shows its own picture.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>

#include "HeroFixture.hpp"
#include "platform/render/ArtMap.hpp"
#include "platform/resources/Resources.hpp"

namespace {

class HeroArtTest : public HeroFixture {
 protected:
  // The game's own mapping (the pictures need not be installed to pick frames).
  plat::ArtMap mapping() {
    std::string error;
    auto text = plat::Resources::readFile(std::string(CASTLE_SOURCE_DIR) + "/assets/art/art.json",
                                          error);
    EXPECT_TRUE(text) << error;
    std::vector<std::string> errors;
    plat::ArtMap m = plat::ArtMap::read(text ? *text : "", "art.json", errors, false);
    EXPECT_TRUE(errors.empty()) << errors.front();
    return m;
  }
  int missilesOut(const std::string& item) { return 2 - static_cast<int>(freeCopies(item)); }
};

TEST_F(HeroArtTest, SkeletalAttackShowsItsAttackFramesAndShootsAtTheAttackMoment) {
  const plat::ArtMap art = mapping();
  const plat::ArtEntry* soldier = art.find("Hero/Soldier");
  ASSERT_NE(soldier, nullptr);
  ASSERT_TRUE(soldier->animations.count("attack"));
  std::vector<std::string> attackFrames, idleFrames;
  for (const auto& f : soldier->animations.at("attack").frames) attackFrames.push_back(f.file);
  for (const auto& f : soldier->animations.at("idle").frames) idleFrames.push_back(f.file);
  ASSERT_GE(attackFrames.size(), 3u);

  HeroScript& fig = makeHero(3, true);
  h.frame();
  fig.Anim_Init();
  fig.Anim_dash(false);
  fig.MissleName("Missile_03", {-6, 0.5f, 0}, {3, 0.5f, 0}, 0, 2);
  const plat::GameObject& image = fig.gameObject();
  auto shown = [&] {
    const plat::ArtFrame* f = art.frame(*soldier, plat::art::poseOf(image), 0);
    return f ? f->file : std::string();
  };
  h.gameSeconds(0.3f);
  EXPECT_NE(std::find(idleFrames.begin(), idleFrames.end(), shown()), idleFrames.end())
      << "standing: an idle frame";

  fig.Anim_attack(true);
  std::vector<size_t> order;  // attack frames in the order shown
  const double start = h.time().time;
  double shotAt = -1;
  for (int i = 0; i < 30; ++i) {
    h.frame();
    const double t = h.time().time - start;
    if (plat::art::poseOf(image).animation != "attack") break;
    const std::string f = shown();
    auto at = std::find(attackFrames.begin(), attackFrames.end(), f);
    ASSERT_NE(at, attackFrames.end()) << "attacking at " << t << " s shows " << f;
    if (order.empty() || order.back() != size_t(at - attackFrames.begin()))
      order.push_back(size_t(at - attackFrames.begin()));
    if (shotAt < 0 && missilesOut("Missile_03") == 1) shotAt = t;
  }
  // The first frame at or past 0.04 s into the attack launches the shot.
  EXPECT_GE(shotAt, 0.04 - 1e-4) << "the shot leaves 0.04 s into the attack";
  EXPECT_LT(shotAt, 0.04 + 1.0 / 60) << "the shot leaves 0.04 s into the attack";
  EXPECT_TRUE(std::is_sorted(order.begin(), order.end())) << "frames run forwards";
  EXPECT_GE(order.size(), 3u) << "the attack plays through its frames";
  h.gameSeconds(0.2f);
  EXPECT_EQ(plat::art::poseOf(image).animation, "idle");
  EXPECT_NE(std::find(idleFrames.begin(), idleFrames.end(), shown()), idleFrames.end());
}

TEST_F(HeroArtTest, AnimatorHeroShowsItsClipsFrames) {
  const plat::ArtMap art = mapping();
  const plat::ArtEntry* sword = art.find("Hero/Sword");
  ASSERT_NE(sword, nullptr);
  HeroScript& fig = makeHero(0, false);
  h.frame();
  fig.Anim_Init();
  h.gameSeconds(0.1f);
  plat::FigurePose pose = plat::art::poseOf(fig.gameObject());
  EXPECT_EQ(pose.animation, "Dash");
  EXPECT_EQ(art.animation(*sword, pose), &sword->animations.at("walk")) << "dashing walks";
  fig.Anim_dash(false);
  h.gameSeconds(0.1f);
  pose = plat::art::poseOf(fig.gameObject());
  EXPECT_EQ(art.animation(*sword, pose), &sword->animations.at("idle"));
}

// What a figure shows standing in a skin: its picture and the colours it wears.
std::string standing(const plat::ArtMap& art, const plat::ArtEntry& e, const std::string& skin) {
  const plat::ArtFrame* f = art.frame(e, {"idle", skin, 0, 0, true}, 0);
  return (f ? f->file : std::string("(none)")) + " in " + art.sideOf(e, skin);
}

TEST_F(HeroArtTest, EverySkinLevelOfEveryHeroShowsItsOwnPicture) {
  const plat::ArtMap art = mapping();
  const char* sprites[10] = {"Hero/Sword",   "Hero/Barbarian", "Hero/Centaurus", "Hero/Soldier",
                             "Hero/Psychic", "Hero/Dark",      "Hero/Lizardman", "Hero/Sorcerer",
                             "Hero/Necromancer", "Hero/Batman"};
  // A level in each skin's band, and the skin it wears.
  const std::pair<int32_t, const char*> levels[] = {{1, "p1"},   {26, "p2"},  {51, "p3"},
                                                    {76, "p4"},  {100, "p5"}, {150, "p6"}};
  std::map<std::string, int> owner;  // picture -> the hero showing it
  for (int hero = 0; hero < 10; ++hero) {
    const plat::ArtEntry* e = art.find(sprites[hero]);
    ASSERT_NE(e, nullptr) << sprites[hero];
    // As in the battle's figures: odd heroes skeletal, even ones state machines, which wear
    // their level's skin in the art too.
    HeroScript& fig = makeHero(hero, hero % 2 == 1);
    h.frame();
    std::set<std::string> shown;
    for (auto [level, skin] : levels) {
      gd().UnitLv[size_t(hero)] = level;
      fig.Anim_Init2();  // stands again, wearing the skin of its level
      h.frame();
      const plat::FigurePose pose = plat::art::poseOf(fig.gameObject());
      EXPECT_EQ(pose.skin, skin) << sprites[hero] << " at level " << level;
      const std::string picture = standing(art, *e, pose.skin);
      EXPECT_TRUE(shown.insert(picture).second)
          << sprites[hero] << " at level " << level << " shows " << picture << " again";
      auto [it, first] = owner.emplace(picture, hero);
      EXPECT_TRUE(first || it->second == hero)
          << sprites[hero] << " shows " << picture << " like " << sprites[it->second];
      // With the art, the skin is the picture: the figure is not tinted as the coded one is.
      const auto* body = fig.getComponent<plat::SpriteRenderer>();
      if (body && plat::ArtLibrary::get().active()) {
        EXPECT_TRUE(body->color.r == 1 && body->color.g == 1 && body->color.b == 1);
      }
    }
    fig.gameObject().setActive(false);
  }
  // The bosses (the dark heroes) by boss level and KeyMon by level band.
  std::vector<std::pair<std::string, std::vector<std::string>>> others;
  for (int n = 1; n <= 10; ++n)
    others.push_back({"Enemy/DarkHero_" + std::to_string(n), {"e1", "e2", "e3", "e4", "e5", "e6"}});
  others.push_back({"Enemy/KeyMon", {"p1", "p2", "p3", "p4", "p5", "p6"}});
  for (const auto& [sprite, skins] : others) {
    const plat::ArtEntry* e = art.find(sprite);
    ASSERT_NE(e, nullptr) << sprite;
    std::set<std::string> shown;
    for (const std::string& skin : skins)
      EXPECT_TRUE(shown.insert(standing(art, *e, skin)).second)
          << sprite << " in " << skin << " shows " << standing(art, *e, skin) << " again";
  }
}

}  // namespace
