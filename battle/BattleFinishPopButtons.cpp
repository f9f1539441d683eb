// The result popup's buttons: next battle, home, resume, the paid continue and the one-time bonus.
#include "battle/BattleFinishPopScript.hpp"

#include <algorithm>
#include <cstdint>
#include <string>

#include "battle/BattleUi.hpp"
#include "battle/CanvasManager.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/SaveKeys.hpp"
#include "platform/context/Context.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/scene/World.hpp"

namespace {

using BattleUi::setActive;
using B = BattleFinishPopScript;

GameData& data() { return GameData::getInstance(); }
// Sets the value only; callers that need it written out follow up with a prefs flush.
void saveInt(std::string_view key, int32_t v) { plat::prefs().setInt(key, v); }

}  // namespace

// ---- buttons -------------------------------------------------------------------------------

void B::GotoHome() {
  GameData& gd = data();
  // The flag is cleared before the routines stop because stopTimeRoutines leaves FailstopAll
  // running. That routine freezes timeScale only if it still finds the flag set.
  gd.TimeStopflag = false;
  stopTimeRoutines();
  if (gd.AutoBattleflag == 1) return;
  gd.isPause = false;
  gameObject().setActive(false);
  if (::CanvasManager* cm = screens()) cm->Screen2_GameOut();
}

void B::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  GameData& gd = data();
  const bool known = name == "btnADRuby" || name == "btnHome" || name == "btnResume" ||
                     name == "btnNext" || name == "btnTry";
  // An unknown name leaves here, before the flag and the routines are touched.
  if (!known) return;
  if (name == "btnResume") playBattleMusic();
  gd.TimeStopflag = false;
  stopTimeRoutines();

  if (name == "btnHome") {
    // Auto_NextFlag means AutoExit or update has already asked for the next battle, so a late
    // press must not ask for a second move.
    if (gd.Auto_NextFlag) return;
    gd.isPause = false;
    gameObject().setActive(false);
    if (::CanvasManager* cm = screens()) cm->Screen2_GameOut();
  } else if (name == "btnNext") {
    if (gd.Auto_NextFlag) return;
    gd.isPause = false;
    nextBattleAfter(0.6f);
  } else if (name == "btnResume") {
    gd.isPause = false;
    gameObject().setActive(false);
    // A reference, so the clamp below also writes the corrected speed back into the table or the
    // test value; a stored 0 becomes 1.
    float& speed = gd.test_SpeedMode
                       ? gd.test_SpeedX
                       : gd.BattelSpeed[size_t(std::clamp(gd.BattelSpeedNo, 0, 3))];
    speed = std::clamp(speed, 1.0f, 3.0f);
    plat::time().timeScale = speed;
  } else if (name == "btnTry") {
    gd.isPause = false;
    const int32_t price = NeedRuby();
    if (gd.Ruby < price) return;
    gd.Ruby -= price;
    saveInt(SaveKeys::Ruby, gd.Ruby);
    // Restoring the level must precede playBattleMusic below, which reads currentLevel: a retried
    // stage 20 gets track 3, while 19 would get track 2.
    if (gd.BattleMode == BattleModes::Stage) {
      // The paid-for level is kept on disk too, so quitting now does not lose it.
      gd.currentLevel = old_currentLevel;
      saveInt(SaveKeys::currentLevel, gd.currentLevel);
    }
    plat::prefs().flush();
    if (::CanvasManager* cm = screens()) cm->Screen2_FailRetryActive();
    gameObject().setActive(false);
    playBattleMusic();
  } else {  // btnADRuby
    // In any other mode these stay 0 and nothing is paid.
    int32_t s = 0, c = 0, r = 0;
    const int32_t G = gd.GoldPlus;
    const int32_t k = GetCoinFuction();
    if (gd.BattleMode == BattleModes::Stage) {
      const int32_t L = gd.OldcurrentLevel;
      const bool tenth = L % 10 == 0;
      // Level 250 gives 249 / 100 + 10 = 12 of each stone; level 243 gives 3, and ordinary levels
      // stop at 5 from 401 on.
      s = tenth ? (L - 1) / 100 + 10 : std::min((L - 1) / 100 + 1, 5);
      // For an ordinary level with 40 kills, k = 3 and G = 50, this is 6000 / 100 = 60, plus 36 if
      // the castle kept at least 80% of its health.
      c = (tenth ? 200 * k + k * G / 100 : gd.EnemyStageKilled * k * G / 100) + perfectBonus(k);
      r = (L - 1) / 20 + 10;
    } else if (gd.BattleMode == BattleModes::Boss) {
      const int32_t Bl = gd.OldBoss_currentLevel;
      // Boss level 25 gives 24 / 10 + 10 = 12 stones and 24 / 2 + 10 = 22 Ruby.
      s = (Bl - 1) / 10 + 10;
      c = gd.EnemyStageKilled * k * G / 100 + perfectBonus(k);
      r = (Bl - 1) / 2 + 10;
    }
    if (gd.BattleMode == BattleModes::Stage || gd.BattleMode == BattleModes::Boss) {
      BattleRules::payUpToCap(gd.BlueStone, s, gd.MaxBlueStone, SaveKeys::BlueStone);
      BattleRules::payUpToCap(gd.GreenStone, s, gd.MaxGreenStone, SaveKeys::GreenStone);
      BattleRules::payUpToCap(gd.Coin, c, gd.MaxCoin, SaveKeys::Coin);
      BattleRules::payUpToCap(gd.Ruby, r, gd.MaxRuby, SaveKeys::Ruby);
    }
    plat::prefs().flush();
    refreshLobbyTexts();
    // Hiding the button is what keeps the bonus from being claimed again.
    setActive(btnAdRubyObject, false);
  }
}

