/*
 * Feeds raw touch and key events into an Input and checks the state that each beginFrame call
 * makes of them.
 */
#include <gtest/gtest.h>

#include "platform/input/Input.hpp"

namespace {

using plat::TouchPhase;

TEST(Input, TouchPhasesAcrossFramesAndATapWithinOneFrame) {
  plat::Input in;
  struct Step {
    int kind;  // 0 none, 1 down, 2 move, 3 up, 4 down+up in one frame
    plat::Vec2 pos;
    int count;
    TouchPhase phase;
  } steps[] = {
      {1, {10, 10}, 1, TouchPhase::Began},   {0, {}, 1, TouchPhase::Stationary},
      {2, {15, 12}, 1, TouchPhase::Moved},   {3, {15, 12}, 1, TouchPhase::Ended},
      {0, {}, 0, TouchPhase::Began},         {4, {30, 30}, 1, TouchPhase::Began},
      {0, {}, 1, TouchPhase::Ended},         {0, {}, 0, TouchPhase::Began},
  };
  int frame = 0;
  for (const auto& s : steps) {
    // Kind 4 puts press and release before a single beginFrame: the touch shows as Began in that
    // frame and as Ended in the next, so a quick tap is not lost.
    if (s.kind == 1 || s.kind == 4) in.feedTouchDown(0, s.pos);
    if (s.kind == 2) in.feedTouchMove(0, s.pos);
    if (s.kind == 3 || s.kind == 4) in.feedTouchUp(0, s.pos);
    in.beginFrame();
    ASSERT_EQ(in.touchCount(), s.count) << "frame " << frame;
    // A row with no touches has no entry 0 to look at, so its phase is only a filler.
    if (s.count) {
      EXPECT_EQ(in.touch(0).phase, s.phase) << "frame " << frame;
    }
    ++frame;
  }
}

TEST(Input, BackKeyIsAWentDownEdge) {
  plat::Input in;
  in.feedKey(plat::Key::Back, true);
  in.beginFrame();
  EXPECT_TRUE(in.backPressed());
  // No event was fed since the last frame: the edge is gone although the key is still held.
  in.beginFrame();
  EXPECT_FALSE(in.backPressed());
  EXPECT_TRUE(in.key(plat::Key::Back));
  in.feedKey(plat::Key::Back, false);
  in.beginFrame();
  EXPECT_TRUE(in.keyUp(plat::Key::Back));
}

}  // namespace
