/*
 * Sends touches through the event system and checks which objects receive them, in which order,
 * and what keeps them from arriving. Most scenes are loaded from JSON by the fixture, while the
 * last two tests build their objects in code on a harness of their own. Probe components write
 * what they receive into lists of strings, and the tests compare whole lists, so an extra event
 * fails as surely as a missing one. Touch changes are handled when a frame runs, so the order of
 * touch calls and frames is part of each test. Positions are screen pixels, with the middle of the
 * screen at (960, 540).
 */
#include <gtest/gtest.h>

#include "UiFixture.hpp"
#include "UiProbe.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Physics2DRaycaster.hpp"
#include "platform/ui/StandaloneInputModule.hpp"
#include "platform/ui/WorldRaycaster.hpp"

using namespace plat;

namespace {

// The buttons sit 300 pixels left and right of the middle. One passes its own object as the
// argument and the other the number 7, so both kinds of binding are covered. The overlay starts
// switched off and is the last child of the canvas, which puts it above both buttons once it is
// on.
const char* kButtons = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Canvas","components":[{"type":"Canvas"},{"type":"UiProbe"}],"children":[
    {"name":"Group","components":[{"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
                                  {"type":"CanvasGroup"}],"children":[
      {"name":"btnStart","components":[{"type":"RectTransform","anchoredPosition":[-300,0],"sizeDelta":[200,100]},
        {"type":"Image"},
        {"type":"Button","onClick":[{"target":{"ref":"/Canvas"},"method":"OnClick","arg":{"ref":"."}}]}],
       "children":[{"name":"Label","components":[{"type":"RectTransform","sizeDelta":[80,40]},{"type":"Text","text":"Start"}]}]},
      {"name":"btnSlot","components":[{"type":"RectTransform","anchoredPosition":[300,0],"sizeDelta":[200,100]},
        {"type":"Image"},
        {"type":"Button","onClick":[{"target":{"ref":"/Canvas"},"method":"WeaponBtnOnClick","arg":7}],
         "onPointerDown":[{"target":{"ref":"/Canvas"},"method":"OnPointerDown","arg":{"ref":"."}}],
         "onPointerUp":[{"target":{"ref":"/Canvas"},"method":"OnPointerUp","arg":{"ref":"."}}]}]}]},
    {"name":"Overlay","active":false,"components":[
      {"type":"RectTransform","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},{"type":"Image"}]}]}]})";

struct Buttons : UiFixture {
  void SetUp() override { load(kButtons); }
  // The bindings all target the canvas, so the calls of both buttons land in one list, in the
  // order they were made. It is returned by reference so that a test can clear it.
  std::vector<std::string>& calls() { return obj("Canvas").getComponent<UiProbe>()->calls; }
};

TEST_F(Buttons, ClickCallsTheBoundMethodWithItsArgument) {
  EXPECT_EQ(centre("Canvas/Group/btnStart"), Vec2(660, 540));
  tap(centre("Canvas/Group/btnStart"));
  tap(centre("Canvas/Group/btnStart/Label"));  // a child without a handler clicks its button
  tap(centre("Canvas/Group/btnSlot"));
  tap({960, 540});  // between the buttons: nothing
  EXPECT_EQ(calls(), (std::vector<std::string>{"click btnStart", "click btnStart", "down btnSlot",
                                               "up btnSlot", "weapon 7"}));
}

// Each block sets up one obstacle, taps, and takes the obstacle away again. The list is never
// cleared, so the single click at the end also shows that none of the earlier taps was delivered
// late.
TEST_F(Buttons, NoClickWhenNotInteractableOrBlocked) {
  obj("Canvas/Group/btnStart").getComponent<Button>()->interactable = false;
  tap(centre("Canvas/Group/btnStart"));
  EXPECT_TRUE(calls().empty());
  obj("Canvas/Group/btnStart").getComponent<Button>()->interactable = true;

  auto* group = obj("Canvas/Group").getComponent<CanvasGroup>();
  group->interactable = false;  // a group that takes no input
  tap(centre("Canvas/Group/btnStart"));
  tap(centre("Canvas/Group/btnSlot"));
  EXPECT_TRUE(calls().empty());
  group->interactable = true;

  group->blocksRaycasts = false;  // a group that rays pass through
  tap(centre("Canvas/Group/btnStart"));
  EXPECT_TRUE(calls().empty());
  group->blocksRaycasts = true;

  obj("Canvas/Overlay").setActive(true);  // a full-screen image on top swallows the touch
  tap(centre("Canvas/Group/btnStart"));
  EXPECT_TRUE(calls().empty());
  // The overlay stays active and in front; giving up its raycast target alone lets the touch
  // through.
  obj("Canvas/Overlay").getComponent<Image>()->raycastTarget = false;
  tap(centre("Canvas/Group/btnStart"));
  EXPECT_EQ(calls(), (std::vector<std::string>{"click btnStart"}));
}

// The button covers x 1160 to 1360 and y 490 to 590, so (100, 100) is well outside. The release
// still goes to the object that was pressed, which otherwise would never learn that it was let go.
TEST_F(Buttons, ReleaseElsewhereOrAfterDraggingAwayGivesNoClick) {
  Vec2 a = centre("Canvas/Group/btnSlot");
  h.touchBegin(a);
  h.frame();
  h.touchEnd({100, 100});
  h.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"down btnSlot", "up btnSlot"}));
  // Starts the second half with an empty list, so its down and up are not mixed with the first
  // pair.
  calls().clear();
  // Held while it goes non-interactable: the release still lets it go, with no click.
  h.touchBegin(a);
  h.frame();
  obj("Canvas/Group/btnSlot").getComponent<Button>()->interactable = false;
  h.touchEnd(a);
  h.frame();
  EXPECT_EQ(calls(), (std::vector<std::string>{"down btnSlot", "up btnSlot"}));
}

// The touch is already over when the first frame reads it, and the press must not be lost for
// that.
TEST_F(Buttons, ATapWithinOneFrameStillClicks) {
  Vec2 a = centre("Canvas/Group/btnStart");
  h.touchBegin(a);
  h.touchEnd(a);
  h.frames(2);
  EXPECT_EQ(calls(), (std::vector<std::string>{"click btnStart"}));
}

// The slot covers 860 to 1060 across and 440 to 640 up, so a drag of 30 pixels from the middle
// ends inside it and one of 400 ends outside.
const char* kDrag = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem","pixelDragThreshold":10}]},
  {"name":"Canvas","components":[{"type":"Canvas"}],"children":[
    {"name":"Slot","components":[{"type":"RectTransform","sizeDelta":[200,200]},{"type":"Image"},
                                 {"type":"EventJournal"}]}]}]})";

struct Drags : UiFixture {
  void SetUp() override { load(kDrag); }
  EventJournal& journal() { return *obj("Canvas/Slot").getComponent<EventJournal>(); }
};

TEST_F(Drags, DragStartsOnlyPastTheThresholdAndReleaseOrderIsUpClickEnd) {
  Vec2 c{960, 540};
  // Three steps of 3 pixels; the distance from the press, at most 9, stays below 10.
  drag(c, c + Vec2{9, 0}, 3);  // under the threshold: a plain press and click
  EXPECT_EQ(journal().events, (std::vector<std::string>{"down", "up", "click"}));
  journal().events.clear();
  // The first step lands exactly on 10, so reaching the threshold is enough to begin. The same
  // move gives both a begin and a drag, which makes three drags for three steps.
  drag(c, c + Vec2{0, 30}, 3);  // 10, 20, 30 px: begins at the first move
  EXPECT_EQ(journal().events, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag",
                                                        "up", "click", "end"}));
  // The full 30 pixels, so the 10 that went into reaching the threshold are not lost.
  EXPECT_EQ(journal().dragged, Vec2(0, 30));
  journal().events.clear();
  drag(c, c + Vec2{400, 0}, 4);  // released outside: no click, the drag still ends
  EXPECT_EQ(journal().events, (std::vector<std::string>{"down", "begin", "drag", "drag", "drag",
                                                        "drag", "up", "end"}));
}

TEST_F(Drags, ThresholdIsTheEventSystemsSetting) {
  // Changed on the live component after loading. With the scene's value of 10 the first step of 10
  // pixels would already begin a drag.
  obj("EventSystem").getComponent<EventSystem>()->pixelDragThreshold = 50;
  Vec2 c{960, 540};
  drag(c, c + Vec2{40, 0}, 4);
  EXPECT_EQ(journal().events, (std::vector<std::string>{"down", "up", "click"}));
}

// A game input module: its own pass runs before the standard one, every frame.
class CountingModule : public StandaloneInputModule {
  PLAT_COMPONENT(CountingModule)
 public:
  // Both lists grow by one entry per pass, so their length is the number of passes and equal
  // indexes belong to the same frame.
  std::vector<int> touchesSeen, eventsSeen;
  // Not owned. Until it is set, a pass records -1, which cannot be mistaken for an empty journal.
  EventJournal* watch = nullptr;
  void preProcess() override {
    touchesSeen.push_back(input().touchCount());
    eventsSeen.push_back(watch ? int(watch->events.size()) : -1);
  }
};

TEST_F(Drags, GameInputModuleRunsItsPrePassFirst) {
  GameObject& es = obj("EventSystem");
  // Switched off before the counting module is added. That one is a StandaloneInputModule too, so
  // at this point the lookup can only mean the default.
  es.getComponent<StandaloneInputModule>()->setEnabled(false);  // the one added by default
  auto& mod = es.addComponent<CountingModule>();
  mod.watch = &journal();
  tap({960, 540});
  // A tap runs two frames, one pass each. The touch still counts as one in the frame of its
  // release.
  ASSERT_EQ(mod.touchesSeen.size(), 2u);
  EXPECT_EQ(mod.touchesSeen, (std::vector<int>{1, 1}));
  // Nothing has been delivered before the first frame's pass; before the second there is only the
  // down, as up and click follow that pass.
  EXPECT_EQ(mod.eventsSeen, (std::vector<int>{0, 1}));  // each pre-pass before that frame's events
  EXPECT_EQ(journal().events, (std::vector<std::string>{"down", "up", "click"}));
}

// The squares share one centre, so moving right leaves Pop after 50 pixels, Over after 100 and
// Under after 150. Ghost reaches 125 and lies above Over, yet takes no rays. Front comes first in
// the scene but has the higher sorting order, so object order alone would give a different result.
const char* kLayers = R"({"objects":[
  {"name":"EventSystem","components":[{"type":"EventSystem"}]},
  {"name":"Front","components":[{"type":"Canvas","sortingOrder":5}],"children":[
    {"name":"Pop","components":[{"type":"RectTransform","sizeDelta":[100,100]},{"type":"Image"}]}]},
  {"name":"Back","components":[{"type":"Canvas"}],"children":[
    {"name":"Under","components":[{"type":"RectTransform","sizeDelta":[300,300]},{"type":"Image"}]},
    {"name":"Over","components":[{"type":"RectTransform","sizeDelta":[200,200]},{"type":"Image"}]},
    {"name":"Ghost","components":[{"type":"RectTransform","sizeDelta":[250,250]},{"type":"Image","raycastTarget":false}]}]}]})";

struct Layers : UiFixture {
  void SetUp() override { load(kLayers); }
};

class FakeWorld : public WorldRaycaster {
 public:
  Ref<GameObject> thing;
  // Reports a hit anywhere in the leftmost 100 pixels, at any height.
  void raycast(Vec2 px, std::vector<RaycastResult>& out) override {
    if (px.x < 100) {
      RaycastResult r;
      r.object = thing;
      r.distance = 1;
      out.push_back(r);
    }
  }
};

TEST_F(Layers, TopMostFirstAcrossCanvasesThenTheWorld) {
  EventSystem* es = EventSystem::current();
  ASSERT_TRUE(es);
  auto names = [&](Vec2 p) {
    std::vector<std::string> out;
    for (auto& r : es->raycastAll(p)) out.push_back(r.object->name());
    return out;
  };
  // The canvas with the higher sorting order comes first; within a canvas, the later sibling comes
  // before the earlier one.
  EXPECT_EQ(names({960, 540}), (std::vector<std::string>{"Pop", "Over", "Under"}));
  auto drawn = [] {
    std::vector<std::string> out;
    for (Graphic* g : Canvas::graphicsInOrder()) out.push_back(g->gameObject().name());
    return out;
  };
  // Drawing runs from back to front, the reverse of the hits, and includes Ghost, which is drawn
  // although it cannot be touched.
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Under", "Over", "Ghost", "Pop"}));
  EXPECT_EQ(names({960 + 80, 540}), (std::vector<std::string>{"Over", "Under"}));
  EXPECT_EQ(names({960 + 140, 540}), (std::vector<std::string>{"Under"}));
  // Now Pop is behind everything in the other canvas, for touches and for drawing alike, without a
  // reload.
  obj("Front").getComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(names({960, 540}), (std::vector<std::string>{"Over", "Under", "Pop"}));
  EXPECT_EQ(drawn(), (std::vector<std::string>{"Pop", "Under", "Over", "Ghost"}));

  FakeWorld world;
  world.thing = h.make("Crate");
  auto& j = world.thing->addComponent<EventJournal>();
  // Registered by address, so the local object has to be removed again before the test ends.
  EventSystem::addWorldRaycaster(&world);
  EXPECT_EQ(names({50, 50}), (std::vector<std::string>{"Crate"}));
  // A world hit does not count as UI, even though raycastAll lists it.
  EXPECT_FALSE(es->isPointerOverUi({50, 50}));
  EXPECT_TRUE(es->isPointerOverUi({960, 540}));
  tap({50, 50});
  EXPECT_EQ(j.events, (std::vector<std::string>{"down", "up", "click"}));
  EventSystem::removeWorldRaycaster(&world);
  EXPECT_TRUE(names({50, 50}).empty());
}

}  // namespace

namespace {

TEST(ColliderRaycaster, TouchesReachWorldObjectsBehindTheUi) {
  plat::testing::Harness h;
  GameObject& es = h.make("EventSystem");
  es.addComponent<EventSystem>();
  GameObject& cam = h.make("Main Camera");
  cam.transform().setPosition({0, 0, -10});
  cam.addComponent<Camera>().orthographicSize = 5.4f;  // 100 pixels per unit on 1920×1080
  cam.addComponent<Physics2DRaycaster>();
  GameObject& crate = h.make("Crate");
  crate.transform().setPosition({3, 0, 0});
  crate.addComponent<BoxCollider2D>().size = {2, 2};
  auto& j = crate.addComponent<EventJournal>();
  h.frame();
  // The crate covers x 2 to 4 and y -1 to 1, so the point is inside it but off its centre. At 100
  // pixels per unit it lands at 960 + 350 = 1310 and 540 + 50 = 590.
  Vec3 at = cam.getComponent<Camera>()->worldToScreenPoint({3.5f, 0.5f, 0});
  EXPECT_EQ(at.xy(), Vec2(1310, 590));
  auto hit = EventSystem::current()->raycastFirst(at.xy());
  ASSERT_TRUE(hit.object);
  EXPECT_EQ(hit.object.get(), &crate);
  // Tells a world hit from one on a canvas.
  EXPECT_FALSE(hit.ui);
  h.touchBegin(at.xy());
  h.frame();
  h.touchEnd(at.xy());
  h.frame();
  EXPECT_EQ(j.events, (std::vector<std::string>{"down", "up", "click"}));
  j.events.clear();
  // In the world this is (-8.6, -4.4), far from the crate.
  h.touchBegin({100, 100});  // empty ground
  h.frame();
  h.touchEnd({100, 100});
  h.frame();
  EXPECT_TRUE(j.events.empty());
  // Off: no more world hits.
  cam.getComponent<Physics2DRaycaster>()->setEnabled(false);
  // The crate and its collider are still there; only the raycaster on the camera is off.
  EXPECT_FALSE(EventSystem::current()->raycastFirst(at.xy()).object);
}

}  // namespace

namespace {

// The event system is the first one switched on that is still on; switching one off and on
// again puts it last.
TEST(EventSystemOrder, TheCurrentOneIsTheFirstStillOnInSwitchOnOrder) {
  plat::testing::Harness h;
  std::vector<plat::GameObject*> objects;
  std::vector<EventSystem*> systems;
  for (int i = 0; i < 4; ++i) {
    objects.push_back(&h.make("es" + std::to_string(i)));
    systems.push_back(&objects.back()->addComponent<EventSystem>());
  }
  EXPECT_EQ(EventSystem::current(), systems[0]);
  // Leaves 1, 2, 3 in line.
  systems[0]->setEnabled(false);
  EXPECT_EQ(EventSystem::current(), systems[1]);
  systems[0]->setEnabled(true);  // now after 1, 2 and 3
  EXPECT_EQ(EventSystem::current(), systems[1]);
  // Switching off the object counts like switching off the component. With 2 off as well, the line
  // is 3, 0.
  objects[1]->setActive(false);
  systems[2]->setEnabled(false);
  EXPECT_EQ(EventSystem::current(), systems[3]);
  // A destroyed system leaves the line at once, without a frame. Its pointers in both lists must
  // not be used from here on.
  h.world().destroyImmediate(*objects[3]);
  EXPECT_EQ(EventSystem::current(), systems[0]);
  // Many switched on and off again leave the order intact.
  for (int round = 0; round < 50; ++round) {
    // Each round puts 2 in line behind 0 and takes it out again, so 0 has to stay current
    // throughout.
    systems[2]->setEnabled(true);
    systems[2]->setEnabled(false);
  }
  EXPECT_EQ(EventSystem::current(), systems[0]);
  systems[0]->setEnabled(false);
  // With none switched on there is no current system, so callers must expect null.
  EXPECT_EQ(EventSystem::current(), nullptr);
  // The component itself was never switched off, so activating its object is enough to bring it
  // back.
  objects[1]->setActive(true);
  EXPECT_EQ(EventSystem::current(), systems[1]);
}

}  // namespace
