#pragma once
// A fire ball that stays where a scene puts it and sends weapon code 2103 to every collider
// tagged "enemy" that touches it, once per contact (the receiver is required: an enemy without
// one is reported).
#include "platform/scene/Component.hpp"

class FireBall1 : public plat::Component {
  PLAT_COMPONENT(FireBall1)
 public:
  static constexpr int32_t kCode = 2103;
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
