#pragma once
// The battle's seam to the parts it draws with. Sorting orders go to the object's renderer, texts
// to its world text, fill amounts to its UI image; an object without them may carry this
// component instead, which also keeps what the skeletal figures will take over (skin, animation
// and its speed) until they are in.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class EngineStandIn : public plat::Component {
  PLAT_COMPONENT(EngineStandIn)
 public:
  static void describe(plat::Describe<EngineStandIn>& d);

  int32_t sortingOrder = 0;
  std::string text;
  float fillAmount = 0;
  std::string skin;
  std::string animation;
  bool loop = false;
  float animSpeed = 1;

  // Sets the sorting order of the object's renderer; false when it has none.
  static bool setSortingOrder(plat::GameObject& obj, int32_t order);
  // The object's sorting order, or `fallback` when it has no renderer.
  static int32_t sortingOrderOf(const plat::GameObject& obj, int32_t fallback = 0);
  static void setText(plat::GameObject& obj, std::string text);
  static std::string textOf(const plat::GameObject& obj);
  static void setFillAmount(plat::GameObject& obj, float fill);
  static float fillAmountOf(const plat::GameObject& obj);
  // Sets `order` on the renderer of `node`'s object, if any, and on every renderer below it.
  static void setSortingOrderInTree(plat::Transform& node, int32_t order);
};
