#pragma once
// Small component classes that the scene-file tests set from JSON.
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/UiBinding.hpp"

class SioMarker : public plat::Component {
  PLAT_COMPONENT(SioMarker)
 public:
  int n = 0;
  static void describe(plat::Describe<SioMarker>& d) { d.field("n", &SioMarker::n); }
};

class SioProbe : public plat::Component {
  PLAT_COMPONENT(SioProbe)
 public:
  int hp = 0;
  float speed = 0;
  std::string label;
  plat::Color tint;
  plat::Ref<plat::GameObject> other, self, below;
  plat::Ref<SioMarker> mark;
  std::vector<plat::Ref<SioMarker>> marks;
  std::vector<plat::UiBinding> calls;
  // What each lifecycle call saw.
  int hpAtAwake = -1;
  bool markAtEnable = false;
  std::vector<std::string> got;

  void awake() override { hpAtAwake = hp; }
  void onEnable() override { markAtEnable = bool(mark); }
  void ping() { got.push_back("ping"); }
  void pick(int i) { got.push_back("pick " + std::to_string(i)); }

  static void describe(plat::Describe<SioProbe>& d) {
    d.field("hp", &SioProbe::hp)
        .field("speed", &SioProbe::speed)
        .field("label", &SioProbe::label)
        .field("tint", &SioProbe::tint)
        .field("other", &SioProbe::other)
        .field("self", &SioProbe::self)
        .field("below", &SioProbe::below)
        .field("mark", &SioProbe::mark)
        .field("marks", &SioProbe::marks)
        .field("calls", &SioProbe::calls)
        .method("ping", &SioProbe::ping)
        .method("pick", &SioProbe::pick);
  }
};

// Makes an object of its own when it wakes.
class SioSpawner : public plat::Component {
  PLAT_COMPONENT(SioSpawner)
 public:
  void awake() override;
};

// Makes the classes above known to the test scene files.
void registerSioTypes();
