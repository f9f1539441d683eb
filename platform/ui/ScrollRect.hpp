#pragma once
// A scroll view: dragging moves its `content` inside its viewport (its own rectangle unless
// `viewport` is set), horizontally and/or vertically, clamped to the content's edges, with
// inertia after the drag on real time.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/ExecuteEvents.hpp"

namespace plat {

class RectTransform;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  PLAT_COMPONENT(ScrollRect)
 public:
  Ref<RectTransform> content;
  Ref<RectTransform> viewport;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // velocity kept after one second
  float scrollSensitivity = 1;

  // 0..1 per axis: (0, 0) shows the content's lower-left end, (0, 1) its upper-left.
  Vec2 normalizedPosition() const;
  void setNormalizedPosition(Vec2 p);
  Vec2 velocity() const { return velocity_; }
  void stopMovement() { velocity_ = {}; }
  bool isDragging() const { return dragging_; }

  void onInitializePotentialDrag(PointerEventData& e) override;
  void onBeginDrag(PointerEventData& e) override;
  void onDrag(PointerEventData& e) override;
  void onEndDrag(PointerEventData& e) override;
  void onScroll(PointerEventData& e, float amount) override;
  void lateUpdate() override;

  static void describe(Describe<ScrollRect>& d);

 private:
  RectTransform* view() const;
  // Moves the content by `d` canvas units, clamped; returns the movement that happened.
  Vec2 moveBy(Vec2 d);
  float pixelsPerUnit() const;
  Vec2 velocity_;
  bool dragging_ = false;
};

}  // namespace plat
