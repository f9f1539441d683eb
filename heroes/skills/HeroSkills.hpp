#pragma once
// The ten hero skills: timed routines that the skill bar starts on its own object when a slot's
// skill is used, each launching its hero's skill projectiles ("Skill_" + the hero's name) in a
// pattern of its own and ending the hero's skill pose. They share one skeleton:
//   1. by the skill class (level / 25: 0, 1, 2 and 3 alike, 4 the top) pick steps, interval and
//      spread; some end the skill pose by a timer started now (Skill_Complete);
//   2. after the first interval, each step plays the skill's sound, reads the bar's aim point
//      again (a later cast moves it for every running skill) and launches the step's items;
//   3. after a step in which the battle is lost the hero falls and the routine ends; after the
//      last step it ends (some end the skill pose then).
// A routine that wakes after its battle has ended (won or lost) launches nothing more.
//
// The skill bar starts one use of the hero in slot `slot`, right after the hero's skill pose, as
//   HeroSkills::start(hero, {this, &skill_posX, &skill_posY, HeroCharacter}, Skill_Lv[hero], slot);
//
// The routines hold a SkillBar: the bar component they run on, its aim point and its heroes.
// Warning: the view points into the bar's own fields; that is safe because the routines are
// hosted on the bar's object and end when it is switched off or destroyed. Never start them
// on another object.
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

// One launch as the routines make it (kept for the tests when the bar asks for it).
struct SkillLaunch {
  double time = 0;  // game seconds
  std::string item;
  plat::Vec3 start;
  plat::Vec3 destination;  // the start for items that stay put
};

struct SkillBar {
  plat::Component* host = nullptr;  // the skill bar, which runs the routines
  float* skill_posX = nullptr;      // its aim point, read again at every step
  float* skill_posY = nullptr;
  // Its hero objects by formation slot, each with the children "image" and "arrowpos".
  std::span<const plat::Ref<plat::GameObject>> HeroCharacter;
  std::vector<SkillLaunch>* launches = nullptr;  // null in play
};

class HeroSkills {
 public:
  static plat::Routine Skill_SwordAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_BarbarianAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_CentaurusAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_SoldierAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_PsychicAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_DarkAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_LizardmanAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_SorcererAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  static plat::Routine Skill_NecromancerAct(SkillBar bar, int32_t tskill_Lv,
                                            int32_t tskillBtn_num);
  static plat::Routine Skill_BatmanAct(SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  // The routine of hero `hero` (0 .. 9); an empty routine for any other number.
  static plat::Routine forHero(int32_t hero, SkillBar bar, int32_t tskill_Lv,
                               int32_t tskillBtn_num);
  // Starts hero `hero`'s routine on the bar under its routine name; false for no hero.
  static bool start(int32_t hero, SkillBar bar, int32_t tskill_Lv, int32_t tskillBtn_num);
  // Ends the slot's skill pose `twaitTime` seconds of game time from now (slots 0 .. 6).
  static plat::Routine Skill_Complete(SkillBar bar, float twaitTime, int32_t tskillBtn_num);
  // The skill class: level / 25.
  static int32_t skillClass(int32_t tskill_Lv) { return tskill_Lv / 25; }
  // The table band of a skill level: 0 below 25, 1 to 49, 2 to 99, 3 from 100.
  static int32_t Skill_Class_Fuction(int32_t tempskill_Lv);
  // The routine names, by hero number.
  static const char* routineName(int32_t hero);
};
