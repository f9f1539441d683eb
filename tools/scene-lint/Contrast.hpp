#pragma once
// How well a text's colour stands out from what is drawn behind it, as the contrast ratio of
// their relative luminances (1 to 21): readable body text needs 4.5, large text 3.
#include "platform/core/Math.hpp"

namespace scenelint {

// Body text drawn at this many canvas units or more (24 px in the 1280 × 720 window) is large.
constexpr int kLargeTextUnits = 36;
constexpr float kBodyContrast = 4.5f, kLargeContrast = 3.0f;

// The relative luminance of an opaque colour (channels 0-1, sRGB).
float luminance(plat::Color c);
// The ratio of the lighter to the darker of two opaque colours.
float contrastRatio(plat::Color a, plat::Color b);
// `top` (with its alpha) drawn over the opaque `below`.
plat::Color over(plat::Color top, plat::Color below);

}  // namespace scenelint
