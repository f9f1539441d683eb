#pragma once
// The frame-time overlay: the smoothed real frame time and frame rate in blue in the top-left
// corner of the screen, drawn with the immediate-mode GUI ("16.7 ms (60 fps)"). It follows the
// real clock, whatever the game's time scale; before its first frame it shows "–".
#include <string>

#include "platform/scene/Component.hpp"

class FrameCheck : public plat::Component {
  PLAT_COMPONENT(FrameCheck)

 public:
  static void describe(plat::Describe<FrameCheck>& d);

  // Smoothed unscaled frame time in seconds; 0 until the first frame.
  float deltaTime = 0;

  // The label for a smoothed frame time (seconds); "–" for none yet.
  static std::string Label(float deltaTime);

  void update() override;
  void onGui() override;
};
