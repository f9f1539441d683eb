/*
 * Queues raw events as they are fed and turns them, in beginFrame, into the state the queries read
 * for that frame. Touches pass through live_, which follows a finger from down to up across
 * frames, and touches_ is rebuilt from it. Keys and buttons are compared with their held state to
 * find presses and releases.
 */
#include "platform/input/Input.hpp"

#include <algorithm>

namespace plat {

// Opposite keys cancel: Left with D gives 0.
float Input::horizontalRaw() const {
  float v = 0;
  if (key(Key::Left) || key(Key::A)) v -= 1;
  if (key(Key::Right) || key(Key::D)) v += 1;
  return v;
}

bool Input::anyKeyDown() const {
  return std::any_of(down_.begin(), down_.end(), [](bool b) { return b; }) ||
         mouseDown_[0] || mouseDown_[1] || mouseDown_[2];
}

void Input::feedTouchDown(int finger, Vec2 pos) { rawTouches_.push_back({finger, pos, 0}); }
void Input::feedTouchMove(int finger, Vec2 pos) { rawTouches_.push_back({finger, pos, 1}); }
void Input::feedTouchUp(int finger, Vec2 pos) { rawTouches_.push_back({finger, pos, 2}); }
void Input::feedKey(Key k, bool down) { rawKeys_.push_back({k, down}); }
void Input::feedMouseMove(Vec2 pos) {
  rawMouse_ = pos;
  mouseMoved_ = true;
}
void Input::feedMouseButton(int button, bool down) { rawButtons_.push_back({button, down}); }
void Input::feedWheel(float delta) { rawWheel_ += delta; }

void Input::reset() {
  rawTouches_.clear();
  rawKeys_.clear();
  rawButtons_.clear();
  live_.clear();
  touches_.clear();
  held_ = {};
  down_ = {};
  up_ = {};
  mouseHeld_ = mouseDown_ = mouseUp_ = {};
  rawWheel_ = wheel_ = 0;
}

void Input::beginFrame() {
  // Touches that ended last frame are gone now.
  std::erase_if(live_, [](const Live& l) { return l.ended; });
  // The old position is saved before new events, so several moves in one frame become one delta: x
  // from 10 to 14 to 19 gives 9.
  for (auto& l : live_) {
    l.lastPos = l.pos;
    l.began = false;
  }
  size_t used = 0;
  for (; used < rawTouches_.size(); ++used) {
    const RawTouch& r = rawTouches_[used];
    // Ended touches are skipped, so a finger number lifted and put down again within one frame
    // starts a new touch.
    auto it = std::find_if(live_.begin(), live_.end(), [&](const Live& l) {
      return l.finger == r.finger && !l.ended;
    });
    // A tap that went down and up between two frames: Began now, the rest (its end) next frame.
    if (r.kind == 2 && it != live_.end() && it->began) break;
    if (r.kind == 0) {
      if (it == live_.end()) live_.push_back({r.finger, r.pos, r.pos, true, false});
      else it->pos = r.pos;
    } else if (it != live_.end()) {
      it->pos = r.pos;
      if (r.kind == 2) it->ended = true;
    }
  }
  // Events from the held-back end onward stay queued in order, other fingers' events too.
  rawTouches_.erase(rawTouches_.begin(), rawTouches_.begin() + long(used));
  touches_.clear();
  for (const Live& l : live_) {
    Touch t;
    t.fingerId = l.finger;
    t.position = l.pos;
    t.deltaPosition = l.began ? Vec2{} : l.pos - l.lastPos;
    if (l.began) t.phase = TouchPhase::Began;
    else if (l.ended) t.phase = TouchPhase::Ended;
    else if (t.deltaPosition.x != 0 || t.deltaPosition.y != 0) t.phase = TouchPhase::Moved;
    else t.phase = TouchPhase::Stationary;
    touches_.push_back(t);
  }

  down_ = {};
  up_ = {};
  for (auto [k, d] : rawKeys_) {
    size_t i = size_t(k);
    // A press and release in one frame set both down_ and up_ and leave held_ false; a repeated
    // press sets nothing.
    if (d && !held_[i]) down_[i] = true;
    if (!d && held_[i]) up_[i] = true;
    held_[i] = d;
  }
  rawKeys_.clear();
  mouseDown_ = mouseUp_ = {};
  for (auto [b, d] : rawButtons_) {
    // The button arrays have three slots.
    if (b < 0 || b > 2) continue;
    size_t i = size_t(b);
    if (d && !mouseHeld_[i]) mouseDown_[i] = true;
    if (!d && mouseHeld_[i]) mouseUp_[i] = true;
    mouseHeld_[i] = d;
  }
  rawButtons_.clear();
  if (mouseMoved_) mouse_ = rawMouse_;
  mouseMoved_ = false;
  wheel_ = rawWheel_;
  rawWheel_ = 0;
}

}  // namespace plat
