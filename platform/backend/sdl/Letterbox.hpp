#pragma once
// Where the 16:9 game view sits in a window of any size: as large as fits, centred, with bars
// above and below (letterbox) or left and right (pillarbox).
namespace plat::sdl {

struct Letterbox {
  // In window pixels, origin at the top left (SDL's convention).
  int x = 0, y = 0, w = 0, h = 0;
  int windowW = 0, windowH = 0;

  static Letterbox fit(int windowW, int windowH, int aspectW = 16, int aspectH = 9);

  // Window pixel (top-left origin, y down) to game view pixel (lower-left origin, y up),
  // clamped to the view.
  void toView(float wx, float wy, float& vx, float& vy) const;
  // Game view pixel to window pixel.
  void toWindow(float vx, float vy, float& wx, float& wy) const;
  bool inside(float wx, float wy) const { return wx >= x && wx < x + w && wy >= y && wy < y + h; }
};

}  // namespace plat::sdl
