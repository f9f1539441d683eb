#pragma once
// A pooled ice field (item "iceGroundMagic"): shown flat, it grows out of the ground in 0.2 s,
// and while it grows every enemy it touches gets a yellow hit and is frozen and hurt with weapon
// code 2504 through the second family's component (an enemy without it only shows the hit).
// `waitovertime` after `iceGroundMagicPushOpjectPool` it lies flat and hidden again and goes
// back to the pool. The stored `damage` is not sent: the receiver decides what 2504 costs.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class BoxCollider2D;
class SpriteRenderer;
}  // namespace plat

class iceGroundMagic : public plat::Component {
  PLAT_COMPONENT(iceGroundMagic)
 public:
  static void describe(plat::Describe<iceGroundMagic>& d);
  static constexpr int32_t kCode = 2504;
  static constexpr float kGrowTime = 0.2f;
  static constexpr plat::Vec3 kFlat{1.5f, 0.01f, 1};
  static constexpr float kHeight = 1.5f;

  float damage = 0;
  std::string poolItemname;
  float waitovertime = 4;
  bool isAffecting = true;
  plat::Ref<plat::BoxCollider2D> boxCol;

  void start() override;
  void iceGroundMagicShow(float tdamage, float ttimer);
  void iceGroundMagicPushOpjectPool(std::string tpoolItemname);
  void over() { isAffecting = false; }
  static void addOffsetToChild(plat::Transform& aChild, int32_t aOffset);
  void onTriggerEnter2D(plat::Collider2D& other) override;
  plat::Routine waitover();

 private:
  plat::SpriteRenderer* look() const;
};
