/*
 * Prepares the title screen and takes the player on to the lobby. start draws the opened heroes
 * from the loaded progress and then launches two routines, one that signs in after a short wait
 * and one that loads the lobby scene. The loading routine holds the scene back until progress
 * reaches 0.9, shows a tip and then lets it activate. On the way it sets doneLoadingScenes, which
 * the start button's click waits for. The two toggles write their flags to both the player data
 * and the preferences.
 */
#include "lobby/PanelMain.hpp"

#include <algorithm>

#include "core/DisableSystemUI.hpp"
#include "core/GameData.hpp"
#include "core/GameManager.hpp"
#include "core/GameSettings.hpp"
#include "core/Localization.hpp"
#include "core/SaveKeys.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/sceneio/SceneManager.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/ToggleGroup.hpp"

namespace {
constexpr int32_t kHeroCount = 10;
constexpr const char* kLobbyScene = "LevelMenu";
}  // namespace

void PanelMain::describe(plat::Describe<PanelMain>& d) {
  d.field("btnStart", &PanelMain::btnStart)
      .field("BtnStart", &PanelMain::BtnStart)
      .field("BtnObject", &PanelMain::BtnObject)
      .field("AlarmMessage", &PanelMain::AlarmMessage)
      .field("loading_tip", &PanelMain::loading_tip)
      .field("loadingTxt", &PanelMain::loadingTxt)
      .field("progressBar", &PanelMain::progressBar)
      .field("toggleMusic", &PanelMain::toggleMusic)
      .field("toggleSFX", &PanelMain::toggleSFX)
      .field("UnitImageObject", &PanelMain::UnitImageObject)
      .field("skeletonGraphic", &PanelMain::skeletonGraphic)
      .field("panelFade", &PanelMain::panelFade)
      .method("OnClick", &PanelMain::OnClick)
      .method("OnToggle", &PanelMain::OnToggle)
      .method("SignIn", &PanelMain::SignIn)
      .method("SignOut", &PanelMain::SignOut)
      .routine("SignInWait", &PanelMain::SignInWait)
      .routine("LoadLobby", &PanelMain::LoadLobby);
}

// The bounds are inclusive: level 25 still gives "p1" and 26 gives "p2", 99 gives "p4" and 100
// "p5", 149 is the last level for "p5".
const char* PanelMain::skinForLevel(int32_t level) {
  if (level <= 25) return "p1";
  if (level <= 50) return "p2";
  if (level <= 75) return "p3";
  if (level <= 99) return "p4";
  if (level <= 149) return "p5";
  return "p6";
}

void PanelMain::start() {
  if (plat::GameObject* o = AlarmMessage.get()) o->setActive(false);
  if (plat::GameObject* o = BtnObject.get()) o->setActive(false);
  if (plat::Button* b = BtnStart.get()) b->interactable = false;
  // Starts at 1, so figure 0 keeps the state the scene gave it; the others come back below only
  // when their hero is opened.
  for (size_t i = 1; i < UnitImageObject.size() && i < size_t(kHeroCount); ++i)
    if (plat::GameObject* o = UnitImageObject[i].get()) o->setActive(false);

  // Has to run before the loop below reads UnitOpen and UnitLv, or the figures would not follow
  // the loaded values.
  GameManager::loadUnitOpenAndLv();
  const GameData& gd = GameData::getInstance();
  for (size_t i = 0; i < size_t(kHeroCount); ++i) {
    if (gd.UnitOpen[i] < 1) continue;
    // The figure and skeleton lists are filled by the scene and checked separately, so one may be
    // shorter than the other or hold unset entries.
    if (i < UnitImageObject.size())
      if (plat::GameObject* o = UnitImageObject[i].get()) o->setActive(true);
    if (i < skeletonGraphic.size())
      if (plat::SkeletonAnimation* s = skeletonGraphic[i].get()) {
        s->setSkin(skinForLevel(gd.UnitLv[i]));
        // Follows the skin change so that the slots take their attachments from the new skin.
        s->setToSetupPose();
      }
  }

  if (plat::Image* bar = progressBar.get()) bar->setFillAmount(0);
  if (plat::GameObject* fade = panelFade.get()) {
    // An earlier fade-out leaves the panel hidden, so it is shown before the message is sent.
    fade->setActive(true);
    fade->sendMessage("fadeOut2");
  }
  // The toggles show the flags the player data holds now, before the saved values are loaded;
  // set silently, so that showing them never writes the saved flags.
  if (plat::Toggle* t = toggleMusic.get()) t->setIsOnWithoutNotify(gd.isSoundOn == 1);
  if (plat::Toggle* t = toggleSFX.get()) t->setIsOnWithoutNotify(gd.isSfxOn == 1);

  GameManager& game = GameManager::getInstance();
  // The language has to be selected before the first Localization lookup below.
  game.initLocalize();
  if (plat::Text* t = btnStart.get()) t->text = Localization::Get("btn_Start");
  if (plat::Text* t = loadingTxt.get()) t->text = "Loading";
  startRoutine("SignInWait");
  startRoutine("LoadLobby");
}

void PanelMain::onApplicationFocus(bool focus) {
  if (focus) DisableSystemUI::DisableNavUI();
}

plat::Routine PanelMain::SignInWait() {
  co_await plat::waitSeconds(0.2f);
  SignIn();
}

// Does nothing for a player who is already signed in, so calling it again starts no second
// request.
void PanelMain::SignIn() {
  plat::GameServices& services = plat::ctx().gameServices();
  if (services.isAuthenticated()) return;
  // The answer may come after the title screen is gone: it only logs, and never the name.
  services.authenticate([](bool ok) { plat::log::debug(ok ? "Success" : "Fall"); });
}

void PanelMain::SignOut() { plat::ctx().gameServices().signOut(); }

// Runs one step per frame until the load is done. Below 0.9 the bar eases toward the reported
// progress; from 0.9 on it heads for full, the tip appears and, after half a second, the lobby may
// take over. A load that fails at the start or on the way is logged and ends the routine.
plat::Routine PanelMain::LoadLobby() {
  load_ = plat::SceneManager::get().loadSceneAsync(kLobbyScene);
  if (!load_ || load_->failed()) {
    plat::log::error(std::string("the title screen cannot load the lobby scene ") + kLobbyScene);
    co_return;
  }
  load_->allowSceneActivation = false;
  float timer = 0;
  while (!load_->isDone()) {
    timer += plat::world().time().deltaTime;
    const float p = load_->progress();
    plat::Image* bar = progressBar.get();
    const float f = bar ? bar->fillAmount() : 0;
    const float w = std::clamp(timer, 0.0f, 1.0f);
    if (p >= 0.9f) {
      if (bar) bar->setFillAmount(f + (1 - f) * w);
      doneLoadingScenes = true;
      if (plat::GameObject* o = AlarmMessage.get()) o->setActive(true);
      GameData& gd = GameData::getInstance();
      // firstConnect is read before it is set to 1 below, so a value of 0 still selects
      // "Loading_Tip" here.
      if (plat::Text* t = loading_tip.get())
        t->text = Localization::Get(gd.firstConnect == 0 ? "Loading_Tip" : "Loading_Tip2");
      co_await plat::waitSeconds(0.5f);
      gd.firstConnect = 1;
      plat::prefs().setInt(SaveKeys::firstConnect, 1);
      // Flushed before activation is allowed, so the flag is written out before the lobby replaces
      // this screen.
      plat::prefs().flush();
      load_->allowSceneActivation = true;
    } else {
      // Closes the fraction w of the gap to the reported progress: a fill of 0.2, progress 0.6 and
      // w 0.5 give 0.2 + 0.4 * 0.5 = 0.4. The bar is then held at 0.1 or more.
      float fill = f + (p - f) * w;
      if (fill < 0.1f) fill = 0.1f;
      if (bar) bar->setFillAmount(fill);
      // Once the bar has caught up, the weight restarts from 0, so the next jump in progress is
      // again approached gradually.
      if (fill >= p) timer = 0;
    }
    if (load_->failed()) {
      plat::log::error("the lobby scene failed to load: " + load_->error());
      co_return;
    }
    co_await plat::nextFrame();
  }
}

void PanelMain::OnClick(plat::GameObject* g) {
  if (!g) return;
  const std::string& name = g->name();
  if (name == "btnStart") {
    if (!doneLoadingScenes) return;
    // The fade only covers the screen; the scene change itself comes from LoadLobby.
    if (plat::GameObject* fade = panelFade.get()) {
      fade->setActive(true);
      fade->sendMessage("fadeIn2", std::string());
    }
    GameManager::getInstance().playMusic(1);
  } else if (name == "btnMore") {
    const std::string& link = GameSettings::get().storeSearchUrl;
    if (!link.empty()) plat::ctx().device().openUrl(link);
  }
}

void PanelMain::OnToggle(plat::GameObject* obj) {
  plat::Toggle* toggle = obj ? obj->getComponent<plat::Toggle>() : nullptr;
  if (!toggle) return;
  GameData& gd = GameData::getInstance();
  plat::Prefs& store = plat::prefs();
  if (obj->name() == "ToggleMusic") {
    gd.isSoundOn = toggle->isOn() ? 1 : 0;
    store.setInt(SaveKeys::isSoundOn, gd.isSoundOn);
  } else if (obj->name() == "ToggleSfx") {
    gd.isSfxOn = toggle->isOn() ? 1 : 0;
    // On means muted, so effects that are already playing are stopped too.
    if (toggle->isOn()) GameManager::getInstance().stopAllSFX();
    store.setInt(SaveKeys::isSfxOn, gd.isSfxOn);
  }
}
