/*
 * Turns the spare height of a rectangle into one whole-number gap and writes it to the grid.
 * start() keeps the grid and rectangle that update() works on, so update() does nothing while
 * either is absent. Both take the gap from rowGap().
 */
#include "lobby/templates/GridScaler.hpp"

#include <cmath>
#include <string>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/GridLayoutGroup.hpp"
#include "platform/ui/RectTransform.hpp"

void GridScaler::describe(plat::Describe<GridScaler>& d) {
  d.field("rows", &GridScaler::rows)
      .field("cols", &GridScaler::cols)
      .field("spacing", &GridScaler::spacing)
      .field("cell_height", &GridScaler::cell_height);
}

// Height 350 with 3 rows of 100 leaves 50 for 4 gaps: 12.5, which becomes 12.
int32_t GridScaler::rowGap(float height, float cellHeight, int32_t rows) {
  if (rows < 0) return 0;  // no rows to spread (a scene error, reported at start-up)
  const float gap = (height - cellHeight * float(rows)) / float(rows + 1);
  // Converting an infinite, NaN or huge value to int32_t would be undefined, so such a gap counts
  // as 0.
  if (!std::isfinite(gap) || std::fabs(gap) > 1e9f) return 0;
  // A half goes to the even neighbour: 12.5 -> 12, 13.5 -> 14.
  const float down = std::floor(gap);
  const float rest = gap - down;
  int32_t n = int32_t(down);
  // The odd test also works below zero, where % gives -1: -2.5 has floor -3 and goes up to -2.
  if (rest > 0.5f || (rest == 0.5f && n % 2 != 0)) ++n;
  return n;
}

void GridScaler::start() {
  plat::GridLayoutGroup* g = gameObject().getComponent<plat::GridLayoutGroup>();
  grid = g;
  if (!g) return plat::log::warn(gameObject().name() + ": GridScaler needs a grid on its object");
  if (rows < 0) plat::log::warn(gameObject().name() + ": GridScaler rows " + std::to_string(rows));
  g->spacing = {spacing, spacing};
  plat::RectTransform* rt = gameObject().getComponent<plat::RectTransform>();
  parent = rt;
  gridPadding = {g->paddingLeft, g->paddingRight, g->paddingTop, g->paddingBottom};
  // A zero size makes the first update() with a real size recompute, replacing the start-up
  // spacing.
  lastSize = {0, 0};
  // Without a rectangle the height counts as 0, so one row of 100 gives a gap of -50.
  const float gap = float(rowGap(rt ? rt->size().y : 0, cell_height, rows));
  g->paddingTop = g->paddingBottom = gap;
  gridPadding.top = gridPadding.bottom = gap;
}

void GridScaler::update() {
  plat::GridLayoutGroup* g = grid.get();
  plat::RectTransform* rt = parent.get();
  if (!g || !rt) return;
  const plat::Vec2 size = rt->size();
  // A change of width alone also passes this test, though the gap depends on the height.
  if (size.x == lastSize.x && size.y == lastSize.y) return;
  g->spacing = {0, float(rowGap(size.y, cell_height, rows))};
  lastSize = size;
}
