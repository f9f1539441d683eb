#include "battle/effects/EngineStandIn.hpp"

PLAT_REGISTER(EngineStandIn)

void EngineStandIn::describe(plat::Describe<EngineStandIn>& d) {
  d.field("sortingOrder", &EngineStandIn::sortingOrder)
      .field("text", &EngineStandIn::text)
      .field("fillAmount", &EngineStandIn::fillAmount)
      .field("skin", &EngineStandIn::skin)
      .field("animation", &EngineStandIn::animation)
      .field("loop", &EngineStandIn::loop)
      .field("animSpeed", &EngineStandIn::animSpeed);
}

bool EngineStandIn::setSortingOrder(plat::GameObject& obj, int32_t order) {
  auto* part = obj.getComponent<EngineStandIn>();
  if (part) part->sortingOrder = order;
  return part != nullptr;
}

int32_t EngineStandIn::sortingOrderOf(const plat::GameObject& obj, int32_t fallback) {
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->sortingOrder : fallback;
}

void EngineStandIn::setText(plat::GameObject& obj, std::string t) {
  if (auto* part = obj.getComponent<EngineStandIn>()) part->text = std::move(t);
}

std::string EngineStandIn::textOf(const plat::GameObject& obj) {
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->text : std::string();
}

void EngineStandIn::setFillAmount(plat::GameObject& obj, float fill) {
  if (auto* part = obj.getComponent<EngineStandIn>()) part->fillAmount = fill;
}

float EngineStandIn::fillAmountOf(const plat::GameObject& obj) {
  auto* part = obj.getComponent<EngineStandIn>();
  return part ? part->fillAmount : 0.0f;
}

void EngineStandIn::setSortingOrderInTree(plat::Transform& node, int32_t order) {
  setSortingOrder(node.gameObject(), order);
  for (plat::Transform* child : node.children()) setSortingOrderInTree(*child, order);
}
