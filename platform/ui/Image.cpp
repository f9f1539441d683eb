/*
 * Turns an image's fill settings into the polygon that shows, in unit-square coordinates. Straight
 * fills are cut as rectangles. Radial fills become a range of angles around a centre, and edgeHit
 * projects its ends and the corners between them onto the square's border. Nothing is cached:
 * fillPolygon works from the current fields at each call.
 */
#include "platform/ui/Image.hpp"

#include <algorithm>
#include <cmath>

namespace plat {

namespace {

// Where the ray from `c` at angle `a` (radians) leaves the unit square.
Vec2 edgeHit(Vec2 c, float a) {
  // The smallest t among the sides the ray heads for is the exit. An axis the ray hardly moves
  // along is skipped, which avoids dividing by about 0. From (0.5, 0.5) at angle 0, t is 0.5 and
  // the hit is (1, 0.5).
  Vec2 d{std::cos(a), std::sin(a)};
  float t = 1e9f;
  if (d.x > 1e-6f) t = std::min(t, (1 - c.x) / d.x);
  if (d.x < -1e-6f) t = std::min(t, -c.x / d.x);
  if (d.y > 1e-6f) t = std::min(t, (1 - c.y) / d.y);
  if (d.y < -1e-6f) t = std::min(t, -c.y / d.y);
  Vec2 p = c + d * t;
  return {clamp01(p.x), clamp01(p.y)};
}

}  // namespace

// "fillAmount" is bound to the raw fill_ member, not to setFillAmount, so fillAmount() clamps
// again on reading.
void Image::describe(Describe<Image>& d) {
  d.base<Graphic>()
      .field("sprite", &Image::sprite)
      .field("imageType", &Image::imageType)
      .field("fillMethod", &Image::fillMethod)
      .field("fillOrigin", &Image::fillOrigin)
      .field("fillClockwise", &Image::fillClockwise)
      .field("preserveAspect", &Image::preserveAspect)
      .field("fillAmount", &Image::fill_);
}

std::vector<Vec2> Image::fillPolygon() const {
  const std::vector<Vec2> whole{{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  float f = fillAmount();
  if (imageType != ImageType::Filled || f >= 1) return whole;
  if (f <= 0) return {};
  switch (fillMethod) {
    case FillMethod::Horizontal:
      if (fillOrigin == 1) return {{1 - f, 0}, {1, 0}, {1, 1}, {1 - f, 1}};
      return {{0, 0}, {f, 0}, {f, 1}, {0, 1}};
    case FillMethod::Vertical:
      if (fillOrigin == 1) return {{0, 1 - f}, {1, 1 - f}, {1, 1}, {0, 1}};
      return {{0, 0}, {1, 0}, {1, f}, {0, f}};
    default:
      break;
  }
  constexpr float kPi = 3.14159265358979f;
  Vec2 centre;
  float start = 0, sweep = 0;  // radians, counter-clockwise positive
  // Wraps the origin into 0..3, negatives too (-1 gives 3), so it can index the tables below.
  int o = ((fillOrigin % 4) + 4) % 4;
  if (fillMethod == FillMethod::Radial360) {
    centre = {0.5f, 0.5f};
    const float starts[] = {-kPi / 2, kPi, kPi / 2, 0};  // bottom, left, top, right
    start = starts[o];
    sweep = 2 * kPi;
  } else if (fillMethod == FillMethod::Radial180) {
    const Vec2 centres[] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
    const float starts[] = {0, -kPi / 2, kPi, kPi / 2};  // counter-clockwise side of each edge
    centre = centres[o];
    start = starts[o];
    sweep = kPi;
  } else {
    const Vec2 centres[] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    const float starts[] = {0, -kPi / 2, kPi, kPi / 2};
    centre = centres[o];
    start = starts[o];
    sweep = kPi / 2;
  }
  // Clockwise fills run from the far end of the counter-clockwise sweep backwards.
  float a0 = start, a1 = start + sweep * f;
  // Radial90 from the lower left at 0.5 covers 0 to 45 degrees counter-clockwise, but 45 to 90
  // clockwise.
  if (fillClockwise) {
    a0 = start + sweep * (1 - f);
    a1 = start + sweep;
  }
  if (fillMethod == FillMethod::Radial360 && fillClockwise) {
    a0 = start - sweep * f;
    a1 = start;
  }
  // The arc's ends and every corner of the square between them.
  std::vector<float> angles{a0, a1};
  for (Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 1}, Vec2{0, 1}}) {
    Vec2 d = corner - centre;
    // In Radial90 one corner is the centre itself: it has no direction and is already the first
    // vertex.
    if (d.sqrLength() < 1e-8f) continue;
    // atan2 gives -pi..pi, while an arc may reach past pi, so the angle is shifted by whole turns
    // into [a0, a0 + 2 pi) before the comparison.
    float a = std::atan2(d.y, d.x);
    while (a < a0) a += 2 * kPi;
    while (a - 2 * kPi >= a0) a -= 2 * kPi;
    if (a > a0 && a < a1) angles.push_back(a);
  }
  std::sort(angles.begin(), angles.end());
  // The centre comes first and the border points follow by rising angle, so a triangle fan from
  // vertex 0 covers the shape even when a Radial360 fill above one half makes it concave.
  std::vector<Vec2> poly{centre};
  for (float a : angles) poly.push_back(edgeHit(centre, a));
  return poly;
}

}  // namespace plat
