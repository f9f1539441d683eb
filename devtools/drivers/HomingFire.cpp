/*
 * Launches missile copies while the key is held, paced by FireState: the fireCycle routine clears
 * it at a launch and sets it again after the delay. The target is looked up by name on each
 * attempt and only decides whether to launch.
 */
#include "devtools/drivers/HomingFire.hpp"

#include "platform/context/Context.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

void HomingFire::describe(plat::Describe<HomingFire>& d) {
  d.field("test_homing", &HomingFire::test_homing)
      .field("MissileLocation", &HomingFire::MissileLocation)
      .field("FireDelay", &HomingFire::FireDelay)
      .field("FireState", &HomingFire::FireState)
      .field("targetObject", &HomingFire::targetObject);
}

void HomingFire::start() { FireState = true; }

void HomingFire::update() { playerFire(); }

void HomingFire::playerFire() {
  if (!FireState || !plat::ctx().input().key(plat::Key::A)) return;
  targetObject = plat::world().find("monster1");
  if (!targetObject) return;
  startRoutine(fireCycle());
  plat::GameObject* missile = test_homing.get();
  if (!missile) return;
  plat::GameObject* location = MissileLocation.get();
  plat::Transform* at = location ? &location->transform() : nullptr;
  // Without a launch location the copy starts at this object's position and its rotation is left
  // as created.
  plat::GameObject& copy =
      plat::world().instantiate(*missile, at ? at->position() : transform().position());
  if (at) copy.transform().setEulerAngles(at->eulerAngles());
}

plat::Routine HomingFire::fireCycle() {
  // Blocks further attempts during the wait; otherwise a held key would launch on every frame.
  FireState = false;
  co_await plat::waitSeconds(FireDelay);
  FireState = true;
}
