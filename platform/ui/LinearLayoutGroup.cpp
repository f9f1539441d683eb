/*
 * Lays children out one after another along a single axis, with one routine for rows and columns
 * that swaps axes on vertical_. A running offset starts at the leading padding and grows by each
 * child's size and the spacing; the final offset also tells how large the group must be to fit its
 * content.
 */
#include "platform/ui/LinearLayoutGroup.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace plat {

void LinearLayoutGroup::describe(Describe<LinearLayoutGroup>& d) {
  d.base<LayoutGroup>()
      .field("spacing", &LinearLayoutGroup::spacing)
      .field("controlChildSize", &LinearLayoutGroup::controlChildSize)
      .field("alignment", &LinearLayoutGroup::alignment);
}

void LinearLayoutGroup::layout() {
  auto* rt = getComponent<RectTransform>();
  Vec2 own = rt ? rt->size() : Vec2{};
  float innerW = own.x - paddingLeft - paddingRight, innerH = own.y - paddingTop - paddingBottom;
  float along = vertical_ ? paddingTop : paddingLeft;
  bool first = true;
  for (RectTransform* c : layoutChildren()) {
    // Read before place() replaces the child's anchors, since the size of a stretched child
    // depends on them.
    Vec2 size = c->size();
    if (!first) along += spacing;
    first = false;
    // A reference into size, so stretching the child below also changes what place() receives.
    float& cross = vertical_ ? size.x : size.y;
    float inner = vertical_ ? innerW : innerH;
    if (controlChildSize) cross = inner;
    // Negative when the child is larger than the inner space: centred, it then sticks out equally
    // on both sides. It is 0 for stretched children, so alignment has no effect on them.
    float free = inner - cross;
    float at =
        (vertical_ ? paddingLeft : paddingTop) + (alignment == CrossAlignment::Center ? free / 2
                                                  : alignment == CrossAlignment::End  ? free
                                                                                      : 0);
    if (vertical_)
      place(*c, at, along, size);
    else
      place(*c, along, at, size);
    along += vertical_ ? size.y : size.x;
  }
  if (!fitContent || !rt) return;
  // Adds the difference instead of assigning the size, which stays right when the anchors span
  // part of the parent. Padding 10 at both ends, two children of 50 and spacing 5 need 125; a
  // group 100 high grows by 25.
  if (vertical_)
    rt->sizeDelta.y += along + paddingBottom - own.y;
  else
    rt->sizeDelta.x += along + paddingRight - own.x;
}

}  // namespace plat
