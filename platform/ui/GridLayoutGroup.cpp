/*
 * Places child objects in equal cells, row by row or column by column, and can resize its own
 * rectangle to hold them. The column and row counts are settled first, from the constraint or the
 * width at hand, because both cell positions and the fitted size are computed from them.
 */
#include "platform/ui/GridLayoutGroup.hpp"

#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace plat {

void GridLayoutGroup::describe(Describe<GridLayoutGroup>& d) {
  d.base<LayoutGroup>()
      .field("cellSize", &GridLayoutGroup::cellSize)
      .field("spacing", &GridLayoutGroup::spacing)
      .field("constraint", &GridLayoutGroup::constraint)
      .field("constraintCount", &GridLayoutGroup::constraintCount)
      .field("fillColumnsFirst", &GridLayoutGroup::fillColumnsFirst);
}

void GridLayoutGroup::gridSize(int n, int& columns, int& rows) const {
  // Counts below 1 are treated as 1, which keeps the divisions below valid.
  int k = std::max(constraintCount, 1);
  if (constraint == GridConstraint::FixedColumnCount) {
    columns = k;
    // Rounds up so a part-filled row counts: 7 children in 3 columns give (7 + 2) / 3 = 3 rows.
    rows = (n + k - 1) / k;
  } else if (constraint == GridConstraint::FixedRowCount) {
    rows = k;
    columns = (n + k - 1) / k;
  } else {
    auto* rt = getComponent<RectTransform>();
    float width = rt ? rt->size().x - paddingLeft - paddingRight : cellSize.x;
    // The last column needs no gap after it, so one spacing is added to the width: 320 wide with
    // cells of 100 and gaps of 10 gives 330 / 110 = 3 columns. Too narrow a width still gives one.
    columns = std::max(1, int(std::floor((width + spacing.x) / (cellSize.x + spacing.x))));
    rows = (n + columns - 1) / columns;
  }
  columns = std::max(columns, 1);
  rows = std::max(rows, 0);
}

void GridLayoutGroup::layout() {
  auto kids = layoutChildren();
  int columns = 1, rows = 0;
  gridSize(int(kids.size()), columns, rows);
  for (size_t i = 0; i < kids.size(); ++i) {
    int n = int(i);
    // Filling columns first with 2 rows, child 5 goes to column 2, row 1.
    int col = fillColumnsFirst ? n / std::max(rows, 1) : n % columns;
    int row = fillColumnsFirst ? n % std::max(rows, 1) : n / columns;
    place(*kids[i], paddingLeft + float(col) * (cellSize.x + spacing.x),
          paddingTop + float(row) * (cellSize.y + spacing.y), cellSize);
  }
  if (!fitContent) return;
  if (auto* rt = getComponent<RectTransform>()) {
    // There is one gap fewer than there are rows; with no rows, only the padding remains.
    float h = paddingTop + paddingBottom + float(rows) * cellSize.y +
              float(std::max(rows - 1, 0)) * spacing.y;
    // The size found here is applied as a difference from the current one, so a rectangle that
    // already fits is left unchanged.
    float w = paddingLeft + paddingRight + float(columns) * cellSize.x +
              float(std::max(columns - 1, 0)) * spacing.x;
    // Grows along the direction the cells are added in.
    if (constraint == GridConstraint::FixedRowCount)
      rt->sizeDelta.x += w - rt->size().x;
    else
      rt->sizeDelta.y += h - rt->size().y;
  }
}

}  // namespace plat
