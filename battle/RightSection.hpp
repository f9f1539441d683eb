#pragma once
// The skill bar on "Skillsection": one slot per fighting formation slot (0-6) showing the
// hero's skill icon and its cool-down, and five extra slots (7-11) without a hero skill. A
// ready slot casts its hero's skill at the aim point when it is dragged onto the field and
// released, or tapped; with automatic battle on the bar casts ready skills by itself.
//
// Readiness: a tap needs `BtnMask` empty, a drag `CoolTimeMask` empty and the slot armed, the
// automatic use and the hint `currentCoolTime` at or below 0. When the 5 s floor or the head
// start applies at a battle start, the masks run ahead of `currentCoolTime`.
#include <array>
#include <string>

#include "heroes/SkillBarView.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {
class Button;
class Image;
class Text;
}  // namespace plat

class RightSection : public SkillBarView {
  PLAT_COMPONENT(RightSection)
 public:
  static void describe(plat::Describe<RightSection>& d);
  static constexpr int kSlots = 12;

  plat::Ref<plat::GameObject> aimer;
  plat::GameObject* aimObject() const override { return aimer.get(); }
  std::array<plat::Ref<plat::Image>, kSlots> SkillIcon, CoolTimeMask, BtnMask;
  std::array<plat::Ref<plat::GameObject>, kSlots> SkillBtnObject;
  std::array<plat::Ref<plat::Text>, kSlots> coolTimeCounter;
  std::array<float, kSlots> coolTime{};
  std::array<float, kSlots> currentCoolTime{};
  std::array<plat::Ref<plat::GameObject>, 10> HeroCharacter;
  std::array<plat::Ref<plat::GameObject>, 10> tHeroCharacter;
  std::array<std::string, 10> tHerojob;
  float skill_posX = 0, skill_posY = 0;
  plat::Ref<plat::Button> BtnAuto;
  plat::Ref<plat::GameObject> AutoOnImage, AutoOffImage;
  plat::Ref<plat::Text> AutoTxt;
  plat::Ref<plat::GameObject> AutoOnPanel, AutoOffPanel;
  plat::Ref<plat::Text> AutoTimer;
  plat::Ref<plat::GameObject> SceneController;
  // The skill icons by hero number (sprite names).
  std::array<std::string, 10> Skillspr;

  // The first fills of a slot's cool-down at a battle start.
  struct SlotStart {
    float currentCoolTime;
    float mask;
  };
  static SlotStart slotStart(float skillTime, float initTime);
  // The range and aim-area columns (x, y) of the skill tables for a skill level.
  static int rangeColumn(int32_t skillLevel);
  // Whether the automatic use may cast in this mode with n enemies on the field.
  static bool autoAllowed(int32_t battleMode, int32_t levelInChapter, int n);
  // The hint under the bar on tick t.
  static std::string hint(bool autoOn, bool anyReady, int t);

  void Skill_Start();
  void Skill_Start2();
  void OnClick(int32_t slot);
  void Drag_End(int32_t slot);
  void UseSkill(int32_t slot);
  void UseSkill2(int32_t slot);
  void AutoBtnOnclick();
  void AutoPanelOnClick();
  void equip_Skill_CheckFunction();
  void HeroCheck(int32_t slot);
  plat::Routine SecTimer();
  plat::Routine Cooltime(int32_t slot);
  plat::Routine CoolTimeCounter(int32_t slot);
  plat::Routine AutoUseSkill();
  plat::Routine skillwaits();

  // Spells that no battle code casts; scene objects and tools may (heroes/spells/SpellCasts).
  // Each places its spells at once around the aimer, or returns a routine for the caller to
  // start on this object; the storm and the ice rain count down `stormTime` and `iceRainTime`.
  void createFire(int32_t fireNum) override;
  void createFire2(int32_t fireNum) override;
  void createThunder(int32_t thunderNum) override;
  plat::Routine createStorm();
  void enhanceTime() {}
  void createiceGroundMagic(int32_t iceNum) override;
  plat::Routine createIceRain();
  // Lands an iceberg of the rain at `despos` (its IceBurge::ground).
  void iceOnGround(plat::GameObject* ticeBurge, plat::Vec3 despos) override;
  // Missile rains around the aim marker, `n` drops one every 0.3 s, each of its own pool item;
  // started on this object by a skill or a scene object that wants one.
  plat::Routine createMissileRain(int32_t n) { return rain("missileRain", n); }
  plat::Routine createmissileRainFire(int32_t n) { return rain("missileRainFire", n); }
  plat::Routine createmissileRainDarkness(int32_t n) { return rain("missileRainDarkness", n); }
  plat::Routine createmissileRainHit(int32_t n) { return rain("missileRainHit", n); }
  plat::Routine createmissileRainLight(int32_t n) { return rain("missileRainLight", n); }
  plat::Routine createmissileRainSoil(int32_t n) { return rain("missileRainSoil", n); }
  plat::Routine createmissileRainWater(int32_t n) { return rain("missileRainWater", n); }
  plat::Routine createmissileRainWind(int32_t n) { return rain("missileRainWind", n); }
  // The missile rain of the pool item `item` (missileRain::fall around the aimer).
  plat::Routine rain(const char* item, int32_t n) override;

 private:
  // Storm bolts and icebergs this skill bar still drops over its whole life.
  int32_t stormTime = 10;
  int32_t iceRainTime = 30;

  // The hero's skill routine, started on this object (it reads the aim point as it goes).
  void startSkill(int32_t hero, int32_t level, int32_t slot);
  void restartCoolClocks();
  void restartAuto();
  void showAutoSwitch();
  void hideRanges();
  void setAlpha(int slot, float a);
  void setCounter(int slot, float value);
  void fill(int slot, float f);
  class DragHandler* drag(int slot) const;
};
