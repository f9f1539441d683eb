#include <gtest/gtest.h>

#include <memory>

#include "SceneFixture.hpp"
#include "platform/physics2d/BoxCollider2D.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Physics2DRaycaster.hpp"
#include "tilemap/PinchInputModule.hpp"
#include "tilemap/Prefs.hpp"

namespace Delve {
namespace {

struct PinchJournal : plat::Component, IPinchHandler, IEndPinchHandler {
  std::vector<float> deltas;
  int ends = 0;
  void OnPinch(PinchEventData& e) override { deltas.push_back(e.PinchDelta); }
  void OnEndPinch(PinchEventData&) override { ++ends; }
};

class PinchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    plat::GameObject& es = h.make("EventSystem");
    es.setActive(false);
    module = &es.addComponent<PinchInputModule>();
    es.addComponent<plat::EventSystem>();
    es.setActive(true);
    plat::GameObject& cam = h.make("Main Camera");
    cam.transform().setPosition({0, 0, -10});
    cam.addComponent<plat::Camera>().orthographicSize = 5.4f;  // 100 pixels per unit
    cam.addComponent<plat::Physics2DRaycaster>();
    // Left and right halves of the screen are two objects.
    left = &Target("Left", -5);
    right = &Target("Right", 5);
    h.frame();
  }
  PinchJournal& Target(const char* name, float x) {
    plat::GameObject& o = h.make(name);
    o.transform().setPosition({x, 0, 0});
    o.addComponent<plat::BoxCollider2D>().size = {10, 20};
    return o.addComponent<PinchJournal>();
  }

  plat::testing::Harness h;
  PinchInputModule* module = nullptr;
  PinchJournal* left = nullptr;
  PinchJournal* right = nullptr;
};

TEST_F(PinchTest, DeltaSignOneEndEventAndTheThirdFingerPause) {
  h.touchBegin({200, 500}, 0);
  h.touchBegin({400, 500}, 1);
  h.frame();
  ASSERT_EQ(left->deltas, std::vector<float>{0});
  // One finger resting, the other spreading 12 pixels: -12; closing 30: +30.
  h.touchMove({412, 500}, 1);
  h.frame();
  h.frame();  // nothing moved: no event
  h.touchMove({382, 500}, 1);
  h.frame();
  EXPECT_EQ(left->deltas, (std::vector<float>{0, -12, 30}));
  EXPECT_TRUE(module->Pinching());
  // A third finger: no pinch processing while three are down, the pinch stays marked.
  h.touchBegin({300, 300}, 2);
  h.frame();
  h.touchMove({300, 500}, 1);
  h.frame();
  EXPECT_EQ(left->deltas.size(), 3u);
  h.touchEnd({300, 300}, 2);
  h.frame();
  EXPECT_EQ(left->ends, 0);
  EXPECT_TRUE(module->Pinching());
  // Both lifted in the same frame: one end event.
  h.touchEnd({200, 500}, 0);
  h.touchEnd({300, 500}, 1);
  h.frame();
  h.frames(2);
  EXPECT_EQ(left->ends, 1);
  EXPECT_FALSE(module->Pinching());
  EXPECT_TRUE(right->deltas.empty());
}

TEST_F(PinchTest, FingersOverDifferentObjectsDoNotPinch) {
  h.touchBegin({700, 500}, 0);
  h.touchBegin({1300, 500}, 1);
  h.frame();
  h.touchMove({1250, 500}, 1);
  h.frame();
  h.touchEnd({700, 500}, 0);
  h.frame();
  EXPECT_TRUE(left->deltas.empty());
  EXPECT_TRUE(right->deltas.empty());
  EXPECT_EQ(left->ends + right->ends, 0);
}

TEST(ManagerPinch, SameShareOfTheScreenZoomsAlikeOnEveryScreenAndIsClamped) {
  auto zoomAfter = [](int width, int height, float shareOfHeight) {
    testing::Scene s;
    s.h.device().screenWidth = width;
    s.h.device().screenHeight = height;
    s.camera->orthographicSize = 5;
    PinchEventData e;
    e.PinchDelta = shareOfHeight * float(height);
    s.manager->OnPinch(e);
    return s.camera->orthographicSize;
  };
  const float at720 = zoomAfter(1280, 720, 0.1f), at1080 = zoomAfter(1920, 1080, 0.1f);
  EXPECT_NEAR(at720, at1080, 1e-4f);
  EXPECT_NEAR(at720, 6, 1e-4f);  // a tenth of a 10-tile-high view closing: one tile more
  EXPECT_EQ(zoomAfter(1920, 1080, 10), 40);     // held at ZoomMaxMax
  EXPECT_EQ(zoomAfter(1920, 1080, -10), 0.8f);  // and at ZoomMinMin

  // The end of a pinch springs the size back; the stored zoom is left alone.
  testing::Scene s;
  s.map->Room(20, 20);
  s.Start({10, 10});
  s.h.frame();
  Prefs::Zoom(5);
  s.camera->orthographicSize = 0.5f;
  PinchEventData e;
  s.manager->OnPinch(e);
  EXPECT_EQ(s.camera->orthographicSize, 0.8f);
  s.manager->OnEndPinch(e);
  s.h.gameSeconds(0.5f);
  EXPECT_EQ(s.camera->orthographicSize, 1);
  s.camera->orthographicSize = 7.6f;
  s.manager->OnEndPinch(e);
  EXPECT_EQ(s.camera->orthographicSize, 8);
  EXPECT_EQ(Prefs::Zoom(), 5);
}

// Zooming out stops where the whole map is in view on a 16:9 screen: a 20-tile room rests at 10
// (its height), a 64 x 8 strip at 18 (its width); a pinch overshoots that by no more than the
// full range's margin and springs back to it.
TEST(ManagerPinch, ZoomingOutStopsWhereTheWholeMapIsInView) {
  struct Case {
    int width, height;
    float rest;
  };
  for (const Case c : {Case{20, 20, 10}, Case{64, 8, 18}}) {
    testing::Scene s;
    s.h.device().screenWidth = 1280;
    s.h.device().screenHeight = 720;
    s.map->Room(c.width, c.height);
    s.Start({float(c.width / 2), float(c.height / 2)});
    s.h.frame();
    EXPECT_EQ(s.manager->SizeShowingMap(), c.rest) << c.width << "x" << c.height;
    s.camera->orthographicSize = 5;
    PinchEventData e;
    e.PinchDelta = 10.0f * 720;
    s.manager->OnPinch(e);
    EXPECT_EQ(s.camera->orthographicSize, c.rest + (s.manager->ZoomMaxMax - s.manager->ZoomMax));
    s.manager->OnEndPinch(e);
    s.h.gameSeconds(0.5f);
    EXPECT_EQ(s.camera->orthographicSize, c.rest) << c.width << "x" << c.height;
  }
}

// A pinch on the map, as the desktop's right button makes it (two touches): however the fingers
// move and are lifted, their releases set no walk target. A tap still does.
TEST(ManagerPinch, APinchSetsNoWalkTarget) {
  const struct {
    const char* gesture;
    float spread;  // pixels each finger moves away from the other (negative: towards)
    bool liftedTogether;
    bool pinch;  // false: one finger, a tap
  } cases[] = {
      {"spread, fingers lifted one by one", 120, false, true},
      {"spread, both lifted in one frame", 120, true, true},
      {"closed, fingers lifted one by one", -120, false, true},
      {"moved less than the drag threshold", 3, false, true},
      {"a tap", 0, false, false},
  };
  for (const auto& c : cases) {
    testing::Scene s;
    plat::GameObject& es = s.h.make("EventSystem");
    es.setActive(false);
    es.addComponent<PinchInputModule>();
    es.addComponent<plat::EventSystem>();
    es.setActive(true);
    s.camera->gameObject().addComponent<plat::Physics2DRaycaster>();
    s.manager->gameObject().addComponent<plat::BoxCollider2D>().size = {100000, 100000};
    s.map->Room(20, 20);
    s.camera->transform().setLocalPosition({10, 10, -10});
    s.Start({10, 10});
    s.h.frames(3);
    ASSERT_EQ(s.indicator->TargetTarget, Vector2(10, 10)) << c.gesture;
    // Fingers either side of the centre, over tiles other than the hero's.
    const float cx = float(s.h.device().screenWidth) / 2, cy = float(s.h.device().screenHeight) / 2;
    plat::Vec2 a{cx - 400, cy}, b{cx + 400, cy};
    s.h.touchBegin(a, 0);
    if (c.pinch) s.h.touchBegin(b, 1);
    s.h.frame();
    for (int step = 0; step < 4 && c.pinch; ++step) {
      a.x -= c.spread / 4;
      b.x += c.spread / 4;
      s.h.touchMove(a, 0);
      s.h.touchMove(b, 1);
      s.h.frame();
    }
    s.h.touchEnd(a, 0);
    if (c.pinch && !c.liftedTogether) s.h.frame();
    if (c.pinch) s.h.touchEnd(b, 1);
    s.h.frames(3);
    if (c.pinch) {
      EXPECT_TRUE(s.Path().empty()) << c.gesture;
      EXPECT_TRUE(s.Markers().empty()) << c.gesture;
      EXPECT_EQ(s.indicator->TargetTarget, Vector2(10, 10)) << c.gesture;
    } else {
      EXPECT_FALSE(s.Path().empty()) << c.gesture;
      EXPECT_NE(s.indicator->TargetTarget, Vector2(10, 10)) << c.gesture;
    }
    EXPECT_EQ(s.HeroAt(), Vector2(10, 10)) << c.gesture;
  }
}

class IndicatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    s.map->Room(7, 7);
    s.Start({3, 3});
    s.h.frames(2);  // the first-turn routine has parked the indicator on the hero
    EXPECT_EQ(s.indicator->TargetTarget, Vector2(3, 3));
  }
  testing::Scene s{plat::testing::HarnessOptions{0.05f}};
};

TEST_F(IndicatorTest, ColoursFadesAndParking) {
  const struct {
    Color given, shown;
  } colours[] = {{Colors::Green, Colors::GreenLight},
                 {Colors::Blue, Colors::BlueLight},
                 {Colors::Yellow, Colors::YellowLight},
                 {Colors::Red, Colors::RedLight},
                 {Colors::Grey, Colors::Grey},
                 {{0.5f, 0.125f, 0.125f, 0.9f}, {0.5f, 0.125f, 0.125f, 0.9f}}};
  for (const auto& c : colours) EXPECT_EQ(Indicator::GetTargetColor(c.given), c.shown);

  Indicator& ind = *s.indicator;
  plat::SpriteRenderer& back = *ind.Back.get();
  back.color.a = 0.3f;
  ind.SetTargetColor(Colors::Blue);
  EXPECT_EQ(back.color, Color(Colors::BlueLight.r, Colors::BlueLight.g, Colors::BlueLight.b, 0.3f));

  // Animated: shown, fades in from 0, springs to the tile.
  ind.SetTargetPosition(4, 2, true);
  EXPECT_TRUE(back.gameObject().activeSelf());
  EXPECT_EQ(ind.TargetTarget, Vector2(4, 2));
  EXPECT_LT(back.color.a, 0.2f);
  s.h.gameSeconds(0.5f);
  EXPECT_EQ(back.color.a, 1);
  EXPECT_EQ(ind.Fore->color.a, 1);
  EXPECT_NEAR(ind.transform().localPosition().x, 4, 1e-4f);
  EXPECT_NEAR(ind.transform().localPosition().y, 2, 1e-4f);

  // Outside the map: nothing changes, not even the target.
  ind.SetTargetPosition(7, 2, true);
  ind.SetTargetPosition(-1, 0, false);
  EXPECT_EQ(ind.TargetTarget, Vector2(4, 2));
  EXPECT_TRUE(back.gameObject().activeSelf());

  // Fade out: hidden once the fade ends.
  ind.AnimateTarget(false);
  s.h.frame();
  EXPECT_TRUE(back.gameObject().activeSelf());
  s.h.gameSeconds(0.5f);
  EXPECT_EQ(back.color.a, 0);
  EXPECT_FALSE(back.gameObject().activeSelf());

  // Not animated: hidden even when shown, put there at once.
  ind.SetTargetPosition(1, 1, true);
  ind.SetTargetPosition(3, 5, false);
  EXPECT_FALSE(ind.Fore->gameObject().activeSelf());
  EXPECT_EQ(ind.transform().localPosition(), Vector3(3, 5, 0));
  EXPECT_EQ(ind.TargetTarget, Vector2(3, 5));
}

TEST(MiniMapWindow, AtMost32TilesAroundTheCentreInsideTheMap) {
  const struct {
    int32_t size;
    float center;
    int32_t origin, length;
  } cases[] = {{100, 5, 0, 32}, {100, 50, 34, 32}, {100, 95, 68, 32}, {7, 3, 0, 7},
               {7, 100, 0, 7},  {32, 31, 0, 32},   {33, 40, 1, 32},   {100, -20, 0, 32}};
  for (const auto& c : cases) {
    int32_t origin = -1, length = -1;
    MiniMap::Window(c.size, c.center, origin, length);
    EXPECT_EQ(origin, c.origin) << c.size << " " << c.center;
    EXPECT_EQ(length, c.length) << c.size << " " << c.center;
  }
}

TEST(MiniMapPicture, OutlineFlagsTheHerosPixelAndAFlatTextureCount) {
  testing::Scene s;
  s.h.device().screenWidth = 400;
  s.h.device().screenHeight = 400;
  s.map->Room(40, 40);
  s.Start({13, 12});
  s.h.frame();
  // The view: 2 * 3 tiles square around (10, 12): x 7..13, y 9..15.
  s.camera->orthographicSize = 3;
  s.camera->transform().setLocalPosition({10, 12, -10});
  const auto tex = s.minimap->GetMiniMap({20, 20});
  ASSERT_EQ(tex->width(), 32);
  ASSERT_EQ(tex->height(), 32);
  // Window origin (4, 4): pixel (j, i) is tile (4 + j, 4 + i), counted from the bottom.
  auto at = [&](int tx, int ty) { return tex->pixel(tx - 4, ty - 4).toColor(); };
  const Color white(1, 1, 1, 1), grey(0.5f, 0.5f, 0.5f, 1);
  EXPECT_EQ(at(7, 9), white);
  EXPECT_EQ(at(10, 15), white);
  EXPECT_EQ(at(7, 12), white);
  EXPECT_NE(at(10, 12), white);  // inside the view, not on its outline
  EXPECT_NE(at(6, 12), white);
  EXPECT_NE(at(10, 16), white);
  // The hero stands on the outline and still shows light green.
  const plat::Rgba8 heroPixel = tex->pixel(13 - 4, 12 - 4);
  EXPECT_EQ(heroPixel, plat::Rgba8::from(Colors::GreenLight));
  // The map's bottom wall row (y 0) is outside the window; row 4 is the texture's bottom row.
  EXPECT_EQ(tex->pixel(0, 0), plat::Rgba8::from(grey));

  // A small map is shown whole whatever the centre.
  s.map->Room(7, 7);
  const auto small = s.minimap->GetMiniMap({50, -3});
  EXPECT_EQ(small->width(), 7);
  EXPECT_EQ(small->height(), 7);
  EXPECT_EQ(small->pixel(0, 0), plat::Rgba8::from(Color(0, 0, 0, 1)));

  // Replacing the picture a thousand times lets every old texture go.
  std::vector<std::weak_ptr<plat::Texture>> old;
  for (int i = 0; i < 1000; ++i) {
    s.minimap->UpdateMiniMap({3, 3});
    if (i % 100 == 0) old.push_back(s.minimap->Renderer()->sprite()->texture);
  }
  for (const auto& w : old) EXPECT_TRUE(w.expired());
  EXPECT_TRUE(s.minimap->Shown());
  EXPECT_EQ(s.minimap->Renderer()->sprite()->pivot, plat::Vec2(0, 1));
}

}  // namespace
}  // namespace Delve
