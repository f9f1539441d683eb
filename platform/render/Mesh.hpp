#pragma once
// Mesh data: vertices, triangles (three indices each), UVs and vertex colours, replaceable at
// run time. Every change bumps `version()`; bounds follow the vertices.
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"

namespace plat {

class Mesh {
 public:
  std::string name;

  static std::shared_ptr<Mesh> create(std::string name = "");
  // A w × h rectangle around the origin with UVs 0..1 (a quad of two triangles).
  static std::shared_ptr<Mesh> quad(Vec2 size, std::string name = "");

  const std::vector<Vec3>& vertices() const { return vertices_; }
  const std::vector<int32_t>& triangles() const { return triangles_; }
  const std::vector<Vec2>& uv() const { return uv_; }
  const std::vector<Color>& colors() const { return colors_; }
  void setVertices(std::vector<Vec3> v);
  // Indices outside the vertices are refused (false, nothing changes), as is a count that is
  // not a multiple of three.
  bool setTriangles(std::vector<int32_t> t);
  void setUv(std::vector<Vec2> uv);
  // Replaces the UVs from `first` on with `uv` (the rest stay); refused (false, nothing changes)
  // when they would run past the UVs there are.
  bool setUv(size_t first, std::span<const Vec2> uv);
  void setColors(std::vector<Color> c);
  void clear();
  // The local box of the vertices (x, y).
  Rect bounds() const { return bounds_; }
  uint64_t version() const { return version_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int32_t> triangles_;
  std::vector<Vec2> uv_;
  std::vector<Color> colors_;
  Rect bounds_;
  uint64_t version_ = 1;
};

}  // namespace plat
