/*
 * Gives layout groups what they share: a place in the UI registry while enabled, the list of
 * children to arrange, and the conversion from top-down coordinates to anchors and pivot. A
 * concrete group's layout() walks layoutChildren() and hands each child to place().
 */
#include "platform/ui/LayoutGroup.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UiRegistry.hpp"

namespace plat {

void LayoutGroup::describe(Describe<LayoutGroup>& d) {
  d.field("paddingLeft", &LayoutGroup::paddingLeft)
      .field("paddingRight", &LayoutGroup::paddingRight)
      .field("paddingTop", &LayoutGroup::paddingTop)
      .field("paddingBottom", &LayoutGroup::paddingBottom)
      .field("fitContent", &LayoutGroup::fitContent);
}

void LayoutGroup::onEnable() { UiRegistry::add(UiRegistry::get().layouts, this); }

void LayoutGroup::onDisable() { UiRegistry::remove(UiRegistry::get().layouts, this); }

// Looks at direct children only, in hierarchy order, which is therefore the order they are laid
// out in.
std::vector<RectTransform*> LayoutGroup::layoutChildren() const {
  std::vector<RectTransform*> out;
  for (Transform* t : gameObject().transform().children())
    if (t->gameObject().activeSelf())
      if (auto* rt = t->gameObject().getComponent<RectTransform>()) out.push_back(rt);
  return out;
}

void LayoutGroup::place(RectTransform& c, float x, float yDown, Vec2 size) {
  // With both anchors on the parent's upper-left point the anchor span is zero, so sizeDelta is
  // the full size. For x 10, yDown 20, size 100 by 50 and a centred pivot, anchoredPosition
  // becomes (60, -45).
  c.anchorMin = c.anchorMax = {0, 1};
  c.sizeDelta = size;
  c.anchoredPosition = {x + c.pivot.x * size.x, -yDown - (1 - c.pivot.y) * size.y};
}

}  // namespace plat
