#pragma once
// What the battle (its start and its result popup) calls on the lobby controller (the object named
// "SceneController", which stays active while battles run). The lobby controller derives from
// this view; the popup finds it on that object with getComponent and never keeps the pointer
// (it stays valid until the object is destroyed, at the next scene load).
#include <cstdint>

#include "core/LobbyViews.hpp"

class BattleLobbyView : public WeaponPictures {
 public:
  // The name of the object that carries the lobby controller.
  static constexpr const char* kObjectName = kLobbyControllerName;

  // Redraws the lobby's texts, locks and ad button from the player data.
  virtual void DisplayDataUpdate() = 0;
  // Unlocks the heroes the passed stage now reaches (after a new stage is passed).
  virtual void UnitOpen() = 0;
  // Starts the battle tutorial's check (1.5 s of game time later it shows the battle tutorial
  // once, with game time stopped); called at the start of every battle.
  virtual void GameTutorialPop() = 0;

 protected:
  ~BattleLobbyView() = default;
};
