/*
 * Stores the arrays of a mesh and keeps its bounds and version in step with them. Triangle indices
 * are checked against the vertices present at that moment, so vertices must be set before
 * triangles. A refused call logs an error and leaves the version as it was, so a changed version
 * means that a setter or clear went through.
 */
#include "platform/render/Mesh.hpp"

#include "platform/core/Log.hpp"

#include <algorithm>

namespace plat {

std::shared_ptr<Mesh> Mesh::create(std::string name) {
  auto m = std::make_shared<Mesh>();
  m->name = std::move(name);
  return m;
}

std::shared_ptr<Mesh> Mesh::quad(Vec2 size, std::string name) {
  auto m = create(std::move(name));
  float w = size.x * 0.5f, h = size.y * 0.5f;
  // Lower left, lower right, upper left, upper right; UVs given to a quad must follow this order.
  m->setVertices({{-w, -h, 0}, {w, -h, 0}, {-w, h, 0}, {w, h, 0}});
  m->setTriangles({0, 2, 3, 0, 3, 1});
  m->setUv({{0, 0}, {1, 0}, {0, 1}, {1, 1}});
  return m;
}

void Mesh::setVertices(std::vector<Vec3> v) {
  vertices_ = std::move(v);
  if (vertices_.empty()) {
    bounds_ = {};
  } else {
    // Starts from the first vertex, not from zero, so a mesh away from the origin does not get a
    // box stretched to it.
    Vec2 lo = vertices_[0].xy(), hi = lo;
    for (const Vec3& p : vertices_) {
      lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
      hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
    }
    bounds_ = {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
  }
  ++version_;
}

bool Mesh::setTriangles(std::vector<int32_t> t) {
  if (t.size() % 3 != 0) {
    log::error("mesh " + name + ": triangle list of " + std::to_string(t.size()) +
               " indices is not a multiple of three");
    return false;
  }
  for (int32_t i : t)
    if (i < 0 || size_t(i) >= vertices_.size()) {
      log::error("mesh " + name + ": triangle index " + std::to_string(i) + " outside the " +
                 std::to_string(vertices_.size()) + " vertices");
      return false;
    }
  triangles_ = std::move(t);
  ++version_;
  return true;
}

void Mesh::setUv(std::vector<Vec2> uv) {
  uv_ = std::move(uv);
  ++version_;
}

bool Mesh::setUv(size_t first, std::span<const Vec2> uv) {
  // Subtracting after the first test avoids overflow in first + uv.size(). With 4 UVs and first =
  // 2, two fit and three are refused.
  if (first > uv_.size() || uv.size() > uv_.size() - first) {
    log::error("mesh " + name + ": " + std::to_string(uv.size()) + " UVs from " +
               std::to_string(first) + " run past its " + std::to_string(uv_.size()));
    return false;
  }
  std::copy(uv.begin(), uv.end(), uv_.begin() + std::ptrdiff_t(first));
  ++version_;
  return true;
}

void Mesh::setColors(std::vector<Color> c) {
  colors_ = std::move(c);
  ++version_;
}

void Mesh::clear() {
  vertices_.clear();
  triangles_.clear();
  uv_.clear();
  colors_.clear();
  bounds_ = {};
  ++version_;
}

}  // namespace plat
