#pragma once
// The full-screen fade: a black image that covers the screen between scenes and battles. Its
// senders show its object and send it "fadeOut" (0.5 s reveal), "fadeOut2" (0.1 s reveal),
// "fadeIn" (0.4 s cover) or "fadeIn2" (0.2 s cover) by name. It fades on real time, so it also
// runs while the game is paused; every fade that ends sets the time scale back to 1; a fade-out
// ends with the object hidden. A new fade stops the running one without its end action. The
// fade-ins keep the scene name they were given; the panel itself loads nothing.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class Image;
}

class PanelFade : public plat::Component {
  PLAT_COMPONENT(PanelFade)
 public:
  static void describe(plat::Describe<PanelFade>& d);

  plat::Ref<plat::Image> image;
  std::string cScene;
  plat::Tween fadeTween;

  void fadeOut();
  void fadeOut2();
  void fadeIn(std::string scene);
  void fadeIn2(std::string scene);

 private:
  void run(float from, float to, float duration, bool hideAtEnd);
};
