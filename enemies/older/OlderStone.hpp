#pragma once
// The older families' thrown stones. A stone that touches the castle's hit area (tag "Player")
// sends it "hurt" {its fixed damage, x, y}, leaves a splash (a copy of its splash object 0.2
// above it, gone 0.4 s later), goes away and plays its sound. Contacts with anything else are
// ignored, and a stone that never meets the wall stays where physics leaves it.
//
// A stone needs a rigid body (or its thrower's tween on a kinematic one) for contacts: two bare
// triggers never touch.
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
}

class OlderStone : public plat::Component {
  PLAT_COMPONENT(OlderStone)
 public:
  // A pooled stone is armed again each time it comes out.
  void onEnable() override;
  void onTriggerEnter2D(plat::Collider2D& other) override;

  virtual float hitDamage() const = 0;
  // Empty: the stone lands silently.
  virtual std::string_view hitSound() const = 0;
  virtual plat::GameObject* splash() const = 0;
  // Destroyed at once unless the member says otherwise.
  virtual void removeStone();

 protected:
  // The scene objects a stone takes by name before its first frame (one warning when missing).
  static plat::Ref<plat::GameObject> lookUp(std::string_view name, std::string_view who);
  bool hit_ = false;  // the wall was hit: the stone is on its way out
};
