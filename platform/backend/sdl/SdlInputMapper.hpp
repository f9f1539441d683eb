#pragma once
// Turns SDL events into the game's input, the way a phone would deliver it:
// - the left mouse button is finger 0: press, drag and release become a touch's began, moved
//   (stationary while the mouse rests) and ended phases. The game sees it only as that touch:
//   the left button is not also reported as mouse button 0, so the event system never sees
//   the same pointer twice;
// - a right-button drag is a pinch: finger 1 under the mouse and finger 0 at its mirror point
//   through the view's centre. It too is reported only as touches, not as mouse button 1;
// - the middle button, the pointer position and the wheel are reported as the mouse;
// - keys go to the keyboard state; Escape is the phone's back key;
// - positions are converted from the window's top-left pixels to the view's lower-left pixels
//   inside the letterbox. A press on the bars outside the view is ignored; a drag that leaves the
//   view is clamped to its edge.
// Losing the window focus (or the GUI taking the mouse) ends the touches in progress.
#include <SDL.h>

#include "platform/backend/sdl/Letterbox.hpp"
#include "platform/core/Math.hpp"
#include "platform/input/Input.hpp"

namespace plat::sdl {

class SdlInputMapper {
 public:
  explicit SdlInputMapper(Input& input) : input_(input) {}

  void setLetterbox(const Letterbox& box) { box_ = box; }
  const Letterbox& letterbox() const { return box_; }

  // Feeds one event. With `mouseCaptured` (the developer GUI is under the pointer) new presses
  // and the wheel stay away from the game; with `keyboardCaptured` keys do.
  void handle(const SDL_Event& e, bool mouseCaptured = false, bool keyboardCaptured = false);
  // Ends the touches in progress where they are (focus lost, the window hidden).
  void releaseAll();

  // SDL key to the game's key; Key::None for keys the game does not know.
  static Key mapKey(SDL_Keycode k);

  bool leftDown() const { return left_; }
  bool pinching() const { return right_; }

 private:
  Vec2 toView(int wx, int wy) const;
  Vec2 mirror(Vec2 p) const;

  Input& input_;
  Letterbox box_ = Letterbox::fit(1280, 720);
  bool left_ = false;   // finger 0 down from the left button
  bool right_ = false;  // fingers 0 and 1 down from the right button
  Vec2 last_;
};

}  // namespace plat::sdl
