/*
 * Routes sorting orders, texts and fill amounts to whatever part of an object can hold them. Each
 * setter tries the platform component first and falls back to this component's own field; each
 * getter looks in the same order, so it reads back from the place the setter wrote to. When an
 * object has both, the field here is left unused.
 */
#include "battle/effects/EngineStandIn.hpp"

#include "platform/render/Renderer.hpp"
#include "platform/render/TextMesh.hpp"
#include "platform/ui/Image.hpp"

void EngineStandIn::describe(plat::Describe<EngineStandIn>& d) {
  d.field("sortingOrder", &EngineStandIn::sortingOrder)
      .field("text", &EngineStandIn::text)
      .field("fillAmount", &EngineStandIn::fillAmount)
      .field("skin", &EngineStandIn::skin)
      .field("animation", &EngineStandIn::animation)
      .field("loop", &EngineStandIn::loop)
      .field("animSpeed", &EngineStandIn::animSpeed);
}

// Also returns true when the object has no renderer but this component took the order.
bool EngineStandIn::setSortingOrder(plat::GameObject& obj, int32_t order) {
  if (auto* r = obj.getComponent<plat::Renderer>()) {
    r->sortingOrder = order;
    return true;
  }
  auto* part = obj.getComponent<EngineStandIn>();
  if (part) part->sortingOrder = order;
  return part != nullptr;
}

int32_t EngineStandIn::sortingOrderOf(const plat::GameObject& obj, int32_t fallback) {
  if (auto* r = obj.getComponent<plat::Renderer>()) return r->sortingOrder;
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->sortingOrder : fallback;
}

// With neither a text mesh nor this component on the object, the text is dropped silently.
void EngineStandIn::setText(plat::GameObject& obj, std::string text) {
  if (auto* mesh = obj.getComponent<plat::TextMesh>())
    mesh->text = std::move(text);
  else if (auto* part = obj.getComponent<EngineStandIn>())
    part->text = std::move(text);
}

std::string EngineStandIn::textOf(const plat::GameObject& obj) {
  if (auto* t = obj.getComponent<plat::TextMesh>()) return t->text;
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->text : std::string();
}

void EngineStandIn::setFillAmount(plat::GameObject& obj, float fill) {
  if (auto* image = obj.getComponent<plat::Image>())
    image->setFillAmount(fill);
  else if (auto* part = obj.getComponent<EngineStandIn>())
    part->fillAmount = fill;
}

// 0 can mean an empty fill or an object with nothing to fill.
float EngineStandIn::fillAmountOf(const plat::GameObject& obj) {
  if (auto* image = obj.getComponent<plat::Image>()) return image->fillAmount();
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->fillAmount : 0.0f;
}

// Does not test whether children are active, so switched-off ones get the order too.
void EngineStandIn::setSortingOrderInTree(plat::Transform& node, int32_t order) {
  setSortingOrder(node.gameObject(), order);
  for (plat::Transform* child : node.children()) setSortingOrderInTree(*child, order);
}
