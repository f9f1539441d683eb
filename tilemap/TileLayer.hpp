#pragma once
// The component on each layer object of a tile map: the mesh the layer shows, its sorting order
// and material. A layer starts out showing the map's shared grid; its first upload gives it its
// own mesh (sharing the grid's positions and triangles, with its own UVs).
#include <memory>
#include <string>

#include "platform/scene/Component.hpp"
#include "tilemap/TileMesh.hpp"

namespace Delve {

class TileLayer : public plat::Component {
  PLAT_COMPONENT(TileLayer)
 public:
  TileLayer() = default;
  // A copied layer gets its own copy of an own mesh, so the two never draw into each other.
  TileLayer(const TileLayer& o)
      : plat::Component(o),
        Mesh(o.OwnsMesh && o.Mesh ? std::make_shared<TileMesh>(*o.Mesh) : o.Mesh),
        SortingOrder(o.SortingOrder),
        Material(o.Material),
        OwnsMesh(o.OwnsMesh) {}
  TileLayer& operator=(const TileLayer&) = delete;

  std::shared_ptr<TileMesh> Mesh;
  int SortingOrder = 0;
  std::string Material;
  bool OwnsMesh = false;

  // Replaces the layer's UVs, giving the layer its own mesh on the first call.
  void Upload(const std::vector<Vector2>& uv);
};

}  // namespace Delve
