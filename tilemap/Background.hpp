#pragma once
// A full-screen background image that always fills the screen, turned on its side in landscape.
// It lays itself out when enabled and on every orientation change.
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"

namespace Delve {

class Background : public plat::Component {
  PLAT_COMPONENT_NAMED(Background, "Delve.Background")
 public:
  static void describe(plat::Describe<Background>& d) {
    d.field("PreferredWidth", &Background::PreferredWidth)
        .field("PreferredHeight", &Background::PreferredHeight);
  }

  // The image's preferred size in pixels, as the scene sets it; 0 takes it from the image on the
  // same object (its sprite's pixel rectangle).
  float PreferredWidth = 0;
  float PreferredHeight = 0;

  // The size the layout divides by: the scene's values where set, else the image's.
  Vector2 PreferredSize() const;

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
