#pragma once
// Marks the tile the player tapped: a back and a fore sprite that fade in and spring to the
// tile, tinted a light variant of the colour of the path's target, hidden and parked on the
// hero's tile when a walk ends.
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "tilemap/Bounds.hpp"

namespace Delve {

class Indicator : public plat::Component {
  PLAT_COMPONENT_NAMED(Indicator, "Delve.Indicator")
 public:
  static void describe(plat::Describe<Indicator>& d) {
    d.field("Back", &Indicator::Back).field("Fore", &Indicator::Fore);
  }

  // The tile the indicator was last sent to (written only by SetTargetPosition).
  Vector2 TargetTarget;
  plat::Ref<plat::SpriteRenderer> Back, Fore;

  void TargetOn();
  void TargetOff();
  void ActivateTarget(bool show);
  void AnimateTarget(bool show);
  // Outside the map nothing changes. Animated: fades in and springs there; else it is hidden
  // and put there at once.
  void SetTargetPosition(int32_t x, int32_t y, bool animate);
  void SetTargetPosition(Vector2 p, bool animate);
  void SetTargetColor(Color color);
  // Green, blue, yellow and red give their light variants; any other colour is kept.
  static Color GetTargetColor(Color color);
  // Both sprites take the colour's red, green and blue and keep their own alpha.
  void SetColor(Color color);
  void SetAlpha(float alpha);
  void UpdateTargetColor(Vector3 v);

 private:
  plat::RoutineId _easeTargetShow, _easeTargetHide, _easeTargetPosition;
};

}  // namespace Delve
