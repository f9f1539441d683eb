#pragma once
// The battle screens' manager of the lobby scene: it shows either the lobby screen or the
// battle screen and carries a battle through its life. It starts a battle in one of three modes
// (stage, boss mode, survival), leaves a finished battle for the next one or for the lobby,
// continues a lost battle in place, restarts a battle from its start, returns every live enemy,
// hero missile and skill projectile to the pool when a battle is left, and routes the back key
// to the battle or to the lobby. It also initialises the ads service once per lobby load.
//
// It lies outside the battle canvas: switching the battle canvas off (leaving) or off and on
// (every restart) ends the timed routines under it, never this component's.
#include <string_view>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class CanvasGroup;
}

class CanvasManager : public plat::Component {
  PLAT_COMPONENT(CanvasManager)

 public:
  static void describe(plat::Describe<CanvasManager>& d);

  // Scene settings.
  plat::Ref<plat::GameObject> screen1_canvas;  // the lobby canvas's object
  plat::Ref<plat::GameObject> screen2_canvas;  // the battle canvas's object
  plat::Ref<plat::CanvasGroup> screen1;
  plat::Ref<plat::CanvasGroup> screen2;
  plat::Ref<plat::GameObject> SceneController;
  plat::Ref<plat::GameObject> wall;
  plat::Ref<plat::GameObject> generator;
  plat::Ref<plat::GameObject> ground;
  plat::Ref<plat::GameObject> panelFade2;
  // What each clean-up returned last.
  plat::Ref<plat::GameObject> EnemyObject, MissileObject, SkillObject;
  // 1 lobby, 2 battle, 0 while switching.
  int32_t screen2_Flag = 0;
  bool musicFirst = false;

  // The screens at creation: lobby shown, battle and generator off.
  void start() override;
  // The first update starts the lobby music and the ads; later ones route the back key.
  void update() override;

  void Screen2_Active();
  void BossScreen2_Active();
  void SurvivalScreen2_Active();
  void Screen2_GameOut_NextActive(float ttimer);
  void Screen2_GameOut();
  void Screen2_FailRetryActive();
  void Screen2_GameOut_FailActive();
  void Screen1_Active();
  void QuitGame();
  void Data_Update();

  plat::Routine Screen2_ReActive(float temp_timer);
  plat::Routine Screen2_ReTry();
  plat::Routine EnemyPushToPoolWait();
  plat::Routine MissilePushToPoolWait();
  plat::Routine SkillPushToPoolWait();

  // The music track of a battle start by mode and level (0 for a mode that plays none).
  static int32_t startTrack(int32_t battleMode, int32_t currentLevel);
  // The music track after a restart: the tenth-level rule in every mode.
  static int32_t restartTrack(int32_t currentLevel);

  // Initialises the ads service with the game identifier from the settings, test mode off.
  void initAds();
  // Closes the lobby's ad confirm popup through the lobby controller of the scene.
  void ADConfirmPop_Close();

 private:
  void beginBattle(int32_t mode);
  void generate(int32_t mode, bool restart);
  void battleStart();
  void restartBody();
  void leaveCommon();
  // The shared steps of leaving a battle for its restart (fade, clean-up, lobby refresh).
  void leaveForRestart(bool freshSurvival);
  void beginCleanups();
  void stopStreams();
  void showLobby(bool on);
  void setGroup(const plat::Ref<plat::CanvasGroup>& g, float alpha, bool interactable);
  void setObject(const plat::Ref<plat::GameObject>& o, bool on);
  void lobbyMessage(std::string_view method);
  // Returns, all at once, the tagged objects active when the clean-up starts.
  void returnTagged(std::string_view tag, plat::Ref<plat::GameObject>& last);
  bool firstUpdateDone_ = false;
};
