// The decoration tween: every curve, out mode and filter of one item, every value kind it moves,
// how items chain within a frame, and that it runs only while its renderer is seen.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "battle/decor/QuailTween.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/sceneio/SceneLoader.hpp"
#include "platform/testing/Harness.hpp"

namespace {

using V = QUAILTWEEN_VALUE;
using O = QUAILTWEEN_OPM;
using Out = QUAILTWEEN_OUT;
using F = QUAILTWEEN_FILTER;
constexpr float kPi = std::numbers::pi_v<float>;

// An item whose curve reads the clock at a fixed phase: speed 0, so T = vt.
TweenItem at(O curve, float T, float va = 1, float vb = 3) {
  TweenItem t;
  t.opmMode = curve;
  t.speed = 0;
  t.vt = T;
  t.va = va;
  t.vb = vb;
  return t;
}

struct CurveCase {
  const char* what;
  TweenItem item;
  float expected;  // TweenFloat(item, 10, 0) - 10: the curve value with ADD and no filter
};

// PINGPONG goes up and down over the width 2, so its period is 4 s. SMOOTHSTEP wraps the clock to
// 0..1 and eases from va to vb, and then va is added once more: T 4.25 gives phase 0.25, eased 1 +
// 2 * 0.15625 = 1.3125, in all 2.3125. The ping-pong form reaches the same phase from T 1.75. For
// SIN, COS and TAN, a function value of 1 lands on vb and -1 on va.
TEST(QuailTweenCurves, EachCurveAtKnownPhases) {
  plat::testing::Harness h;
  h.frame();  // a frame's time for the smooth-damp steps
  const CurveCase cases[] = {
      {"NON: the start of the range", at(O::NON, 7), 1},
      {"REPEAT wraps into the range", at(O::REPEAT, 2.5f), 1.5f},
      {"REPEAT of a negative clock", at(O::REPEAT, -0.5f), 2.5f},
      {"REPEAT of an empty range stays at its start", at(O::REPEAT, 2.5f, 2, 2), 2},
      {"PINGPONG 0 s: 1", at(O::PINGPONG, 0), 1},
      {"PINGPONG 1 s: 2", at(O::PINGPONG, 1), 2},
      {"PINGPONG 2 s: 3", at(O::PINGPONG, 2), 3},
      {"PINGPONG 3 s: back at 2", at(O::PINGPONG, 3), 2},
      {"PINGPONG 4 s: back at 1", at(O::PINGPONG, 4), 1},
      {"SMOOTHSTEP half way: va + the eased value", at(O::SMOOTHSTEP, 0.5f), 1 + 2},
      {"SMOOTHSTEP a quarter", at(O::SMOOTHSTEP, 4.25f), 1 + 1.3125f},
      {"SMOOTHSTEP_PINGPONG on the way back", at(O::SMOOTHSTEP_PINGPONG, 1.75f), 1 + 1.3125f},
      {"SMOOTHDUMP at maximum speed 0 stays at va", at(O::SMOOTHDUMP, 3), 1 + 1},
      {"SIN at pi/2", at(O::SIN, kPi / 2), 3},
      {"COS at pi", at(O::COS, kPi), 1},
      {"TAN at pi/4", at(O::TAN, kPi / 4), 3},
      {"a curve number outside the list: as NON", at(O(42), 1), 1},
  };
  for (const CurveCase& c : cases) {
    // A copy, because TweenFloat writes the smooth-damp velocity back into the item it is given
    // and the table is const.
    TweenItem item = c.item;
    // The current value 10 is taken off again to leave the bare curve value. The recorded value 0
    // differs from it, so starting from the wrong one would be 10 off.
    EXPECT_NEAR(QuailTween::TweenFloat(item, 10, 0) - 10, c.expected, 1e-4) << c.what;
  }
}

// The clock sets the maximum speed here, not the position. The distance of 2 from va 1 to vb 3 is
// cut to 0.5 (maximum speed times smooth time), so the first step aims at 1.5 and moves only about
// 0.00026. As with SMOOTHSTEP, va is added on top, hence the leading 1 in the expected value.
TEST(QuailTweenCurves, SmoothDampStepsTowardTheEndAndCarriesItsVelocity) {
  plat::testing::Harness h;
  h.frame();
  ASSERT_FLOAT_EQ(h.time().deltaTime, 1.0f / 60);
  // Maximum speed Repeat(0.5, 1) = 0.5, smooth time 1: a first step of 1/60 s from 1 toward 3.
  TweenItem item = at(O::SMOOTHDUMP, 0.5f);
  const float first = QuailTween::TweenFloat(item, 0, 0);
  EXPECT_NEAR(first, 1 + 1.000255f, 1e-5);
  EXPECT_NEAR(item._smoothDumpVelocity, 0.032241f, 1e-5);
  const float second = QuailTween::TweenFloat(item, 0, 0);
  EXPECT_GT(second, first);  // the velocity carried over pushes further
  // The ping-pong form reads its maximum speed from PingPong(T, 1): T 1.5 gives 0.5 as well.
  TweenItem pp = at(O::SMOOTHDUMP_PINGPONG, 1.5f);
  EXPECT_NEAR(QuailTween::TweenFloat(pp, 0, 0), first, 1e-6);
  // At time scale 0 the step is 0 s long: it stays put and never turns to NaN, also with an
  // empty range.
  h.time().timeScale = 0;
  // The new scale shows in deltaTime only once a frame has run, so this frame is what makes the
  // step 0 s long.
  h.frame();
  TweenItem paused = at(O::SMOOTHDUMP, 0.5f, 2, 2);
  // The damped value stays at 2 and va adds another 2. The velocity must come out as 0 too, since
  // a NaN stored in the item would be carried into its later steps.
  EXPECT_EQ(QuailTween::TweenFloat(paused, 0, 0), 4);
  EXPECT_EQ(paused._smoothDumpVelocity, 0);
}

// Unlike the smooth curves, RANDOM does not add va a second time: the results stay within 1 to 3
// themselves. Over 200 draws they must spread over more than half of that range, which a value
// drawn once and kept would fail.
TEST(QuailTweenCurves, RandomDrawsAFreshValueInTheRangeEachCall) {
  plat::testing::Harness h;
  TweenItem item = at(O::RANDOM, 0);
  // Both start outside the range on the far side, so the first draw replaces them.
  float lo = 10, hi = -10;
  for (int i = 0; i < 200; ++i) {
    const float v = QuailTween::TweenFloat(item, 0, 0);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_GE(lo, 1);
  EXPECT_LE(hi, 3);
  EXPECT_GT(hi - lo, 1);
}

// The range 0 to 100 is wide enough that REPEAT doesn't wrap: after about 1.5 s the clock reads
// 1.5 * 2 + 5 = 8, and the curve returns it unchanged.
TEST(QuailTweenCurves, TheClockIsGameTimeTimesSpeedPlusPhase) {
  plat::testing::Harness h;
  TweenItem item;
  item.opmMode = O::REPEAT;
  item.va = 0;
  item.vb = 100;
  item.speed = 2;
  item.vt = 5;
  h.gameSeconds(1.5f);
  // Taken from the harness's clock, not from the 1.5 s asked for, as time moves in whole frames
  // and may end slightly past it.
  const float T = float(h.time().time) * 2 + 5;
  EXPECT_NEAR(QuailTween::TweenFloat(item, 0, 0), T, 1e-4);
  h.time().timeScale = 0;
  h.frames(30);
  EXPECT_NEAR(QuailTween::TweenFloat(item, 0, 0), T, 1e-4);  // held while paused
}

struct OutCase {
  const char* what;
  Out out;
  F filter;
  float filterMin, filterMax;
  float expected;  // TweenFloat(item, now 10, org 4) with the curve value 2
};

// The filter works on the signed change, after the out mode and before it is added to the starting
// value. With SUB the change is -2, which limits 0 to 1 raise to 0, giving 10; filtering before
// the sign would give 9. MINMAX tests the lower limit first, so with crossed limits 3 and 1 the
// value 2 becomes 3, while with 0.5 and 0.25 the weighted value 1 passes the lower test and is cut
// to 0.25.
TEST(QuailTweenCurves, OutModesThenFilters) {
  plat::testing::Harness h;
  const OutCase cases[] = {
      {"OVERRIDE starts from the recorded value", Out::OVERRIDE, F::NON, 0, 1, 4 + 2},
      {"ADD", Out::ADD, F::NON, 0, 1, 10 + 2},
      {"SUB", Out::SUB, F::NON, 0, 1, 10 - 2},
      {"ADDxWEITGH by 0.5", Out::ADDxWEITGH, F::NON, 0, 1, 10 + 1},
      {"SUBxWEITGH by 0.5", Out::SUBxWEITGH, F::NON, 0, 1, 10 - 1},
      {"an out mode outside the list: as ADD", Out(9), F::NON, 0, 1, 10 + 2},
      {"MIN takes the smaller of value and lower limit", Out::ADD, F::MIN, 1.5f, 9, 10 + 1.5f},
      {"MIN leaves a smaller value", Out::ADD, F::MIN, 5, 9, 10 + 2},
      {"MAX takes the larger of value and upper limit", Out::ADD, F::MAX, 0, 3, 10 + 3},
      {"MAX leaves a larger value", Out::ADD, F::MAX, 0, 1, 10 + 2},
      {"MINMAX clamps from above", Out::ADD, F::MINMAX, 0, 1, 10 + 1},
      {"MINMAX clamps from below", Out::ADD, F::MINMAX, 2.5f, 4, 10 + 2.5f},
      {"the filter sees the value after SUB", Out::SUB, F::MINMAX, 0, 1, 10 + 0},
      {"crossed limits: below the lower one gives the lower one", Out::ADD, F::MINMAX, 3, 1,
       10 + 3},
      {"crossed limits: above it the upper one", Out::ADDxWEITGH, F::MINMAX, 0.5f, 0.25f,
       10 + 0.25f},
      {"a filter outside the list: none", Out::ADD, F(7), 0, 1, 10 + 2},
  };
  for (const OutCase& c : cases) {
    // NON returns va, so the curve value is 2 in each row; vb is 5 so that reading the wrong end
    // would show. The weight 0.5 is set for every row but must change only the two weighted modes.
    TweenItem item = at(O::NON, 0, 2, 5);
    item.outMode = c.out;
    item.outWeight = 0.5f;
    item.filterMode = c.filter;
    item.filterMin = c.filterMin;
    item.filterMax = c.filterMax;
    EXPECT_FLOAT_EQ(QuailTween::TweenFloat(item, 10, 4), c.expected) << c.what;
  }
}

// A sprite in a camera's view, its tween added with the items of each case.
class QuailTweenOnSprite : public ::testing::Test {
 protected:
  // The tween runs only while a camera sees its renderer, so without this camera the sprites in
  // these tests would never move.
  QuailTweenOnSprite() { h.make("Main Camera").addComponent<plat::Camera>().orthographicSize = 5; }
  // The items are in place before the caller runs the next frame, so the tween starts with its
  // full list. Without a sprite, nothing on the object can report it as seen.
  QuailTween& make(std::vector<TweenItem> items, bool withSprite = true) {
    plat::GameObject& o = h.make("deco");
    o.transform().setPosition(pos);
    o.transform().setLocalEulerAngles(rot);
    o.transform().setLocalScale(scale);
    if (withSprite) o.addComponent<plat::SpriteRenderer>().setSprite("Effect/Glow");
    if (withSprite) o.getComponent<plat::SpriteRenderer>()->color = color;
    auto& tw = o.addComponent<QuailTween>();
    tw.tweenItemList = std::move(items);
    return tw;
  }
  plat::testing::Harness h;
  // Each vector has three different components, so an item that moves the wrong axis or mixes up
  // two of them can't pass by chance. The colours leave room for an added 0.5 without passing 1.
  const plat::Vec3 pos{1, 2, 3}, rot{10, 20, 30}, scale{1, 2, 3};
  const plat::Color color{0.1f, 0.2f, 0.3f, 0.4f};
};

// The remaining fields keep their creation values, with which the curve gives va itself and the
// out mode adds it: add(V::POSTION_X, 0.5f) takes x from 1 to 1.5 and holds it there.
TweenItem add(V kind, float va = 0.5f) {
  TweenItem t;
  t.valueType = kind;
  t.va = va;
  return t;
}

// Holds the object's whole expected state, so each row also checks that an item leaves the values
// of the other kinds alone.
struct KindCase {
  const char* what;
  V kind;
  plat::Vec3 pos, rot, scale;
  plat::Color color;
};

// Every kind gets 0.5 on top of its recorded value. The single scale axes differ from LOCALSCALE:
// they count the scale twice, so y goes from 2 to 2 * 2 + 0.5 = 4.5, where LOCALSCALE gives 2.5.
TEST_F(QuailTweenOnSprite, EachValueKindMovesItsOwnValues) {
  const plat::Vec3 p{1, 2, 3}, r{10, 20, 30}, s{1, 2, 3};
  const plat::Color c{0.1f, 0.2f, 0.3f, 0.4f};
  const KindCase cases[] = {
      {"POSTION", V::POSTION, {1.5f, 2.5f, 3.5f}, r, s, c},
      {"POSTION_X", V::POSTION_X, {1.5f, 2, 3}, r, s, c},
      {"POSTION_Y", V::POSTION_Y, {1, 2.5f, 3}, r, s, c},
      {"POSTION_Z", V::POSTION_Z, {1, 2, 3.5f}, r, s, c},
      {"LOCALPOSTION moves nothing", V::LOCALPOSTION, p, r, s, c},
      {"LOCALPOSTION_X moves nothing", V::LOCALPOSTION_X, p, r, s, c},
      {"LOCALPOSTION_Y moves nothing", V::LOCALPOSTION_Y, p, r, s, c},
      {"LOCALPOSTION_Z moves nothing", V::LOCALPOSTION_Z, p, r, s, c},
      {"LOCALROTATION", V::LOCALROTATION, p, {10.5f, 20.5f, 30.5f}, s, c},
      {"LOCALROTATION_X", V::LOCALROTATION_X, p, {10.5f, 20, 30}, s, c},
      {"LOCALROTATION_Y", V::LOCALROTATION_Y, p, {10, 20.5f, 30}, s, c},
      {"LOCALROTATION_Z", V::LOCALROTATION_Z, p, {10, 20, 30.5f}, s, c},
      {"LOCALSCALE", V::LOCALSCALE, p, r, {1.5f, 2.5f, 3.5f}, c},
      {"LOCALSCALE_X: twice the value plus the curve", V::LOCALSCALE_X, p, r, {2.5f, 2, 3}, c},
      {"LOCALSCALE_Y", V::LOCALSCALE_Y, p, r, {1, 4.5f, 3}, c},
      {"LOCALSCALE_Z", V::LOCALSCALE_Z, p, r, {1, 2, 6.5f}, c},
      {"COLOR_R", V::COLOR_R, p, r, s, {0.6f, 0.2f, 0.3f, 0.4f}},
      {"COLOR_G", V::COLOR_G, p, r, s, {0.1f, 0.7f, 0.3f, 0.4f}},
      {"COLOR_B", V::COLOR_B, p, r, s, {0.1f, 0.2f, 0.8f, 0.4f}},
      {"COLOR_A", V::COLOR_A, p, r, s, {0.1f, 0.2f, 0.3f, 0.9f}},
      {"COLOR_RGB", V::COLOR_RGB, p, r, s, {0.6f, 0.7f, 0.8f, 0.4f}},
      {"COLOR_RGBA", V::COLOR_RGBA, p, r, s, {0.6f, 0.7f, 0.8f, 0.9f}},
      {"a kind outside the list moves nothing", V(22), p, r, s, c},
  };
  for (const KindCase& k : cases) {
    QuailTween& tw = make({add(k.kind)});
    // Two of the three frames tween. If the second built on the first one's result, x would reach
    // 1 + 0.5 + 0.5 = 2 and not the expected 1.5.
    h.frames(3);  // start, seen by the camera, then tweened (from the recording, every frame)
    const plat::Transform& t = tw.transform();
    auto near = [&](plat::Vec3 a, plat::Vec3 b) {
      return std::fabs(a.x - b.x) < 1e-4f && std::fabs(a.y - b.y) < 1e-4f &&
             std::fabs(a.z - b.z) < 1e-4f;
    };
    EXPECT_TRUE(near(t.position(), k.pos)) << k.what;
    EXPECT_TRUE(near(t.localEulerAngles(), k.rot)) << k.what;
    EXPECT_TRUE(near(t.localScale(), k.scale)) << k.what;
    const plat::Color got = tw.gameObject().getComponent<plat::SpriteRenderer>()->color;
    EXPECT_NEAR(got.r, k.color.r, 1e-5) << k.what;
    EXPECT_NEAR(got.g, k.color.g, 1e-5) << k.what;
    EXPECT_NEAR(got.b, k.color.b, 1e-5) << k.what;
    EXPECT_NEAR(got.a, k.color.a, 1e-5) << k.what;
    // Each case's object is removed before the next one is made, so the rows don't pile up in the
    // same view.
    h.world().destroy(tw.gameObject());
    h.frame();
  }
}

// A creation-value item is aimed at LOCALSCALE and adds nothing, so an item nobody filled in is
// harmless. The second tween shows that setting va alone is enough to have an effect.
TEST_F(QuailTweenOnSprite, CreationValuesLeaveTheScaleAndVaAddsToIt) {
  QuailTween& plain = make({TweenItem{}});
  QuailTween& half = make({add(V::LOCALSCALE, 0.5f)});
  h.frames(3);
  EXPECT_EQ(plain.transform().localScale(), scale);
  EXPECT_EQ(half.transform().localScale(), (plat::Vec3{1.5f, 2.5f, 3.5f}));
}

// Items run in list order, each on the value the one before left. The first makes x 1.5, the
// disabled one is passed over, and the overriding one starts again from the recorded 1, giving 2
// and dropping the earlier 0.5. The two y items add up to 2.5. Rotation goes 30, 31, 36, where an
// override from the recorded angle would have ended at 35.
TEST_F(QuailTweenOnSprite, ItemsChainWithinAFrameSkipDisabledOnesAndRotationIgnoresOverride) {
  TweenItem off = add(V::POSTION_X, 100);
  off.enabled = false;
  TweenItem back = add(V::POSTION_X, 1);
  back.outMode = Out::OVERRIDE;  // from the recorded x again
  TweenItem turn = add(V::LOCALROTATION_Z, 5);
  turn.outMode = Out::OVERRIDE;  // the running angle is its own starting value
  QuailTween& tw = make({add(V::POSTION_X, 0.5f), off, add(V::POSTION_Y, 0.25f),
                         add(V::POSTION_Y, 0.25f), back, add(V::LOCALROTATION_Z, 1), turn});
  h.frames(5);
  EXPECT_FLOAT_EQ(tw.transform().position().x, 1 + 1);
  EXPECT_FLOAT_EQ(tw.transform().position().y, 2 + 0.5f);
  EXPECT_FLOAT_EQ(tw.transform().localEulerAngles().z, 30 + 1 + 5);
}

// Visibility is reported at the end of a frame, after the tween's turn, so a move comes one frame
// later. Here the single move to x 21 carries the sprite out of view, which stops the tween; it is
// not put back at its recorded x of 1.
TEST_F(QuailTweenOnSprite, MovesOnlyWhileSeenAndWithoutASpriteSkipsColour) {
  QuailTween& tw = make({add(V::POSTION_X, 20)});  // x 21: out of the view once moved
  EXPECT_FALSE(tw.cameraVisible);
  h.frame();  // started and seen at the end of the frame: nothing moved yet
  EXPECT_EQ(tw.transform().position(), pos);
  h.frame();
  EXPECT_FLOAT_EQ(tw.transform().position().x, 21);
  h.frames(3);  // reported unseen where it went: it stays there
  EXPECT_FALSE(tw.cameraVisible);
  EXPECT_FLOAT_EQ(tw.transform().position().x, 21);

  // The colour item stands first on purpose: with no renderer it must be skipped without keeping
  // the position item after it from running.
  QuailTween& bare = make({add(V::COLOR_RGBA), add(V::POSTION_Y, 1)}, false);
  h.frames(3);
  EXPECT_FALSE(bare.sprite);
  EXPECT_EQ(bare.transform().position(), pos);  // no renderer: never seen, never moved
  bare.onBecameVisible();                       // seen by other means: position still tweens
  // One frame is enough, as the flag was set by hand before it; y goes from 2 to 3.
  h.frame();
  EXPECT_FLOAT_EQ(bare.transform().position().y, 3);
}

// Scene files store the kinds and curves as plain numbers, 2 for POSTION_Y and 7 for SIN, so
// reordering either enum would silently change what existing scenes do. The scene is built but not
// activated, so the items are checked as read, before any frame.
TEST(QuailTweenFile, ItemsReadFromASceneFileWithUnsetFieldsAtTheirCreationValues) {
  plat::testing::Harness h;
  const char* json = R"({ "objects": [ { "name": "Flag", "components": [
    { "type": "QuailTween", "tweenItemList": [
      { "valueType": 2, "opmMode": 7, "va": -0.1, "vb": 0.1, "speed": 3 },
      { "enabled": false } ] } ] } ] })";
  plat::SceneBuild b = plat::SceneLoader::buildSceneText(json, "assets/scenes/Flag.json", 1);
  ASSERT_TRUE(b.ok) << b.error;
  const auto& items = b.roots[0]->getComponent<QuailTween>()->tweenItemList;
  // Stops the test here on a wrong count, since the lines below index both items.
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0].valueType, V::POSTION_Y);
  EXPECT_EQ(items[0].opmMode, O::SIN);
  EXPECT_FLOAT_EQ(items[0].speed, 3);
  EXPECT_EQ(items[0].outMode, Out::ADD);
  EXPECT_FLOAT_EQ(items[0]._smoothDumpMaxSpeed, 1);
  EXPECT_FALSE(items[1].enabled);
  EXPECT_EQ(items[1].valueType, V::LOCALSCALE);

  // A misspelt key must fail the whole build and not leave the field at its creation value, where
  // the mistake would go unnoticed. The error has to name both the key and the scene's path so
  // that it can be found.
  const char* bad = R"({ "objects": [ { "name": "Flag", "components": [
    { "type": "QuailTween", "tweenItemList": [ { "valueTyp": 2 } ] } ] } ] })";
  plat::SceneBuild e = plat::SceneLoader::buildSceneText(bad, "assets/scenes/Flag.json", 1);
  EXPECT_FALSE(e.ok);
  EXPECT_NE(e.error.find("valueTyp"), std::string::npos) << e.error;
  EXPECT_NE(e.error.find("Flag.json"), std::string::npos) << e.error;
}

}  // namespace
