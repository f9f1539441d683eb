/*
 * Fades a black image between clear and opaque through one shared tween. The four entry points
 * only choose the start and end alpha, the duration and whether the object is hidden afterwards.
 * Without an Image no tween starts, so its end action does not run either.
 */
#include "lobby/PanelFade.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

void PanelFade::describe(plat::Describe<PanelFade>& d) {
  d.field("cScene", &PanelFade::cScene)
      .method("fadeOut", &PanelFade::fadeOut)
      .method("fadeOut2", &PanelFade::fadeOut2)
      .method("fadeIn", &PanelFade::fadeIn)
      .method("fadeIn2", &PanelFade::fadeIn2);
}

void PanelFade::fadeOut() { run(1, 0, 0.5f, true); }
void PanelFade::fadeOut2() { run(1, 0, 0.1f, true); }

void PanelFade::fadeIn(std::string scene) {
  cScene = std::move(scene);
  run(0, 1, 0.4f, false);
}

void PanelFade::fadeIn2(std::string scene) {
  cScene = std::move(scene);
  run(0, 1, 0.2f, false);
}

void PanelFade::run(float from, float to, float duration, bool hideAtEnd) {
  fadeTween.kill();  // the replaced fade's end action never runs
  image = gameObject().getComponent<plat::Image>();
  plat::Image* img = image.get();
  if (!img) return;
  img->color = plat::Color(0, 0, 0, from);
  // The end action reaches the object through this Ref and skips the hiding when it gives null;
  // the time scale is reset in either case.
  plat::Ref<plat::GameObject> self(&gameObject());
  fadeTween = plat::tween::fade(*img, to, duration).setUpdate(true).onComplete([self, hideAtEnd] {
    if (hideAtEnd)
      if (plat::GameObject* o = self.get()) o->setActive(false);
    plat::world().time().timeScale = 1;
  });
}
