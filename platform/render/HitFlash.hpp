#pragma once
// When a figure was last struck, for the art to draw its hit (the flash and recoil of the
// figure's "hit" animation, over the current picture) from the blow itself rather than from an
// animation state. Sits on the figure's object or any parent of it; the nearest one counts.
//
// A blow within `minGap` seconds of the one that started the flash does not start it again, so
// a figure under steady fire shows one flash after another instead of a flicker.
#include "platform/scene/Component.hpp"

namespace plat {

class HitFlash : public Component {
  PLAT_COMPONENT(HitFlash)
 public:
  static void describe(Describe<HitFlash>& d);

  float minGap = 0.1f;  // game seconds

  // A blow at game time `now`: true when it started a flash.
  bool strike(float now);
  // Game seconds since the flash started at `now`; below 0 when there has been none.
  float since(float now) const { return struck_ ? now - at_ : -1; }
  // No flash: a body's next life starts clean.
  void reset() { struck_ = false; }

 private:
  float at_ = 0;
  bool struck_ = false;
};

}  // namespace plat
