#include "platform/physics2d/Shape2D.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace plat {

namespace {

float cross(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }
Vec2 perp(Vec2 a) { return {-a.y, a.x}; }

// Half the extent of a box projected on `axis` (any length).
float projectedRadius(const Shape2D& s, Vec2 axis) {
  return std::fabs(Vec2::dot(s.u, axis)) + std::fabs(Vec2::dot(s.v, axis));
}

bool separatedOn(const Shape2D& a, const Shape2D& b, Vec2 axis) {
  float d = std::fabs(Vec2::dot(b.center - a.center, axis));
  return d > projectedRadius(a, axis) + projectedRadius(b, axis);
}

float segmentDistanceSq(Vec2 p, Vec2 a, Vec2 b) {
  Vec2 ab = b - a;
  float len = ab.sqrLength();
  float t = len > 0 ? std::clamp(Vec2::dot(p - a, ab) / len, 0.0f, 1.0f) : 0.0f;
  return (a + ab * t - p).sqrLength();
}

// Coordinates (a, b) of p in the box's half-edge basis: p = center + a u + b v.
bool boxCoords(const Shape2D& s, Vec2 p, float& a, float& b) {
  float det = cross(s.u, s.v);
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = p - s.center;
  a = cross(d, s.v) / det;
  b = cross(s.u, d) / det;
  return true;
}

// Whether a vector lies along a world axis: a box edge along it is across the other world axis,
// which the bounds test covers.
bool onWorldAxis(Vec2 d) { return d.x == 0 || d.y == 0; }

bool boxCircle(const Shape2D& box, const Shape2D& c) {
  if (onWorldAxis(box.u) && onWorldAxis(box.v)) return Shape2D::axisBoxMeetsCircle(box, c);
  float a, b;
  if (boxCoords(box, c.center, a, b) && std::fabs(a) <= 1 && std::fabs(b) <= 1) return true;
  Vec2 k[4] = {box.center + box.u + box.v, box.center - box.u + box.v, box.center - box.u - box.v,
               box.center + box.u - box.v};
  float r2 = c.radius * c.radius;
  for (int i = 0; i < 4; ++i)
    if (segmentDistanceSq(c.center, k[i], k[(i + 1) % 4]) <= r2) return true;
  return false;
}

// Whether the box meets the circle of radius r moved from p0 to p1 (a capsule).
bool boxCapsule(const Shape2D& box, Vec2 p0, Vec2 p1, float r) {
  // Most pairs part on an axis of the box grown by r, or on the path's normal: the grown box
  // holds the box's rounded outline, so this only turns away what cannot touch.
  const Vec2 axes[3] = {perp(box.u), perp(box.v), perp(p1 - p0)};
  for (const Vec2& axis : axes) {
    const float reach = projectedRadius(box, axis) + r * axis.length();
    const float s0 = Vec2::dot(p0 - box.center, axis), s1 = Vec2::dot(p1 - box.center, axis);
    if (std::min(s0, s1) > reach || std::max(s0, s1) < -reach) return false;
  }
  float a, b;
  if (boxCoords(box, p0, a, b) && std::fabs(a) <= 1 && std::fabs(b) <= 1) return true;
  Vec2 k[4] = {box.center + box.u + box.v, box.center - box.u + box.v, box.center - box.u - box.v,
               box.center + box.u - box.v};
  float r2 = r * r;
  for (int i = 0; i < 4; ++i) {
    Vec2 e0 = k[i], e1 = k[(i + 1) % 4];
    // Crossing segments are at distance 0; otherwise the nearest points include an end.
    float d1 = cross(e1 - e0, p0 - e0), d2 = cross(e1 - e0, p1 - e0);
    float d3 = cross(p1 - p0, e0 - p0), d4 = cross(p1 - p0, e1 - p0);
    if (((d1 > 0 && d2 < 0) || (d1 < 0 && d2 > 0)) && ((d3 > 0 && d4 < 0) || (d3 < 0 && d4 > 0)))
      return true;
    if (segmentDistanceSq(p0, e0, e1) <= r2 || segmentDistanceSq(p1, e0, e1) <= r2 ||
        segmentDistanceSq(e0, p0, p1) <= r2 || segmentDistanceSq(e1, p0, p1) <= r2)
      return true;
  }
  return false;
}

// Box a moved along d against box b: the path of a is the hull of its start and end, whose edge
// directions are a's own and d.
bool separatedSweptOn(const Shape2D& a, Vec2 d, const Shape2D& b, Vec2 axis) {
  float c = Vec2::dot(b.center - a.center, axis), m = Vec2::dot(d, axis);
  float reach = projectedRadius(a, axis) + projectedRadius(b, axis);
  return c > std::max(m, 0.0f) + reach || c < std::min(m, 0.0f) - reach;
}

// The first t in [0, 1] at which the circle (p + t d, r) touches the box, which it does not
// touch at t = 0: where its centre meets the box's outline pushed out by r (the edges moved
// out along their normals, the corners grown into circles).
float circleBoxTime(const Shape2D& box, Vec2 p, Vec2 d, float r) {
  Vec2 k[4] = {box.center + box.u + box.v, box.center - box.u + box.v, box.center - box.u - box.v,
               box.center + box.u - box.v};
  float best = 2;
  const float dd = d.sqrLength();
  for (int i = 0; i < 4; ++i) {
    const Vec2 e0 = k[i], e = k[(i + 1) % 4] - e0;
    Vec2 n = perp(e).normalized();
    if (Vec2::dot(n, e0 + e * 0.5f - box.center) < 0) n = n * -1.0f;
    const Vec2 o = e0 + n * r - p;
    const float denom = cross(d, e);
    if (std::fabs(denom) > 1e-12f) {
      const float t = cross(o, e) / denom, s = cross(o, d) / denom;
      if (t >= 0 && t < best && s >= 0 && s <= 1) best = t;
    }
    if (dd > 0) {
      const Vec2 m = p - e0;
      const float b = Vec2::dot(m, d), c = m.sqrLength() - r * r;
      const float disc = b * b - dd * c;
      if (disc >= 0) {
        const float t = (-b - std::sqrt(disc)) / dd;
        if (t >= 0 && t < best) best = t;
      }
    }
  }
  return best;
}

// Box a moving along d against box b: on each edge normal of either, the span of t over which
// their projections overlap; they touch over the common span.
float boxBoxTime(const Shape2D& a, Vec2 d, const Shape2D& b) {
  float enter = 0, leave = 1;
  const Vec2 axes[4] = {perp(a.u), perp(a.v), perp(b.u), perp(b.v)};
  for (const Vec2& axis : axes) {
    const float c = Vec2::dot(b.center - a.center, axis), m = Vec2::dot(d, axis);
    const float reach = projectedRadius(a, axis) + projectedRadius(b, axis);
    if (std::fabs(m) < 1e-12f) {
      if (std::fabs(c) > reach) return 2;
      continue;
    }
    float t0 = (c - reach) / m, t1 = (c + reach) / m;
    if (t0 > t1) std::swap(t0, t1);
    enter = std::max(enter, t0);
    leave = std::min(leave, t1);
    if (enter > leave) return 2;
  }
  return enter;
}

}  // namespace

Shape2D Shape2D::translated(Vec2 d) const {
  Shape2D s = *this;
  s.center += d;
  s.min += d;
  s.max += d;
  return s;
}

bool Shape2D::sweepOverlaps(Vec2 d, const Shape2D& o) const {
  if (d.x == 0 && d.y == 0) return overlaps(o);
  Vec2 lo{std::min(min.x, min.x + d.x), std::min(min.y, min.y + d.y)};
  Vec2 hi{std::max(max.x, max.x + d.x), std::max(max.y, max.y + d.y)};
  if (lo.x > o.max.x || o.min.x > hi.x || lo.y > o.max.y || o.min.y > hi.y) return false;
  if (kind == Kind::Circle && o.kind == Kind::Circle) {
    float r = radius + o.radius;
    return segmentDistanceSq(o.center, center, center + d) <= r * r;
  }
  if (kind == Kind::Box && o.kind == Kind::Box) {
    return !separatedSweptOn(*this, d, o, perp(u)) && !separatedSweptOn(*this, d, o, perp(v)) &&
           !separatedSweptOn(*this, d, o, perp(o.u)) && !separatedSweptOn(*this, d, o, perp(o.v)) &&
           !separatedSweptOn(*this, d, o, perp(d));
  }
  // A moving box against a circle is the circle moving the other way against the box.
  return kind == Kind::Box ? boxCapsule(*this, o.center, o.center - d, o.radius)
                           : boxCapsule(o, center, center + d, radius);
}

float Shape2D::sweepTime(Vec2 d, const Shape2D& o) const {
  if (overlaps(o)) return 0;
  if (!sweepOverlaps(d, o)) return 1;
  float t;
  if (kind == Kind::Circle && o.kind == Kind::Circle) {
    // |m + t d| = r, the smaller root.
    const Vec2 m = center - o.center;
    const float r = radius + o.radius, a = d.sqrLength(), b = Vec2::dot(m, d);
    const float disc = b * b - a * (m.sqrLength() - r * r);
    t = a > 0 && disc >= 0 ? (-b - std::sqrt(disc)) / a : 1;
  } else if (kind == Kind::Box && o.kind == Kind::Box) {
    t = boxBoxTime(*this, d, o);
  } else if (kind == Kind::Circle) {
    t = circleBoxTime(o, center, d, radius);
  } else {
    t = circleBoxTime(*this, o.center, d * -1.0f, o.radius);
  }
  return std::clamp(t, 0.0f, 1.0f);
}

Shape2D Shape2D::box(Vec2 center, Vec2 u, Vec2 v) {
  Shape2D s;
  s.kind = Kind::Box;
  s.center = center;
  s.u = u;
  s.v = v;
  Vec2 ext{std::fabs(u.x) + std::fabs(v.x), std::fabs(u.y) + std::fabs(v.y)};
  s.min = center - ext;
  s.max = center + ext;
  return s;
}

Shape2D Shape2D::circle(Vec2 center, float radius) {
  Shape2D s;
  s.kind = Kind::Circle;
  s.center = center;
  s.radius = std::fabs(radius);
  s.min = center - Vec2{s.radius, s.radius};
  s.max = center + Vec2{s.radius, s.radius};
  return s;
}

Shape2D Shape2D::area(Vec2 a, Vec2 b) {
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)}, hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  Vec2 half = (hi - lo) * 0.5f;
  return box(lo + half, {half.x, 0}, {0, half.y});
}

bool Shape2D::overlaps(const Shape2D& o) const {
  if (!boundsOverlap(o)) return false;
  if (kind == Kind::Circle && o.kind == Kind::Circle) {
    float r = radius + o.radius;
    return (center - o.center).sqrLength() <= r * r;
  }
  if (kind == Kind::Box && o.kind == Kind::Box) {
    // The bounds overlap, which covers the world axes; the edge normals of both boxes remain,
    // less those along the world axes.
    auto apart = [this, &o](Vec2 edge) {
      return !onWorldAxis(edge) && separatedOn(*this, o, perp(edge));
    };
    return !apart(u) && !apart(v) && !apart(o.u) && !apart(o.v);
  }
  return kind == Kind::Box ? boxCircle(*this, o) : boxCircle(o, *this);
}

bool Shape2D::contains(Vec2 p) const {
  if (p.x < min.x || p.x > max.x || p.y < min.y || p.y > max.y) return false;
  if (kind == Kind::Circle) return (p - center).sqrLength() <= radius * radius;
  float a, b;
  return boxCoords(*this, p, a, b) && std::fabs(a) <= 1 + 1e-6f && std::fabs(b) <= 1 + 1e-6f;
}

bool Shape2D::raycast(Vec2 origin, Vec2 dir, float maxDistance, float& t, Vec2& normal) const {
  if (contains(origin)) {
    t = 0;
    normal = -dir;
    return true;
  }
  if (kind == Kind::Circle) {
    Vec2 m = origin - center;
    float b = Vec2::dot(m, dir);
    float c = m.sqrLength() - radius * radius;
    float disc = b * b - c;
    if (disc < 0) return false;
    float hit = -b - std::sqrt(disc);
    if (hit < 0 || hit > maxDistance) return false;
    t = hit;
    normal = (origin + dir * hit - center).normalized();
    return true;
  }
  // Slabs in the box's own basis; the map is affine, so the ray parameter carries over.
  float det = cross(u, v);
  if (std::fabs(det) < 1e-12f) return false;
  Vec2 d = origin - center;
  float o[2] = {cross(d, v) / det, cross(u, d) / det};
  float r[2] = {cross(dir, v) / det, cross(u, dir) / det};
  float tNear = 0, tFar = maxDistance;
  int face = -1;
  float faceSign = 0;
  for (int i = 0; i < 2; ++i) {
    if (std::fabs(r[i]) < 1e-12f) {
      if (std::fabs(o[i]) > 1) return false;
      continue;
    }
    float t1 = (-1 - o[i]) / r[i], t2 = (1 - o[i]) / r[i];
    float sign = -1;
    if (t1 > t2) {
      std::swap(t1, t2);
      sign = 1;
    }
    if (t1 > tNear) {
      tNear = t1;
      face = i;
      faceSign = sign;
    }
    tFar = std::min(tFar, t2);
    if (tNear > tFar) return false;
  }
  if (face < 0) return false;
  t = tNear;
  // Outward normal of the face: perpendicular to the other edge, on the side of ±u (or ±v).
  Vec2 edge = face == 0 ? v : u, side = (face == 0 ? u : v) * faceSign;
  Vec2 n = perp(edge).normalized();
  normal = Vec2::dot(n, side) < 0 ? -n : n;
  return true;
}

}  // namespace plat
