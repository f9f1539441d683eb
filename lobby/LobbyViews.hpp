#pragma once
// What the lobby controller and its popups call on the lobby's cards and progression screens.
// The cards and screens are components of their own; each also derives from the view below
// that matches it, and the lobby finds that view on the screen's object with getComponent.
//
//   class UnitCardScript : public plat::Component, public LobbyCardView { ... };
//
// A view found on an object stays valid while that object lives; the lobby looks it up again at
// every call and never keeps the pointer.
#include <cstdint>

// A lobby card (hero, trophy and shop cards): redraws itself from the player data.
class LobbyCardView {
 public:
  virtual ~LobbyCardView() = default;
  virtual void DataUpdate() = 0;
};

// A lab card: redraws itself, and separately its upgrade button (which depends on the stones
// left after any card's upgrade).
class LabCardView : public LobbyCardView {
 public:
  virtual void BtnUpdate() = 0;
};

// The hero upgrade popup.
class UpgradePopView {
 public:
  virtual ~UpgradePopView() = default;
  // Redraws one section of the popup for the hero: 0 hero level, 1 skill, 2 items.
  virtual void DataUpdate(int32_t unit_No, int32_t section) = 0;
  // Redraws the whole popup for the hero.
  virtual void AllDataUpdate(int32_t unit_No) = 0;
  // The hero menu entry selected when the popup opens (hero number + 1).
  virtual void SetWeaponMenuSelectIndex(int32_t index) = 0;
};

// The weapon pack result panel: rolls and shows the copies of one weapon tier.
class WeaponPackView {
 public:
  virtual ~WeaponPackView() = default;
  virtual void TxtUpdate(int32_t tier) = 0;
};

// The formation editor: redraws its slots.
class FormationView {
 public:
  virtual ~FormationView() = default;
  virtual void DataUpdate() = 0;
};

// The level-up effect shown over the confirm popup after a confirmed level-up.
class UpgradeEffectView {
 public:
  virtual ~UpgradeEffectView() = default;
  virtual void UpgradeTxtPopInActive() = 0;
  virtual void UpgradeTxtPopActive(int32_t unit_No) = 0;
};
