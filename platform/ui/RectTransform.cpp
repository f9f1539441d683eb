/*
 * Resolves anchors, pivot and offsets into rectangles, computed afresh from the ancestors at each
 * call. parentSpace climbs to the nearest Canvas, rectIn places a rectangle within its parent's,
 * and childMap adds the Transform's scale and offset. Layout rectangles leave out the object's own
 * scale; canvasRect applies it, and screenRect converts that to pixels.
 */
#include "platform/ui/RectTransform.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Canvas.hpp"

namespace plat {

void RectTransform::describe(Describe<RectTransform>& d) {
  d.field("anchorMin", &RectTransform::anchorMin)
      .field("anchorMax", &RectTransform::anchorMax)
      .field("pivot", &RectTransform::pivot)
      .field("anchoredPosition", &RectTransform::anchoredPosition)
      .field("sizeDelta", &RectTransform::sizeDelta);
}

Canvas* RectTransform::canvas() const { return gameObject().getComponentInParent<Canvas>(); }

Rect RectTransform::rectIn(const Rect& p) const {
  Vec2 amin{p.x + anchorMin.x * p.w, p.y + anchorMin.y * p.h};
  Vec2 amax{p.x + anchorMax.x * p.w, p.y + anchorMax.y * p.h};
  // Anchors 0 and 1 in a parent 200 wide with sizeDelta -20 give a width of 180; with a centred
  // pivot and no offset it starts at x = 10.
  Vec2 size = amax - amin + sizeDelta;
  Vec2 ref{lerp(amin.x, amax.x, pivot.x), lerp(amin.y, amax.y, pivot.y)};
  Vec2 pv = ref + anchoredPosition;
  return {pv.x - pivot.x * size.x, pv.y - pivot.y * size.y, size.x, size.y};
}

// Recurses through the nearest ancestor that has a RectTransform and stops at a Canvas, whose
// space has its origin at 0 and an identity map. Ancestors with neither are passed over, so their
// Transforms add nothing.
void RectTransform::parentSpace(Rect& rect, Affine& map) const {
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent()) {
    GameObject& g = t->gameObject();
    if (auto* c = g.getComponent<Canvas>()) {
      Vec2 s = c->size();
      rect = {0, 0, s.x, s.y};
      map = {};
      return;
    }
    if (auto* rt = g.getComponent<RectTransform>()) {
      Rect pr;
      Affine pm;
      rt->parentSpace(pr, pm);
      rect = rt->rectIn(pr);
      map = rt->childMap(rect, pm);
      return;
    }
  }
  Canvas* c = canvas();
  // Without a canvas, a 1920 by 1080 area stands in as the parent.
  Vec2 s = c ? c->size() : Vec2{1920, 1080};
  rect = {0, 0, s.x, s.y};
  map = {};
}

RectTransform::Affine RectTransform::childMap(const Rect& own, const Affine& map) const {
  const Transform& t = gameObject().transform();
  Vec3 sc = t.localScale(), off = t.localPosition();
  Vec2 pv{own.x + pivot.x * own.w, own.y + pivot.y * own.h};
  // p -> map(pv + off + (p - pv) * s)
  Affine local;
  local.a = {sc.x, sc.y};
  // Keeps the pivot fixed under scaling. For a rectangle 0..100 with a centred pivot and scale 2,
  // b is -50, so its ends land on -50 and 150.
  local.b = {pv.x + off.x - pv.x * sc.x, pv.y + off.y - pv.y * sc.y};
  Affine out;
  // Composes the two maps, local first and then the parent's, so scales multiply and the local
  // shift passes through the parent's map.
  out.a = {map.a.x * local.a.x, map.a.y * local.a.y};
  out.b = map.apply(local.b);
  return out;
}

Rect RectTransform::layoutRect() const {
  Rect pr;
  Affine pm;
  parentSpace(pr, pm);
  return rectIn(pr);
}

Rect RectTransform::canvasRect() const {
  Rect pr;
  Affine pm;
  parentSpace(pr, pm);
  Rect own = rectIn(pr);
  Affine m = childMap(own, pm);
  Vec2 p0 = m.apply({own.x, own.y}), p1 = m.apply({own.x + own.w, own.y + own.h});
  // A negative scale swaps the corners; min and abs keep width and height positive.
  return {std::min(p0.x, p1.x), std::min(p0.y, p1.y), std::abs(p1.x - p0.x), std::abs(p1.y - p0.y)};
}

Rect RectTransform::screenRect() const {
  Canvas* c = canvas();
  float s = c ? c->scaleFactor() : 1.0f;
  Rect r = canvasRect();
  return {r.x * s, r.y * s, r.w * s, r.h * s};
}

Vec2 RectTransform::offsetMin() const {
  return anchoredPosition - Vec2{sizeDelta.x * pivot.x, sizeDelta.y * pivot.y};
}

Vec2 RectTransform::offsetMax() const {
  return anchoredPosition + Vec2{sizeDelta.x * (1 - pivot.x), sizeDelta.y * (1 - pivot.y)};
}

// Moves the lower-left corner and leaves the upper-right one where it is. Raising x by 10 with a
// centred pivot shrinks sizeDelta.x by 10 and shifts anchoredPosition.x by 5, so offsetMax is
// unchanged. setOffsetMax mirrors this.
void RectTransform::setOffsetMin(Vec2 v) {
  Vec2 d = v - offsetMin();
  sizeDelta -= d;
  anchoredPosition += Vec2{d.x * (1 - pivot.x), d.y * (1 - pivot.y)};
}

void RectTransform::setOffsetMax(Vec2 v) {
  Vec2 d = v - offsetMax();
  sizeDelta += d;
  anchoredPosition += Vec2{d.x * pivot.x, d.y * pivot.y};
}

// Leaves the pivot and the Transform alone, so a local scale or offset still applies on top.
void RectTransform::stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {};
  sizeDelta = {};
}

}  // namespace plat
