/*
 * Computes clipping on demand by walking from an object up to the root and intersecting the screen
 * rectangles of the enabled masks it meets. A mask without a RectTransform has no effect.
 */
#include "platform/ui/RectMask.hpp"

#include <algorithm>

#include "platform/scene/GameObject.hpp"
#include "platform/ui/RectTransform.hpp"

namespace plat {

void RectMask::describe(Describe<RectMask>&) {}

std::optional<Rect> RectMask::clipOf(const GameObject& o) {
  std::optional<Rect> clip;
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    const GameObject& g = t->gameObject();
    auto* mask = g.getComponent<RectMask>();
    if (!mask || !mask->enabled()) continue;
    auto* rt = g.getComponent<RectTransform>();
    if (!rt) continue;
    Rect r = rt->screenRect();
    if (clip) {
      const float x0 = std::max(r.x, clip->x), y0 = std::max(r.y, clip->y);
      const float x1 = std::min(r.x + r.w, clip->x + clip->w),
                  y1 = std::min(r.y + r.h, clip->y + clip->h);
      // Masks spanning x 0..100 and 60..160 leave 60..100. Disjoint masks give a rectangle of zero
      // size, which differs from an empty optional: that one means no clipping.
      r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
    clip = r;
  }
  return clip;
}

}  // namespace plat
