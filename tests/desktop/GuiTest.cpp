// The immediate-mode GUI facade (onGui code reaches it, the recorder checks it headless) and the
// developer overlay drawn through it.
#include <gtest/gtest.h>

#include "platform/backend/sdl/DevOverlay.hpp"
#include "platform/gui/Gui.hpp"
#include "platform/gui/GuiRecorder.hpp"
#include "platform/testing/Harness.hpp"

using namespace plat;

namespace desktoptest {

// The component both tests share: the first drives its onGui through frames, the second reads its
// described fields through the overlay.
class Gate : public Component {
  PLAT_COMPONENT(Gate)
 public:
  int hp = 250;
  std::string title = "north gate";
  Ref<GameObject> keeper;
  float speed = 1;
  static void describe(Describe<Gate>& d) {
    // The overlay test expects these three as "label name = value" lines, so a renamed or dropped
    // field changes what it must look for. speed is not described; only the slider below reaches
    // it.
    d.field("hp", &Gate::hp).field("title", &Gate::title).field("keeper", &Gate::keeper);
  }
  void onGui() override {
    if (gui::begin("Gate")) {
      gui::label("hp " + std::to_string(hp));
      // The label above has already been issued when a click sets hp, so a frame that repairs from
      // 10 still shows "hp 10".
      if (gui::button("Repair")) hp = 250;
      gui::slider("speed", speed, 0, 3);
    }
    // Stands outside the if because begin returning false still needs its end; a closed window
    // gives just "begin Gate", "end".
    gui::end();
  }
};

}  // namespace desktoptest

using desktoptest::Gate;

TEST(Gui, OnGuiReachesTheInstalledGuiAndNothingWithoutOne) {
  plat::testing::Harness h;
  auto& gate = h.make("gate").addComponent<Gate>();
  gate.hp = 10;
  h.frame();  // no GUI installed: the calls go nowhere
  EXPECT_EQ(gate.hp, 10);

  GuiRecorder rec;
  {
    // Installs the recorder until the closing brace, which is why the frame after the block must
    // leave its calls empty.
    gui::Scope scope(rec);
    // Answers are set by widget label before the frame, since onGui asks for them while it runs.
    rec.clicks.insert("Repair");
    rec.edits["speed"] = 2.5;
    h.frame();
  }
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin Gate", "label hp 10", "button Repair",
                                                 "slider speed 1", "end"}));
  EXPECT_EQ(gate.hp, 250);
  EXPECT_FLOAT_EQ(gate.speed, 2.5f);
  rec.clear();
  h.frame();  // the scope ended: nothing recorded
  EXPECT_TRUE(rec.calls.empty());

  // A closed window skips its contents but is still ended.
  rec.closed.insert("Gate");
  gui::Scope again(rec);
  h.frame();
  EXPECT_EQ(rec.calls, (std::vector<std::string>{"begin Gate", "end"}));
}

TEST(DevOverlay, ShowsTheSceneTreeFieldsPrefsAndServiceOutcomesAndEditsThem) {
  plat::testing::Harness h;
  auto& castle = h.make("castle");
  castle.setTag("Player");
  auto& gateObj = h.make("gate", &castle);
  auto& gate = gateObj.addComponent<Gate>();
  gate.keeper = Ref<GameObject>(castle);
  auto& tower = h.make("tower", &castle);
  tower.setActive(false);
  h.prefs().setInt("Coin", 120);
  h.prefs().setString("name", "Ana");
  // Runs before the recorder is installed. Later steps call overlay.draw directly, so Gate's own
  // window never mixes into the recorded calls.
  h.frame();

  GuiRecorder rec;
  gui::Scope scope(rec);
  sdl::DevOverlay overlay;
  overlay.draw(h.context(), 0.016f);
  EXPECT_TRUE(rec.calls.empty()) << "hidden until F1";

  overlay.toggle();
  rec.edits["time scale"] = 0.5;
  rec.edits["sign-in and reports succeed"] = 0;
  rec.edits["ad result"] = 2;
  rec.edits["answer after frames"] = 30;
  overlay.draw(h.context(), 0.016f);
  // Widgets are recorded with the value they had before the edit: the slider shows 1 though 0.5 is
  // applied, and the combo shows "finished" though index 2 then selects Failed.
  const char* expected[] = {"begin Developer (F1)",
                            "label frame 16.00 ms",
                            "slider time scale 1",
                            "tree castle  [Player]",
                            "tree gate",
                            "tree Gate",
                            "label hp = 250",
                            "label title = \"north gate\"",
                            "label keeper = {\"ref\":\"/castle\"}",
                            "tree tower  (off)",
                            "label Coin = 120",
                            "label name = Ana",
                            "checkbox sign-in and reports succeed on",
                            "combo ad result finished",
                            "checkbox ad ready on"};
  for (const char* line : expected) EXPECT_TRUE(rec.has(line)) << line;
  EXPECT_EQ(rec.calls.back(), "end");
  EXPECT_FLOAT_EQ(h.time().timeScale, 0.5f);
  EXPECT_FALSE(h.services().defaultOutcome);
  EXPECT_EQ(h.services().framesLater, 30);
  EXPECT_EQ(h.ads().defaultOutcome, AdResult::Failed);

  // Tree nodes and windows are balanced, whatever is open.
  int depth = 0;
  // The check inside the loop catches a pop that comes before its tree; the zero afterwards
  // catches a tree left open.
  for (const auto& c : rec.calls) {
    if (c.starts_with("tree ")) ++depth;
    if (c == "pop") --depth;
    EXPECT_GE(depth, 0);
  }
  EXPECT_EQ(depth, 0);

  // Closed sections are not walked.
  rec.clear();
  // Only the scene section is closed, so the prefs line must still appear.
  rec.closed.insert("scene");
  overlay.draw(h.context(), 0.016f);
  EXPECT_FALSE(rec.has("tree castle"));
  EXPECT_TRUE(rec.has("label Coin = 120"));
}
