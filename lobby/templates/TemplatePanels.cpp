/*
 * Gives the template panels their common steps as free functions that keep no state of their own:
 * they reach the language texts, the game manager and the world's clock through global accessors.
 * An unset object or text reference is tolerated, and the step on it is simply skipped.
 */
#include "lobby/templates/TemplatePanels.hpp"

#include <string>

#include "core/GameManager.hpp"
#include "core/Localization.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace templates {

void caption(const plat::Ref<plat::Text>& text, std::string_view key) {
  if (plat::Text* t = text.get()) t->text = Localization::Get(key);
}

void childCaption(plat::GameObject& root, std::string_view path, std::string_view key) {
  plat::Transform* t = root.transform().find(path);
  // A path that leads nowhere also ends as a null text, so the one check below covers both a
  // missing object and an object without text.
  plat::Text* text = t ? t->gameObject().getComponentInChildren<plat::Text>(true) : nullptr;
  if (!text) {
    plat::log::warn(root.name() + ": no text at \"" + std::string(path) + "\"");
    return;
  }
  text->text = Localization::Get(key);
}

void sfx(std::string_view name) { GameManager::getInstance().playSfx(name); }

void show(const plat::Ref<plat::GameObject>& o) {
  if (plat::GameObject* g = o.get()) g->setActive(true);
}

void hide(const plat::Ref<plat::GameObject>& o) {
  if (plat::GameObject* g = o.get()) g->setActive(false);
}

void setTimeScale(float s) { plat::world().time().timeScale = s; }

void fadeTo(const plat::Ref<plat::GameObject>& fade, std::string_view scene) {
  plat::GameObject* g = fade.get();
  if (!g) return;
  // Activation comes first, because a hidden object would not answer the message.
  g->setActive(true);
  g->sendMessage("fadeIn", std::string(scene));
}

void openShopFrom(plat::GameObject& notice, const plat::Ref<plat::GameObject>& shop) {
  sfx("menuup");
  // The notice closes even when no shop is set.
  notice.setActive(false);
  if (plat::GameObject* g = shop.get()) {
    g->setActive(true);
    g->sendMessage("showPanel");
  }
}

float localYForWorldHeight(plat::Transform& t, float worldY) {
  const float here = t.localPosition().y;
  auto* rt = t.gameObject().getComponent<plat::RectTransform>();
  plat::Canvas* canvas = rt ? rt->canvas() : nullptr;
  plat::Camera* cam = plat::Camera::main();
  // Also keeps a zero scale factor out of the division below. The fallback adds the world
  // difference to the local height: local 5 at world 1 with a target of 2 gives 6.
  if (!rt || !canvas || !cam || canvas->scaleFactor() <= 0) return here + (worldY - t.position().y);
  const float targetPx = cam->worldToScreenPoint({0, worldY, 0}).y;
  const plat::Rect r = rt->screenRect();
  const float pivotPx = r.y + rt->pivot.y * r.h;
  // Pixels become canvas units: a rect at y 300, 200 high, with pivot 0.5 has its pivot at 400 px;
  // a target at 600 px with scale factor 2 adds 100.
  return here + (targetPx - pivotPx) / canvas->scaleFactor();
}

}  // namespace templates
