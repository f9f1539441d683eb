#pragma once
// A layer's mesh as plain data: unit squares, four vertices and six triangle indices per tile.
// Every layer of a map shares the grid's positions, normals and triangles; only the UVs are its
// own. The renderer draws it as one mesh.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tilemap/Bounds.hpp"

namespace Delve {

struct TileMesh {
  struct Shape {
    std::vector<Vector3> Vertices;
    std::vector<Vector3> Normals;
    std::vector<int32_t> Triangles;
    Bounds bounds;
  };

  std::string Name;
  std::shared_ptr<const Shape> Grid;
  std::vector<Vector2> Uv;
  int64_t Uploads = 0;  // how often the UVs were replaced

  // The grid "TileMapMesh" for width x height tiles: the tile with index i at (x, y) has vertices
  // 4i..4i+3 at (x, y), (x+1, y), (x, y+1), (x+1, y+1), triangles (4i, 4i+2, 4i+3) and
  // (4i, 4i+3, 4i+1), normals (0, 0, 1) and every UV at (0, 0).
  static TileMesh MakeGrid(int32_t width, int32_t height);

  const std::vector<Vector3>& Vertices() const { return Grid->Vertices; }
  const std::vector<Vector3>& Normals() const { return Grid->Normals; }
  const std::vector<int32_t>& Triangles() const { return Grid->Triangles; }
  const Bounds& bounds() const { return Grid->bounds; }

  void SetUv(const std::vector<Vector2>& uv) {
    Uv = uv;
    ++Uploads;
  }
};

}  // namespace Delve
