/*
 * Records calls in two ways: life-cycle calls append "label.event" to one shared journal, while
 * message handlers keep their argument and raise hits.
 */
#pragma once
// Small components that record what the engine calls on them.
#include <span>
#include <string>
#include <vector>

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace coretest {

// Shared by all probes in the process, which preserves the order between objects. It outlives a
// test, so clear it before comparing.
inline std::vector<std::string>& journal() {
  static std::vector<std::string> j;
  return j;
}

class Probe : public plat::Component {
  PLAT_COMPONENT(Probe)
 public:
  explicit Probe(std::string l = "p") : label(std::move(l)) {}
  std::string label;
  int hits = 0;
  int lastInt = 0;
  float lastFloat = 0;
  std::string lastString;
  plat::Ref<plat::GameObject> target;
  plat::Ref<Probe> buddy;

  static void describe(plat::Describe<Probe>& d);

  void awake() override { journal().push_back(label + ".awake"); }
  void onEnable() override { journal().push_back(label + ".enable"); }
  void start() override { journal().push_back(label + ".start"); }
  void onDisable() override { journal().push_back(label + ".disable"); }
  void onDestroy() override { journal().push_back(label + ".destroy"); }
  // Counted rather than journaled, so that frames do not flood the journal.
  void update() override { ++updates; }
  int updates = 0;

  void ping() { ++hits; }
  void takeInt(int v) { lastInt = v; ++hits; }
  void takeFloat(float v) { lastFloat = v; ++hits; }
  void takeString(std::string s) { lastString = std::move(s); ++hits; }
  // Writes through to the sender's array, which needs at least one element.
  void hurt(std::span<float> info) { info[0] *= 0.5f; ++hits; }
  void takeObject(plat::GameObject* o) { lastString = o ? o->name() : "null"; ++hits; }
  // The sum lets one float check all three parts: {1, 2, 3} gives 6.
  void takeVector(plat::Vec3 v) { lastFloat = v.x + v.y + v.z; ++hits; }
  void takeBool(bool b) { lastInt = b ? 1 : 0; ++hits; }
};

// A different class answering "ping" with an int parameter.
class Other : public plat::Component {
  PLAT_COMPONENT(Other)
 public:
  // -1 means that no ping has arrived.
  int got = -1;
  static void describe(plat::Describe<Other>& d);
  void ping(int v) { got = v; }
};

}  // namespace coretest
