#pragma once
// The developer overlay the desktop window shows on F1: frame time and the time scale, the scene
// tree with each object's components and their described fields, the preferences store's keys
// and values, and the outcomes the local game services and ads will answer with (editable).
// It draws through the immediate-mode GUI facade, so a recorder can check it without a window.
namespace plat {
class Context;
class GameObject;
}  // namespace plat

namespace plat::sdl {

class DevOverlay {
 public:
  bool visible = false;
  void toggle() { visible = !visible; }
  // `frameSeconds`: the last frame's wall time.
  void draw(Context& ctx, float frameSeconds);

 private:
  void drawObject(const GameObject& obj);
  float smoothed_ = 0;
};

}  // namespace plat::sdl
