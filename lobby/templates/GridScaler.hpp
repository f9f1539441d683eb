#pragma once
// Spreads `rows` rows of cells `cell_height` high evenly over the height of its own rectangle:
// equal gaps above the first row, between the rows and below the last, each the spare height
// shared by rows + 1 and rounded to a whole unit (a half to the even neighbour). At start-up
// the gap becomes the grid's top and bottom padding and the grid's spacing (`spacing`, `spacing`);
// from then on, whenever the rectangle's size changes, the gap becomes the grid's vertical
// spacing and the horizontal spacing goes to 0 (the padding keeps its start-up value). A
// rectangle lower than its rows gives a negative gap: the rows overlap.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {
class GridLayoutGroup;
class RectTransform;
}  // namespace plat

class GridScaler : public plat::Component {
  PLAT_COMPONENT(GridScaler)
 public:
  static void describe(plat::Describe<GridScaler>& d);

  int32_t rows = 1;
  int32_t cols = 1;
  float spacing = 0;
  float cell_height = 100;

  // Own state: the grid on this object, its padding, this object's rectangle and the rectangle
  // size of the last computation.
  plat::Ref<plat::GridLayoutGroup> grid;
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  } gridPadding;
  plat::Ref<plat::RectTransform> parent;
  plat::Vec2 lastSize;

  void start() override;
  void update() override;

  // The gap for a rectangle `height` high.
  static int32_t rowGap(float height, float cellHeight, int32_t rows);
};
