/*
 * Drives animators frame by frame through the sample controllers and compares the state, the
 * normalized time and the shared journal with values worked out by hand. Most tests call figure(),
 * which empties the journal and builds an object with an event sink and an animator, then set
 * parameters and run frames of 1/8 s. A parameter takes effect at the next step, while play() acts
 * at once. The later tests cover faults in controller data, loading from the assets folder and the
 * order in which several animators step.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <utility>
#include <string>
#include <vector>

#include "../TweenFakes.hpp"
#include "AnimatorFixtures.hpp"
#include "platform/animation/Animator.hpp"
#include "platform/resources/AssetsDir.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;
using animtest::calls;
using Journal = std::vector<std::string>;

using tweentest::eighths;

namespace {

// Holds references only: the harness owns the object, so a Figure must not be used after its
// harness or its object is gone.
struct Figure {
  GameObject& obj;
  Animator& anim;
};

// Registers the journal behaviour before loading, since a controller may name it. It also empties
// the journal, so a second call within one test throws away what the first figure wrote.
Figure figure(plat::testing::Harness& h, const char* controller) {
  plat::registerStateBehaviour<animtest::StateJournal>("StateJournal");
  calls().clear();
  GameObject& o = h.make("figure");
  o.addComponent<animtest::EventSink>();
  auto& a = o.addComponent<Animator>();
  EXPECT_TRUE(a.setController(controller));
  return {o, a};
}

// An event at 0 fires in the first step, which covers 0 to 1/8 s, hence step1@1. The half falls at
// 0.5 s = frame 4, and the next pass begins at 1.0 s = frame 8.
TEST(Animators, EventsFireOncePerPassAtTheirTime) {
  plat::testing::Harness h(eighths());
  Figure f = figure(h, "sample_boss");  // Idle: 1 s loop, events at 0 and at half
  h.frames(20);                         // 2.5 s
  EXPECT_EQ(calls(),
            (Journal{"step1@1", "step2@4", "step1@8", "step2@12", "step1@16", "step2@20"}));
  // Normalized time keeps the finished passes: 2.5 s of a 1 s loop gives 2.5, not 0.5.
  EXPECT_FLOAT_EQ(f.anim.normalizedTime(), 2.5f);
}

// The switch to Attack happens in frame 1 and its clock runs from frame 2. Frame 5 is therefore
// 0.5 s into the clip and frame 8 is 0.875 s, the first frame past its 0.8 s.
TEST(Animators, AOnceStateCallsEachEventOnceThenLeavesAtItsExitTime) {
  plat::testing::Harness h(eighths());
  Figure f = figure(h, "sample_walker");
  f.anim.setBool("Attack", true);
  h.frame();
  EXPECT_EQ(f.anim.currentState(), "Attack");
  // Cleared before the clip ends, so that Idle has no reason to go back into Attack.
  f.anim.setBool("Attack", false);
  h.frames(8);  // 0.8 s of attack clip and a bit
  EXPECT_EQ(calls(), (Journal{"attack@5", "attackEnd@8"}));
  EXPECT_EQ(f.anim.currentState(), "Idle");
  // Two more seconds, to show that neither event comes again after the state was left.
  h.frames(16);
  EXPECT_EQ(calls().size(), 2u);
}

// Takes one figure through bool and trigger conditions and a second one through float and int
// conditions, with one frame between setting a parameter and reading the state.
TEST(Animators, TransitionsOnBoolTriggerFloatAndInt) {
  plat::testing::Harness h(eighths());
  Figure w = figure(h, "sample_walker");
  EXPECT_EQ(w.anim.currentState(), "Move");
  w.anim.setBool("Contact", true);
  h.frame();
  EXPECT_EQ(w.anim.currentState(), "Idle");
  w.anim.setTrigger("run");
  // A pending trigger reads as true through getBool until a transition uses it or resetTrigger
  // takes it back.
  EXPECT_TRUE(w.anim.getBool("run"));
  h.frame();
  EXPECT_EQ(w.anim.currentState(), "Move");
  EXPECT_FALSE(w.anim.getBool("run"));  // used up by the transition
  w.anim.setTrigger("run");
  // Set and taken back before any step, so the trigger cannot compete with "Die" in the next
  // frame.
  w.anim.resetTrigger("run");
  w.anim.setBool("Die", true);  // from any state
  h.frame();
  EXPECT_EQ(w.anim.currentState(), "Die");
  // "Die" is still true here. A transition from any state that could enter its own state would
  // restart the clip and keep the normalized time low, so a value above 1 shows one unbroken run.
  h.frames(6);
  EXPECT_EQ(w.anim.currentState(), "Die");  // no restarting itself
  EXPECT_GT(w.anim.normalizedTime(), 1.0f);

  // A second object in the same harness; the walker goes on stepping beside it.
  Figure b = figure(h, "sample_boss");
  b.anim.setFloat("speed", 0.5f);
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Walk");
  EXPECT_FLOAT_EQ(b.anim.getFloat("speed"), 0.5f);
  // 0.5 was enough to walk and 0.05 is low enough to stop, so the two values lie on either side of
  // the controller's limits.
  b.anim.setFloat("speed", 0.05f);
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Idle");
  b.anim.setInteger("phase", 2);
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Rage");
  EXPECT_EQ(b.anim.getInteger("phase"), 2);
}

// The trigger is set at 1/8 of the loop and stays pending through 2/8 and 3/8. The transition is
// taken in frame 4, at 4/8.
TEST(Animators, ExitTimeHoldsATriggerUntilThatPointOfTheLoop) {
  plat::testing::Harness h(eighths());
  Figure b = figure(h, "sample_boss");
  h.frame();  // Idle at 1/8
  b.anim.setTrigger("throw");
  h.frames(2);
  EXPECT_EQ(b.anim.currentState(), "Idle");  // 3/8 of the loop
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Throw");  // half way: the throw may start
  h.frames(10);                               // 1.2 s clip: event at half of it
  // Throw begins in frame 4 and its event lies 0.6 s in. Four frames give 0.5 s and five give
  // 0.625 s, so it fires in frame 9. A search is enough, as the Idle events are in the journal
  // too.
  EXPECT_NE(std::find(calls().begin(), calls().end(), "throw snowball@9"), calls().end());
}

// Two different things are called speed here: the animator's member is its playback rate, the
// controller's "speed" parameter is what the walk condition reads.
TEST(Animators, SpeedZeroFreezesEverything) {
  plat::testing::Harness h(eighths());
  Figure b = figure(h, "sample_boss");
  h.frames(2);
  b.anim.speed = 0;
  // Meets the walk condition while the animator stands still. Idle has to hold for all 20 frames,
  // which shows that transitions wait as well as time.
  b.anim.setFloat("speed", 1);
  h.frames(20);
  EXPECT_EQ(b.anim.currentState(), "Idle");
  EXPECT_FLOAT_EQ(b.anim.normalizedTime(), 0.25f);
  EXPECT_EQ(calls(), Journal{"step1@1"});
  b.anim.speed = 1;
  // The parameter was kept during the freeze, so the first running step takes the transition.
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Walk");

  // A paused game stops it too, unless it runs on real time.
  Figure panel = figure(h, "sample_boss");
  // Set before the frames run, so the scaled panel stays at 0, while the unscaled figure gets 4 x
  // 1/8 s = 0.5 of its 1 s loop.
  h.time().timeScale = 0;
  Figure ui = figure(h, "sample_boss");
  ui.anim.updateUnscaled = true;
  h.frames(4);
  EXPECT_FLOAT_EQ(panel.anim.normalizedTime(), 0);
  EXPECT_FLOAT_EQ(ui.anim.normalizedTime(), 0.5f);
}

// The state changes at the end of frame 1, but the behaviour hears of it in the next step. A test
// that looks for the entry right after the switch would be one frame early.
TEST(Animators, StateBehavioursHearEntryWithTheStateLengthAndExit) {
  plat::testing::Harness h(eighths());
  Figure b = figure(h, "sample_boss");
  b.anim.setTrigger("roll");
  h.frame();
  EXPECT_EQ(b.anim.currentState(), "Roll");
  EXPECT_TRUE(calls().size() == 1);  // the idle event at its start, entry comes with the step
  // Lets the pending entry be delivered before the way out is asked for.
  h.frame();
  b.anim.setTrigger("idle");
  h.frame();
  // Drops the step events of Idle, which are not the subject here. rfind with position 0 matches
  // only at the start of the string, so "enter" and "exit" entries stay.
  calls().erase(std::remove_if(calls().begin(), calls().end(),
                               [](const std::string& c) { return c.rfind("step", 0) == 0; }),
                calls().end());
  EXPECT_EQ(calls(), (Journal{"enter roll Roll 2000", "exit roll Roll"}));
}

// No frame is run before the first check, as play() changes the state inside the call. Without a
// time it leaves a running state alone; with a time it moves the clock even within the same state.
TEST(Animators, PlaySwitchesAtOnce) {
  plat::testing::Harness h(eighths());
  Figure w = figure(h, "sample_walker");
  w.anim.play("Attack");
  EXPECT_EQ(w.anim.currentState(), "Attack");
  h.frames(3);
  float t = w.anim.normalizedTime();
  w.anim.play("Attack");  // already there: nothing changes
  EXPECT_FLOAT_EQ(w.anim.normalizedTime(), t);
  w.anim.play("Attack", 0);
  EXPECT_FLOAT_EQ(w.anim.normalizedTime(), 0);
  w.anim.play("Jump");
  // Asked for twice, yet the log must hold the message once: an unknown name is reported a single
  // time and not at each call.
  w.anim.play("Jump");
  w.anim.setBool("Flying", true);
  EXPECT_EQ(h.log().count("no state \"Jump\""), 1);
  EXPECT_EQ(h.log().count("no parameter \"Flying\""), 1);
  // Neither unknown name disturbed the state that was playing.
  EXPECT_EQ(w.anim.currentState(), "Attack");
}

// By default switching the object off throws away both the state and the parameters. The figure
// comes back in its entry state Move with "Contact" at false, or it would go straight to Idle
// again.
TEST(Animators, SwitchingOffStartsOverUnlessKept) {
  plat::testing::Harness h(eighths());
  Figure w = figure(h, "sample_walker");
  w.anim.setBool("Contact", true);
  h.frame();
  ASSERT_EQ(w.anim.currentState(), "Idle");
  w.obj.setActive(false);
  h.frames(3);
  w.obj.setActive(true);
  EXPECT_EQ(w.anim.currentState(), "Move");
  EXPECT_FALSE(w.anim.getBool("Contact"));

  // With this set the state outlives the switch. No frame runs in between, so no transition can
  // change the result.
  w.anim.keepStateOnDisable = true;
  w.anim.play("Idle");
  w.obj.setActive(false);
  w.obj.setActive(true);
  EXPECT_EQ(w.anim.currentState(), "Idle");
}

// Starts at 0.45 of the clip and moves 4 x 1/8 = 0.5 s in one step, which passes both events. The
// first one destroys the object, so "attackEnd" must not be called although its time was reached.
TEST(Animators, AnEventThatSwitchesItsObjectOffEndsTheStep) {
  plat::testing::Harness h(eighths());
  Figure w = figure(h, "sample_walker");
  // Added after the event sink, and the sink's entry is still expected: both components get the
  // event that ends the object.
  w.obj.addComponent<animtest::SelfDestroyer>();
  w.anim.play("Attack", 0.45f);
  w.anim.speed = 4;  // the hit and the end both fall in the first step
  h.frame();
  EXPECT_EQ(calls(), Journal{"attack@1"});
  // Gives the world time to carry out the destruction, and shows that nothing more is written
  // meanwhile.
  h.frames(3);
  EXPECT_EQ(h.world().find("figure"), nullptr);
  EXPECT_EQ(calls().size(), 1u);
}

// A copy takes over the controller but not the running state: the source is in Idle and the copy
// starts in Move. Setting a parameter on the copy must then leave the source alone.
TEST(Animators, CopiesRunOnTheirOwn) {
  plat::testing::Harness h(eighths());
  Figure w = figure(h, "sample_walker");
  w.anim.play("Idle");
  GameObject& copy = h.world().instantiate(w.obj);
  auto* c = copy.getComponent<Animator>();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->currentState(), "Move");  // from the entry state
  c->setBool("Attack", true);
  h.frame();
  EXPECT_EQ(c->currentState(), "Attack");
  EXPECT_EQ(w.anim.currentState(), "Idle");
}

// One faulty controller and the exact message it must give, including the path to the field.
struct BadController {
  const char* json;
  const char* error;
};

class AnimatorControllerFaults : public ::testing::TestWithParam<BadController> {};

// The text is valid JSON, so parsing succeeds and the fault is left for read() to find. It returns
// null and fills the error.
TEST_P(AnimatorControllerFaults, AreReportedWithTheirPlace) {
  std::string error;
  auto c = AnimatorController::read(Json::parse(GetParam().json), "animators/x.json", error);
  EXPECT_EQ(c, nullptr);
  EXPECT_EQ(error, GetParam().error);
}

// Apart from its one fault an entry is kept as small as a valid controller can be, so a single
// message is expected. Indexes count from 0 and point at the place found: with two states named
// "A" the second is blamed, as states[1].name. A new check in the reader should add its entry here
// with the full text.
INSTANTIATE_TEST_SUITE_P(
    Files, AnimatorControllerFaults,
    ::testing::Values(
        BadController{R"({"states": []})", "animators/x.json: states: want a list of states"},
        BadController{R"({"states": [{"name": "A"}]})",
                      "animators/x.json: states[0].length: missing"},
        BadController{R"({"states": [{"name": "A", "length": 1, "lenght": 2}]})",
                      "animators/x.json: states[0].lenght: unknown field"},
        BadController{R"({"states": [{"name": "A", "length": 1}, {"name": "A", "length": 1}]})",
                      "animators/x.json: states[1].name: named twice"},
        BadController{
            R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "B", "exitTime": 1}]}]})",
            "animators/x.json: states[0].transitions[0].to: no state \"B\""},
        BadController{R"({"states": [{"name": "A", "length": 1, "transitions": [{"to": "A"}]}]})",
                      "animators/x.json: states[0].transitions[0]: a transition wants conditions "
                      "or an exit time"},
        BadController{
            R"({"states": [{"name": "A", "length": 1}], "any": [{"to": "A", "when": [{"param": "go"}]}]})",
            "animators/x.json: any[0].when[0].param: no parameter \"go\""},
        BadController{
            R"({"parameters": [{"name": "b", "type": "bool"}], "states": [{"name": "A", "length": 1}],
                          "any": [{"to": "A", "when": [{"param": "b"}]}]})",
            "animators/x.json: any[0].when[0]: a bool wants \"is\": true or false"},
        BadController{
            R"({"parameters": [{"name": "t", "type": "trigger"}], "states": [{"name": "A", "length": 1}],
                          "any": [{"to": "A", "when": [{"param": "t", "is": true}]}]})",
            "animators/x.json: any[0].when[0]: a trigger takes no test"},
        BadController{
            R"({"parameters": [{"name": "f", "type": "float"}], "states": [{"name": "A", "length": 1}],
                          "any": [{"to": "A", "when": [{"param": "f", "equals": 1}]}]})",
            "animators/x.json: any[0].when[0]: a float compares with \"greater\" or \"less\" only"},
        BadController{
            R"({"parameters": [{"name": "f", "type": "flot"}], "states": [{"name": "A", "length": 1}]})",
            "animators/x.json: parameters[0].type: want bool, trigger, float or int"},
        BadController{
            R"({"parameters": [{"name": "f", "type": "int", "default": 0.5}], "states": [{"name": "A", "length": 1}]})",
            "animators/x.json: parameters[0].default: does not fit the type int"},
        BadController{R"({"entry": "B", "states": [{"name": "A", "length": 1}]})",
                      "animators/x.json: entry: no state \"B\""},
        BadController{
            R"({"states": [{"name": "A", "length": 1, "events": [{"time": 1.5, "method": "m"}]}]})",
            "animators/x.json: states[0].events[0].time: want a number from 0 to 1"},
        BadController{
            R"({"states": [{"name": "A", "length": 1, "events": [{"time": 0.5, "method": "m", "arg": [1]}]}]})",
            "animators/x.json: states[0].events[0].arg: want a number, a string or true/false"}));

// Loads by file stem, as the game side names controllers without folder or extension.
TEST(Animators, EveryControllerInTheAssetsLoadsAndMissingOnesAreReported) {
  namespace fs = std::filesystem;
  int n = 0;
  for (const auto& e : fs::directory_iterator(fs::path(CASTLE_ASSETS_DIR) / "animators")) {
    if (e.path().extension() != ".json") continue;
    EXPECT_NE(AnimatorController::load(e.path().stem().string()), nullptr) << e.path();
    ++n;
  }
  // Keeps the test from passing on a folder in which no controller was found.
  EXPECT_GE(n, 2);
  LogCapture log;
  EXPECT_EQ(AnimatorController::load("no_such_controller"), nullptr);
  // A name that climbs out of the animators folder is turned down as a name, with its own message.
  EXPECT_EQ(AnimatorController::load("../skeletons/sample_knight"), nullptr);
  EXPECT_TRUE(log.contains("animators/no_such_controller.json: no such file"));
  EXPECT_TRUE(log.contains("refused name"));
  plat::testing::Harness h;
  auto& a = h.make("o").addComponent<Animator>();
  EXPECT_FALSE(a.setController("no_such_controller"));
  // An animator whose controller failed to load must accept calls and frames without effect, and
  // reports an empty state name.
  a.play("Idle");
  a.setBool("x", true);
  h.frames(3);
  EXPECT_EQ(a.currentState(), "");
}

// Writes down which figure took which step, and may act on the others at its second step.
class StepNoter : public Component {
  PLAT_COMPONENT(StepNoter)
 public:
  static void describe(Describe<StepNoter>& d) { d.method("stepTaken", &StepNoter::stepTaken); }
  std::function<void()> atSecondStep;
  void stepTaken(int which) {
    calls().push_back(gameObject().name() + std::to_string(which) + "@" +
                      std::to_string(plat::time().frameCount));
    // The exchange empties the member before the function runs, so the action happens once even if
    // a later loop brings another second step.
    if (which == 2 && atSecondStep) std::exchange(atSecondStep, nullptr)();
  }
};

// Six figures share one controller, so their events fall in the same frame and the journal shows
// the stepping order directly. Frame 1 must list those that are on, in the order made.
TEST(Animators, FiguresStepInTheOrderMadeAndSwitchesDuringTheStepCountAtOnce) {
  plat::testing::Harness h(eighths());
  calls().clear();
  std::vector<Animator*> anims;
  std::vector<StepNoter*> noters;
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) {
    GameObject& o = h.make(name);
    noters.push_back(&o.addComponent<StepNoter>());
    auto& a = o.addComponent<Animator>();
    ASSERT_TRUE(a.setController("sample_boss"));  // events at 0 and at half of a 1 s loop
    // Without this, switching an animator off and on would start it over and spoil the times
    // checked below.
    a.keepStateOnDisable = true;
    anims.push_back(&a);
  }
  // Switching off and on in another order changes nothing of the order they step in.
  for (int i : {3, 0, 2}) anims[size_t(i)]->setEnabled(false);
  // Neither the order of these calls nor the object switch below may move a figure: A, C and D
  // still step in that order.
  for (int i : {2, 3, 0}) anims[size_t(i)]->setEnabled(true);
  anims[1]->gameObject().setActive(false);
  anims[1]->gameObject().setActive(true);
  // B and F are off from here, so both are absent from the first frame's entries.
  anims[1]->setEnabled(false);
  anims[5]->setEnabled(false);
  h.frame();
  EXPECT_EQ(calls(), (Journal{"A1@1", "C1@1", "D1@1", "E1@1"}));
  // At C's second step: A (done already) is switched off, F (to come) is switched on, E is
  // destroyed at once. What is still to come and on steps this frame, nothing twice.
  noters[2]->atSecondStep = [&] {
    anims[0]->setEnabled(false);
    anims[5]->setEnabled(true);
    // Leaves anims[4] and noters[4] pointing at destroyed components, so neither may be used after
    // this runs.
    h.world().destroyImmediate(anims[4]->gameObject());
  };
  calls().clear();
  h.frames(3);
  // F takes its first step in frame 4, with its event at 0, after D. A had stepped before it was
  // switched off, so its entry stands. E is gone before its turn.
  EXPECT_EQ(calls(), (Journal{"A2@4", "C2@4", "D2@4", "F1@4"}));
  // Switched on again, A goes on from where it stood.
  anims[0]->setEnabled(true);
  calls().clear();
  h.frames(4);
  // F is three frames behind: it stood at 1/8 s after frame 4 and reaches 0.5 s in frame 7. A, C
  // and D stood at 0.5 s and begin their second pass in frame 8.
  EXPECT_EQ(calls(), (Journal{"F2@7", "A1@8", "C1@8", "D1@8"}));
}

}  // namespace
