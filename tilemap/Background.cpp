#include "tilemap/Background.hpp"

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Orientation.hpp"

namespace Delve {

void Background::Layout(float screenWidth, float screenHeight, float preferredWidth,
                        float preferredHeight, Vector3& scale, float& rotation) {
  // An image without a size is taken as one pixel square rather than dividing by zero.
  if (!(preferredWidth > 0)) preferredWidth = 1;
  if (!(preferredHeight > 0)) preferredHeight = 1;
  if (screenWidth > screenHeight) {
    scale = {screenHeight / preferredWidth, screenWidth / preferredHeight, 1};
    rotation = 90;
  } else {
    scale = {screenWidth / preferredWidth, screenHeight / preferredHeight, 1};
    rotation = 0;
  }
}

void Background::onEnable() {
  _token = Orientation::Subscribe([this] { Apply(); });
  Apply();
}

void Background::onDisable() {
  Orientation::Unsubscribe(_token);
  _token = 0;
}

void Background::Apply() {
  Vector3 scale;
  float rotation = 0;
  Layout(float(plat::device().screenWidth), float(plat::device().screenHeight), PreferredWidth,
         PreferredHeight, scale, rotation);
  transform().setLocalScale({scale.x, scale.y, scale.z});
  transform().setLocalEulerAngles({0, 0, rotation});
}

}  // namespace Delve
