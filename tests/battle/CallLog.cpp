/*
 * Turns method calls made on a game object into entries of one shared list that tests search
 * afterwards. The describe table ties each name to a member function, the handlers pass their
 * argument to record, and record appends to log(). Since that list is static, entries from
 * different CallLog components sit together in call order, and of() separates them again by method
 * name and object.
 */
#include "CallLog.hpp"

#include "core/GameData.hpp"
#include "platform/scene/World.hpp"

// DisplayDataUpdate and UnitOpen have no entry here because they are overrides reached through
// BattleLobbyView; GameTutorialPop is reachable both ways.
void CallLog::describe(plat::Describe<CallLog>& d) {
  d.method("Anim_Init", &CallLog::Anim_Init)
      .method("Anim_Init2", &CallLog::Anim_Init2)
      .method("initHP_ATK", &CallLog::initHP_ATK)
      .method("initHP_ATK2", &CallLog::initHP_ATK2)
      .method("Skill_Start", &CallLog::Skill_Start)
      .method("Skill_Start2", &CallLog::Skill_Start2)
      .method("BackFunction", &CallLog::BackFunction)
      .method("GameTutorialPop", &CallLog::GameTutorialPop)
      .method("DataUpdate", &CallLog::DataUpdate)
      .method("TrophypanelItemUpdateFunction", &CallLog::TrophypanelItemUpdateFunction)
      .method("fadeOut", &CallLog::fadeOut)
      .method("gamePause", &CallLog::gamePause)
      .method("Anim_dash", &CallLog::Anim_dash)
      .method("Anim_attack", &CallLog::Anim_attack)
      .method("Anim_skill", &CallLog::Anim_skill)
      .method("Anim_win", &CallLog::Anim_win)
      .method("Anim_die", &CallLog::Anim_die)
      .method("Drag_End", &CallLog::Drag_End)
      .method("MissleItem", &CallLog::MissleItem)
      .method("fadeIn", &CallLog::fadeIn)
      .method("WinTxtUpdate", &CallLog::WinTxtUpdate)
      .method("BossWinTxtUpdate", &CallLog::BossWinTxtUpdate)
      .method("FailTxtUpdate", &CallLog::FailTxtUpdate)
      .method("BossModeWinTxtUpdate", &CallLog::BossModeWinTxtUpdate)
      .method("BossModeFailTxtUpdate", &CallLog::BossModeFailTxtUpdate)
      .method("SurvivalModeFailTxtUpdate", &CallLog::SurvivalModeFailTxtUpdate)
      .method("PauseTxtUpdate", &CallLog::PauseTxtUpdate)
      .method("MissleName", &CallLog::MissleName)
      .method("deadOpjectPool", &CallLog::deadOpjectPool);
}

// The result is a copy in call order, so calls recorded later do not change it.
std::vector<CallLog::Call> CallLog::of(const std::string& method, const plat::GameObject* obj) {
  std::vector<Call> out;
  for (const Call& c : log())
    if (c.method == method && (!obj || c.obj == obj)) out.push_back(c);
  return out;
}

// The object is kept as a plain pointer. It serves to compare identities in of(), and must not be
// followed once that object is destroyed.
void CallLog::record(const char* m, int arg, std::vector<float> f, std::string text) {
  log().push_back({m, &gameObject(), plat::time().time, arg, std::move(f), std::move(text)});
}

void CallLog::PauseTxtUpdate() {
  record("PauseTxtUpdate");
  GameData::getInstance().isPause = true;
}
