#pragma once
// The proving ground: a battlefield without spawn streams, where pieces that no battle spawns
// are set out by the scene and can be watched at work. At its start the castle gets
// `castleHp` hit points and the wall starts a stage battle's hit points and HUD, so enemies
// that reach it strike a real wall; nothing is spawned and nothing ends the field but the
// wall falling.
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class Wall;

class ProvingGround : public plat::Component {
  PLAT_COMPONENT(ProvingGround)
 public:
  static void describe(plat::Describe<ProvingGround>& d);

  plat::Ref<Wall> wall;
  float castleHp = 1000;

  void start() override;
};
