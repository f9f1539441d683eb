#pragma once
// Children in one row, left to right (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.hpp"

namespace plat {

class HorizontalLayoutGroup : public LinearLayoutGroup {
  PLAT_COMPONENT(HorizontalLayoutGroup)
 public:
  HorizontalLayoutGroup() { vertical_ = false; }
  static void describe(Describe<HorizontalLayoutGroup>& d) { d.base<LinearLayoutGroup>(); }
};

}  // namespace plat
