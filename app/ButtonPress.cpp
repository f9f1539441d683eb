/*
 * Splits a path into steps, walks the tree from a root while matching them in order, and collects
 * the buttons that fit the last step. Pressing takes the first hit only.
 */
#include "app/ButtonPress.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/ui/Button.hpp"

namespace {

// Cuts at every slash and keeps empty steps: "a//b" gives "a", "", "b", which buttonsAt then
// refuses. The views point into `path`, which must outlive them.
std::vector<std::string_view> stepsOf(std::string_view path) {
  std::vector<std::string_view> steps;
  for (size_t from = 0;;) {
    const size_t slash = path.find('/', from);
    steps.push_back(path.substr(from, slash == std::string_view::npos ? slash : slash - from));
    if (slash == std::string_view::npos) return steps;
    from = slash + 1;
  }
}

// `matched` of the steps before the last are names of objects above `o` (the rest are still to
// be found further down).
void collect(plat::GameObject& o, const std::vector<std::string_view>& steps, size_t matched,
             std::vector<plat::Button*>& out) {
  // A switched-off object hides its whole subtree from the search.
  if (!o.activeInHierarchy()) return;
  const std::string_view name = o.name();
  if (matched + 1 == steps.size() && name == steps.back())
    if (auto* b = o.getComponent<plat::Button>()) out.push_back(b);
  // Tested after the button check, so one object cannot serve as both parent and button. `matched`
  // is a copy, so siblings are unaffected.
  if (matched + 1 < steps.size() && name == steps[matched]) ++matched;
  for (plat::Transform* c : o.transform().children()) collect(c->gameObject(), steps, matched, out);
}

}  // namespace

std::vector<plat::Button*> buttonsAt(plat::GameObject* root, std::string_view path) {
  std::vector<plat::Button*> out;
  const std::vector<std::string_view> steps = stepsOf(path);
  for (std::string_view s : steps)
    if (s.empty()) return out;
  if (root) collect(*root, steps, 0, out);
  return out;
}

bool pressButton(plat::GameObject* root, std::string_view path) {
  const std::vector<plat::Button*> found = buttonsAt(root, path);
  if (found.empty() || !found.front()->interactable) return false;
  found.front()->press();
  return true;
}

std::string pathOf(const plat::GameObject& object) {
  std::string path(object.name());
  for (const plat::Transform* t = object.transform().parent(); t; t = t->parent())
    path = std::string(t->gameObject().name()) + "/" + path;
  return path;
}
