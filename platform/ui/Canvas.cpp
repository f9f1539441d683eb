/*
 * Works out the scale between canvas units and screen pixels, and builds the single bottom-first
 * list of graphics that drawing and hit testing share. The list comes from sorting the root
 * canvases, then walking each one's object tree. A nested canvas that sorts itself is skipped in
 * the walk above it, because it is walked as a root of its own. Screen size is read from the
 * device on each call, so no scale is stored here.
 */
#include "platform/ui/Canvas.hpp"

#include <algorithm>
#include <cmath>

#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Graphic.hpp"

namespace plat {

void Canvas::describe(Describe<Canvas>& d) {
  d.field("referenceResolution", &Canvas::referenceResolution)
      .field("matchWidthOrHeight", &Canvas::matchWidthOrHeight)
      .field("sortingOrder", &Canvas::sortingOrder)
      .field("overrideSorting", &Canvas::overrideSorting);
}

float Canvas::scaleFactor() const {
  const Device& dev = device();
  // Sizes below 1 are raised to 1, so the logarithms below never see zero or a negative ratio.
  float w = float(std::max(dev.screenWidth, 1)), h = float(std::max(dev.screenHeight, 1));
  float rw = std::max(referenceResolution.x, 1.0f), rh = std::max(referenceResolution.y, 1.0f);
  float m = clamp01(matchWidthOrHeight);
  // Blending logarithms lets opposite ratios cancel: at 0.5, a width ratio of 2 and a height ratio
  // of 0.5 give 2^0 = 1, where a plain average gives 1.25.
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

namespace {

void collect(GameObject& o, bool isRoot, std::vector<Graphic*>& out) {
  if (!o.activeInHierarchy()) return;
  // The starting canvas is exempt, since it may itself have overrideSorting set and would
  // otherwise yield nothing.
  if (!isRoot)
    if (auto* c = o.getComponent<Canvas>(); c && c->enabled() && c->overrideSorting) return;
  // An object's own graphics go in before its children's, so children are drawn over their parent.
  for (Graphic* g : o.getComponents<Graphic>())
    if (g->enabled()) out.push_back(g);
  for (Transform* ch : o.transform().children()) collect(ch->gameObject(), false, out);
}

}  // namespace

std::vector<Graphic*> Canvas::graphicsInOrder() {
  std::vector<Canvas*> roots;
  for (Canvas* c : world().findObjectsOfType<Canvas>())
    if (c->enabled() && c->isRoot()) roots.push_back(c);
  // A stable sort keeps canvases with equal sortingOrder in the order they were found.
  std::stable_sort(roots.begin(), roots.end(),
                   [](Canvas* a, Canvas* b) { return a->sortingOrder < b->sortingOrder; });
  std::vector<Graphic*> out;
  for (Canvas* c : roots) collect(c->gameObject(), true, out);
  return out;
}

}  // namespace plat
