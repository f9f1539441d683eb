/*
 * Plays the sample knight's animations in frames of 1/8 s and checks the track, its queue and the
 * events it sends. make() builds the figure and hooks listeners that write events with their frame
 * number into the figure's own log. The tests then set or queue animations, run frames and compare
 * that log. Skins, faults in skeleton data and components without a skeleton come at the end.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../TweenFakes.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using Journal = std::vector<std::string>;

using tweentest::eighths;

namespace {

// The listeners keep a reference to this object, so it must stay at one address as long as they
// can be called.
struct Figure {
  GameObject& obj;
  SkeletonAnimation& fig;
  Journal log;
};

// Writes down every event as "kind animation[ name]@frame".
void listen(Figure& f, plat::testing::Harness& h) {
  // Makes one listener per kind of event. The kind is a literal and is copied as a pointer; the
  // figure and the harness are held by reference.
  auto note = [&f, &h](const char* kind) {
    return [&f, &h, kind](const SkeletonEvent& e) {
      f.log.push_back(std::string(kind) + " " + e.animation + (e.name.empty() ? "" : " " + e.name) +
                      "@" + std::to_string(h.time().frameCount));
    };
  };
  f.fig.onStart(note("start"));
  f.fig.onComplete(note("complete"));
  f.fig.onEnd(note("end"));
  f.fig.onEvent(note("event"));
}

// The figure lives on the heap and keep owns it, so growth of the vector moves the pointer and not
// the figure that the listeners refer to.
Figure* make(plat::testing::Harness& h, std::vector<std::unique_ptr<Figure>>& keep) {
  GameObject& o = h.make("hero");
  auto& s = o.addComponent<SkeletonAnimation>();
  EXPECT_TRUE(s.setSkeleton("sample_knight"));
  keep.push_back(std::unique_ptr<Figure>(new Figure{o, s, {}}));
  // Hooked before any animation is set, so the log misses no event.
  listen(*keep.back(), h);
  return keep.back().get();
}

// Five frames make 0.625 s, which is 0.025 s past the end of "attack". Completion, end and the
// start of "idle" therefore share frame 5, in that order.
TEST(Skeletons, AQueuedLoopStartsWhenTheOnceAnimationEnds) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  f.fig.setAnimation("attack", false);  // 0.6 s, "hit" at 0.25
  f.fig.addAnimation("idle", true);
  EXPECT_EQ(f.fig.currentAnimation(), "attack");
  EXPECT_FLOAT_EQ(f.fig.animationEnd(), 0.6f);
  EXPECT_EQ(f.fig.queued(), 1);
  h.frames(4);
  EXPECT_EQ(f.fig.currentAnimation(), "attack");
  h.frame();  // 0.625 s
  EXPECT_EQ(f.fig.currentAnimation(), "idle");
  EXPECT_TRUE(f.fig.currentLoop());
  EXPECT_NEAR(f.fig.trackTime(), 0.025f, 1e-5f);  // the time past the hand-over carries on
  EXPECT_EQ(f.log, (Journal{"start attack@1", "event attack hit@2", "complete attack@5",
                            "end attack@5", "start idle@5"}));
  h.frames(20);  // 2.5 s of a 1.2 s loop: two completions, no end
  EXPECT_EQ(f.fig.currentAnimation(), "idle");
  // "idle" has 0.025 s when it takes over. After ten more frames it stands at 1.275 s, the first
  // frame past 1.2 s, which is frame 15.
  EXPECT_EQ(std::count(f.log.begin(), f.log.end(), "complete idle@15"), 1);
  // The five entries from before and two completions; a loop that goes round sends no end and no
  // new start.
  EXPECT_EQ(f.log.size(), 7u);
}

// Completion and end are separate: the animation completes in frame 7 and stays current, and the
// end is sent only when something replaces it.
TEST(Skeletons, AOnceAnimationHoldsItsEndAndCompletesOnce) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  f.fig.setAnimation("die", false);
  h.frames(20);
  EXPECT_EQ(f.fig.currentAnimation(), "die");
  EXPECT_TRUE(f.fig.isComplete());
  EXPECT_EQ(f.log, (Journal{"start die@1", "complete die@7"}));
  f.fig.setAnimation("walking", true);  // replacing it ends it
  // Sent from within setAnimation, as no frame has run since frame 20.
  EXPECT_EQ(f.log.back(), "end die@20");
}

// The two scales multiply, so 0 in either one stops the track. The time must stay at 1.25 s,
// neither advancing nor going back to 0.
TEST(Skeletons, TimeScaleStacksOnTheGameTimeScale) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  f.fig.setAnimation("walking", true);
  f.fig.timeScale = 2.5f;
  h.time().timeScale = 2;
  h.frames(2);  // 0.25 real s x 2 x 2.5
  EXPECT_NEAR(f.fig.trackTime(), 1.25f, 1e-5f);
  f.fig.timeScale = 0;  // frozen
  h.frames(5);
  EXPECT_NEAR(f.fig.trackTime(), 1.25f, 1e-5f);
  f.fig.timeScale = 1;
  h.time().timeScale = 0;  // paused game
  h.frames(5);
  EXPECT_NEAR(f.fig.trackTime(), 1.25f, 1e-5f);
}

// Listeners for one event name work beside the general ones from make(). The copies in hits stay
// valid after the call that delivered them.
TEST(Skeletons, NamedEventsCarryTheirValuesEveryLoop) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  std::vector<SkeletonEvent> hits;
  int steps = 0;
  f.fig.onEvent("hit", [&](const SkeletonEvent& e) { hits.push_back(e); });
  int stepHook = f.fig.onEvent("step", [&](const SkeletonEvent&) { ++steps; });
  f.fig.setAnimation("attack", true);
  h.frames(12);  // 1.5 s of a 0.6 s loop: at 0.25, 0.85 and 1.45
  ASSERT_EQ(hits.size(), 3u);
  EXPECT_EQ(hits[0].intValue, 1);
  EXPECT_FLOAT_EQ(hits[0].floatValue, 0.5f);
  EXPECT_EQ(hits[0].stringValue, "sword");
  EXPECT_FLOAT_EQ(hits[0].time, 0.25f);
  f.fig.setAnimation("walking", true);
  h.frames(8);
  EXPECT_EQ(steps, 1);
  // The number returned by onEvent is the handle for removal. Another full second of walking would
  // raise the count to 2 if the listener were still there.
  f.fig.removeListener(stepHook);
  h.frames(8);
  EXPECT_EQ(steps, 1);
  f.fig.setAnimation("skill", false);  // an event at 0 fires on its first step
  h.frame();
  // 12 + 8 + 8 frames have gone by, so the first step of "skill" is frame 29.
  EXPECT_EQ(f.log.back(), "event skill cast@29");
}

// Without a delay a queued animation waits for the end of the current pass. Queued at 1.25 s of a
// 1 s loop, it takes over at 2.0 s, not at 1.0 s and not at once.
TEST(Skeletons, QueueDelaysAndHandOverFromALoop) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  f.fig.setAnimation("walking", true);  // 1 s loop
  h.frames(10);                         // 1.25 s: in its second pass
  f.fig.addAnimation("idle", true);     // at the end of this pass
  h.frames(5);
  EXPECT_EQ(f.fig.currentAnimation(), "walking");
  h.frame();  // 2.0 s
  EXPECT_EQ(f.fig.currentAnimation(), "idle");

  f.fig.setAnimation("attack", false);
  f.fig.addAnimation("die", false, 0.25f);  // above 0: that long after "attack" began
  // Two frames reach the 0.25 s delay, well before the 0.6 s end of "attack", so the delay cuts
  // that animation short.
  h.frames(2);
  EXPECT_EQ(f.fig.currentAnimation(), "die");

  f.fig.clearTrack();  // "die" never started: no end for it
  EXPECT_EQ(f.fig.currentAnimation(), "");
  EXPECT_EQ(f.log.back(), "end attack@18");
  f.fig.addAnimation("skill", false, 0.5f);  // on an empty track: after its delay
  // Three frames are 0.375 s and still short of the delay of 0.5 s, so the log must not change;
  // the fourth, frame 22, reaches it.
  h.frames(3);
  EXPECT_EQ(f.log.back(), "end attack@18");
  h.frame();
  EXPECT_EQ(f.log.back(), "event skill cast@22");
}

// "attack" completes in frame 5 with "die" waiting. The listener changes the track during that
// very step, and its choice must win over the queued hand-over.
TEST(Skeletons, ListenersMayChangeTheTrack) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  f.fig.onComplete([&](const SkeletonEvent& e) {
    // The name test keeps later completions of "idle" from setting the animation again.
    if (e.animation == "attack") f.fig.setAnimation("idle", true);
  });
  f.fig.setAnimation("attack", false);
  f.fig.addAnimation("die", false);  // dropped by the listener's setAnimation
  h.frames(6);
  EXPECT_EQ(f.fig.currentAnimation(), "idle");
  EXPECT_EQ(f.fig.queued(), 0);
}

// A setter given an unknown name returns false and leaves the earlier choice in place, so "p2"
// outlives the try with "p9".
TEST(Skeletons, SkinsAndSetupPose) {
  plat::testing::Harness h(eighths());
  std::vector<std::unique_ptr<Figure>> keep;
  Figure& f = *make(h, keep);
  EXPECT_EQ(f.fig.skin(), "default");
  EXPECT_TRUE(f.fig.setSkin("p2"));
  EXPECT_FALSE(f.fig.setSkin("p9"));
  EXPECT_TRUE(h.log().contains("no skin \"p9\""));
  EXPECT_EQ(f.fig.skin(), "p2");
  EXPECT_EQ(f.fig.tint(), Color(0xb9 / 255.0f, 0xfb / 255.0f, 0xc0 / 255.0f, 1));
  EXPECT_FALSE(f.fig.setAnimation("fly", true));
  f.fig.setAnimation("walking", true);
  EXPECT_EQ(f.fig.label(), "p2/walking");
  h.frame();
  EXPECT_FALSE(f.fig.atSetupPose());
  // The setup pose lasts until the next step, which poses the figure from its animation again.
  f.fig.setToSetupPose();
  EXPECT_TRUE(f.fig.atSetupPose());
  h.frame();
  EXPECT_FALSE(f.fig.atSetupPose());
}

// read() returns null and names the exact place of the fault. In the second case the event time of
// 2 is outside the allowed 0 to 1.
TEST(Skeletons, DataFaultsAndEveryFileInTheAssets) {
  std::string error;
  EXPECT_EQ(
      SkeletonData::read(Json::parse(R"({"skins": {}, "animations": {"a": {"duration": 1}}})"),
                         "skeletons/x.json", error),
      nullptr);
  EXPECT_EQ(error, "skeletons/x.json: skins: want at least one skin");
  EXPECT_EQ(SkeletonData::read(Json::parse(R"({"skins": {"a": {}}, "animations": {"a":
              {"duration": 1, "events": [{"time": 2, "name": "late"}]}}})"),
                               "skeletons/x.json", error),
            nullptr);
  EXPECT_EQ(error, "skeletons/x.json: animations.a.events[0].time: want a number from 0 to 1");
  EXPECT_EQ(
      SkeletonData::read(
          Json::parse(R"({"skins": {"a": {"tint": "red"}}, "animations": {"a": {"duration": 1}}})"),
          "skeletons/x.json", error),
      nullptr);
  EXPECT_EQ(error, "skeletons/x.json: skins.a.tint: want \"#rrggbb\" or \"#rrggbbaa\"");

  namespace fs = std::filesystem;
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(CASTLE_ASSETS_DIR) / "skeletons")) {
    if (e.path().extension() != ".json") continue;
    EXPECT_NE(SkeletonData::load(e.path().stem().string()), nullptr) << e.path();
    ++n;
  }
  // A folder without skeleton files would otherwise pass unnoticed.
  EXPECT_GE(n, 2);

  plat::testing::Harness h;
  auto& s = h.make("o").addComponent<SkeletonAnimation>();
  EXPECT_FALSE(s.setSkeleton("no_such_figure"));
  EXPECT_TRUE(h.log().contains("skeletons/no_such_figure.json: no such file"));
  // With no skeleton loaded the setters refuse and frames may still run; the track stays empty.
  EXPECT_FALSE(s.setAnimation("idle", true));
  EXPECT_FALSE(s.setSkin("p1"));
  h.frames(2);
  EXPECT_EQ(s.currentAnimation(), "");
}

}  // namespace
