// The stage map of level marks: a tap bounces the mark and clicks; a reached stage becomes the
// current one and fades over to the game, an unreached one does not; a store locks the map until
// the coin shop closes; names that carry no stage are left alone.
#include <gtest/gtest.h>

#include "TemplatesFixture.hpp"
#include "lobby/PanelFade.hpp"
#include "lobby/templates/PanelBuy.hpp"
#include "lobby/templates/TouchLevel.hpp"

namespace {

// Drives the stage map by real taps on its marks and checks the current stage, the fade to the
// game, the click sound and the bounce. A tap is aimed at the mark's world position, and the
// outcome depends on gd.passedLevel and gd.isLock, so tests set these up before tapping. The last
// two tests skip the map and check how a stage number is read from a mark's name.
class LevelMap : public TemplatesScene {
 protected:
  plat::GameObject& mark(const std::string& name) {
    plat::GameObject* o = h.world().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  void tap(const std::string& name) { tapWorld(mark(name).transform().position()); }
  PanelFade& uicam() { return *h.world().find("UICAM")->getComponent<PanelFade>(); }
  // Both parts are needed: the tween shows that a fade is running, the scene name where it leads.
  bool fadingToGame() { return uicam().fadeTween.isActive() && uicam().cScene == "Game"; }
};

TEST_F(LevelMap, AReachedStageBecomesCurrentAndFadesToTheGame) {
  gd.currentLevel = 1;
  gd.passedLevel = 5;
  tap("roadmark_5");
  EXPECT_EQ(gd.currentLevel, 5);
  EXPECT_TRUE(fadingToGame());
  EXPECT_EQ(sounds("click"), 1);
  EXPECT_GT(mark("roadmark_5").transform().localScale().x, 1.0f) << "it bounces";
  // Long enough for the bounce to finish, after which the scale must be back at exactly 1.
  h.realSeconds(0.7f);
  EXPECT_EQ(mark("roadmark_5").transform().localScale(), (plat::Vec3{1, 1, 1}));
}

TEST_F(LevelMap, AnUnreachedStageBecomesCurrentWithoutFading) {
  gd.currentLevel = 2;
  // Stage 5 lies beyond 3, so it is selected but no fade starts.
  gd.passedLevel = 3;
  tap("roadmark_5");
  EXPECT_EQ(gd.currentLevel, 5);
  EXPECT_FALSE(fadingToGame()) << "only a reached stage fades over to the game";
  EXPECT_EQ(sounds("click"), 1);
  EXPECT_GT(mark("roadmark_5").transform().localScale().x, 1.0f);

  // A mark without a stage still clicks, which brings the count to 2, but leaves the stage chosen
  // before in place.
  tap("castle_2");  // no stage at all
  EXPECT_EQ(gd.currentLevel, 5);
  EXPECT_EQ(sounds("click"), 2);
  EXPECT_FALSE(fadingToGame());
}

TEST_F(LevelMap, TapsDuringABounceNeverMakeTheMarkGrow) {
  float biggest = 0;
  // Taps come only six frames apart, so later ones can land while the mark is still enlarged. A
  // bounce that took that size as its base would grow with every tap.
  for (int t = 0; t < 4; ++t) {
    tap("roadmark_3");
    for (int f = 0; f < 6; ++f) {
      h.frame();
      biggest = std::max(biggest, mark("roadmark_3").transform().localScale().x);
    }
  }
  h.realSeconds(1);
  EXPECT_LE(biggest, 2.0f);
  EXPECT_EQ(mark("roadmark_3").transform().localScale(), (plat::Vec3{1, 1, 1}));
}

TEST_F(LevelMap, TheStoreLocksTheMapUntilTheCoinShopCloses) {
  gd.passedLevel = 5;
  open("PanelStrore");
  EXPECT_TRUE(gd.isLock);
  tap("roadmark_4");
  EXPECT_EQ(gd.currentLevel, 1);
  // A locked map swallows the tap whole: no sound is played and the stage does not change.
  EXPECT_EQ(sounds("click"), 0);

  click("PanelStrore/Window/btnShop");
  // The waits let the panel changes play out before the next action relies on them.
  h.realSeconds(0.9f);
  at("PanelBuy").getComponent<PanelBuy>()->OnOKClick();
  h.realSeconds(1.1f);
  EXPECT_FALSE(gd.isLock);
  tap("roadmark_4");
  EXPECT_EQ(gd.currentLevel, 4);
}

TEST_F(LevelMap, OnlyTheLiftOfTheFingerCountsAsATap) {
  gd.passedLevel = 5;
  const plat::Vec3 p =
      plat::Camera::main()->worldToScreenPoint(mark("roadmark_2").transform().position());
  h.touchBegin({p.x, p.y});
  // Holding the finger down for several frames must not select anything; the stage changes in the
  // frame after the lift.
  h.frames(3);
  EXPECT_EQ(gd.currentLevel, 1);
  h.touchEnd({p.x, p.y});
  h.frame();
  EXPECT_EQ(gd.currentLevel, 2);
}

TEST(LevelMarkNames, AMarkNamesItsStageAfterRoadmarkAndAnUnderscore) {
  struct Case {
    const char* name;
    int level;  // 0: no stage
    bool malformed;
  };
  // Malformed is reported only for names that begin with roadmark but give no usable stage;
  // castle_2 and road are simply other objects. The number ends at the next underscore, so
  // roadmark_1_b is stage 1, while 12x, zero, negative and overflowing numbers are refused.
  const Case cases[] = {
      {"roadmark_12", 12, false}, {"roadmark_1_b", 1, false},        {"castle_2", 0, false},
      {"road", 0, false},         {"roadmark_x", 0, true},           {"roadmark", 0, true},
      {"roadmark_", 0, true},     {"roadmark_0", 0, true},           {"roadmark_-3", 0, true},
      {"roadmark_12x", 0, true},  {"roadmark_99999999999", 0, true},
  };
  for (const Case& c : cases) {
    bool malformed = false;
    const auto n = TouchLevel::levelOf(c.name, &malformed);
    // 0 can stand for no stage because roadmark_0 is itself refused.
    EXPECT_EQ(n.value_or(0), c.level) << c.name;
    EXPECT_EQ(malformed, c.malformed) << c.name;
  }
}

TEST(LevelMarkNames, AMarkWithoutAStageIsIgnoredWithAWarning) {
  plat::testing::Harness h;
  GameData& gd = GameData::getInstance();
  // Nine stages are passed, so the unchanged stage below comes from the name and not from an
  // unreached level.
  gd.passedLevel = 9;
  plat::GameObject& o = h.make("roadmark_x");
  auto& level = o.addComponent<TouchLevel>();
  level.loadGame(&o);
  EXPECT_EQ(gd.currentLevel, 1);
  EXPECT_TRUE(h.log().contains("roadmark_x")) << "a warning names the mark";
}

}  // namespace
