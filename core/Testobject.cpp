/*
 * Keeps one Testobject alive across scene loads: awake records the first in the context's state
 * and removes later copies, instance reads that record, and Find searches by name instead.
 */
#include "core/Testobject.hpp"

#include "platform/context/Context.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/scene/World.hpp"

namespace {

// Held per context, so a new context starts without an instance.
struct TestobjectState {
  plat::Ref<Testobject> instance;
};

TestobjectState& state() { return plat::Context::current().single<TestobjectState>(); }

}  // namespace

void Testobject::describe(plat::Describe<Testobject>& d) {
  d.field("test_Mode", &Testobject::test_Mode);
}

Testobject* Testobject::instance() { return state().instance.get(); }

Testobject* Testobject::Find() {
  plat::GameObject* obj = plat::world().find(kObjectName);
  return obj ? obj->getComponent<Testobject>() : nullptr;
}

void Testobject::awake() {
  TestobjectState& s = state();
  if (Testobject* first = s.instance.get(); first && first != this) {
    // A later scene's copy: gone before anything of that scene can find it by name.
    gameObject().setActive(false);
    plat::world().destroy(gameObject());
    return;
  }
  s.instance = this;
  plat::world().dontDestroyOnLoad(gameObject());
#if !CASTLE_DEVELOPER
  // Runs only for the surviving object, after the scene's value was read.
  test_Mode = false;
#endif
}
