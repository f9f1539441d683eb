/*
 * Paints a slice of the map into a small texture and shows it through the sprite renderer on the
 * same object. UpdateMiniMap is the way in: GetMiniMap chooses the slice with Window and colours
 * it, Set wraps the result in a new sprite, and Show fades it in when it is not yet shown. Map,
 * camera and hero are read from the Manager at each redraw, so none of them is cached here.
 * Separately, Place puts the object in its corner on enabling and again on each Orientation
 * notice.
 */
#include "tilemap/MiniMap.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/CameraExtensions.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Ease.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/Orientation.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {

void MiniMap::awake() {
  _t = &transform();
  _sr = plat::Ref<plat::SpriteRenderer>(getComponent<plat::SpriteRenderer>());
}

void MiniMap::onEnable() {
  _token = Orientation::Subscribe([this] { Place(); });
  Place();
}

void MiniMap::onDisable() {
  Orientation::Unsubscribe(_token);
  _token = 0;
}

void MiniMap::Place() {
  plat::Camera* camera = plat::Camera::main();
  if (!camera) return;
  // Viewport (0, 1) is the top-left corner. Only x and y are taken from it; the object keeps its
  // own z, and so its depth.
  const Vector3 corner = camera->viewportToWorldPoint({0, 1, 0});
  const Vector3 own = transform().localPosition();
  transform().setLocalPosition({corner.x, corner.y, own.z});
}

void MiniMap::UpdateMiniMap(Vector2 center) {
  Set(GetMiniMap(center));
  if (!_shown) Show();
}

void MiniMap::Window(int32_t size, float center, int32_t& origin, int32_t& length) {
  if (size > _max) {
    length = _max;
    // For size 100, a centre of 50 gives origin 34 (tiles 34 to 65). A centre of 5 gives -11,
    // raised to 0, and 95 gives 79, lowered to 68, so the window stays full and inside the map at
    // both ends.
    origin = Utility::Truncate(center) - _max / 2;
    if (origin < 0) origin = 0;
    if (origin > size - _max) origin = size - _max;
  } else {
    length = size;
    origin = 0;
  }
}

std::shared_ptr<plat::Texture> MiniMap::GetMiniMap(Vector2 center) {
  Manager* manager = Manager::Instance();
  TileMap* map = manager ? manager->TileMap.get() : nullptr;
  if (!map || map->State.Width < 1 || map->State.Height < 1) return nullptr;
  int32_t ox = 0, oy = 0, w = 0, h = 0;
  Window(map->State.Width, center.x, ox, w);
  Window(map->State.Height, center.y, oy, h);
  // The outline of the camera's view, in whole tiles.
  int32_t minX = 1, maxX = 0, minY = 1, maxY = 0;  // no outline without a camera
  if (plat::Camera* camera = manager->GameCamera.get()) {
    const Bounds view = CameraExtensions::OrthographicBounds(*camera);
    // Tiles are centred on whole coordinates, so rounding an edge finds the tile it cuts: a view
    // from 10.3 to 20.7 is outlined at tiles 10 and 21.
    minX = Utility::Truncate(Utility::RoundEven(view.min().x));
    maxX = Utility::Truncate(Utility::RoundEven(view.max().x));
    minY = Utility::Truncate(Utility::RoundEven(view.min().y));
    maxY = Utility::Truncate(Utility::RoundEven(view.max().y));
  }
  const Mob* hero = manager->Character.get();
  auto texture = plat::Texture::create(w, h, "MiniMap");
  texture->filterMode = plat::FilterMode::Point;
  for (int32_t i = 0; i < h; ++i)
    for (int32_t j = 0; j < w; ++j) {
      const int32_t tx = ox + j, ty = oy + i;
      // The hero is tested first, so the view outline cannot cover its pixel.
      if (hero && hero->At(Vector2(float(tx), float(ty)))) {
        texture->setPixel(j, i, Colors::GreenLight);
        continue;
      }
      const bool screen = ((ty == minY || ty == maxY) && minX <= tx && tx <= maxX) ||
                          ((tx == minX || tx == maxX) && minY <= ty && ty <= maxY);
      texture->setPixel(j, i, map->GetMapColor(tx, ty, screen));
    }
  return texture;
}

void MiniMap::Set(std::shared_ptr<plat::Texture> texture) {
  plat::SpriteRenderer* sr = _sr.get();
  // Without a texture, as when there is no map, the previous sprite stays.
  if (!texture || !sr) return;
  // The size is read before the texture is moved into the sprite. The pivot {0, 1} makes the
  // picture hang right and down from the corner set by Place.
  const auto w = float(texture->width()), h = float(texture->height());
  // The previous sprite, and with it its texture, goes when nothing else shows it.
  sr->setSprite(
      plat::Sprite::create(std::move(texture), {0, 0, w, h}, {0, 1}, PixelsPerUnit, "MiniMap"));
}

void MiniMap::Show() {
  if (plat::SpriteRenderer* sr = _sr.get(); sr && !VectorExtensions::Approximately(sr->alpha(), 1))
    Ease::Go(this, sr->alpha(), 1, _time, [this](float a) { SetAlpha(a); });
  // Set when the fade starts, not when it ends, so redraws during the fade do not start another.
  _shown = true;
}

void MiniMap::Hide() {
  if (plat::SpriteRenderer* sr = _sr.get(); sr && !VectorExtensions::Approximately(sr->alpha(), 0))
    Ease::Go(this, sr->alpha(), 0, _time, [this](float a) { SetAlpha(a); });
  _shown = false;
}

void MiniMap::SetAlpha(float alpha) {
  if (plat::SpriteRenderer* sr = _sr.get()) sr->setAlpha(alpha);
}

}  // namespace Delve
