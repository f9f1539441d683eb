// The older families' flames, stones, snowball and burn flame on their own, against a recording
// wall.
#include <gtest/gtest.h>

#include <functional>

#include "../EnemyFixture.hpp"
#include "core/musicScript.hpp"
#include "enemies/older/Blast01_arrow.hpp"
#include "enemies/older/DragonEffect.hpp"
#include "enemies/older/FireMagicsmall.hpp"
#include "enemies/older/FlamerUnit_Flame.hpp"
#include "enemies/older/Flamer_Fire.hpp"
#include "enemies/older/stone_W.hpp"
#include "enemies/older/stone_W2.hpp"
#include "enemies/older/stone_chomper.hpp"
#include "enemies/older/stone_snow.hpp"
#include "enemies/older/stone_witcher.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/Mixer.hpp"
#include "platform/physics2d/CircleCollider2D.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"

namespace {

// One frame at sixty a second plus a tenth of a millisecond, so that an event which lands on the
// frame after its due time still passes the time checks below.
constexpr double kFrame = 1.0 / 60 + 1e-4;

// Records the messages an older-family enemy or a small snowman receives.
class OlderReceiver : public plat::Component {
  PLAT_COMPONENT(OlderReceiver)
 public:
  // The handlers are registered under their text names, because a message is sent by name and not
  // through a typed call.
  static void describe(plat::Describe<OlderReceiver>& d) {
    d.method("hurtByWeapon", &OlderReceiver::hurtByWeapon)
        .method("startMove", &OlderReceiver::startMove);
  }
  // The weapon code and the game time of each hit, in order of arrival, so that a test can check
  // the spacing of the hits as well as their number.
  std::vector<std::pair<int32_t, double>> hits;
  int starts = 0;
  void hurtByWeapon(int32_t code) { hits.push_back({code, plat::time().time}); }
  void startMove() { ++starts; }
};

// Projectiles come to a test in two ways: lend() takes one from the object pool, for those that go
// back there, and stone() builds a loose one that is destroyed after its hit. Both return the
// component, and the test then plays it or moves it into the wall. What it did is read from the
// wall's recorder, from the sound recorder and, for splashes, from copiesOf().
class OlderProjectileTest : public EnemyFixture {
 protected:
  OlderProjectileTest() {
    // The music host without its boot step, so that effects really play.
    h.make("music").addComponent<musicScript>().setEnabled(false);
    GameManager::getInstance();  // its start-up loads the saved settings
    // The splash and dust templates that the projectiles look up by name. They stand at (50, 50),
    // far from the wall and the tests' own objects, and carry a sprite renderer because copiesOf()
    // searches by that component.
    for (const char* name : {"acideffect", "dust", "witherbulleteff", "dustori", "snowExplode"}) {
      plat::GameObject& t = h.make(name);
      t.transform().setPosition({50, 50, 0});
      t.addComponent<plat::SpriteRenderer>();
    }
  }
  plat::AudioRecorder& sounds() { return h.world().service<plat::Mixer>().recorder(); }

  // Registers the item's prefab, takes one from the pool and places it before switching it on, so
  // that it never wakes at the spot where it was last used. T may be a base class:
  // lend<OlderFlame> returns whichever flame the prefab carries.
  template <class T>
  T& lend(const std::string& item, plat::Vec3 at) {
    poolPrefab(item);
    plat::GameObject* o = pool_->PopFromPool(item);
    EXPECT_NE(o, nullptr) << item;
    o->transform().setPosition(at);
    o->setActive(true);
    return *o->getComponent<T>();
  }
  // A thrown stone as its template is built: a small trigger on a kinematic body.
  template <class T>
  T& stone(plat::Vec3 at) {
    // The stone's own component goes on last, when position, trigger and body are already in
    // place.
    plat::GameObject& o = h.make("thrown");
    o.transform().setPosition(at);
    o.addComponent<plat::CircleCollider2D>().isTrigger = true;
    o.addComponent<plat::Rigidbody2D>().setKinematic(true);
    return o.addComponent<T>();
  }
  // Live copies of a named template (not the template itself).
  std::vector<plat::GameObject*> copiesOf(const std::string& name) {
    // A copy has the same name as its template, so the two are told apart by address: whatever
    // plat::find returns for the name is taken as the template and left out. An object without a
    // sprite renderer is not seen here.
    std::vector<plat::GameObject*> out;
    plat::GameObject* tmpl = plat::find(name);
    for (auto* r : plat::world().findObjectsOfType<plat::SpriteRenderer>())
      if (r->gameObject().name() == name && &r->gameObject() != tmpl)
        out.push_back(&r->gameObject());
    return out;
  }
  // A second "Player" collider with its own recorder.
  WallRecorder& secondWall(plat::Vec3 at) {
    // The tag and the castle layer make it count as a wall for the projectiles. The box is one
    // unit square around the given point, so at (-2, 0.5) it spans x from -2.5 to -1.5 and y from
    // 0 to 1.
    plat::GameObject& w = h.make("gatehitarea");
    w.setTag("Player");
    onCastleLayer(w);
    w.transform().setPosition(at);
    auto& box = w.addComponent<plat::BoxCollider2D>();
    box.size = {1, 1};
    box.isTrigger = true;
    return w.addComponent<WallRecorder>();
  }
};

// A one-hit flame reports its hit 5 units to its left, so from x = -1 the wall is told -6, while
// the ground fire reports its own x of -7. They all live 2 s: the ground fire has time for scans
// at 0.6, 1.2 and 1.8 s, and a fourth at 2.4 s would come too late.
TEST_F(OlderProjectileTest, FlamesScanAtTheirPeriodHurtTheWallAndGoHomeAtTheEndOfTheirLife) {
  const struct {
    const char* item;
    plat::Vec3 at;
    std::vector<double> hurtAt;  // seconds after play
    float hurtX;
  } cases[] = {
      // One-hit flames: the wall lies in the long box ahead of them at their first scan.
      {"FlamerFlame", {-1, 0.5f, 0}, {0.5}, -6},
      {"DragonEffect", {-1, 0.5f, 0}, {0.5}, -6},
      {"Blast01_arrow", {-1, 0.5f, 0}, {0.5}, -6},
      // Fire standing on the wall keeps burning it.
      {"flamer_fire", {-7, -0.5f, 0}, {0.6, 1.2, 1.8}, -7},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.item);
    wall->hurts.clear();
    auto& flame = lend<OlderFlame>(c.item, c.at);
    // The recorder keeps counting over all the cases, so the start sound is checked as a
    // difference from this figure.
    const int fires = sounds().count("fire");
    const double t0 = plat::time().time;
    flame.play(1, 33);
    // The limit of three seconds leaves room beyond the 2 s life; the exact moment is checked
    // below.
    ASSERT_TRUE(h.until([&] { return inPool(c.item, flame.gameObject()); }, 60 * 3));
    EXPECT_EQ(sounds().count("fire"), fires + 1);
    EXPECT_NEAR(plat::time().time - t0, 2, kFrame);
    ASSERT_EQ(wall->hurts.size(), c.hurtAt.size());
    for (size_t i = 0; i < c.hurtAt.size(); ++i) {
      EXPECT_NEAR(wall->hurts[i].time - t0, c.hurtAt[i], kFrame) << i;
      EXPECT_FLOAT_EQ(wall->hurts[i].damage, 33);
      EXPECT_FLOAT_EQ(wall->hurts[i].x, c.hurtX);
      EXPECT_FLOAT_EQ(wall->hurts[i].y, c.at.y);
    }
    // Once home, the flame may have dropped its sound or may still hold it stopped, and either is
    // accepted.
    EXPECT_FALSE(flame.tfiremusic && flame.tfiremusic->isPlaying());
    h.gameSeconds(1);
    EXPECT_EQ(wall->hurts.size(), c.hurtAt.size());  // nothing more once home
  }
}

// The gate stands between the flame and the main wall, so this shows that the nearer wall doesn't
// shield the farther one and that the single hit is counted by scan, not by wall.
TEST_F(OlderProjectileTest, EveryWallInsideOneScanIsHurtAndAOneHitFlameStillStopsAfterIt) {
  WallRecorder& gate = secondWall({-2, 0.5f, 0});
  auto& flame = lend<FlamerUnit_Flame>("FlamerFlame", {-1, 0.5f, 0});
  flame.play(1, 12);
  // Still inside the 2 s life. A flame that went on scanning every 0.5 s would have hurt both
  // walls again at 1.0 and 1.5 s.
  h.gameSeconds(1.9f);
  ASSERT_EQ(wall->hurts.size(), 1u);
  ASSERT_EQ(gate.hurts.size(), 1u);
  EXPECT_DOUBLE_EQ(wall->hurts[0].time, gate.hurts[0].time);
  EXPECT_FLOAT_EQ(gate.hurts[0].x, -6);  // the flame's x − 5, whoever is hit
  // Fire on the ground keeps hurting both.
  auto& fire = lend<Flamer_Fire>("flamer_fire", {-2, -0.7f, 0});
  // The gate already holds one hit from the flame. Scans at 0.6 and 1.2 s fall inside the next 1.3
  // s, which makes three.
  fire.play(1, 5);
  h.gameSeconds(1.3f);
  EXPECT_EQ(gate.hurts.size(), 3u);
}

// Covers the two other ways home, a life that runs out without a hit and an early die(), and then
// uses the same pooled object again to show that nothing is left over from the flight cut short.
TEST_F(OlderProjectileTest, AFlameThatFindsNoWallOrDiesEarlyGoesHomeUnderItsItemAndStartsAfresh) {
  // Out of reach: it scans until its life (set on the scene object) ends.
  auto& blast = lend<Blast01_arrow>("Blast01_arrow", {6, 0, 0});
  // Set after the flame is lent and before play(), which starts the timed return, so this flight
  // ends after 1 s instead of 2.
  blast.bullet_life_time = 1;
  const double t0 = plat::time().time;
  blast.play(1, 8);
  ASSERT_TRUE(h.until([&] { return inPool("Blast01_arrow", blast.gameObject()); }, 60 * 3));
  EXPECT_NEAR(plat::time().time - t0, 1, kFrame);
  EXPECT_TRUE(wall->hurts.empty());

  // die() sends it home at once, its sound stopped and its scan ended.
  auto& dragon = lend<DragonEffect>("DragonEffect", {-1, 0, 0});
  dragon.play(1, 8);
  ASSERT_TRUE(dragon.tfiremusic);
  // The first scan is due at 0.5 s, so die() comes before the flame has hurt anything.
  h.gameSeconds(0.2f);
  dragon.die();
  EXPECT_TRUE(inPool("DragonEffect", dragon.gameObject()));
  EXPECT_FALSE(dragon.tfiremusic && dragon.tfiremusic->isPlaying());
  // Long enough to pass both the scan at 0.5 s and the return at 2 s, had either of them outlived
  // die().
  h.gameSeconds(3);
  EXPECT_TRUE(wall->hurts.empty());
  // Lent again, it carries the new damage and keeps its timed return.
  auto& again = lend<DragonEffect>("DragonEffect", {-1, 0, 0});
  // The pool must hand out the very same object, or the checks below would say nothing about
  // reuse.
  ASSERT_EQ(&again, &dragon);
  again.play(1, 21);
  ASSERT_TRUE(h.until([&] { return inPool("DragonEffect", again.gameObject()); }, 60 * 3));
  ASSERT_EQ(wall->hurts.size(), 1u);
  EXPECT_FLOAT_EQ(wall->hurts[0].damage, 21);
}

// With effects muted play() leaves the sound handle empty, so the scan, the hit and the return
// home must all work without it.
TEST_F(OlderProjectileTest, AFlamePlayedWithEffectsOffScansAndReturnsAsUsual) {
  gd().isSfxOn = 1;  // effects muted
  auto& flame = lend<FlamerUnit_Flame>("FlamerFlame", {-1, 0, 0});
  flame.play(1, 4);
  EXPECT_FALSE(flame.tfiremusic);
  ASSERT_TRUE(h.until([&] { return inPool("FlamerFlame", flame.gameObject()); }, 60 * 3));
  EXPECT_EQ(wall->hurts.size(), 1u);
}

TEST_F(OlderProjectileTest, StonesHurtTheWallOnContactSplashAndGoAway) {
  const struct {
    const char* what;
    // A function rather than a finished stone, so that each one is built on its own turn and no
    // other waits in the scene. The lambdas spell out their reference return type; without it they
    // would return a copy of the component.
    std::function<OlderStone&()> make;
    float damage;
    const char* splash;
    int acidSounds;
    bool pooled;
  } cases[] = {
      {"stone_W",
       [&]() -> OlderStone& {
         return stone<stone_W>({-3, 1, 0});
       },
       10, "acideffect", 1, false},
      {"stone_W2",
       [&]() -> OlderStone& {
         return lend<stone_W2>("Stone", {-3, 1, 0});
       },
       10, "acideffect", 1, true},
      {"stone_chomper",
       [&]() -> OlderStone& {
         return stone<stone_chomper>({-3, 1, 0});
       },
       50, "acideffect", 1, false},
      {"stone_witcher",
       [&]() -> OlderStone& {
         return stone<stone_witcher>({-3, 1, 0});
       },
       10, "witherbulleteff", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    wall->hurts.clear();
    OlderStone& s = c.make();
    // This reference turns empty when the object is destroyed, which is how a loose stone's end is
    // seen below without touching a dead object.
    plat::Ref<plat::GameObject> obj(s.gameObject());
    h.frames(2);  // it takes its scene objects before its first frame
    const int acid = sounds().count("hitacid");
    // Moved straight into the wall instead of flown there, so that the contact point is known
    // exactly: the wall must be told x = -5.5 and y = 1.
    s.transform().setPosition({-5.5f, 1, 0});
    ASSERT_TRUE(h.until([&] { return !wall->hurts.empty(); }, 10));
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, c.damage);
    EXPECT_FLOAT_EQ(wall->hurts[0].x, -5.5f);
    EXPECT_FLOAT_EQ(wall->hurts[0].y, 1);
    EXPECT_EQ(sounds().count("hitacid"), acid + c.acidSounds);
    auto splashes = copiesOf(c.splash);
    ASSERT_EQ(splashes.size(), 1u);
    EXPECT_FLOAT_EQ(splashes[0]->transform().position().x, -5.5f);
    // The splash appears 0.2 above the point of contact.
    EXPECT_FLOAT_EQ(splashes[0]->transform().position().y, 1.2f);
    h.frames(1);
    // The pooled stone must be back under its item name, switched off and ready for the next
    // throw; the others must no longer exist.
    if (c.pooled)
      EXPECT_TRUE(inPool("Stone", *obj));
    else
      EXPECT_FALSE(obj);
    // By now the splash has removed itself, and the wall has still been hurt just once.
    h.gameSeconds(0.45f);
    EXPECT_TRUE(copiesOf(c.splash).empty());
    EXPECT_EQ(wall->hurts.size(), 1u);
  }
}

// The stone is thrown twice from one pooled object. A thrower that stores 77 still gets a hit of
// 10, and so does the next one, which stores nothing, so the stored figure never reaches the wall.
TEST_F(OlderProjectileTest, TheSharedStoneHitsForTenWhoeverThrewItAndIgnoresAllButTheWall) {
  plat::GameObject& foe = h.make("foe");
  foe.setTag("enemy");
  foe.transform().setPosition({0, 1, 0});
  foe.addComponent<plat::BoxCollider2D>().isTrigger = true;
  // Remembers the object of the first throw, to prove that the second throw reuses it.
  plat::GameObject* first = nullptr;
  for (bool withDamage :
       {true, false}) {  // a thrower that stores its damage, then one that doesn't
    SCOPED_TRACE(withDamage);
    wall->hurts.clear();
    auto& s = lend<stone_W2>("Stone", {0, 1, 0});
    if (!first) first = &s.gameObject();
    EXPECT_EQ(&s.gameObject(), first);  // the same stone, back from its first throw
    if (withDamage) s.initDamage(77);
    h.frames(3);  // sitting on another enemy: nothing
    EXPECT_TRUE(s.gameObject().activeSelf());
    s.transform().setPosition({-6, 1, 0});
    h.frames(3);
    ASSERT_EQ(wall->hurts.size(), 1u);
    EXPECT_FLOAT_EQ(wall->hurts[0].damage, 10);
    EXPECT_TRUE(inPool("Stone", s.gameObject()));
  }
}

// The ball has no body here, so the test moves it by hand. The landing line is strict: at exactly
// -2 the ball stays, at -2.01 it turns into a snowman. A hit that comes first wins over a landing.
TEST_F(OlderProjectileTest, ASnowballBecomesOneSmallSnowmanBelowTwoOrBurstsWhenHitFirst) {
  plat::GameObject& snowman = h.make("snowmansmall");
  snowman.transform().setPosition({50, 40, 0});
  snowman.addComponent<OlderReceiver>();
  auto makeBall = [&](plat::Vec3 at) -> stone_snow& {
    plat::GameObject& o = h.make("snowball");
    o.setTag("enemy");
    o.transform().setPosition(at);
    return o.addComponent<stone_snow>();
  };
  // The template carries the same receiver as its copies, so it is left out by address. What
  // remains are the snowmen that the balls have made.
  auto snowmen = [&] {
    std::vector<OlderReceiver*> out;
    for (auto* r : plat::world().findObjectsOfType<OlderReceiver>())
      if (&r->gameObject() != &snowman) out.push_back(r);
    return out;
  };

  stone_snow& ball = makeBall({2, -2, 0});
  plat::Ref<plat::GameObject> ballObj(ball.gameObject());
  h.gameSeconds(0.2f);  // exactly at −2: still in the air
  EXPECT_TRUE(ballObj);
  EXPECT_TRUE(snowmen().empty());
  ball.transform().setPosition({2.5f, -2.01f, 0});
  h.gameSeconds(0.1f);
  EXPECT_FALSE(ballObj);
  auto made = snowmen();
  ASSERT_EQ(made.size(), 1u);
  // The new snowman is told to start moving once, and it stands where the ball came down.
  EXPECT_EQ(made[0]->starts, 1);
  EXPECT_FLOAT_EQ(made[0]->transform().position().x, 2.5f);
  EXPECT_FLOAT_EQ(made[0]->transform().position().y, -2.01f);
  ASSERT_EQ(copiesOf("dustori").size(), 1u);
  // The landing dust lasts about two seconds and then removes itself.
  h.gameSeconds(2.05f);
  EXPECT_TRUE(copiesOf("dustori").empty());

  // Hit before it lands: a splash and no snowman, even if it falls in the same frame.
  stone_snow& hit = makeBall({1, 0, 0});
  plat::Ref<plat::GameObject> hitObj(hit.gameObject());
  // One frame lets the ball start up before it is hit.
  h.frames(1);
  // The hit and the drop below the landing line fall between the same two frames, so the ball
  // meets both at once on its next update.
  hit.gameObject().sendMessage("hurtByWeapon", 100);
  hit.transform().setPosition({1, -3, 0});
  h.frames(2);
  EXPECT_FALSE(hitObj);
  // Still the one snowman from the first ball.
  EXPECT_EQ(snowmen().size(), 1u);
  auto burst = copiesOf("snowExplode");
  ASSERT_EQ(burst.size(), 1u);
  // The splash sits 0.2 above y = 0, where the ball was when the hit arrived, not above the -3 it
  // was moved to afterwards.
  EXPECT_FLOAT_EQ(burst[0]->transform().position().y, 0.2f);
  h.gameSeconds(0.45f);
  EXPECT_TRUE(copiesOf("snowExplode").empty());
}

// The fixture makes no "snowmansmall", so the lookup fails. The ball starts below the landing line
// and lands at once; one warning shows that it landed a single time, and the dust and its own
// removal don't depend on the snowman.
TEST_F(OlderProjectileTest, ASnowballLandingWithoutASnowmanTemplateWarnsOnceAndStillGoes) {
  plat::GameObject& o = h.make("snowball");
  o.transform().setPosition({0, -3, 0});
  o.addComponent<stone_snow>();
  plat::Ref<plat::GameObject> ball(o);
  h.gameSeconds(0.2f);
  EXPECT_FALSE(ball);
  EXPECT_EQ(h.log().count("\"snowmansmall\""), 1);
  EXPECT_EQ(copiesOf("dustori").size(), 1u);
}

TEST_F(OlderProjectileTest, TheBurnFlameHurtsItsCarrierWithEightyEightEveryThreeTenthsUntilItGoes) {
  plat::GameObject& carrier = h.make("carrier");
  auto& rec = carrier.addComponent<OlderReceiver>();
  // The flame hangs under its carrier, and the hits arrive at that parent.
  plat::GameObject& fire = h.make("magic_fire_small", &carrier);
  plat::Ref<plat::GameObject> fireObj(fire);
  const double t0 = plat::time().time;
  fire.addComponent<FireMagicsmall>().play();
  h.gameSeconds(6.1f);
  EXPECT_FALSE(fireObj);  // gone 6 s after play
  // Ticks of 0.3 s over 6 s make twenty, but the twentieth falls due at 6.0 s, just as the flame
  // goes, so either nineteen or twenty is right.
  ASSERT_GE(rec.hits.size(), 19u);
  ASSERT_LE(rec.hits.size(), 20u);
  for (size_t i = 0; i < rec.hits.size(); ++i) {
    EXPECT_EQ(rec.hits[i].first, 88);
    EXPECT_NEAR(rec.hits[i].second - t0, 0.3 * double(i + 1), 2 * kFrame) << i;
  }
  // Its carrier may take it off sooner; a flame with no carrier burns nobody.
  rec.hits.clear();
  plat::GameObject& early = h.make("magic_fire_small", &carrier);
  early.addComponent<FireMagicsmall>().play();
  h.gameSeconds(1.0f);
  // Ticks at 0.3, 0.6 and 0.9 s have come by now. Destroying the flame must end them, so the count
  // stays at three through the next second.
  plat::destroy(early);
  h.gameSeconds(1);
  EXPECT_EQ(rec.hits.size(), 3u);
  // Without a parent there is nobody to hurt, and the former carrier must not be hit either.
  plat::GameObject& loose = h.make("magic_fire_small");
  loose.addComponent<FireMagicsmall>().play();
  h.gameSeconds(1);
  EXPECT_EQ(rec.hits.size(), 3u);
}

}  // namespace
