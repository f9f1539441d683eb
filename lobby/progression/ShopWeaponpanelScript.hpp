#pragma once
// The weapon pack result panel: a pack of weapon tier t gives each of the ten heroes 1-99
// copies of its tier-t weapon (a hero without that tier gets it at level 1; copies stop at
// 9999). `TxtUpdate` rolls, grants and saves the copies and shows them as ten animated items
// with the hero's weapon picture and "x" and the copies; once the items have played (the last
// item's in-animation ends in `Getchar_Complete_event`) the OK button shows, and the lobby's
// texts and shop cards are redrawn. The confirm action that opened the panel flushes the store
// right after `TxtUpdate`, before the next frame is drawn, so closing early loses nothing.
#include <array>
#include <cstdint>
#include <vector>

#include "platform/routine/Routine.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class ShopWeaponpanelScript : public plat::Component, public WeaponPackView {
  PLAT_COMPONENT(ShopWeaponpanelScript)
 public:
  static void describe(plat::Describe<ShopWeaponpanelScript>& d);

  plat::Ref<plat::Text> WeaponGetTxt0, WeaponGetTxt1, WeaponGetTxt2, WeaponGetTxt3,
      WeaponGetTxt4, WeaponGetTxt5, WeaponGetTxt6, WeaponGetTxt7, WeaponGetTxt8, WeaponGetTxt9;
  plat::Ref<plat::GameObject> WeaponItem0, WeaponItem1, WeaponItem2, WeaponItem3, WeaponItem4,
      WeaponItem5, WeaponItem6, WeaponItem7, WeaponItem8, WeaponItem9;
  std::vector<plat::Ref<plat::Image>> ItemImage;
  plat::Ref<plat::GameObject> btnWeaponGetcharOk;
  plat::Ref<plat::Text> ConfirmOkBtn;
  plat::Ref<plat::GameObject> SceneController;
  std::array<int32_t, 10> GetWeaponArray = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1};

  void TxtUpdate(int32_t tIndex) override;
  void WeaponImageInit();
  void WeaponImageOff();
  void WinWeaponImage(int32_t tempIndex);
  // Grants counts[h] copies of tier tNum to each hero h and saves them (the caller flushes).
  static void WeaponGetFunction(int32_t tNum, const std::array<int32_t, 10>& getNum);
  plat::Routine Getchar_Complete();
  void Getchar_Complete_event();
  void OnClick(plat::GameObject* g);
  void start() override { WeaponImageInit(); }

 private:
  plat::GameObject* item(int32_t h) const;
  plat::Text* copiesText(int32_t h) const;
};
