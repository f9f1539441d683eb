#pragma once
// What the battle's result popup calls on the lobby controller (the object named
// "SceneController", which stays active while battles run). The lobby controller derives from
// this view; the popup finds it on that object with getComponent and never keeps the pointer
// (it stays valid until the object is destroyed, at the next scene load).
#include <cstdint>
#include <string>
#include <vector>

class BattleLobbyView {
 public:
  // The name of the object that carries the lobby controller.
  static constexpr const char* kObjectName = "SceneController";

  // Redraws the lobby's texts, locks and ad button from the player data.
  virtual void DisplayDataUpdate() = 0;
  // Unlocks the heroes the passed stage now reaches (after a new stage is passed).
  virtual void UnitOpen() = 0;
  // The lobby's weapon picture table `table` (sprite names by tier): 0 the rings, h + 1 hero h's
  // weapons; null past the last table.
  virtual const std::vector<std::string>* weaponSprites(int32_t table) const = 0;

 protected:
  ~BattleLobbyView() = default;
};
