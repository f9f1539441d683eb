#pragma once
// A second name for the grid scaler, for grids that scenes keep apart; it behaves the same.
#include "lobby/templates/GridScaler.hpp"

class GridScaler2 : public GridScaler {
  PLAT_COMPONENT(GridScaler2)
 public:
  static void describe(plat::Describe<GridScaler2>& d) { d.template base<GridScaler>(); }
};
