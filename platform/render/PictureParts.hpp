#pragma once
// How one picture covers a box in pieces, for pictures that are not simply fitted to their box:
// nine-sliced panels and buttons (the borders at their own size, the middle stretched, so a
// frame scales without blurring its edges) and repeated grounds and walls (the picture at its
// own size over the whole box, on a square or a hexagonal grid, cut at the box's edges).
// Boxes are in view units, y up; the picture's part is in 0..1 of its width and height, rows
// from the top.
#include <array>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

struct PicturePart {
  Rect to;    // where it is drawn
  Rect from;  // which part of the picture: x, y (from the top), w, h in 0..1
  bool middle = false;  // a nine-slice's stretched middle
};

// The up-to-nine pieces of a `w` × `h` picture with `border` widths (left, top, right, bottom,
// picture pixels) drawn over `box` with each picture pixel `scale` view units. Where the box is
// narrower or lower than two borders, both borders shrink in proportion; pieces of no size are
// left out.
std::vector<PicturePart> nineSlice(Rect box, int w, int h, std::array<int, 4> border,
                                    float scale = 1);

// The copies of a `w` × `h` picture (view units) repeated over `box` from its lower left
// corner: side by side on a square grid, or on a hexagonal one (the set's terrain: columns
// three quarters of a picture apart, every odd column half a picture lower), each cut to the
// box.
// `origin` (zero or less) starts the grid that much left of and below the box's corner.
std::vector<PicturePart> tiles(Rect box, float w, float h, bool hex, Vec2 origin = {});

}  // namespace plat
