#pragma once
// Places the active children of its object (those with a RectTransform) each frame before
// input and drawing. With `fitContent` the group's own size follows what the children need
// along the direction they grow (a scroll view's content).
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class RectTransform;

class LayoutGroup : public Component {
  PLAT_COMPONENT(LayoutGroup)
 public:
  float paddingLeft = 0, paddingRight = 0, paddingTop = 0, paddingBottom = 0;
  bool fitContent = false;

  virtual void layout() {}
  void onEnable() override;
  void onDisable() override;

  static void describe(Describe<LayoutGroup>& d);

 protected:
  std::vector<RectTransform*> layoutChildren() const;
  // Puts a child's upper-left corner at (x, y) below the group's upper-left corner (y down),
  // with the given size.
  static void place(RectTransform& child, float x, float yDown, Vec2 size);
};

}  // namespace plat
