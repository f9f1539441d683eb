#pragma once
// The test-settings object: the scene object "TestObject" carries the one Testobject of the
// process. The first one keeps its object across scene loads; a copy in a later scene removes its
// whole object at once. Enemies and projectiles that need the developer test switch find the
// object by its name when they start (Testobject::Find).
//
// `test_Mode` is a developer switch: a player's build reads the scene's value but keeps the
// switch off, so only developer builds can turn the test mode on from a scene.
#include "platform/scene/Component.hpp"

class Testobject : public plat::Component {
  PLAT_COMPONENT(Testobject)

 public:
  static void describe(plat::Describe<Testobject>& d);

  // The name readers look the object up by.
  static constexpr const char* kObjectName = "TestObject";

  bool test_Mode = false;

  // The surviving instance of this process, or none before the first one was created.
  static Testobject* instance();
  // The Testobject on the active scene object named "TestObject", or none.
  static Testobject* Find();

  void awake() override;
};
