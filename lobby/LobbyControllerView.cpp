/*
 * Looks the lobby controller up afresh at each call, so no pointer is cached here, and passes the
 * rules' weapon packs on to it.
 */
#include "lobby/LobbyControllerView.hpp"

#include "platform/scene/World.hpp"

LobbyControllerView* LobbyControllerView::find(const plat::Ref<plat::GameObject>& lobby) {
  if (plat::GameObject* set = lobby.get())
    if (auto* view = set->getComponent<LobbyControllerView>()) return view;
  // A set object that lacks the view also ends up at this lookup.
  plat::GameObject* named = plat::find(kLobbyControllerName);
  return named ? named->getComponent<LobbyControllerView>() : nullptr;
}

void LobbyControllerView::RuleCalls::weaponGetcha(int32_t tier) {
  if (lobby_) lobby_->WeaponGetchaFunction(tier);
}
