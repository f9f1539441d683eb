#pragma once
// The result popups and the pause popup of a battle. A fill is the whole settlement of the
// battle it ends: texts, rewards, the level of the mode, the stage win and loss counters, the
// weapon drop, the saves and one flush, the leaderboard, and then game time held or the
// automatic move to the next battle started. A battle settles once: a second fill for the same
// battle (a late message) changes nothing.
//
// The buttons lead on from there: the next battle, home, a continue paid in Ruby (its price and
// the restored level are those of the lost battle, and the restored level is saved at once, so
// a player who quits after paying keeps what was paid for), and the one-time bonus.
#include <array>
#include <string>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Image;
class Text;
}  // namespace plat
class BattleLobbyView;
class CanvasManager;

class BattleFinishPopScript : public plat::Component {
  PLAT_COMPONENT(BattleFinishPopScript)
 public:
  static void describe(plat::Describe<BattleFinishPopScript>& d);

  plat::Ref<plat::Text> BattleFinishTitleTxt;
  plat::Ref<plat::Text> BattleFinishTitleItemTxt1, BattleFinishTitleItemTxt2,
      BattleFinishTitleItemTxt3;
  plat::Ref<plat::Text> BattleFinishKilledTxt, BattleFinishCoinTxt, BattleFinishBonusCoinTxt;
  plat::Ref<plat::Text> BattleFinishItemTxt1, BattleFinishItemTxt2, BattleFinishItemTxt3;
  plat::Ref<plat::Text> BattleFinishHomeInfoTxt, BattleFinishStageTxt, BattleFinishStartTxt,
      BattleFinishTipTxt;
  plat::Ref<plat::Text> WeaponGetTxt0, WeaponGetTxt1, WeaponGetTxt2, WeaponGetTxt3,
      WeaponGetTxt4;
  plat::Ref<plat::GameObject> WeaponItem0, WeaponItem1, WeaponItem2, WeaponItem3, WeaponItem4;
  // The dropped items' caption (a child of the first slot, so it shows with the items), kept over
  // the middle of the row however many items it shows.
  plat::Ref<plat::Text> BattleFinishItemsCaption;
  // The survival popup's time survived and best time (mm:ss).
  plat::Ref<plat::Text> BattleFinishSurvivedTxt, BattleFinishBestTxt;
  plat::Ref<plat::GameObject> UpgradeEffectObject;
  plat::Ref<plat::GameObject> CanvasManager;
  plat::Ref<plat::GameObject> RubyGetObject;
  plat::Ref<plat::GameObject> btnAdRubyObject;
  std::array<plat::Ref<plat::Image>, 5> ItemImage;
  int32_t old_currentLevel = 1;
  int32_t temp_GetWeaponCount = 0, GetWeaponCount = 0;
  std::array<int32_t, 5> Random_GetWeaponNo{}, Random_GetWeaponClass{};
  int32_t NextWaitCount = 0;
  plat::Ref<plat::GameObject> SceneController;

  // ---- fills ----
  void WinTxtUpdate();
  void BossWinTxtUpdate();
  void FailTxtUpdate();
  void BossModeWinTxtUpdate();
  void BossModeFailTxtUpdate();
  void SurvivalModeFailTxtUpdate();
  void PauseTxtUpdate();

  // ---- buttons and calls ----
  void OnClick(plat::GameObject* g);
  void GotoHome();
  void AllCoroutineStop();
  int32_t GetCoinFuction() const;
  int32_t NeedRuby() const;
  void LeaderBoardSave();
  // Whether the saved progress makes a believable score (levels within their tops, survival
  // time within the time played).
  static bool plausibleScore();

  // ---- weapon drops ----
  void WeaponRandomGetFunction(int32_t copies);
  // Copies per item of a win's drop: 5 in a stage battle, the ring table's by boss level.
  int32_t SameWeaponRandomGetFunction() const;
  void WinItemImageInit();
  void WinWeaponImage();

  void onEnable() override;
  void update() override;
  plat::Routine WinstopAll();
  plat::Routine FailstopAll();
  plat::Routine AutoExit();

  // Rules shared with tests and the headless run.
  static std::string tipOf(int32_t level);

 private:
  // One settlement per battle: false (and nothing done) when this battle was already settled.
  bool beginSettlement();
  void showSlots();
  void headTexts(const char* title, const char* start, int labels);
  void battleTexts(int32_t k);
  // Stones s of each colour and coins c paid, and the reward texts.
  void payWin(int32_t s, int32_t c);
  void ending(bool autoMove, bool lost);
  int32_t perfectBonus(int32_t k) const;
  void stopTimeRoutines();
  void playBattleMusic();
  // The lobby controller and the battle screens: the scene's references, else found by name.
  BattleLobbyView* lobbyController() const;
  ::CanvasManager* screens() const;
  void refreshLobbyTexts();
  void nextBattleAfter(float seconds);
  // Seconds since the end of the battle for the automatic restart after a loss.
  double secondsSinceEnd() const;
  plat::GameObject* slot(int i) const;
  plat::Text* copyText(int i) const;
  // Places the first n item slots as one row centred where the five stand.
  void centreSlots(int n);
  bool settled_ = false;
  double endRealTime_ = 0;  // real-time clock at the fill
  std::vector<float> slotX_;  // the item slots' places as laid out, read at the first fill
};
