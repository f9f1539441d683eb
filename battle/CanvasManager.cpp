#include "battle/CanvasManager.hpp"

#include "core/GameSettings.hpp"
#include "platform/context/Context.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

void CanvasManager::start() { initAds(); }

void CanvasManager::initAds() {
  plat::ctx().ads().initialize(GameSettings::get().adsGameId, false);
}

void CanvasManager::ADConfirmPop_Close() {
  if (plat::GameObject* lobby = plat::world().find("SceneController"))
    lobby->sendMessage("ADConfirmPop_Close", {}, plat::Send::DontRequire);
}
