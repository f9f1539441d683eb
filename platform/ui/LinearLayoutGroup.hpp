#pragma once
// Children in one row or column with spacing; they keep their own size along the row (column)
// and are stretched across it when `controlChildSize` is set, else aligned at the start, the
// middle or the end. HorizontalLayoutGroup and VerticalLayoutGroup pick the direction.
#include "platform/ui/LayoutGroup.hpp"

namespace plat {

enum class CrossAlignment { Start = 0, Center = 1, End = 2 };

class LinearLayoutGroup : public LayoutGroup {
  PLAT_COMPONENT(LinearLayoutGroup)
 public:
  float spacing = 0;
  bool controlChildSize = false;
  CrossAlignment alignment = CrossAlignment::Start;

  void layout() override;
  static void describe(Describe<LinearLayoutGroup>& d);

 protected:
  bool vertical_ = true;
};

}  // namespace plat
