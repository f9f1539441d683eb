/*
 * Stretches a background image over the whole screen, turning it by 90 degrees when the screen is
 * wider than high. While enabled, the component listens to Orientation; each notice runs Apply,
 * which takes the preferred size, lets Layout work out scale and rotation, and writes both to the
 * transform.
 */
#include "tilemap/Background.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/render/SpriteCatalog.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "tilemap/Orientation.hpp"

namespace Delve {

void Background::Layout(float screenWidth, float screenHeight, float preferredWidth,
                        float preferredHeight, Vector3& scale, float& rotation) {
  // An image without a size is taken as one pixel square rather than dividing by zero.
  if (!(preferredWidth > 0)) preferredWidth = 1;
  if (!(preferredHeight > 0)) preferredHeight = 1;
  if (screenWidth > screenHeight) {
    // Turned on its side, the image's width runs along the screen's height, so the divisors cross
    // over: a 1080 x 1920 image on a 1920 x 1080 screen gets scale 1 both ways.
    scale = {screenHeight / preferredWidth, screenWidth / preferredHeight, 1};
    rotation = 90;
  } else {
    scale = {screenWidth / preferredWidth, screenHeight / preferredHeight, 1};
    rotation = 0;
  }
}

Vector2 Background::PreferredSize() const {
  Vector2 size(PreferredWidth, PreferredHeight);
  if (size.x > 0 && size.y > 0) return size;
  Vector2 image(0, 0);
  if (const auto* img = getComponent<plat::Image>())
    if (const auto sprite = plat::SpriteCatalog::get().find(img->sprite)) {
      // A texture sprite knows its pixels; a drawn shape has its size at 100 pixels per unit,
      // the sprites' default.
      if (sprite->shape == plat::SpriteShape::Texture)
        image = {sprite->textureRect.w, sprite->textureRect.h};
      else
        image = {sprite->size.x * 100, sprite->size.y * 100};
    }
  // Only a side the scene left unset is filled in, so one given side is kept.
  if (!(size.x > 0)) size.x = image.x;
  if (!(size.y > 0)) size.y = image.y;
  return size;
}

void Background::onEnable() {
  _token = Orientation::Subscribe([this] { Apply(); });
  // Applied at once as well, since the screen may have changed while the component was disabled.
  Apply();
}

void Background::onDisable() {
  Orientation::Unsubscribe(_token);
  _token = 0;
}

void Background::Apply() {
  Vector3 scale;
  float rotation = 0;
  const Vector2 preferred = PreferredSize();
  Layout(float(plat::device().screenWidth), float(plat::device().screenHeight), preferred.x,
         preferred.y, scale, rotation);
  transform().setLocalScale({scale.x, scale.y, scale.z});
  transform().setLocalEulerAngles({0, 0, rotation});
}

}  // namespace Delve
