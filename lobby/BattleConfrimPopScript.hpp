#pragma once
// The script of three lobby popups that share one layout: the pre-battle popup (the mode, the
// level or record to play and a tip; its battle button starts the battle), the ad-reward popup
// (the day's ruby reward, paid when the rewarded video is watched to its end) and the
// daily-reward popup (the day and the item the daily login reward granted). Each popup object
// carries its own instance; the opener shows the popup and then calls its text update.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Text;
class Image;
}  // namespace plat

class BattleConfrimPopScript : public plat::Component {
  PLAT_COMPONENT(BattleConfrimPopScript)
 public:
  static void describe(plat::Describe<BattleConfrimPopScript>& d);

  plat::Ref<plat::Text> BattleConfirmTipTxt, BattleConfirmBattleTxt, BattleConfirmStageTxt;
  plat::Ref<plat::Text> BattleConfirmStageTxt2, BattleConfirmStartTxt, ADItem3, Title_2XTxt;
  plat::Ref<plat::Image> ItemIcon;
  // Daily item icons by reward kind: 0 blue stones, 1 green stones, 2 rubies.
  std::vector<std::string> Itemspr;
  // Mode icons: 0 stage battle, 1 boss mode, 2 survival.
  std::vector<plat::Ref<plat::Image>> BattleIcon;
  // The object with the battle screens' manager; found in the scene when not set.
  plat::Ref<plat::GameObject> CanvasManager;
  // The mode of the last pre-battle update.
  int32_t BattleMode = 0;

  void BattleTxtUpdate(int32_t tmode);
  void ADTxtUpdate();
  void DayItemTxtUpdate(int32_t temp_index, int32_t temp_GetItem);
  void OnClick(plat::GameObject* g);

  // Whole seconds as minutes and seconds, two digits at least: 3725 "62:05".
  static std::string clockText(int32_t seconds);

 private:
  void startBattle();
  void watchAdForReward();
  void payAdReward();
  void refreshLobby();
  plat::GameObject* canvasManagerObject();
};
