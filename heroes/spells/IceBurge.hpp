#pragma once
// An iceberg of the ice rain: it sends weapon code 2102 (receiver required) to every enemy it
// touches, falling or landed; told that it has landed, it plays "iceburge", leaves a copy of the
// dust "dustori" where it landed and fades out. Dust and iceberg are destroyed 2 s after the
// landing (the rain destroys its icebergs earlier, 1 s after it made them).
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

class IceBurge : public plat::Component {
  PLAT_COMPONENT(IceBurge)
 public:
  static constexpr int32_t kCode = 2102;
  static constexpr float kFade = 1.5f;
  static constexpr float kLinger = 2;

  plat::Ref<plat::GameObject> dust;
  bool onGround = false;

  void start() override;
  void ground(plat::Vec3 despos);
  void onTriggerEnter2D(plat::Collider2D& other) override;
};
