/*
 * Finds scene objects by name and places self-expiring copies of templates, so the callers need no
 * cleanup of their own.
 */
#include "enemies/older/OlderScene.hpp"

#include <string>

#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace older {

plat::GameObject* findNamed(std::string_view name, std::string_view who) {
  plat::GameObject* o = plat::find(name);
  if (!o)
    plat::log::warn(std::string(who) + ": no scene object \"" + std::string(name) +
                    "\"; that step is skipped");
  return o;
}

plat::GameObject* findRoot(std::string_view name) {
  if (plat::GameObject* o = plat::find(name)) return o;
  // Reached only when find gave nothing; this pass compares root names alone, so a switched-off
  // object below a root stays unfound.
  for (plat::GameObject* r : plat::world().roots())
    if (r->name() == name) return r;
  return nullptr;
}

plat::GameObject& cloneFor(const plat::GameObject& tmpl, plat::Vec3 pos, float life) {
  plat::GameObject& copy = plat::instantiate(tmpl);
  copy.transform().setPosition(pos);
  copy.transform().setEulerAngles({0, 0, 0});
  // The removal is booked at creation; the caller may still adjust the copy but must not keep the
  // reference past its life.
  plat::destroy(copy, life);
  return copy;
}

}  // namespace older
