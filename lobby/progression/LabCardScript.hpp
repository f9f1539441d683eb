#pragma once
// One lab card of the lobby's lab panel, for research `Lab_No` 0-6 (castle hit points, defence,
// healing, stim active time, stim cool time, gold bonus, weapon drop bonus): title, level,
// current value, the next level's gain, the effect text and the GreenStone cost. Its upgrade
// button steps the research at once through the lobby controller's confirmed-action entry
// (numbers 100-106), tapped or held with the hold rule of the hero upgrade popup. No path raises
// a research past its maximum: the button is off there, and every step checks the level again.
#include <cstdint>

#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class LabCardScript : public plat::Component, public LabCardView {
  PLAT_COMPONENT(LabCardScript)
 public:
  static void describe(plat::Describe<LabCardScript>& d);

  int32_t Lab_No = 0;
  plat::Ref<plat::Text> TitleText, LevelTxt, TitleLabStatTxt, TitleLabStatAddTxt;
  plat::Ref<plat::Text> LabStatTxt, LabStatAddTxt, TitleLabEffectTxt;
  plat::Ref<plat::Button> UpgradeBtn;
  plat::Ref<plat::Text> CostTxt;
  plat::Ref<plat::GameObject> SceneController;
  int32_t updateTimer = 0;
  bool upgradeBtnTouchDisable = false;
  bool upgradeBtnTouchCheck = false;
  int32_t upgradeBtnTouchCount = 0;

  void DataUpdate() override;
  void BtnUpdate() override;
  void upgradeFuction();
  void OnPointerDown();
  void OnPointerUp();
  void UpgradePopBtnOnClick(int32_t btnNum);
  void Levelup_deFunc();
  void start() override;
  void update() override;

  // The research's level, maximum and the GreenStone price of its next level (0 past the end of
  // its price table).
  struct Research {
    int32_t level = 0;
    int32_t max = 0;
    int32_t cost = 0;
  };
  static Research research(int32_t labNo);

 private:
  // Steps 2-5 of a step: block, mark the lobby, punch, sound, the rule for `number`.
  void step(int32_t number);
};
