#pragma once
// What lower layers call on the lobby controller, which lies above them. The controller (the
// component on the object named kLobbyControllerName) implements these views; a caller finds the
// object by that name (or a scene-set reference to it), takes the view with getComponent and
// calls it at once: the pointer stays valid only until the object is destroyed, at the latest at
// the next scene load, so it is never kept across frames. Outside the lobby scene there is no
// such object and nothing happens.
#include <cstdint>
#include <string>
#include <vector>

// The name of the object that carries the lobby controller.
inline constexpr const char* kLobbyControllerName = "SceneController";

// The weapon and ring pictures by tier (the controller's scene-set tables "Weaponspr0" ..
// "Weaponspr10"), shown by heroes' missiles, the result popup and the lobby's own screens.
class WeaponPictures {
 public:
  // Table `table` (sprite names by tier): 0 the rings by ring tier, h + 1 hero h's weapons by
  // weapon tier; null past the last table. Read it at once, never keep it.
  [[nodiscard]] virtual const std::vector<std::string>* weaponSprites(int32_t table) const = 0;

 protected:
  ~WeaponPictures() = default;
};

// The notices the game services and ads show on the lobby's confirm popup when they fail.
class LobbyNotices {
 public:
  // Shows the confirm popup as the notice of confirm number `code` (900: the service is not
  // ready; 901: it failed).
  virtual void NetWorkError_ConfirmPop(int32_t code) = 0;

 protected:
  ~LobbyNotices() = default;
};
