/*
 * Combines the settings of all groups that apply to an object by walking from it up through its
 * ancestors. One shared walk serves the three queries; each passes a function that takes in a
 * group's value and says whether to go on.
 */
#include "platform/ui/CanvasGroup.hpp"

#include "platform/scene/GameObject.hpp"

namespace plat {

void CanvasGroup::describe(Describe<CanvasGroup>& d) {
  d.field("alpha", &CanvasGroup::alpha)
      .field("interactable", &CanvasGroup::interactable)
      .field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
      .field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
}

namespace {
// Visits the enabled groups from `o` upwards until one ignores its parents; stops when `f`
// answers false.
template <class F>
void eachGroup(const GameObject& o, F&& f) {
  for (const Transform* t = &o.transform(); t; t = t->parent()) {
    bool stop = false;
    for (CanvasGroup* g : t->gameObject().getComponents<CanvasGroup>()) {
      if (!g->enabled()) continue;
      if (!f(*g)) return;
      // Acted on only after this loop, so further groups on the same object still count.
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}
}  // namespace

float CanvasGroup::alphaOf(const GameObject& o) {
  float a = 1;
  eachGroup(o, [&](CanvasGroup& g) {
    // Alphas multiply: 0.5 inside 0.5 gives 0.25.
    a *= clamp01(g.alpha);
    return true;
  });
  return a;
}

bool CanvasGroup::interactableAt(const GameObject& o) {
  bool on = true;
  eachGroup(o, [&](CanvasGroup& g) {
    // The first group that says no settles the answer and ends the walk; with no groups the answer
    // stays true.
    on = g.interactable;
    return on;
  });
  return on;
}

bool CanvasGroup::raycastsReach(const GameObject& o) {
  bool on = true;
  eachGroup(o, [&](CanvasGroup& g) {
    on = g.blocksRaycasts;
    return on;
  });
  return on;
}

}  // namespace plat
