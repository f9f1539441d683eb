/*
 * Holds compile-time colour constants with channels in 0..1, so using one costs no start-up work.
 * Most are written directly as fractions; a few come from 0..255 values through the helper, which
 * divides each channel by 255.
 */
#pragma once
// The module's named colour palette.
#include "tilemap/Bounds.hpp"

namespace Delve {

// A colour given in 0..255 per channel.
constexpr Color Bytes(int r, int g, int b, int a) {
  // Dividing by a float avoids integer division: 159 gives about 0.624 and 255 exactly 1. Nothing
  // limits inputs to 0..255.
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

struct Colors {
  // Same channels as Grey, but half transparent; every other entry has alpha 1.
  static constexpr Color Disabled{0.5f, 0.5f, 0.5f, 0.5f};
  static constexpr Color ErrorWhite{0.75f, 0.75f, 0.75f, 1};
  static constexpr Color ErrorRed{0.75f, 0.5f, 0.5f, 1};
  static constexpr Color ErrorGreen{0.5f, 0.75f, 0.5f, 1};
  static constexpr Color ErrorBlue{0.5f, 0.5f, 0.75f, 1};
  static constexpr Color ErrorYellow{0.75f, 0.75f, 0.5f, 1};
  static constexpr Color TargetRed{1, 0.5f, 0.5f, 1};
  static constexpr Color TargetGreen{0.5f, 1, 0.5f, 1};
  static constexpr Color TargetBlue{0.5f, 0.5f, 1, 1};
  static constexpr Color TargetYellow{1, 1, 0.5f, 1};
  // Bytes stays outside the struct because a class's own constexpr functions can't be used in its
  // static member initialisers.
  static constexpr Color ButtonBlue = Bytes(159, 176, 255, 255);
  static constexpr Color CorvelBlue = Bytes(59, 67, 82, 255);
  static constexpr Color MapWaterDark = Bytes(159, 159, 191, 255);
  static constexpr Color MapWaterLight = Bytes(223, 223, 255, 255);
  // From here each hue has three steps: strong channels 0.75, 0.5, 0.25, with weak ones at 0.25,
  // 0.125, 0.
  static constexpr Color GreyLight{0.75f, 0.75f, 0.75f, 1};
  static constexpr Color Grey{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color GreyDark{0.25f, 0.25f, 0.25f, 1};
  static constexpr Color MagentaLight{0.75f, 0.25f, 0.75f, 1};
  static constexpr Color Magenta{0.5f, 0.125f, 0.5f, 1};
  static constexpr Color MagentaDark{0.25f, 0, 0.25f, 1};
  static constexpr Color CyanLight{0.25f, 0.75f, 0.75f, 1};
  static constexpr Color Cyan{0.125f, 0.5f, 0.5f, 1};
  static constexpr Color CyanDark{0, 0.25f, 0.25f, 1};
  static constexpr Color RedLight{0.75f, 0.25f, 0.25f, 1};
  static constexpr Color Red{0.5f, 0.125f, 0.125f, 1};
  static constexpr Color RedDark{0.25f, 0, 0, 1};
  static constexpr Color GreenLight{0.25f, 0.75f, 0.25f, 1};
  static constexpr Color Green{0.125f, 0.5f, 0.125f, 1};
  static constexpr Color GreenDark{0, 0.25f, 0, 1};
  static constexpr Color BlueLight{0.25f, 0.25f, 0.75f, 1};
  static constexpr Color Blue{0.125f, 0.125f, 0.5f, 1};
  static constexpr Color BlueDark{0, 0, 0.25f, 1};
  static constexpr Color YellowLight{0.75f, 0.75f, 0.25f, 1};
  static constexpr Color Yellow{0.5f, 0.5f, 0.125f, 1};
  static constexpr Color YellowDark{0.25f, 0.25f, 0, 1};
};

}  // namespace Delve
