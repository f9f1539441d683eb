// The desktop input mapping, driven with synthetic SDL events: the mouse as finger 0, the
// right-button drag as a pinch, the wheel, keys and the back key, the letterbox.
#include <gtest/gtest.h>

#include "platform/backend/sdl/SdlInputMapper.hpp"

using plat::Input;
using plat::Key;
using plat::TouchPhase;
using plat::Vec2;
using plat::sdl::Letterbox;
using plat::sdl::SdlInputMapper;

namespace {

SDL_Event button(bool down, int x, int y, Uint8 which = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
  e.button.button = which;
  e.button.x = x;
  e.button.y = y;
  return e;
}

SDL_Event motion(int x, int y) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}

SDL_Event key(bool down, SDL_Keycode k, bool repeat = false) {
  SDL_Event e{};
  e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
  e.key.keysym.sym = k;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}

SDL_Event wheel(float y) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.y = int(y);
  e.wheel.preciseY = y;
  return e;
}

SDL_Event window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}

struct Mapped : ::testing::Test {
  Input input;
  SdlInputMapper mapper{input};
  void SetUp() override { mapper.setLetterbox(Letterbox::fit(1280, 720)); }
  void send(const SDL_Event& e) { mapper.handle(e); }
  const plat::Touch* finger(int id) const {
    for (const auto& t : input.touches())
      if (t.fingerId == id) return &t;
    return nullptr;
  }
};

}  // namespace

TEST_F(Mapped, LeftButtonIsFingerZeroThroughEveryPhaseAndNeverAlsoTheMouseButton) {
  send(button(true, 100, 200));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).fingerId, 0);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Began);
  // Window row 200 from the top is row 519 from the bottom of a 720-row view.
  EXPECT_EQ(input.touch(0).position, Vec2(100, 519));
  EXPECT_FALSE(input.mouseButtonDown(0));
  EXPECT_FALSE(input.mouseButton(0));

  send(motion(130, 180));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Moved);
  EXPECT_EQ(input.touch(0).deltaPosition, Vec2(30, 20));
  EXPECT_EQ(input.mousePosition(), Vec2(130, 539));

  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Stationary);

  send(button(false, 130, 180));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  EXPECT_FALSE(input.mouseButtonUp(0));
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);

  // Plain pointer motion is the mouse, not a touch.
  send(motion(10, 10));
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_TRUE(input.mousePresent);
  EXPECT_EQ(input.mousePosition(), Vec2(10, 709));
}

TEST_F(Mapped, RightDragIsAPinchMirroredThroughTheViewCentre) {
  send(button(true, 840, 360, SDL_BUTTON_RIGHT));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  const plat::Touch* f0 = finger(0);
  const plat::Touch* f1 = finger(1);
  ASSERT_TRUE(f0 && f1);
  EXPECT_EQ(f1->position, Vec2(840, 359));
  EXPECT_EQ(f0->position, Vec2(439, 360));  // (639.5, 359.5) * 2 - (840, 359)
  EXPECT_EQ(f0->phase, TouchPhase::Began);
  EXPECT_EQ(f1->phase, TouchPhase::Began);
  float before = Vec2::distance(f0->position, f1->position);
  EXPECT_FALSE(input.mouseButton(1));

  send(motion(940, 360));  // drag outward: the fingers spread
  input.beginFrame();
  f0 = finger(0);
  f1 = finger(1);
  ASSERT_TRUE(f0 && f1);
  EXPECT_EQ(f0->phase, TouchPhase::Moved);
  EXPECT_EQ(f1->phase, TouchPhase::Moved);
  EXPECT_EQ(f0->deltaPosition, Vec2(-100, 0));
  EXPECT_EQ(f1->deltaPosition, Vec2(100, 0));
  EXPECT_NEAR(Vec2::distance(f0->position, f1->position) - before, 200, 1e-3);

  // The left button is ignored while pinching: no third pointer.
  send(button(true, 10, 10));
  send(button(false, 940, 360, SDL_BUTTON_RIGHT));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 2);
  EXPECT_EQ(finger(0)->phase, TouchPhase::Ended);
  EXPECT_EQ(finger(1)->phase, TouchPhase::Ended);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
}

TEST_F(Mapped, EscapeIsTheBackKeyAsAOneFrameEdge) {
  send(key(true, SDLK_ESCAPE));
  input.beginFrame();
  EXPECT_TRUE(input.backPressed());
  EXPECT_TRUE(input.key(Key::Back));
  send(key(true, SDLK_ESCAPE, /*repeat=*/true));  // held down: the system repeats it
  input.beginFrame();
  EXPECT_FALSE(input.backPressed());
  EXPECT_TRUE(input.key(Key::Back));
  send(key(false, SDLK_ESCAPE));
  input.beginFrame();
  EXPECT_FALSE(input.key(Key::Back));
  EXPECT_TRUE(input.keyUp(Key::Back));
  send(key(true, SDLK_ESCAPE));
  input.beginFrame();
  EXPECT_TRUE(input.backPressed());
}

TEST_F(Mapped, KeysAndWheel) {
  const std::pair<SDL_Keycode, Key> table[] = {
      {SDLK_a, Key::A},           {SDLK_z, Key::Z},
      {SDLK_0, Key::Num0},        {SDLK_9, Key::Num9},
      {SDLK_F1, Key::F1},         {SDLK_F12, Key::F12},
      {SDLK_SPACE, Key::Space},   {SDLK_LEFT, Key::Left},
      {SDLK_RETURN, Key::Return}, {SDLK_LSHIFT, Key::LeftShift},
      {SDLK_CAPSLOCK, Key::None}};
  for (auto [sdl, want] : table) EXPECT_EQ(SdlInputMapper::mapKey(sdl), want) << sdl;

  send(key(true, SDLK_d));
  input.beginFrame();
  EXPECT_EQ(input.horizontalRaw(), 1);
  send(wheel(2.5f));
  send(wheel(-1));
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.mouseWheel(), 1.5f);
  input.beginFrame();
  EXPECT_FLOAT_EQ(input.mouseWheel(), 0);
}

TEST_F(Mapped, PositionsAreInsideTheLetterbox) {
  // A tall window: the 16:9 view is 1280×720 with 140-pixel bars above and below.
  mapper.setLetterbox(Letterbox::fit(1280, 1000));
  send(button(true, 100, 100));  // on the upper bar
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  send(button(false, 100, 100));
  send(button(true, 100, 150));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).position, Vec2(100, 709));  // 140 + 720 - 1 - 150
  send(motion(2000, 990));                             // dragged off the view: held at its edge
  input.beginFrame();
  EXPECT_EQ(input.touch(0).position, Vec2(1279, 0));
}

TEST_F(Mapped, FocusLossOrTheGuiEndsOrKeepsTouchesAway) {
  send(button(true, 300, 300));
  input.beginFrame();
  send(window(SDL_WINDOWEVENT_FOCUS_LOST));
  input.beginFrame();
  ASSERT_EQ(input.touchCount(), 1);
  EXPECT_EQ(input.touch(0).phase, TouchPhase::Ended);
  send(button(false, 300, 300));  // the late release changes nothing
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);

  // With the pointer over the developer GUI, presses and the wheel stay away from the game.
  mapper.handle(button(true, 300, 300), /*mouseCaptured=*/true);
  mapper.handle(wheel(3), true);
  input.beginFrame();
  EXPECT_EQ(input.touchCount(), 0);
  EXPECT_FLOAT_EQ(input.mouseWheel(), 0);
  // A key going up always arrives, even while the GUI has the keyboard.
  send(key(true, SDLK_SPACE));
  input.beginFrame();
  mapper.handle(key(false, SDLK_SPACE), false, /*keyboardCaptured=*/true);
  input.beginFrame();
  EXPECT_FALSE(input.key(Key::Space));
}

TEST(Letterbox, FitsTheSixteenByNineViewInAnyWindow) {
  struct Case {
    int ww, wh, x, y, w, h;
  } cases[] = {
      {1280, 720, 0, 0, 1280, 720},     // exact
      {1280, 1000, 0, 140, 1280, 720},  // letterbox
      {2000, 720, 360, 0, 1280, 720},   // pillarbox
      {1001, 563, 0, 0, 1000, 563},     // rounding keeps the view inside
      {0, 0, 0, 0, 1, 1},               // minimised
  };
  for (const Case& c : cases) {
    Letterbox b = Letterbox::fit(c.ww, c.wh);
    EXPECT_EQ(b.x, c.x) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.y, c.y) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.w, c.w) << c.ww << "x" << c.wh;
    EXPECT_EQ(b.h, c.h) << c.ww << "x" << c.wh;
    EXPECT_LE(b.x + b.w, std::max(c.ww, 1));
    EXPECT_LE(b.y + b.h, std::max(c.wh, 1));
  }
}
