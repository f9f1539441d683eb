#pragma once
// Children in a grid of equal cells, filled row by row from the upper left (or column by
// column), with a fixed number of columns or rows, or as many columns as fit.
#include "platform/ui/LayoutGroup.hpp"

namespace plat {

enum class GridConstraint { Flexible = 0, FixedColumnCount = 1, FixedRowCount = 2 };

class GridLayoutGroup : public LayoutGroup {
  PLAT_COMPONENT(GridLayoutGroup)
 public:
  Vec2 cellSize{100, 100};
  Vec2 spacing;
  GridConstraint constraint = GridConstraint::Flexible;
  int constraintCount = 2;
  bool fillColumnsFirst = false;  // false: row by row

  void layout() override;
  // Columns and rows for `n` children.
  void gridSize(int n, int& columns, int& rows) const;

  static void describe(Describe<GridLayoutGroup>& d);
};

}  // namespace plat
