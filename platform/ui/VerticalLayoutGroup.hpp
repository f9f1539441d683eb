#pragma once
// Children in one column, top to bottom (see LinearLayoutGroup).
#include "platform/ui/LinearLayoutGroup.hpp"

namespace plat {

class VerticalLayoutGroup : public LinearLayoutGroup {
  PLAT_COMPONENT(VerticalLayoutGroup)
 public:
  VerticalLayoutGroup() { vertical_ = true; }
  static void describe(Describe<VerticalLayoutGroup>& d) { d.base<LinearLayoutGroup>(); }
};

}  // namespace plat
