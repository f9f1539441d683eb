#pragma once
// One hero card of the lobby's hero list: the hero's name, level, attack, attack interval,
// critical chance, the skill's icon, name, level, duration and description, the hero figure
// dressed by level, and either the upgrade caption (an open hero) or the lock panel with the
// stage that opens the hero. A passive view: it draws when the lobby controller refreshes it
// (`DataUpdate`) and handles no input itself (the card's upgrade button is bound to the lobby
// controller). Drawing saves nothing; every value comes from the player data.
#include <cstdint>
#include <string>

#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "lobby/LobbyViews.hpp"

class UnitCardScript : public plat::Component, public LobbyCardView {
  PLAT_COMPONENT(UnitCardScript)
 public:
  static void describe(plat::Describe<UnitCardScript>& d);

  int32_t unit_No = 0;
  plat::Ref<plat::Text> JobText, LevelTxt;
  plat::Ref<plat::Text> Title_ATKTxt, Title_ATKSpeedTxt, Title_CriticalTxt;
  plat::Ref<plat::Text> ATKTxt, ATKSpeedTxt, CriticalTxt;
  plat::Ref<plat::Image> SkillImage;
  plat::Ref<plat::Text> SkillName, Title_SkillTimeTxt, SkillTimeTxt, SkillLvTxt, SkillInfoTxt1;
  plat::Ref<plat::Button> UpgradeBtn;
  plat::Ref<plat::GameObject> CostPanel, LockPanel;
  plat::Ref<plat::Text> UpgardeTxt, LockTxt;
  // The lobby controller's object (its sprite list "Skillspr"); found by name when unset.
  plat::Ref<plat::GameObject> SceneController;
  plat::Ref<plat::SkeletonAnimation> skeletonGraphic;

  // Redraws the whole card from the player data.
  void DataUpdate() override;

  // The skill class of a skill level: below 25 -> 0, 25-49 -> 1, 50-99 -> 2, 100 on -> 3.
  static int32_t Skill_Class_Fuction(int32_t tempskill_Lv);
  // The hero figure's skin: "p1" (level up to 25) ... "p6" (150 on); "e1" for a locked hero.
  static std::string SkinName(int32_t unitLv, bool open);
  // Hero h's skill description: the text of "Skill_Info_" h filled with the hero's numbers,
  // with the text of "Skill_AllArea" in front when the skill covers the whole field.
  static std::string SkillInfo(int32_t hero);
  // "Stage " and the chapter-stage at which locked hero h opens; empty for heroes without one.
  static std::string LockStageText(int32_t hero);
};
