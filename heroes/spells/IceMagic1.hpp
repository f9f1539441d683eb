#pragma once
// An ice spike: from `play` on it grows out of the ground in 0.2 s with the sound "ice", and
// while it grows every enemy it touches is sent "frozon" and then weapon code 2002 (receivers
// required); it is destroyed `ttimer` seconds after `play`.
#include "platform/scene/Component.hpp"

class IceMagic1 : public plat::Component {
  PLAT_COMPONENT(IceMagic1)
 public:
  static void describe(plat::Describe<IceMagic1>& d);
  static constexpr int32_t kCode = 2002;
  static constexpr float kGrowTime = 0.2f;

  bool isAffecting = true;

  void start() override;
  void play(int32_t ttimer);
  void over() { isAffecting = false; }
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
