#pragma once
// Touches, the back key, keys, the raw horizontal axis, the mouse. Backends and the test harness
// feed raw events; at the start of each frame they become this frame's state.
// Screen positions are pixels with the origin at the lower left, y up.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

enum class Key : int {
  None = 0,
  Back,  // Escape on the desktop, the back key on phones
  Space, Return, Tab, Backspace, Left, Right, Up, Down,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftControl, RightControl,
  Count
};

class Input {
 public:
  // This frame's state.
  int touchCount() const { return int(touches_.size()); }
  const Touch& touch(int i) const { return touches_[size_t(i)]; }
  const std::vector<Touch>& touches() const { return touches_; }
  bool backPressed() const { return keyDown(Key::Back); }
  bool key(Key k) const { return held_[size_t(k)]; }
  bool keyDown(Key k) const { return down_[size_t(k)]; }
  bool keyUp(Key k) const { return up_[size_t(k)]; }
  // -1, 0 or 1 from the left/right arrows and A/D.
  float horizontalRaw() const;
  Vec2 mousePosition() const { return mouse_; }
  bool mouseButton(int b) const { return b >= 0 && b < 3 && mouseHeld_[size_t(b)]; }
  bool mouseButtonDown(int b) const { return b >= 0 && b < 3 && mouseDown_[size_t(b)]; }
  bool mouseButtonUp(int b) const { return b >= 0 && b < 3 && mouseUp_[size_t(b)]; }
  float mouseWheel() const { return wheel_; }
  bool mousePresent = false;
  bool anyKeyDown() const;

  // Raw events, applied at the next beginFrame.
  void feedTouchDown(int finger, Vec2 pos);
  void feedTouchMove(int finger, Vec2 pos);
  void feedTouchUp(int finger, Vec2 pos);
  void feedKey(Key k, bool down);
  void feedMouseMove(Vec2 pos);
  void feedMouseButton(int button, bool down);
  void feedWheel(float delta);
  void beginFrame();
  void reset();

 private:
  struct RawTouch {
    int finger;
    Vec2 pos;
    int kind;  // 0 down, 1 move, 2 up
  };
  struct Live {
    int finger;
    Vec2 pos;
    Vec2 lastPos;
    bool began;
    bool ended;
  };
  std::vector<RawTouch> rawTouches_;
  std::vector<std::pair<Key, bool>> rawKeys_;
  std::vector<std::pair<int, bool>> rawButtons_;
  float rawWheel_ = 0;
  Vec2 rawMouse_;
  bool mouseMoved_ = false;

  std::vector<Live> live_;
  std::vector<Touch> touches_;
  std::array<bool, size_t(Key::Count)> held_{}, down_{}, up_{};
  std::array<bool, 3> mouseHeld_{}, mouseDown_{}, mouseUp_{};
  Vec2 mouse_;
  float wheel_ = 0;
};

}  // namespace plat
