// Health bars, damage numbers and death effects.
#include <gtest/gtest.h>

#include "EnemyFixture.hpp"
#include "enemies/DeadBreedScript.hpp"
#include "enemies/EnemyDieScript.hpp"
#include "enemies/EnemyHurtText.hpp"
#include "enemies/HpText.hpp"
#include "platform/render/TextMesh.hpp"

namespace {

// Digits are cut, not rounded: 1999 becomes 1.9K and 999999 stays 999.9K instead of turning into
// 1.0M. Negative numbers keep their full form, and M is the largest unit, so the greatest 32-bit
// value reads 2147.4M. A critical hit wraps the finished short form in its colour tag.
TEST(DamageNumbers, ShortFormsAndCriticalColour) {
  const struct {
    int32_t num;
    bool critical;
    const char* text;
  } cases[] = {
      {999, false, "999"},
      {1000, false, "1.0K"},
      {1999, false, "1.9K"},
      {999999, false, "999.9K"},
      {1000000, false, "1.0M"},
      {12345678, false, "12.3M"},
      {50, false, "50"},
      {-1500, false, "-1500"},
      {0, false, "0"},
      {57, true, "<color=#ffff33>57</color>"},
      {1234, true, "<color=#ffff33>1.2K</color>"},
      {12345678, true, "<color=#ffff33>12.3M</color>"},
      {2147483647, false, "2147.4M"},
  };
  for (const auto& c : cases) EXPECT_EQ(EnemyHurtText::numberText(c.num, c.critical), c.text);
  // Written over the last number's text, all of it replaced.
  std::string reused;
  // The order of the cases matters here: 50 follows 12.3M, so a writer that only overwrote the
  // front of the string would leave old characters behind.
  for (const auto& c : cases) {
    EnemyHurtText::writeNumberText(c.num, c.critical, reused);
    EXPECT_EQ(reused, c.text);
  }
}

// Lends tests a pooled object without needing its real prefab. A test borrows an item, runs its
// script, and then asks home whether the object went back.
class HitFeedbackTest : public EnemyFixture {
 protected:
  // A pool item made of one template carrying component T and a world text.
  template <class T>
  T& borrow(const std::string& item) {
    // The entry is made at the first borrow only, so a test that borrows in a loop keeps drawing
    // from one item and not from several of the same name.
    if (!pool_->GetPoolItem(item)) {
      plat::GameObject& t = h.make("template_" + item);
      t.addComponent<T>();
      t.addComponent<plat::TextMesh>();
      t.setActive(false);
      pool_->objectPool.push_back({item, &t, 0, {}, {}});
    }
    h.log().clear();
    plat::GameObject* o = pool_->PopFromPool(item);
    o->setActive(true);
    return *o->getComponent<T>();
  }
  // Home means both listed in the pool and switched off. The item has to have been borrowed
  // before, since its entry is used without a null check.
  bool home(const std::string& item, const plat::Component& c) {
    return pool_->GetPoolItem(item)->contains(c.gameObject()) && !c.gameObject().activeSelf();
  }
};

TEST_F(HitFeedbackTest, BarScaleFollowsItsValueAndClamps) {
  plat::GameObject& obj = h.make("hpbar");
  obj.transform().setLocalScale({3, 0.4f, 1});
  HpBar& bar = obj.addComponent<HpBar>();
  h.frame();
  bar.setupHp(200);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 10);
  EXPECT_FLOAT_EQ(obj.transform().localScale().y, 0.4f);
  const struct {
    float change, chp, scaleX;
  } steps[] = {{-50, 150, 7.5f}, {1000, 200, 10}, {-20, 180, 9}, {-400, 0, 0}, {30, 30, 1.5f}};
  for (const auto& s : steps) {
    bar.hpChange(s.change);
    EXPECT_FLOAT_EQ(bar.chp, s.chp);
    EXPECT_FLOAT_EQ(obj.transform().localScale().x, s.scaleX);
    EXPECT_FLOAT_EQ(obj.transform().localScale().y, 0.4f);
  }
  // With a maximum of 0 the share would be 0 / 0, so the bar has to stay at width 0 whichever way
  // the value is changed.
  bar.setupHp(0);
  bar.hpChange(5);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 0);
  bar.hpChange(-5);
  EXPECT_FLOAT_EQ(obj.transform().localScale().x, 0);
}

TEST_F(HitFeedbackTest, NumbersStandOverTheEnemyByBossTypeAndWalk) {
  const struct {
    int32_t boss;
    bool canmove;
    float x;
  } cases[] = {
      {0, true, 2.8f}, {0, false, 3.0f + 1.0f / 6}, {1, true, 2.75f}, {1, false, 3.0f - 1.0f / 12}};
  for (const auto& c : cases) {
    EnemyHurtText& t = borrow<EnemyHurtText>("EnemyHurtText");
    t.InitSet({3, 1, 0}, 1234, 1, 2, c.canmove, c.boss, false);
    EXPECT_NEAR(t.transform().position().x, c.x, 1e-5f);
    EXPECT_FLOAT_EQ(t.transform().position().y, 1.5f);
    EXPECT_EQ(t.transform().position().z, 0);
    EXPECT_EQ(t.gameObject().getComponent<plat::TextMesh>()->text, "1.2K");
  }
}

TEST_F(HitFeedbackTest, AnOrdinaryNumberRisesFourTimesThenGoesHome) {
  EnemyHurtText& t = borrow<EnemyHurtText>("EnemyHurtText");
  t.InitSet({3, 1, 0}, 57, 1, 2, true, 0, true);
  // The odd scale is a marker set after InitSet, so that any early step writing a scale shows up.
  t.transform().setLocalScale({9, 9, 9});
  t.PushOpjectPool();
  std::vector<float> heights;
  // Only frames in which the number moved are recorded, which separates the four rises from the
  // waiting steps. The cap of 12 frames ends the loop should the number never go home.
  for (int f = 0; f < 12 && t.gameObject().activeSelf(); ++f) {
    const float before = t.transform().position().y;
    h.frame();
    if (t.transform().position().y != before) heights.push_back(t.transform().position().y - 1.5f);
    if (f < 5) {
      EXPECT_FLOAT_EQ(t.transform().localScale().x, 9);  // steps 0-5 change nothing
    }
  }
  ASSERT_EQ(heights.size(), 4u);
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(heights[i], 0.06f * float(i + 1), 1e-5f);
  EXPECT_FLOAT_EQ(t.transform().localScale().x, 2.1f);  // a critical hit's size
  EXPECT_TRUE(home("EnemyHurtText", t));
}

TEST_F(HitFeedbackTest, ABossNumberRisesNineTimesAndStaysLarger) {
  EnemyHurtText& t = borrow<EnemyHurtText>("EnemyHurtText");
  t.InitSet({3, 1, 0}, 999, 2, 2, true, 1, false);
  t.PushOpjectPool();
  int moves = 0, frames = 0;
  // Nine rises of 0.03 make the 0.27 checked below. The limit of 40 is twice the expected 20
  // frames, so a number that never returns fails the count instead of hanging the test.
  while (t.gameObject().activeSelf() && frames < 40) {
    const float before = t.transform().position().y;
    h.frame();
    ++frames;
    moves += t.transform().position().y != before;
  }
  EXPECT_EQ(moves, 9);
  EXPECT_EQ(frames, 20);
  EXPECT_NEAR(t.transform().position().y - 1.5f, 0.27f, 1e-5f);
  EXPECT_FLOAT_EQ(t.transform().localScale().x, 2.0f);
  EXPECT_TRUE(home("EnemyHurtText", t));
}

TEST_F(HitFeedbackTest, DeathEffectsGoHomeAfterTwoSecondsUnderTheirOwnNames) {
  EnemyDieScript& die = borrow<EnemyDieScript>("EnemyDie");
  die.PushOpjectPool();
  DeadBreedScript& breed = borrow<DeadBreedScript>("DeadBreed");
  breed.PushOpjectPool();
  EXPECT_EQ(breed.poolItemname, "DeadBreed");
  // Both effects run side by side and are looked at 1.9 and 2.05 seconds in, on either side of the
  // two-second mark. Each must land in the list of its own name.
  h.gameSeconds(1.9f);
  EXPECT_TRUE(die.gameObject().activeSelf());
  EXPECT_TRUE(breed.gameObject().activeSelf());
  h.gameSeconds(0.15f);
  EXPECT_TRUE(home("EnemyDie", die));
  EXPECT_TRUE(home("DeadBreed", breed));
}

TEST_F(HitFeedbackTest, HpTextWritesItsNumberAndGoesStraightHome) {
  HpText& t = borrow<HpText>("HpText");
  t.transform().setLocalPosition({1, 2, 3});
  // No frame runs between this call and the checks, so the return happens inside spawnText itself.
  // The text can still be read because the returned object is only inactive.
  t.spawnText({5, 5, 5}, 42);
  EXPECT_EQ(t.gameObject().getComponent<plat::TextMesh>()->text, "42");
  EXPECT_TRUE(home("HpText", t));
  EXPECT_FLOAT_EQ(t.transform().position().z, 0);
}

}  // namespace
