// The lobby controller's lab screen: the lab panel, its seven research cards and the castle
// values the lab raises.
#include "core/GameData.hpp"
#include "core/Localization.hpp"
#include "lobby/LobbyViews.hpp"
#include "lobby/SceneController.hpp"
#include "platform/core/Format.hpp"

#include "lobby/SceneControllerKit.hpp"

using namespace lobbykit;

void SceneController::describeLab(plat::Describe<SceneController>& d) {
  using S = SceneController;
  d.field("LabPanel", &S::LabPanel)
      .field("LabPanel_TitleTxt", &S::LabPanel_TitleTxt)
      .field("LabScrollpanelItem", &S::LabScrollpanelItem)
      .method("LabpanelItemUpdateFunction", &S::LabpanelItemUpdateFunction)
      .method("LabCloseOnClick", &S::LabCloseOnClick)
      .method("LabDataUpdate", &S::LabDataUpdate);
}

// Must run again after a language change for the title to follow, since the looked-up text is
// copied into the label.
void SceneController::drawLabTitle() {
  setText(LabPanel_TitleTxt, Localization::Get("menuBtn_1"));
}

void SceneController::openLab() {
  // Cleared on opening so that at closing the flag tells only of changes made since.
  // LabCardScript's step sets it, and a true left from before would cost a needless DataUpdate.
  GameData::getInstance().DataUpdateFlag = false;
  openList(LabPanel.get(), &SceneController::refreshAllLabCards);
}

void SceneController::refreshAllLabCards() { LabpanelItemUpdateFunction(-1); }

void SceneController::LabCloseOnClick() {
  hide(LabPanel.get());
  // A visit that raised nothing closes without the full lobby refresh.
  if (consumeUpdateFlag()) DataUpdate();
}

void SceneController::LabpanelItemUpdateFunction(int32_t uindex) {
  if (uindex < 0) {
    refreshCards(LabScrollpanelItem, 0, kLabCount - 1);
    return;
  }
  refreshCards(LabScrollpanelItem, size_t(uindex), size_t(uindex));
  // The cards share one GreenStone balance, so one step can make another card too dear. Each
  // card's cost colour and button are therefore checked again, not just those of the card that was
  // stepped.
  for (size_t i = 0; i < size_t(kLabCount) && i < LabScrollpanelItem.size(); ++i)
    if (auto* card = viewOn<LabCardView>(LabScrollpanelItem[i])) card->BtnUpdate();
}

void SceneController::LabDataUpdate() {
  // The rules run first, so HpTxt shows Castle_Hp as they leave it.
  withRules([](ProgressionRules& r) { r.labDataUpdate(); });
  setText(HpTxt, "HP " + plat::fmt::general(GameData::getInstance().Castle_Hp));
}
