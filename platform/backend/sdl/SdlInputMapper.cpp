/*
 * Translates SDL mouse, key and window events into the game's touches, pointer and keys. At most
 * one touch gesture runs at a time, a left-button drag or a right-button pinch, because both use
 * finger 0. The two flags remember which one the game was told about, so a release is passed on
 * only if its press was, and the last position lets a gesture be ended without a mouse event.
 */
#include "platform/backend/sdl/SdlInputMapper.hpp"

namespace plat::sdl {

Vec2 SdlInputMapper::toView(int wx, int wy) const {
  Vec2 p;
  box_.toView(float(wx), float(wy), p.x, p.y);
  return p;
}

Vec2 SdlInputMapper::mirror(Vec2 p) const {
  Vec2 c{float(box_.w - 1) * 0.5f, float(box_.h - 1) * 0.5f};
  // Works out to (w - 1 - x, h - 1 - y), which keeps the mirrored finger on the view's pixels: in
  // a 1280×720 view (100, 200) becomes (1179, 519).
  return c * 2.0f - p;
}

void SdlInputMapper::releaseAll() {
  if (left_) input_.feedTouchUp(0, last_);
  if (right_) {
    input_.feedTouchUp(0, mirror(last_));
    input_.feedTouchUp(1, last_);
  }
  // With the flags cleared, the button's own release, arriving later, does not end the touches a
  // second time.
  left_ = right_ = false;
}

void SdlInputMapper::handle(const SDL_Event& e, bool mouseCaptured, bool keyboardCaptured) {
  switch (e.type) {
    case SDL_MOUSEMOTION: {
      Vec2 p = toView(e.motion.x, e.motion.y);
      input_.mousePresent = true;
      input_.feedMouseMove(p);
      if (left_) input_.feedTouchMove(0, p);
      if (right_) {
        input_.feedTouchMove(0, mirror(p));
        input_.feedTouchMove(1, p);
      }
      last_ = p;
      break;
    }
    case SDL_MOUSEBUTTONDOWN: {
      Vec2 p = toView(e.button.x, e.button.y);
      input_.feedMouseMove(p);
      last_ = p;
      // The pointer has already moved by now, but no flag is set, so the matching left or right
      // release is ignored as well.
      if (mouseCaptured || !box_.inside(float(e.button.x), float(e.button.y))) break;
      if (e.button.button == SDL_BUTTON_LEFT && !left_ && !right_) {
        left_ = true;
        input_.feedTouchDown(0, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT && !left_ && !right_) {
        right_ = true;
        input_.feedTouchDown(0, mirror(p));
        input_.feedTouchDown(1, p);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        input_.feedMouseButton(2, true);
      }
      break;
    }
    case SDL_MOUSEBUTTONUP: {
      Vec2 p = toView(e.button.x, e.button.y);
      input_.feedMouseMove(p);
      last_ = p;
      // Capture is not checked for releases: a drag that ends over the GUI must still lift its
      // finger.
      if (e.button.button == SDL_BUTTON_LEFT && left_) {
        left_ = false;
        input_.feedTouchUp(0, p);
      } else if (e.button.button == SDL_BUTTON_RIGHT && right_) {
        right_ = false;
        input_.feedTouchUp(0, mirror(p));
        input_.feedTouchUp(1, p);
      } else if (e.button.button == SDL_BUTTON_MIDDLE) {
        input_.feedMouseButton(2, false);
      }
      break;
    }
    case SDL_MOUSEWHEEL: {
      if (mouseCaptured) break;
      float dy = e.wheel.preciseY;
      // A flipped wheel reports the opposite sign, so it is turned back to keep one direction for
      // the game.
      if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) dy = -dy;
      input_.feedWheel(dy);
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      bool down = e.type == SDL_KEYDOWN;
      // A key going up always reaches the game, so nothing stays held behind the GUI.
      if (down && keyboardCaptured) break;
      Key k = mapKey(e.key.keysym.sym);
      if (k != Key::None) input_.feedKey(k, down);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST ||
          e.window.event == SDL_WINDOWEVENT_HIDDEN || e.window.event == SDL_WINDOWEVENT_MINIMIZED)
        releaseAll();
      else if (e.window.event == SDL_WINDOWEVENT_LEAVE)
        input_.mousePresent = left_ || right_;
      break;
    default:
      break;
  }
}

Key SdlInputMapper::mapKey(SDL_Keycode k) {
  // The arithmetic relies on Key listing its letters, digits and function keys in SDL's order
  // without gaps: SDLK_c is two past SDLK_a, so it gives Key::A + 2.
  if (k >= SDLK_a && k <= SDLK_z) return Key(int(Key::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return Key(int(Key::Num0) + (k - SDLK_0));
  if (k >= SDLK_F1 && k <= SDLK_F12) return Key(int(Key::F1) + (k - SDLK_F1));
  switch (k) {
    case SDLK_ESCAPE:
      return Key::Back;
    case SDLK_AC_BACK:
      return Key::Back;
    case SDLK_SPACE:
      return Key::Space;
    case SDLK_RETURN:
      return Key::Return;
    case SDLK_KP_ENTER:
      return Key::Return;
    case SDLK_TAB:
      return Key::Tab;
    case SDLK_BACKSPACE:
      return Key::Backspace;
    case SDLK_LEFT:
      return Key::Left;
    case SDLK_RIGHT:
      return Key::Right;
    case SDLK_UP:
      return Key::Up;
    case SDLK_DOWN:
      return Key::Down;
    case SDLK_LSHIFT:
      return Key::LeftShift;
    case SDLK_RSHIFT:
      return Key::RightShift;
    case SDLK_LCTRL:
      return Key::LeftControl;
    case SDLK_RCTRL:
      return Key::RightControl;
    default:
      return Key::None;
  }
}

}  // namespace plat::sdl
