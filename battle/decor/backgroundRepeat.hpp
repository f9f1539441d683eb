#pragma once
// A scrolling background: its renderer's texture flows sideways at a tenth of its width per
// second of game time, so it follows the battle speed and stands still while the game is paused.
// The offset keeps growing (the texture repeats); a renderer without a material shows nothing
// and scrolls nothing.
#include <memory>

#include "platform/render/Material.hpp"
#include "platform/scene/Component.hpp"

class backgroundRepeat : public plat::Component {
  PLAT_COMPONENT(backgroundRepeat)
 public:
  static void describe(plat::Describe<backgroundRepeat>& d);

  static constexpr float scrollSpeed = 0.1f;  // texture widths per second
  std::shared_ptr<plat::Material> thisMaterial;

  void start() override;
  void update() override;
};
