#pragma once
// The hero upgrade popup, on the lobby's "UnitUpgradePop" panel: one hero's figure, name,
// level, six battle stats with bars and next-level gains, the worn weapon and ring, and three
// upgrade areas side by side: hero level (Coin, up to 150), skill level (BlueStone, up to 100)
// and the item section (the hero's ten weapon tiers and the ten rings, levels up to 10, paid in
// Coin and copies).
//
// Drawing: `AllDataUpdate` redraws everything for a hero (and recomputes its totals);
// `DataUpdate` redraws the section a direct upgrade touched (its caller has recomputed the
// totals); `WeaponDataUpdate` redraws the item section. Drawing saves nothing.
//
// Input: the three upgrade buttons raise pointer down / up (bound in the scene); a press makes
// one step at once, a button held on steps again from its 20th held frame on, every second frame
// (see progression::HoldState). A step goes straight through the lobby controller's confirmed-
// action entry, except at milestone levels, where it opens the confirm popup instead and the
// upgrade waits for its OK. Equipping always asks first. A click on an upgrade button right
// after that button's own pointer press is the same press and steps nothing more.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class UnitUpgradePop : public plat::Component, public UpgradePopView {
  PLAT_COMPONENT(UnitUpgradePop)
 public:
  static void describe(plat::Describe<UnitUpgradePop>& d);
  using TextRef = plat::Ref<plat::Text>;
  using ImageRef = plat::Ref<plat::Image>;
  using ButtonRef = plat::Ref<plat::Button>;

  int32_t unit_No = 0;
  int32_t WeaponMenuSelectIndex = 0;
  void SetWeaponMenuSelectIndex(int32_t index) override { WeaponMenuSelectIndex = index; }
  TextRef JobText, LevelTxt, DressClassTxt;
  std::vector<plat::Ref<plat::GameObject>> UnitImageObject;
  std::vector<plat::Ref<plat::SkeletonAnimation>> skeletonGraphic;
  std::vector<TextRef> Title_UnitStatTxt;
  TextRef Title_UnitStatAdd;
  std::vector<TextRef> UnitStatTxt, UnitStatAddTxt;
  std::vector<ImageRef> UnitStatProgressBarImage;
  ImageRef EquipWeaponIcon;
  TextRef EquipWeaponNameTxt, EquipWeaponClassTxt;
  ImageRef EquipRingIcon, EquipRingClassIcon, EmptyRingIcon;
  TextRef EquipRingNameTxt, EquipRingClassTxt, EquipRingEquipTxt;
  TextRef UnitInfoTxt, UnitUpgradeCostTxt, Title_UnitUpgradeBtnTxt;
  ButtonRef UnitUpgradeBtn;
  ImageRef SkillIcon;
  TextRef SkillNameTxt, SkillLevelTxt;
  std::vector<TextRef> Title_SkillStatTxt;
  TextRef Title_SkillStatAdd;
  std::vector<TextRef> SkillStatTxt, SkillStatAddTxt;
  TextRef SkillClassTxt, SkillInfoTxt1, SkillUpgradeCostTxt, Title_SkillUpgradeBtnTxt;
  ButtonRef SkillUpgradeBtn;

  // Item section.
  TextRef Title_ItemTitleTxt;
  std::vector<plat::Ref<plat::GameObject>> WeaponItem;
  std::vector<ImageRef> WeaponIcon, WeaponCheckImage;
  std::vector<TextRef> WeaponEquipTxt, WeaponClassTxt;
  TextRef WeaponInfoNameTxt, WeaponInfoClassTxt, WeaponInfoTxt, WeaponAddInfoTxt;
  TextRef WeaponEquipPossibleTxt, Title_WeaponStatAdd;
  std::vector<TextRef> Title_WeaponStatTxt, WeaponStatTxt, WeaponStatAddTxt;
  ImageRef WeaponPartCostIcon, WeaponPartProgressBarImage;
  TextRef WeaponPartUpgradeCostTxt, WeaponUpgradeCostTxt, Title_WeaponUpgradeBtnTxt;
  ButtonRef WeaponUpgradeBtn;
  TextRef Title_WeaponEquipBtnTxt;
  ButtonRef WeaponEquipBtn;
  int32_t WeaponUpdateCost = 0;

  // The confirm popup (its ConfrimPopScript) and the lobby controller's object (found by name
  // when unset).
  plat::Ref<plat::GameObject> ConfirmPop, SceneController;

  // Press-and-hold state.
  int32_t updateTimer = 0;
  bool upgradeBtnTouchDisable = false;
  bool unit_upgradeBtnTouchCheck = false;
  bool skill_upgradeBtnTouchCheck = false;
  bool weapon_upgradeBtnTouchCheck = false;
  int32_t upgradeBtnTouchCount = 0;

  void AllDataUpdate(int32_t tunit_No) override;
  // uindex 0 hero section, 1 skill section, 2 item section, anything else the common part.
  void DataUpdate(int32_t tunit_No, int32_t uindex) override;
  void WeaponDataUpdate();
  static int32_t Skill_Class_Fuction(int32_t tempskill_Lv);

  void OnPointerDown(plat::GameObject* g);
  void OnPointerUp(plat::GameObject* g);
  void upgradeFuction();
  void OnClick(plat::GameObject* g);
  void WeaponBtnOnClick(int32_t btnNum);
  void Levelup_deFunc();
  void update() override;

  // The step a press of an upgrade button makes (by the button's object name): the confirm
  // number of a direct step and the one a milestone opens (0: a direct step).
  struct Step {
    int32_t number = 0;
    int32_t milestone = 0;
  };
  Step stepOf(std::string_view button) const;

 private:
  void DataUpdateMessage(plat::Vec2 heroAndSection);
  void drawFigure();
  void drawCommon();
  void drawHeroSection();
  void drawHeroCost(bool captionOnly);
  void drawSkillHeader();
  void drawSkillSection();
  void drawSkillStats();
  void drawStats();
  void drawItemCells(int32_t h);
  // The selected item's panel: hero h's weapon tier s (0-9) or ring tier s - 10 (s 10-19).
  struct SelectedItem {
    int32_t h = 0, s = 0;
    bool isRing = false;
    int32_t r = 0;         // the ring tier (s - 10)
    int32_t lv = 0;        // its level; 0 when not owned
    bool owned = false;
    int32_t copies = 0;    // the copies owned toward the next level
    int32_t f = 1;         // the level the costs and stats are read at (at least 1)
  };
  SelectedItem selectedItemOf(int32_t h, int32_t s) const;
  void drawSelectedItem(int32_t h, int32_t s);
  void drawItemInfo(const SelectedItem& item);
  void drawItemStats(const SelectedItem& item);
  void drawItemButtons(const SelectedItem& item);
  void drawItemCosts(const SelectedItem& item);
  // Step marking, then the milestone confirm or the direct step of the named button.
  void step(std::string_view button);
  void openConfirm(int32_t number);
  // What every step does first: blocks presses, marks the lobby and this hero as changed.
  void markStep();
  plat::Text* levelTextOf(std::string_view button) const;
  std::string pointerPressed_;  // the upgrade button whose pointer press stepped last
};
