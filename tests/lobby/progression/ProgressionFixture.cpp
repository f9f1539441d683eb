/*
 * Binds each handler of the recorder to its name, so that calls made by name find it; a handler
 * left out here would not be reached that way.
 */
#include "ProgressionFixture.hpp"


void LobbyCallRecorder::describe(plat::Describe<LobbyCallRecorder>& d) {
  using R = LobbyCallRecorder;
  d.method("UnitScrollpanelItemUpdateFunction", &R::UnitScrollpanelItemUpdateFunction)
      .method("UnitScrollPanelActive", &R::UnitScrollPanelActive)
      .method("ConfirmPop_Close", &R::ConfirmPop_Close)
      .method("UnitEquip_EffectConfirmPop_Close", &R::UnitEquip_EffectConfirmPop_Close)
      .method("ShoppanelItemUpdateFunction", &R::ShoppanelItemUpdateFunction)
      .method("DisplayDataUpdate", &R::DisplayDataUpdate);
}
