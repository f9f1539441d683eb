#include "platform/ui/Canvas.hpp"

#include <cmath>

#include "platform/core/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

PLAT_REGISTER(Canvas)

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("overrideSorting", &Canvas::overrideSorting);
}

float Canvas::scaleFactor() const {
  const Device& dev = device();
  float w = float(std::max(dev.screenWidth, 1)), h = float(std::max(dev.screenHeight, 1));
  float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
  float m = clamp01(matchWidthOrHeight);
  return std::exp2(lerp(std::log2(w / rw), std::log2(h / rh), m));
}

Vec2 Canvas::size() const {
  const Device& dev = device();
  float s = scaleFactor();
  return {float(dev.screenWidth) / s, float(dev.screenHeight) / s};
}

bool Canvas::isRoot() const {
  if (overrideSorting) return true;
  for (Transform* t = gameObject().transform().parent(); t; t = t->parent())
    if (t->gameObject().getComponent<Canvas>()) return false;
  return true;
}

Canvas* Canvas::rootCanvas() {
  Canvas* c = this;
  while (c && !c->isRoot()) {
    Transform* p = c->gameObject().transform().parent();
    c = p ? p->gameObject().getComponentInParent<Canvas>() : nullptr;
  }
  return c ? c : this;
}

}  // namespace plat
