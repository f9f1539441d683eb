#pragma once
// A pooled effect missile of an ally shooter: it flies in a straight line through its aim to 200
// units beyond it at 25 units a second, strikes the first live enemy it touches with weapon code
// 10000 (an invincible "PuddleA" lets it pass), shows a pooled explosion there, hides its own
// effect, and returns to the pool 3 s after its owner asks.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class Renderer;
}  // namespace plat

class AllyGlimmerMissile : public plat::Component {
  PLAT_COMPONENT(AllyGlimmerMissile)
 public:
  static void describe(plat::Describe<AllyGlimmerMissile>& d);

  plat::Ref<plat::GameObject> projectileParticle;
  plat::Ref<plat::Renderer> rend_tbullet;
  int32_t p = 0;
  int32_t nHit = 1;
  std::string poolItemname;
  std::string impactname;
  plat::Tween myMove;

  void showMissileFx(plat::Vec3 arrowPos, plat::Vec3 desP, std::string tpoolItemname, int32_t tp);
  void MissileFxPushOpjectPool();
  plat::Routine waitover();
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
