/*
 * The sprite child remembers its missile and its place there while still attached, because the
 * missile detaches it at the end of a flight. A delayed call then either destroys it or puts it
 * back, and the mark in the missile's name changes only once it is back.
 */
#include "heroes/spells/MissileCleanup.hpp"

#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace Kestrelwing {

void MissileCleanup::describe(plat::Describe<MissileCleanup>& d) {
  d.field("destroyDelay", &MissileCleanup::destroyDelay)
      .method("DestroyMissileLeftovers", &MissileCleanup::DestroyMissileLeftovers)
      .method("DisableMissileLeftovers", &MissileCleanup::DisableMissileLeftovers);
}

// Scans left to right and never rescans what it wrote: "Rocket READY" with `ready` false gives
// "Rocket NOTAVAILABLE". A name without the searched word comes back unchanged.
std::string MissileCleanup::mark(std::string_view name, bool ready) {
  const std::string_view from = ready ? "NOTAVAILABLE" : "READY";
  const std::string_view to = ready ? "READY" : "NOTAVAILABLE";
  std::string out;
  for (size_t i = 0; i < name.size();) {
    if (name.substr(i, from.size()) == from) {
      out += to;
      i += from.size();
    } else {
      out += name[i++];
    }
  }
  return out;
}

void MissileCleanup::awake() {
  plat::Transform* parent = transform().parent();
  if (!parent) {
    plat::log::error("The missile cleanup on " + gameObject().name() + " has no parent missile.");
    return;
  }
  originalMissileTransform = &parent->gameObject();
  homePos_ = transform().localPosition();
  homeEuler_ = transform().localEulerAngles();
}

void MissileCleanup::ScheduleDestroyLeftovers(bool usingObjectPool) {
  invoke(usingObjectPool ? "DisableMissileLeftovers" : "DestroyMissileLeftovers", destroyDelay);
}

void MissileCleanup::DestroyMissileLeftovers() { plat::destroy(gameObject()); }

void MissileCleanup::DisableMissileLeftovers() {
  gameObject().setActive(false);
  plat::GameObject* missile = originalMissileTransform.get();
  if (!missile) return;
  // The parent is set first because the saved place is relative to it. The name is marked last, so
  // the pool sees "READY" only on a complete missile.
  transform().setParent(&missile->transform(), false);
  transform().setLocalPosition(homePos_);
  transform().setLocalEulerAngles(homeEuler_);
  missile->setName(mark(missile->name(), true));
}

}  // namespace Kestrelwing
