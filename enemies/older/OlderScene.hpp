#pragma once
// Small scene helpers shared by the older enemy families and their projectiles: a lookup of a
// named scene object that says once what it could not find, and the short-lived splash clones
// they leave behind.
#include <string_view>

#include "platform/core/Math.hpp"

namespace plat {
class GameObject;
}

namespace older {

// The active scene object of that name, or null after one warning naming `who` and `name`.
// The caller skips the step that needed it.
plat::GameObject* findNamed(std::string_view name, std::string_view who);

// A root object of that name, switched on or not (a battlefield keeps some of its markers, such
// as "generator", switched off between battles; their place still counts). Null when none.
plat::GameObject* findRoot(std::string_view name);

// A copy of `tmpl` at `pos` with no rotation, destroyed `life` seconds later (game time).
plat::GameObject& cloneFor(const plat::GameObject& tmpl, plat::Vec3 pos, float life);

}  // namespace older
