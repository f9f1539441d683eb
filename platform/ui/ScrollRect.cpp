/*
 * Scrolls content within a viewport by drag, wheel, code or leftover speed. All of these go
 * through moveBy, which holds the content to the viewport's edges and returns the distance really
 * covered. Dragging builds up velocity_ from that distance, and lateUpdate spends it after
 * release, slowing down until it stops.
 */
#include "platform/ui/ScrollRect.hpp"

#include <algorithm>
#include <cmath>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

namespace plat {

void ScrollRect::describe(Describe<ScrollRect>& d) {
  d.field("content", &ScrollRect::content)
      .field("viewport", &ScrollRect::viewport)
      .field("horizontal", &ScrollRect::horizontal)
      .field("vertical", &ScrollRect::vertical)
      .field("inertia", &ScrollRect::inertia)
      .field("decelerationRate", &ScrollRect::decelerationRate)
      .field("scrollSensitivity", &ScrollRect::scrollSensitivity);
}

// An unset viewport means that this object's own rectangle is the view.
RectTransform* ScrollRect::view() const {
  if (RectTransform* v = viewport.get()) return v;
  return getComponent<RectTransform>();
}

float ScrollRect::pixelsPerUnit() const {
  Canvas* c = gameObject().getComponentInParent<Canvas>();
  return c ? c->scaleFactor() : 1.0f;
}

// Applies the move first, then measures and corrects the overshoot. The result is taken from
// rectangles before and after, so callers can tell a blocked move from a free one.
Vec2 ScrollRect::moveBy(Vec2 d) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  if (!horizontal) d.x = 0;
  if (!vertical) d.y = 0;
  Rect before = c->canvasRect();
  c->anchoredPosition += d;
  // Keep the content covering the viewport where it is larger, inside it where it is smaller.
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  Vec2 fix;
  auto clampAxis = [](float cmin, float csize, float vmin, float vsize) {
    if (csize <= vsize) {  // smaller: stays inside, at the start (top or left) when dragged out
      if (cmin < vmin) return vmin - cmin;
      if (cmin + csize > vmin + vsize) return vmin + vsize - (cmin + csize);
      return 0.0f;
    }
    // Content 300 long in a view at 0..100: a start at 20 is pulled back by 20, and a start at
    // -220, ending at 80, is pushed forward by 20.
    if (cmin > vmin) return vmin - cmin;
    if (cmin + csize < vmin + vsize) return vmin + vsize - (cmin + csize);
    return 0.0f;
  };
  fix.x = clampAxis(cr.x, cr.w, vr.x, vr.w);
  fix.y = clampAxis(cr.y, cr.h, vr.y, vr.h);
  c->anchoredPosition += fix;
  Rect after = c->canvasRect();
  return {after.x - before.x, after.y - before.y};
}

Vec2 ScrollRect::normalizedPosition() const {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return {};
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  auto axis = [](float cmin, float csize, float vmin, float vsize) {
    float range = csize - vsize;
    // 0 means the left or bottom edges meet, 1 the right or top ones. Content of 300 starting at
    // -50 in a view of 100 at 0 gives 50 / 200 = 0.25. Content that fits reports 0.
    return range <= 0 ? 0.0f : clamp01((vmin - cmin) / range);
  };
  return {axis(cr.x, cr.w, vr.x, vr.w), axis(cr.y, cr.h, vr.y, vr.h)};
}

void ScrollRect::setNormalizedPosition(Vec2 p) {
  RectTransform* c = content.get();
  RectTransform* v = view();
  if (!c || !v) return;
  Rect cr = c->canvasRect(), vr = v->canvasRect();
  Vec2 want{vr.x - clamp01(p.x) * std::max(cr.w - vr.w, 0.0f),
            vr.y - clamp01(p.y) * std::max(cr.h - vr.h, 0.0f)};
  // Going through moveBy means an axis with scrolling switched off keeps its position.
  moveBy({want.x - cr.x, want.y - cr.y});
}

// Stops any coasting before a drag has begun.
void ScrollRect::onInitializePotentialDrag(PointerEventData&) { velocity_ = {}; }

void ScrollRect::onBeginDrag(PointerEventData&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollRect::onDrag(PointerEventData& e) {
  float ppu = pixelsPerUnit();
  // Pointer movement is in pixels and content moves in canvas units, hence the division.
  Vec2 moved = moveBy(e.delta / ppu);
  float dt = world().time().unscaledDeltaTime;
  // Eases towards the latest speed to even out jitter: a frame of 0.02 s takes in a fifth of the
  // change, one of 0.1 s or more all of it. Using the achieved move lets the speed fade while the
  // content is held at an edge.
  if (dt > 0) velocity_ += (moved / dt - velocity_) * std::min(dt * 10, 1.0f);
}

void ScrollRect::onEndDrag(PointerEventData&) { dragging_ = false; }

void ScrollRect::onScroll(PointerEventData&, float amount) {
  // A positive amount lowers the content, bringing what lies above into view.
  moveBy({0, -amount * scrollSensitivity * 20});
}

void ScrollRect::lateUpdate() {
  // During a drag the speed is kept for the release but not applied, since onDrag already moves
  // the content.
  if (dragging_ || !inertia) {
    if (!inertia) velocity_ = {};
    return;
  }
  float dt = world().time().unscaledDeltaTime;
  if (dt <= 0 || velocity_.sqrLength() < 1e-4f) return;
  Vec2 moved = moveBy(velocity_ * dt);
  Vec2 want = velocity_ * dt;
  // Stopped by an edge on an axis: no more speed there.
  if (std::fabs(moved.x) + 1e-4f < std::fabs(want.x)) velocity_.x = 0;
  if (std::fabs(moved.y) + 1e-4f < std::fabs(want.y)) velocity_.y = 0;
  // The rate is the share of speed left after one second, whatever the frame rate: at 0.5, two
  // frames of 0.5 s each keep about 0.71, together 0.5.
  velocity_ *= std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  // Ends the long tail of the decay once the speed is below one unit per second.
  if (velocity_.sqrLength() < 1) velocity_ = {};
}

}  // namespace plat
