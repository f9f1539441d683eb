#pragma once
// A full-screen background image that always fills the screen, turned on its side in landscape.
// It lays itself out when enabled and on every orientation change.
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"

namespace Delve {

class Background : public plat::Component {
  PLAT_COMPONENT_NAMED(Background, "Delve.Background")
 public:
  // The image's preferred size in pixels.
  float PreferredWidth = 1;
  float PreferredHeight = 1;

  void onEnable() override;
  void onDisable() override;

  // The scale and the rotation about the view axis (degrees) that fill a screen of the given
  // size with an image of the given preferred size.
  static void Layout(float screenWidth, float screenHeight, float preferredWidth,
                     float preferredHeight, Vector3& scale, float& rotation);

 private:
  void Apply();
  int _token = 0;
};

}  // namespace Delve
