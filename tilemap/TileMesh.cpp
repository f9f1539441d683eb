/*
 * Builds the grid a tile map is drawn on, row by row from y 0 up, with positions, normals and
 * triangles in one shareable shape and the UVs in the mesh itself.
 */
#include "tilemap/TileMesh.hpp"

#include <algorithm>

namespace Delve {

TileMesh TileMesh::MakeGrid(int32_t width, int32_t height) {
  auto shape = std::make_shared<Shape>();
  const size_t tiles = size_t(std::max(width, 0)) * size_t(std::max(height, 0));
  shape->Vertices.reserve(tiles * 4);
  shape->Triangles.reserve(tiles * 6);
  for (int32_t y = 0; y < height; ++y) {
    for (int32_t x = 0; x < width; ++x) {
      // Read before the insert, this is four times the tile index: tile (1, 2) of a grid 3 wide
      // has index 7 and starts at vertex 28.
      const auto i = static_cast<int32_t>(shape->Vertices.size());
      const auto fx = float(x), fy = float(y);
      shape->Vertices.insert(shape->Vertices.end(),
                             {{fx, fy, 0}, {fx + 1, fy, 0}, {fx, fy + 1, 0}, {fx + 1, fy + 1, 0}});
      shape->Triangles.insert(shape->Triangles.end(), {i, i + 2, i + 3, i, i + 3, i + 1});
    }
  }
  shape->Normals.assign(shape->Vertices.size(), Vector3(0, 0, 1));
  shape->bounds = Bounds({width * 0.5f, height * 0.5f, 0}, {float(width), float(height), 0});
  TileMesh mesh;
  mesh.Name = "TileMapMesh";
  mesh.Grid = std::move(shape);
  mesh.Uv.assign(tiles * 4, Vector2(0, 0));
  return mesh;
}

}  // namespace Delve
