#pragma once
// A looping showcase of animated figures (19 s a loop): the caption fades in and out, the
// figures walk, turn round and attack three times, the caption comes back, the group and caption
// fade out and the loop starts over. The figures face the other way after each loop.
#include <vector>

#include "platform/animation/Animator.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/CanvasGroup.hpp"

class Mobs : public plat::Component {
  PLAT_COMPONENT_NAMED(Mobs, "Mobs")
 public:
  static void describe(plat::Describe<Mobs>& d) {
    d.field("Controllers", &Mobs::Controllers).field("GroupText", &Mobs::GroupText);
  }

  std::vector<plat::Ref<plat::Animator>> Controllers;
  plat::Ref<plat::CanvasGroup> GroupText;

  void awake() override;
  void start() override;

  void Begin();
  void Continue0();
  void Continue1();
  void Finish();
  plat::Routine Animate();

 private:
  void SetTextAlpha(float a);
  plat::Ref<plat::CanvasGroup> _groupMob;
};
