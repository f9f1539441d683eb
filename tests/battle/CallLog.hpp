#pragma once
// Records the calls by name that the battle screens make on the objects around them (hero
// figures, the wall, the skill bar, the lobby, the fade panel, pooled objects), with the game
// time, the object and the argument. "deadOpjectPool" also switches its object off, as a pooled
// object's return does.
#include <span>
#include <string>
#include <vector>

#include "battle/BattleLobbyView.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

// On the lobby's object it also stands in for the lobby controller's view.
class CallLog : public plat::Component, public BattleLobbyView {
  PLAT_COMPONENT(CallLog)
 public:
  static void describe(plat::Describe<CallLog>& d);
  struct Call {
    std::string method;
    plat::GameObject* obj;
    double time;
    int arg;
    std::vector<float> floats;
    std::string text;
  };
  static std::vector<Call>& log() {
    static std::vector<Call> calls;
    return calls;
  }
  // Calls of `method` on `obj` (any object when null).
  static std::vector<Call> of(const std::string& method, const plat::GameObject* obj = nullptr);
  static int count(const std::string& method, const plat::GameObject* obj = nullptr) {
    return int(of(method, obj).size());
  }

  void record(const char* m, int arg = 0, std::vector<float> f = {}, std::string text = {});
  void Anim_Init() { record("Anim_Init"); }
  void Anim_Init2() { record("Anim_Init2"); }
  void initHP_ATK() { record("initHP_ATK"); }
  void initHP_ATK2() { record("initHP_ATK2"); }
  void Skill_Start() { record("Skill_Start"); }
  void Skill_Start2() { record("Skill_Start2"); }
  void BackFunction() { record("BackFunction"); }
  void GameTutorialPop() override { record("GameTutorialPop"); }
  void DisplayDataUpdate() override { record("DisplayDataUpdate"); }
  void UnitOpen() override { record("UnitOpen"); }
  const std::vector<std::string>* weaponSprites(int32_t) const override { return nullptr; }
  void DataUpdate() { record("DataUpdate"); }
  void TrophypanelItemUpdateFunction() { record("TrophypanelItemUpdateFunction"); }
  void fadeOut() { record("fadeOut"); }
  void gamePause() { record("gamePause"); }
  void Anim_dash(bool v) { record("Anim_dash", v ? 1 : 0); }
  void Anim_attack(bool v) { record("Anim_attack", v ? 1 : 0); }
  void Anim_skill(bool v) { record("Anim_skill", v ? 1 : 0); }
  void Anim_win(bool v) { record("Anim_win", v ? 1 : 0); }
  void Anim_die(bool v) { record("Anim_die", v ? 1 : 0); }
  void Drag_End(int32_t v) { record("Drag_End", v); }
  void MissleItem(std::string v) { record("MissleItem", 0, {}, v); }
  void fadeIn(std::string v) { record("fadeIn", 0, {}, v); }
  void WinTxtUpdate() { record("WinTxtUpdate"); }
  void BossWinTxtUpdate() { record("BossWinTxtUpdate"); }
  void FailTxtUpdate() { record("FailTxtUpdate"); }
  void BossModeWinTxtUpdate() { record("BossModeWinTxtUpdate"); }
  void BossModeFailTxtUpdate() { record("BossModeFailTxtUpdate"); }
  void SurvivalModeFailTxtUpdate() { record("SurvivalModeFailTxtUpdate"); }
  // As the pause popup's own script does: the game is paused.
  void PauseTxtUpdate();
  void MissleName(std::span<float> v) { record("MissleName", 0, {v.begin(), v.end()}); }
  void deadOpjectPool() {
    record("deadOpjectPool");
    gameObject().setActive(false);
  }
};
