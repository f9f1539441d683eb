/*
 * Draws a hero card from the player data: texts and numbers first, then the parts that depend on
 * whether the hero is open. The static helpers turn levels into a skin, a skill class and a skill
 * description, and a stored stage index into a stage name. Skill_Class_Fuction links the skill
 * level to the tables, since its result is the index SkillInfo uses for the attack counts. The
 * open and locked branches must undo each other's changes, because the same card is redrawn when a
 * hero opens.
 */
#include "lobby/progression/UnitCardScript.hpp"

#include "core/GameData.hpp"
#include "lobby/progression/ProgressionView.hpp"
#include "platform/core/Format.hpp"

using namespace progression;


void UnitCardScript::describe(plat::Describe<UnitCardScript>& d) {
  d.field("unit_No", &UnitCardScript::unit_No)
      .field("JobText", &UnitCardScript::JobText)
      .field("LevelTxt", &UnitCardScript::LevelTxt)
      .field("Title_ATKTxt", &UnitCardScript::Title_ATKTxt)
      .field("Title_ATKSpeedTxt", &UnitCardScript::Title_ATKSpeedTxt)
      .field("Title_CriticalTxt", &UnitCardScript::Title_CriticalTxt)
      .field("ATKTxt", &UnitCardScript::ATKTxt)
      .field("ATKSpeedTxt", &UnitCardScript::ATKSpeedTxt)
      .field("CriticalTxt", &UnitCardScript::CriticalTxt)
      .field("SkillImage", &UnitCardScript::SkillImage)
      .field("SkillName", &UnitCardScript::SkillName)
      .field("Title_SkillTimeTxt", &UnitCardScript::Title_SkillTimeTxt)
      .field("SkillTimeTxt", &UnitCardScript::SkillTimeTxt)
      .field("SkillLvTxt", &UnitCardScript::SkillLvTxt)
      .field("SkillInfoTxt1", &UnitCardScript::SkillInfoTxt1)
      .field("UpgradeBtn", &UnitCardScript::UpgradeBtn)
      .field("CostPanel", &UnitCardScript::CostPanel)
      .field("LockPanel", &UnitCardScript::LockPanel)
      .field("UpgardeTxt", &UnitCardScript::UpgardeTxt)
      .field("LockTxt", &UnitCardScript::LockTxt)
      .field("SceneController", &UnitCardScript::SceneController)
      .field("skeletonGraphic", &UnitCardScript::skeletonGraphic)
      .method("DataUpdate", &UnitCardScript::DataUpdate);
}

// The result is always 0-3, so it can index the per-class tables directly; a level below 0 also
// falls into class 0.
int32_t UnitCardScript::Skill_Class_Fuction(int32_t tempskill_Lv) {
  if (tempskill_Lv < 25) return 0;
  if (tempskill_Lv < 50) return 1;
  if (tempskill_Lv < 100) return 2;
  return 3;
}

// Each bound belongs to the lower skin: level 25 is still "p1" and 26 is "p2". The last two steps
// end at 99 and 149, so levels 100 and 150 already change the skin. A locked hero's level is
// ignored.
std::string UnitCardScript::SkinName(int32_t unitLv, bool open) {
  if (!open) return "e1";
  if (unitLv <= 25) return "p1";
  if (unitLv <= 50) return "p2";
  if (unitLv <= 75) return "p3";
  if (unitLv <= 99) return "p4";
  if (unitLv <= 149) return "p5";
  return "p6";
}

std::string UnitCardScript::SkillInfo(int32_t h) {
  GameData& gd = GameData::getInstance();
  if (h < 0 || h > 9) return {};
  const int32_t c = Skill_Class_Fuction(gd.Skill_Lv[size_t(h)]);
  const auto ci = size_t(c);
  const int32_t count = gd.uSkillAttackCount(h)[ci];
  const int32_t atk = gd.TotalHeroSkillAtk[size_t(h)];
  const std::string fmt = text("Skill_Info_", h);
  std::string info;
  // The order of the arguments must match the placeholders in each hero's language text. Hero 7
  // has its extra count after the attack value, while heroes 8 and 9 have it before.
  switch (h) {
    case 4:
      // The third value grows by 0.05 per skill level from a base of 2, so level 20 gives 3.0. It
      // is passed as a real number, unlike the other two.
      info = format(fmt, {count, atk, float(gd.Skill_Lv[4]) * 0.05f + 2.0f});
      break;
    case 7:
      info = format(fmt, {count, atk, gd.USkillAttackCount_Unit7_1[ci]});
      break;
    case 8:
      info = format(fmt, {count, gd.USkillAttackCount_Unit8_1[ci], atk});
      break;
    case 9:
      info = format(fmt, {count, gd.USkillAttackCount_Unit9_1[ci], atk});
      break;
    default:
      info = format(fmt, {count, atk});
      break;
  }
  // Hero 2 has the prefix at any level, hero 1 from class 2 (skill level 50), and the others from
  // class 3 (skill level 100).
  const bool allArea = h == 2 || (h == 1 && c >= 2) || c == 3;
  return allArea ? text("Skill_AllArea") + " " + info : info;
}

std::string UnitCardScript::LockStageText(int32_t h) {
  const auto& stage = GameData::getInstance().UnitOpenStage;
  if (h < 1 || h > 6) return {};
  // The offset makes n a running number whose tens give the chapter and whose units give the
  // stage. A stored 4 for hero 1 becomes 5, "Stage 1-5"; a stored 14 for hero 3 becomes 25, "Stage
  // 2-5".
  const int32_t n = h == 1 ? stage[1] + 1 : stage[size_t(h)] + 11;
  const int32_t chapter = n > 9 ? n / 10 : 1;
  // A unit digit of 0 is written as 10, so n = 10 reads "Stage 1-10" and no stage is numbered 0.
  const int32_t s = n % 10 == 0 ? 10 : n % 10;
  return "Stage " + std::to_string(chapter) + "-" + std::to_string(s);
}

void UnitCardScript::DataUpdate() {
  GameData& gd = GameData::getInstance();
  const int32_t h = unit_No;
  // Later lines index the player tables with this number unchecked, so the range test has to come
  // first.
  if (h < 0 || h > 9) return;
  const auto hi = size_t(h);
  setSprite(SkillImage, skillSprite(controller(SceneController), h));
  setText(JobText, text("Hero", h));
  setText(LevelTxt, std::to_string(gd.UnitLv[hi]));
  setText(Title_ATKTxt, text("Title_ATKTxt"));
  setText(Title_ATKSpeedTxt, text("Title_ATKSpeedTxt"));
  setText(Title_CriticalTxt, text("Title_CriticalTxt"));
  setText(SkillName, text("Skill_", h));
  setText(Title_SkillTimeTxt, text("Title_SkillTimeTxt"));
  setText(SkillLvTxt, "Lv. " + std::to_string(gd.Skill_Lv[hi]));
  setText(ATKTxt, std::to_string(gd.TotalHeroAtk[hi]));
  setText(ATKSpeedTxt, plat::fmt::number(gd.TotalHeroAtkTime[hi], 2) + "s");
  setText(CriticalTxt, plat::fmt::number(gd.TotalHeroAtkCri[hi], 1) + "%");
  setText(SkillTimeTxt, plat::fmt::number(gd.TotalHeroSkillTime[hi], 1) + "s");
  setText(SkillInfoTxt1, SkillInfo(h));

  const bool open = gd.UnitOpen[hi] != 0;
  if (plat::SkeletonAnimation* fig = skeletonGraphic.get()) {
    fig->setSkin(SkinName(gd.UnitLv[hi], open));
    // The pose is reset after the skin change so that the figure's slots take the new skin's
    // parts; in the reverse order, the reset would still use the old skin.
    fig->setToSetupPose();
  }
  setInteractable(UpgradeBtn, open);
  show(CostPanel, false);
  show(LockPanel, !open);
  if (open) {
    if (plat::Text* t = UpgardeTxt.get()) {
      // The locked branch switches this text component off, so it has to be switched on again
      // here, or a hero opened later would show no caption.
      t->setEnabled(true);
      t->text = text("UpgradeTxt");
    }
  } else {
    // Heroes that open from the start (0, 7-9) name no stage when a preset stored them locked.
    setText(LockTxt, LockStageText(h));
    if (plat::Text* t = UpgardeTxt.get()) t->setEnabled(false);
  }
}
