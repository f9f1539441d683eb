/*
 * Writes UVs only to a mesh the layer owns, since writing to the shared grid would change every
 * layer showing it.
 */
#include "tilemap/TileLayer.hpp"

namespace Delve {

PLAT_REGISTER_NAMED(TileLayer, "Delve.TileLayer")

void TileLayer::Upload(const std::vector<Vector2>& uv) {
  if (!OwnsMesh || !Mesh) {
    auto own = std::make_shared<TileMesh>();
    if (Mesh) {
      own->Name = Mesh->Name;
      own->Grid = Mesh->Grid;
    }
    Mesh = std::move(own);
    OwnsMesh = true;
  }
  Mesh->SetUv(uv);
}

}  // namespace Delve
