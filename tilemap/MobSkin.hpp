#pragma once
// Dresses an animated UI figure in a skin: after the animation of each frame, the sprite the
// figure's image shows is replaced by the sprite of the same name from the set stored under
// "Mob/" + the animator controller's name + the skin letter (Mob/GoblinB for a Goblin in skin
// B). A name the set lacks leaves that frame as the animator drew it.
#include <string>
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"

class Mob : public plat::Component {
  PLAT_COMPONENT_NAMED(Mob, "Mob")
 public:
  static void describe(plat::Describe<Mob>& d) { d.field("Skin", &Mob::Skin); }

  std::string Skin = "A";

  void awake() override;
  void lateUpdate() override;
  // Reads the set for the current controller and skin when its path changed.
  void Load();
  const std::string& Path() const { return _path; }
  const std::vector<std::string>& Sprites() const { return _sprites; }

 private:
  std::vector<std::string> _sprites;  // full names of the set's sprites
  plat::Ref<plat::Image> _image;
  plat::Ref<plat::Animator> _animator;
  std::string _path;
  bool _loaded = false;
};
