// The area spells (thunder, storm, fire, bubbles): their scan rhythm, codes and rectangles; the
// fire ball's contact hits; the skill bar's fire, thunder and storm spawners.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SpellFixture.hpp"
#include "heroes/spells/Circle01_bubbles.hpp"
#include "heroes/spells/FireBall1.hpp"
#include "heroes/spells/FireMagic.hpp"
#include "heroes/spells/ThunderMagic.hpp"
#include "heroes/spells/ThunderStorm.hpp"

namespace {

// Sets area spells beside enemies that record the codes they take, or has the skill bar place
// copies of them, and compares codes, times and positions. For the spawners, templates() first
// puts the named originals at y 30, and placed() then finds the copies by the same name and a
// height under 20, so aim points must stay well below the originals. A test that skips templates()
// gets a warning in place of copies.
class AreaSpellsTest : public SpellFixture {
 protected:
  // The named spell templates the spawners copy, off the field.
  void templates() {
    // The spawners look these up by name, so the spellings must match theirs; a name that is
    // absent costs the cast and logs a warning.
    addTemplate<FireMagic>("magic_fire1");
    addTemplate<ThunderMagic>("magic_thunder");
    addTemplate<ThunderStorm>("magic_storm");
  }
  template <class Spell>
  void addTemplate(const char* name) {
    plat::GameObject& t = h.make(name);
    t.transform().setPosition({0, 30, 0});
    t.addComponent<plat::SpriteRenderer>().setSprite("Default/Circle");
    t.addComponent<Spell>();
  }
  // Copies placed by a spawner (the template stays at y 30).
  std::vector<plat::GameObject*> placed(const std::string& name) {
    std::vector<plat::GameObject*> out;
    for (plat::GameObject* o : named(name))
      if (o->transform().position().y < 20) out.push_back(o);
    return out;
  }
};

TEST_F(AreaSpellsTest, EachSpellScansItsRectangleAtItsPeriodWithItsCode) {
  // Each spell far from the others, with an enemy just inside and one just outside its
  // rectangle (an enemy's box spans x ± 0.4 and y 0 … 1.2 from its feet).
  struct Case {
    const char* spell;
    int32_t code;
    double period;
    plat::Vec3 inside, outside;
  };
  // In the first three cases the two enemies straddle one edge. For ThunderMagic their left sides
  // stand at 0.45 - 0.4 = 0.05 and 0.55 - 0.4 = 0.15, so its right edge must lie between them; for
  // ThunderStorm, feet at 0.9 and 1.1 bracket the top in the same way.
  const Case cases[] = {
      {"ThunderMagic", 2004, 0.2, {0.45f, 0, 0}, {0.55f, 0, 0}},
      {"ThunderStorm", 2104, 0.2, {-0.45f, 0.9f, 0}, {0, 1.1f, 0}},
      {"FireMagic", 2003, 0.5, {0.55f, 0, 0}, {0.65f, 0, 0}},
      {"Circle01_bubbles", 11000, 0.5, {-5.3f, -2, 0}, {1.1f, 0, 0}},
  };
  std::vector<std::pair<plat::GameObject*, plat::GameObject*>> enemies;
  float x = 0;
  for (const Case& c : cases) {
    plat::GameObject& spell = h.make(c.spell);
    spell.transform().setPosition({x, 0, 0});
    enemies.push_back({&enemy(c.inside + plat::Vec3{x, 0, 0}),
                       &enemy(c.outside + plat::Vec3{x, 0, 0})});
    const std::string name = c.spell;
    if (name == "ThunderMagic") spell.addComponent<ThunderMagic>().play();
    if (name == "ThunderStorm") spell.addComponent<ThunderStorm>().play();
    if (name == "FireMagic") spell.addComponent<FireMagic>().play(4);
    if (name == "Circle01_bubbles") spell.addComponent<Circle01_bubbles>().play(0);
    x += 30;
  }
  // The extra 0.01 lets the scan due at exactly 1 s happen: five at a period of 0.2, two at 0.5.
  h.gameSeconds(1.01f);
  for (size_t k = 0; k < std::size(cases); ++k) {
    const Case& c = cases[k];
    const Struck& in = taken(*enemies[k].first);
    const int scans = int(std::round(1.0 / c.period));
    ASSERT_EQ(int(in.taken.size()), scans) << c.spell;
    for (int i = 0; i < scans; ++i) {
      EXPECT_EQ(in.taken[size_t(i)].code, c.code) << c.spell;
      EXPECT_NEAR(in.taken[size_t(i)].at, c.period * (i + 1), 0.02) << c.spell;
    }
    EXPECT_TRUE(taken(*enemies[k].second).taken.empty()) << c.spell;
  }
}

TEST_F(AreaSpellsTest, TheStormBoltEndsItselfAndTheBubblesGoHomeAndStopScanning) {
  auto& item = poolTemplate("Circle01_bubbles");
  item.addComponent<Circle01_bubbles>();
  plat::GameObject* bubbles = pool_->PopFromPool("Circle01_bubbles");
  ASSERT_NE(bubbles, nullptr);
  bubbles->setActive(true);
  bubbles->getComponent<Circle01_bubbles>()->play(0);
  plat::GameObject& bolt = h.make("bolt");
  bolt.transform().setPosition({20, 0, 0});
  bolt.addComponent<ThunderStorm>().play();
  plat::GameObject& nearBubbles = enemy({-1, 0, 0});
  plat::GameObject& nearBolt = enemy({20, 0.5f, 0});
  // Turns false once the bolt is destroyed; the plain reference must not be used after that.
  const plat::Ref<plat::GameObject> boltRef(&bolt);

  // Scans at 0.2, 0.4 and so on up to 1.4 make seven; the eighth, due at 1.6, is cut off by the
  // end at 1.5.
  h.gameSeconds(1.45f);
  EXPECT_EQ(taken(nearBolt).count(2104), 7);
  h.gameSeconds(0.1f);
  EXPECT_FALSE(boltRef) << "destroyed 1.5 s after play";
  EXPECT_EQ(taken(nearBolt).count(2104), 7);

  h.gameSeconds(0.5f);  // 2.05 s
  EXPECT_FALSE(bubbles->activeSelf()) << "home 2 s after play";
  EXPECT_TRUE(pool_->GetPoolItem("Circle01_bubbles")->contains(*bubbles));
  // Scans at 0.5, 1, 1.5 and 2 s: the one due at the moment of the return still counts.
  EXPECT_EQ(taken(nearBubbles).count(11000), 4);
  h.gameSeconds(1);
  EXPECT_EQ(taken(nearBubbles).count(11000), 4) << "no scans once home";
}

TEST_F(AreaSpellsTest, OnlyEnemiesWithAOneIntegerReceiverTakeTheCodeAndNothingIsReported) {
  plat::GameObject& spell = h.make("fire");
  // A Live enemy has no receiver for the code. The scan passes over it without a log entry,
  // whereas the fire ball's contact with the same family is reported.
  plat::GameObject& live = enemy({0, 0, 0}, Family::Live);
  plat::GameObject& older = enemy({0.1f, 0, 0});
  plat::GameObject& wall = enemy({-0.1f, 0, 0});
  wall.setTag("Player");
  spell.addComponent<FireMagic>().play(8);
  h.gameSeconds(0.55f);
  EXPECT_EQ(taken(older).codes(), std::vector<int32_t>{2003});
  EXPECT_TRUE(taken(wall).taken.empty());
  EXPECT_FALSE(h.log().contains("has no receiver")) << live.name();
}

TEST_F(AreaSpellsTest, TheFireBallHitsOncePerContactAndRequiresAReceiver) {
  plat::GameObject& ball = h.make("FireBall");
  makeSolid(ball, {0.5f, 0.5f});
  ball.addComponent<FireBall1>();
  plat::GameObject& e = enemy({3, -0.3f, 0});
  plat::GameObject& live = enemy({6, -0.3f, 0}, Family::Live);
  h.frames(3);
  // Feet at -0.3 set the enemy's box from y -0.3 to 0.9, across the ball at 0. Staying for 0.1 s
  // adds no hit; leaving and returning does.
  e.transform().setPosition({0, -0.3f, 0});
  h.gameSeconds(0.1f);
  e.transform().setPosition({3, -0.3f, 0});
  h.gameSeconds(0.1f);
  e.transform().setPosition({0, -0.3f, 0});
  h.gameSeconds(0.1f);
  EXPECT_EQ(taken(e).codes(), (std::vector<int32_t>{2103, 2103}));
  live.transform().setPosition({0.2f, -0.3f, 0});
  h.gameSeconds(0.1f);
  EXPECT_TRUE(h.log().contains("SendMessage hurtByWeapon has no receiver! (Live)"));
}

TEST_F(AreaSpellsTest, TheFireSpawnersPlaceMaxOfNAndOneFiresFromTheAimerOn) {
  templates();
  aimAt({4.5f, 0.5f, 0});
  for (int32_t n : {0, 1}) {
    bar_->createFire(n);
    std::vector<plat::GameObject*> fires = placed("magic_fire1");
    ASSERT_EQ(fires.size(), 1u) << n;
    EXPECT_EQ(fires[0]->transform().position(), (plat::Vec3{4.5f, 0.5f, 0}));
    EXPECT_EQ(fires[0]->getComponent<plat::SpriteRenderer>()->sortingOrder, 950);
    // Removed, with a frame for it to take effect, so that the next round counts just its own
    // fire.
    plat::destroy(*fires[0]);
    h.frame();
  }
  bar_->createFire2(3);
  std::vector<plat::GameObject*> fires = placed("magic_fire1");
  ASSERT_EQ(fires.size(), 3u);
  for (size_t i = 1; i < 3; ++i) {
    const plat::Vec3 p = fires[i]->transform().position();
    // Within 1 of an aimer at 4.5 no fire could stand left of 3.5, so the limit always applies and
    // x is exactly 3.
    EXPECT_FLOAT_EQ(p.x, 3) << "further fires keep left of x 3";
    EXPECT_GE(p.y, -2);
    EXPECT_LE(p.y, -1);
    EXPECT_EQ(fires[i]->getComponent<plat::SpriteRenderer>()->sortingOrder,
              1000 - int32_t(p.y * 100));
  }
  for (plat::GameObject* f : fires)
    EXPECT_TRUE(f->getComponent<FireMagic>()->isRoutineRunning("burning")) << "each one plays";
  aimAt({0, 0, 0});
  bar_->createFire(2);
  const plat::Vec3 p = placed("magic_fire1").back()->transform().position();
  EXPECT_LE(std::abs(p.x), 1) << "within 1 of the aimer";
}

TEST_F(AreaSpellsTest, TheThunderSpawnerPutsItsFirstBoltAtMostAtYMinusOne) {
  templates();
  aimAt({1, 0.5f, 0});
  bar_->createThunder(2);
  std::vector<plat::GameObject*> bolts = placed("magic_thunder");
  ASSERT_EQ(bolts.size(), 2u);
  // The aimer's y of 0.5 is lowered to -1, and the draw order follows from that: 1000 + 100 =
  // 1100.
  EXPECT_EQ(bolts[0]->transform().position(), (plat::Vec3{1, -1, 0}));
  EXPECT_EQ(bolts[0]->getComponent<plat::SpriteRenderer>()->sortingOrder, 1100);
  plat::GameObject& e = enemy({1, -0.5f, 0});
  h.gameSeconds(0.41f);
  EXPECT_EQ(taken(e).codes(), (std::vector<int32_t>{2004, 2004}));
}

TEST_F(AreaSpellsTest, TheStormDropsTenBoltsOverTheSkillBarsLife) {
  templates();
  aimAt({2, 0, 0});
  bar_->startRoutine("createStorm");
  size_t most = 0;
  std::vector<std::pair<plat::Handle, double>> seen;  // each bolt and when it came
  for (int f = 0; f < 300; ++f) {
    h.frame();
    const std::vector<plat::GameObject*> now = placed("magic_storm");
    // At 1.2 s the bolts of 0.3, 0.6, 0.9 and 1.2 stand together; the first goes at 1.3, before
    // the fifth comes at 1.5.
    most = std::max(most, now.size());
    // Bolts are known by handle rather than address, since a new one could be given the memory of
    // a destroyed one.
    for (plat::GameObject* b : now)
      if (std::none_of(seen.begin(), seen.end(), [b](auto& s) { return s.first == b->handle(); }))
        seen.push_back({b->handle(), h.time().time});
  }
  ASSERT_EQ(seen.size(), 10u);
  for (size_t i = 0; i < seen.size(); ++i)
    EXPECT_NEAR(seen[i].second, 0.3 * double(i + 1), 0.02) << i;
  // Each bolt is destroyed 1 s after it was placed: at most four stand at once.
  EXPECT_EQ(most, 4u);
  EXPECT_TRUE(placed("magic_storm").empty());
  EXPECT_FALSE(bar_->isRoutineRunning("createStorm"));
  // The ten bolts are counted over the bar's life, so a restart finds them spent; one second would
  // otherwise bring three.
  bar_->startRoutine("createStorm");
  h.gameSeconds(1);
  EXPECT_TRUE(placed("magic_storm").empty()) << "a second storm drops nothing";
}

TEST_F(AreaSpellsTest, AMissingTemplateSkipsTheCastWithOneWarning) {
  // templates() is left out on purpose. Asking for three fires still gives one warning, and the
  // storm routine ends instead of waiting for its original.
  aimAt({2, 0, 0});
  bar_->createFire(3);
  bar_->startRoutine("createStorm");
  h.gameSeconds(1);
  EXPECT_EQ(h.log().count("there is no scene object magic_fire1"), 1);
  EXPECT_EQ(h.log().count("there is no scene object magic_storm"), 1);
  EXPECT_FALSE(bar_->isRoutineRunning("createStorm"));
}

}  // namespace
