#pragma once
// The level-up effect of the confirm popup, played after an upgrade confirmed there: the
// level-up text pops from a fifth of its size to full size in 0.3 s, and when the effect's
// "levelup" animation ends (its animation event calls `AniEvent_End_Func`) the confirm popup's
// effect closes that popup and has the lobby controller redraw the hero (or the whole lobby when
// the effect concerns no hero). Then the effect hides its own object.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "lobby/LobbyViews.hpp"

class UpgradeEffectScript : public plat::Component, public UpgradeEffectView {
  PLAT_COMPONENT(UpgradeEffectScript)
 public:
  static void describe(plat::Describe<UpgradeEffectScript>& d);

  // The lobby controller's object (found by name when unset).
  plat::Ref<plat::GameObject> SceneController;
  // 1 on the confirm popup's effect: its end closes that popup.
  int32_t ConfirmPopIndex = 0;
  // The hero of the upgrade shown; negative: none.
  int32_t UnitNo = -1;
  plat::Ref<plat::GameObject> UpgradeTxtPopText;

  void UpgradeTxtPopActive(int32_t tUnitNo) override;
  void UpgradeTxtPopInActive() override;
  void AniEvent_End_Func();
};
