#pragma once
// What the self-destructing enemies ask of the battle camera as they explode: a short shake. The
// camera's component (battle/decor/MainCamera) implements this view on the main camera's object.
class CameraShake {
 public:
  // Starts (or restarts) a shake of `shaking` seconds of game time.
  virtual void ShakeCamera(float shaking) = 0;

  // Shakes the main camera when it carries a shaking component; nothing happens otherwise.
  static void shakeMain(float shaking);

 protected:
  ~CameraShake() = default;
};
