#pragma once
// A window of at most 32 x 32 tiles of the map as a small texture, one pixel per tile, anchored
// at the top-left corner of the screen. Redrawn after every turn around the hero and during
// camera drags, springs and wheel zooms around the camera; the hero's tile is light green and
// the tiles on the outline of the camera's view are flagged to the map, which colours them.
#include <memory>

#include "platform/render/SpriteRenderer.hpp"
#include "platform/render/Texture.hpp"
#include "tilemap/Bounds.hpp"
#include "tilemap/Singleton.hpp"

namespace Delve {

class MiniMap : public Singleton<MiniMap> {
  PLAT_COMPONENT_NAMED(MiniMap, "Delve.MiniMap")
 public:
  static void describe(plat::Describe<MiniMap>& d) {
    d.field("PixelsPerUnit", &MiniMap::PixelsPerUnit);
  }
  // Texture pixels per world unit of the shown sprite (its size on screen is also the object's
  // scale).
  float PixelsPerUnit = 100;

  void awake() override;
  void onEnable() override;
  void onDisable() override;

  void UpdateMiniMap(Vector2 center);
  std::shared_ptr<plat::Texture> GetMiniMap(Vector2 center);
  // Shows the texture in place of the previous one, which is let go with its sprite.
  void Set(std::shared_ptr<plat::Texture> texture);
  void Show();
  void Hide();
  void SetAlpha(float alpha);
  bool Shown() const { return _shown; }
  plat::SpriteRenderer* Renderer() const { return _sr.get(); }

  // The window of a map `size` tiles long around `center`: its first tile and its length.
  static void Window(int32_t size, float center, int32_t& origin, int32_t& length);

 private:
  void Place();
  static constexpr int32_t _max = 32;
  static constexpr float _time = 0.333f;
  plat::Transform* _t = nullptr;
  plat::Ref<plat::SpriteRenderer> _sr;
  bool _shown = false;
  int _token = 0;
};

}  // namespace Delve
