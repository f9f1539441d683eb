/*
 * Switches between the lobby canvas and the battle canvas and takes a battle through start,
 * restart, continue and exit. The state that ties it together is screen2_Flag: a switch sets it to
 * 0 first and to 1 or 2 once the new screen is ready, and update() routes the back key by it. A
 * start runs straight through beginBattle(). A restart goes through leaveForRestart(), which stops
 * the spawners and begins the clean-ups, then waits in a routine until restartBody() sets the
 * battle up again.
 */
#include "battle/CanvasManager.hpp"

#include "battle/LevelGenerator.hpp"
#include "battle/SupportGen.hpp"
#include "battle/TouchScreen.hpp"
#include "core/BattleRules.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "enemies/FieldLimit.hpp"
#include "platform/context/Context.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace {
GameData& data() { return GameData::getInstance(); }
}  // namespace

void CanvasManager::describe(plat::Describe<CanvasManager>& d) {
  // These strings are what scene files and start-by-name calls look up, so a renamed routine must
  // be renamed in beginCleanups() too. Screen2_ReActive is not listed because it is started from a
  // routine object.
  d.field("screen1_canvas", &CanvasManager::screen1_canvas)
      .field("screen2_canvas", &CanvasManager::screen2_canvas)
      .field("screen1", &CanvasManager::screen1)
      .field("screen2", &CanvasManager::screen2)
      .field("SceneController", &CanvasManager::SceneController)
      .field("wall", &CanvasManager::wall)
      .field("generator", &CanvasManager::generator)
      .field("ground", &CanvasManager::ground)
      .field("panelFade2", &CanvasManager::panelFade2)
      .method("initAds", &CanvasManager::initAds)
      .method("ADConfirmPop_Close", &CanvasManager::ADConfirmPop_Close)
      .method("Screen2_Active", &CanvasManager::Screen2_Active)
      .method("BossScreen2_Active", &CanvasManager::BossScreen2_Active)
      .method("SurvivalScreen2_Active", &CanvasManager::SurvivalScreen2_Active)
      .method("Screen2_GameOut_NextActive", &CanvasManager::Screen2_GameOut_NextActive)
      .method("Screen2_GameOut", &CanvasManager::Screen2_GameOut)
      .method("Screen2_FailRetryActive", &CanvasManager::Screen2_FailRetryActive)
      .method("Screen2_GameOut_FailActive", &CanvasManager::Screen2_GameOut_FailActive)
      .method("Screen1_Active", &CanvasManager::Screen1_Active)
      .method("QuitGame", &CanvasManager::QuitGame)
      .method("Data_Update", &CanvasManager::Data_Update)
      .routine("Screen2_ReTry", &CanvasManager::Screen2_ReTry)
      .routine("EnemyPushToPoolWait", &CanvasManager::EnemyPushToPoolWait)
      .routine("MissilePushToPoolWait", &CanvasManager::MissilePushToPoolWait)
      .routine("SkillPushToPoolWait", &CanvasManager::SkillPushToPoolWait);
}

// ---- helpers -------------------------------------------------------------------------------

void CanvasManager::setGroup(const plat::Ref<plat::CanvasGroup>& g, float alpha,
                             bool interactable) {
  if (plat::CanvasGroup* c = g.get()) {
    c->alpha = alpha;
    c->interactable = interactable;
  }
}

void CanvasManager::setObject(const plat::Ref<plat::GameObject>& o, bool on) {
  if (plat::GameObject* obj = o.get()) obj->setActive(on);
}

void CanvasManager::lobbyMessage(std::string_view method) {
  if (plat::GameObject* lobby = SceneController.get())
    lobby->sendMessage(method, {}, plat::Send::DontRequire);
}

void CanvasManager::showLobby(bool on) {
  if (plat::CanvasGroup* c = screen1.get()) {
    c->alpha = on ? 1.0f : 0.0f;
    // Only ever switched on here; hiding the lobby leaves the value as it was.
    if (on) c->interactable = true;
  }
  if (plat::CanvasGroup* c = screen2.get()) c->alpha = on ? 0.0f : 1.0f;
  setObject(screen1_canvas, on);
  setObject(screen2_canvas, !on);
}

// Stage battles follow the level, so level 20 gives track 3 and level 21 gives track 2. Boss and
// survival ignore the level.
int32_t CanvasManager::startTrack(int32_t battleMode, int32_t currentLevel) {
  switch (battleMode) {
    case BattleModes::Stage:
      return restartTrack(currentLevel);
    case BattleModes::Boss:
      return 3;
    case BattleModes::Survival:
      return 2;
    default:
      return 0;
  }
}

// The mode plays no part: a survival battle restarted while currentLevel is 30 gets track 3, and
// at 31 it gets track 2.
int32_t CanvasManager::restartTrack(int32_t currentLevel) { return currentLevel % 10 == 0 ? 3 : 2; }

// ---- creation and frames -------------------------------------------------------------------

void CanvasManager::start() {
  screen2_Flag = 0;
  if (plat::CanvasGroup* c = screen1.get()) c->alpha = 1;
  setObject(screen1_canvas, true);
  if (plat::CanvasGroup* c = screen2.get()) c->alpha = 0;
  setObject(generator, false);
  setObject(screen2_canvas, false);
  screen2_Flag = 1;
}

void CanvasManager::update() {
  // This frame returns before the back key is read, so a press on it is dropped. musicFirst is
  // checked separately: where it is already true, the lobby track is not started again.
  if (!firstUpdateDone_) {
    firstUpdateDone_ = true;
    if (!musicFirst) {
      GameManager::getInstance().playMusic(1);
      musicFirst = true;
    }
    initAds();
    return;
  }
  // Flag 0 matches neither branch below, so a press in the middle of a switch, such as during the
  // wait before a restart, does nothing.
  if (!plat::input().backPressed()) return;
  if (screen2_Flag == 2) {
    if (plat::GameObject* w = wall.get())
      w->sendMessage("BackFunction", {}, plat::Send::DontRequire);
  } else if (screen2_Flag == 1) {
    lobbyMessage("BackFunction");
  }
}

void CanvasManager::initAds() {
  plat::ctx().ads().initialize(GameSettings::get().adsGameId, false);
}

void CanvasManager::ADConfirmPop_Close() {
  // Looks the controller up by name instead of using the SceneController field, so it also works
  // when that reference is unset.
  if (plat::GameObject* lobby = plat::world().find("SceneController"))
    lobby->sendMessage("ADConfirmPop_Close", {}, plat::Send::DontRequire);
}

// ---- battle starts -------------------------------------------------------------------------

void CanvasManager::generate(int32_t mode, bool restart) {
  plat::GameObject* g = generator.get();
  LevelGenerator* gen = g ? g->getComponent<LevelGenerator>() : nullptr;
  // Without the generator object or its component no streams are built, and the callers carry on.
  // An unknown mode builds nothing at a first start but falls back to the stage tables on a
  // restart.
  if (!gen) return;
  if (mode == BattleModes::Boss)
    gen->Bossgenerate();
  else if (mode == BattleModes::Survival)
    gen->Survivalgenerate();
  else if (mode == BattleModes::Stage || restart)
    gen->generate();
}

void CanvasManager::battleStart() {
  plat::GameObject* g = ground.get();
  if (TouchScreen* t = g ? g->getComponent<TouchScreen>() : nullptr) t->BattleStart(0, 0);
}

void CanvasManager::beginBattle(int32_t mode) {
  GameData& gd = data();
  screen2_Flag = 0;
  if (plat::CanvasGroup* c = screen1.get()) c->alpha = 0;
  setGroup(screen2, 1, true);
  setObject(screen1_canvas, false);
  setObject(screen2_canvas, true);
  gd.BattleMode = mode;
  FieldLimit::reportIfMissing();
  // Survivalgenerate() picks its slot and enemy counts from the wave number, so it has to be zero
  // before generate() runs.
  if (mode == BattleModes::Survival) gd.SurvivalWave = 0;
  // start() and Screen1_Active() leave this object off; it has to be on before generate() starts
  // the spawn routines on it.
  setObject(generator, true);
  if (plat::GameObject* g = generator.get())
    if (SupportGen* s = g->getComponent<SupportGen>()) s->newBattle();
  generate(mode, false);
  battleStart();
  screen2_Flag = 2;
  // Track 0 makes the condition false, so a mode without a track keeps whatever is already
  // playing.
  if (int32_t track = startTrack(mode, gd.currentLevel))
    GameManager::getInstance().playMusic(track);
}

// The number is stored as GameData's BattleMode, which a later restart reads back to build the
// same kind of battle.
void CanvasManager::Screen2_Active() { beginBattle(0); }
void CanvasManager::BossScreen2_Active() { beginBattle(1); }
void CanvasManager::SurvivalScreen2_Active() { beginBattle(2); }

// ---- leaving, restarting, continuing -------------------------------------------------------

void CanvasManager::stopStreams() {
  plat::GameObject* g = generator.get();
  if (!g) return;
  if (LevelGenerator* gen = g->getComponent<LevelGenerator>()) gen->StopCoroutineAction();
  if (SupportGen* s = g->getComponent<SupportGen>()) s->StopSupport();
}

void CanvasManager::leaveCommon() {
  screen2_Flag = 0;
  // Undoes the battle speed that beginBuild() put on the clock, so the lobby or the wait before a
  // restart runs at normal speed.
  plat::time().timeScale = 1;
  stopStreams();
}

void CanvasManager::leaveForRestart(bool freshSurvival) {
  leaveCommon();
  // restartBody() zeroes the wave in any case. The flag only decides whether the lobby refresh
  // below and the wait before the restart already see 0.
  if (freshSurvival) data().SurvivalWave = 0;
  setObject(panelFade2, true);
  if (plat::GameObject* f = panelFade2.get()) f->sendMessage("fadeIn", "", plat::Send::DontRequire);
  beginCleanups();
  // The battle screen takes no taps until restartBody() makes the group interactable again.
  if (plat::CanvasGroup* c = screen2.get()) c->interactable = false;
  Data_Update();
}

void CanvasManager::Screen2_GameOut_NextActive(float ttimer) {
  leaveForRestart(true);
  // A second call during the wait replaces the pending restart, so restartBody() does not run
  // twice. The routine takes an argument, hence the object passed along with the name.
  stopRoutine("Screen2_ReActive");
  startRoutine("Screen2_ReActive", Screen2_ReActive(ttimer));
}

void CanvasManager::Screen2_GameOut_FailActive() {
  leaveForRestart(false);
  stopRoutine("Screen2_ReTry");
  startRoutine("Screen2_ReTry");
}

void CanvasManager::restartBody() {
  GameData& gd = data();
  // Off and on again, so that timed routines left under the canvas by the old battle cannot run on
  // into the new one.
  setObject(screen2_canvas, false);
  setObject(screen2_canvas, true);
  // Transparent while the battle is rebuilt; alpha returns to 1 after generate().
  setGroup(screen2, 0, true);
  gd.SurvivalWave = 0;
  setObject(generator, true);
  if (plat::GameObject* g = generator.get())
    if (SupportGen* s = g->getComponent<SupportGen>()) s->newBattle();
  battleStart();
  generate(gd.BattleMode, true);
  if (plat::CanvasGroup* c = screen2.get()) c->alpha = 1;
  setObject(panelFade2, false);
  screen2_Flag = 2;
  GameManager::getInstance().playMusic(restartTrack(gd.currentLevel));
}

plat::Routine CanvasManager::Screen2_ReActive(float temp_timer) {
  screen2_Flag = 0;
  co_await plat::waitSeconds(temp_timer);
  restartBody();
}

plat::Routine CanvasManager::Screen2_ReTry() {
  screen2_Flag = 0;
  co_await plat::waitSeconds(2);
  restartBody();
}

void CanvasManager::Screen2_GameOut() {
  leaveCommon();
  // returnTagged() skips objects that are inactive in the hierarchy, so the clean-ups are started
  // before showLobby() switches the battle canvas off.
  beginCleanups();
  showLobby(true);
  Data_Update();
  screen2_Flag = 1;
  GameManager::getInstance().playMusic(1);
}

// Touches neither the generator nor the pools, so the spawn tables, their counters and the live
// objects stay as they are while the battle goes on.
void CanvasManager::Screen2_FailRetryActive() {
  plat::time().timeScale = 1;
  plat::GameObject* g = ground.get();
  if (TouchScreen* t = g ? g->getComponent<TouchScreen>() : nullptr) t->BattleStart2(0, 0);
}

// Shows the lobby and switches the generator object off, but returns no tagged objects and leaves
// the time scale alone; Screen2_GameOut() does those two and keeps the generator object on.
void CanvasManager::Screen1_Active() {
  screen2_Flag = 0;
  showLobby(true);
  stopStreams();
  setObject(generator, false);
  screen2_Flag = 1;
  GameManager::getInstance().playMusic(1);
}

void CanvasManager::QuitGame() { plat::ctx().device().quit(); }

void CanvasManager::Data_Update() {
  lobbyMessage("DataUpdate");
  lobbyMessage("TrophypanelItemUpdateFunction");
}

// ---- clean-up ------------------------------------------------------------------------------

void CanvasManager::beginCleanups() {
  for (const char* name : {"EnemyPushToPoolWait", "MissilePushToPoolWait", "SkillPushToPoolWait"}) {
    // Stopped first so that leaving twice in quick succession does not run the same clean-up side
    // by side.
    stopRoutine(name);
    startRoutine(name);
  }
}

void CanvasManager::returnTagged(std::string_view tag, plat::Ref<plat::GameObject>& last) {
  // The snapshot is taken once, so objects a later battle brings out are never touched; an
  // object that stays on after its return (it has no way home) is simply left behind.
  std::vector<plat::Ref<plat::GameObject>> snapshot;
  for (plat::GameObject* o : plat::findAllWithTag(tag)) snapshot.emplace_back(o);
  for (const plat::Ref<plat::GameObject>& r : snapshot) {
    plat::GameObject* o = r.get();
    // Checked again for each object because a message sent earlier in this loop may have
    // destroyed, deactivated or retagged it. `last` is therefore set only to objects that really
    // get the message.
    if (!o || !o->activeInHierarchy() || !o->compareTag(tag)) continue;
    last = r;
    o->sendMessage("deadOpjectPool", {}, plat::Send::DontRequire);
  }
}

// There is no wait inside, so the whole sweep is done in one step of the routine; the missile and
// skill routines work the same way.
plat::Routine CanvasManager::EnemyPushToPoolWait() {
  returnTagged("enemy", EnemyObject);
  co_return;
}

plat::Routine CanvasManager::MissilePushToPoolWait() {
  returnTagged("Missile", MissileObject);
  co_return;
}

plat::Routine CanvasManager::SkillPushToPoolWait() {
  returnTagged("Skill", SkillObject);
  co_return;
}
