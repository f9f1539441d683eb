#pragma once
// Immersive full screen: the navigation and status bars hidden, the layout over the whole
// screen, the bars back only for a moment after a swipe from the edge. A phone feature; on the
// desktop the device call does nothing visible.
#include <cstdint>

class DisableSystemUI {
 public:
  DisableSystemUI() = delete;

  // The system-UI visibility flags of the phone's view.
  static constexpr int32_t SYSTEM_UI_FLAG_HIDE_NAVIGATION = 2;
  static constexpr int32_t SYSTEM_UI_FLAG_FULLSCREEN = 4;
  static constexpr int32_t SYSTEM_UI_FLAG_LAYOUT_STABLE = 256;
  static constexpr int32_t SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION = 512;
  static constexpr int32_t SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN = 1024;
  static constexpr int32_t SYSTEM_UI_FLAG_IMMERSIVE = 2048;
  static constexpr int32_t SYSTEM_UI_FLAG_IMMERSIVE_STICKY = 4096;

  // 5894: sticky immersive mode (plain immersive is not part of it).
  static constexpr int32_t kImmersiveFlags =
      SYSTEM_UI_FLAG_LAYOUT_STABLE | SYSTEM_UI_FLAG_LAYOUT_HIDE_NAVIGATION |
      SYSTEM_UI_FLAG_LAYOUT_FULLSCREEN | SYSTEM_UI_FLAG_HIDE_NAVIGATION |
      SYSTEM_UI_FLAG_FULLSCREEN | SYSTEM_UI_FLAG_IMMERSIVE_STICKY;
  static_assert(kImmersiveFlags == 5894);

  // Switches the device to immersive full screen; the title screen calls it whenever the game
  // gains the input focus. Applying it again changes nothing.
  static void DisableNavUI();
};
