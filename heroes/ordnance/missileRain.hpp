#pragma once
// One drop of a missile rain: it falls from above the field around the aim marker, hits every
// live enemy it meets (weapon code 2103, falling or lying), bursts into one of its four impact
// particles where it lands and goes back to the pool 1 s after it appeared. The rains themselves
// are timed routines of the skill bar (`RightSection::createMissileRain` and its seven
// element siblings), each dropping its own item: "missileRain" keeps its particles at their
// template's size, the element drops show them at twice that.
#include <array>
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

class missileRain : public plat::Component {
  PLAT_COMPONENT(missileRain)
 public:
  static void describe(plat::Describe<missileRain>& d);

  // Set on the template to four particle templates; at creation each becomes an instance of its
  // own, facing `impactNormal`, drawn at 5000, switched off.
  std::array<plat::Ref<plat::GameObject>, 4> missileRainimpactParticle;
  plat::Vec3 impactNormal{0, 1, 0};
  int32_t impactParticleNum = 0;
  std::string missileRainName;
  std::string poolItemname;
  float damage = 0;

  void awake() override;
  void missileRainshowBullet(float tdamage, int32_t tNum, std::string tmissileRainName);
  void missileRainPushOpjectPool(std::string tpoolItemname);
  // The landing: the drop's picture goes, its impact particle shows below it.
  void missileRainImpactParticle();
  void onTriggerEnter2D(plat::Collider2D& other) override;
  plat::Routine bulletwaitover();

  // A rain of `count` drops of `item`, one every 0.3 s of game time (none while the game is
  // held at time scale 0), around the x of `aimer`.
  static plat::Routine fall(plat::Ref<plat::GameObject> aimer, std::string item, int32_t count);

 private:
  plat::GameObject* particle() const;
};
