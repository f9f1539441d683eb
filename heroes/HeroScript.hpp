#pragma once
// One hero figure at the wall, on the child "image" of the hero object "Hero00" .. "Hero09". It
// plays the hero's poses (walking in, standing, attacking, casting, winning, dying) and, at the
// moment of each attack, launches the hero's pooled missile with the shot the shooting loop
// handed it last (MissleName). Two kinds of figure stand side by side:
//  - skeletal (`RigworkType` 1): driven by animation name, skin and animation speed;
//  - state-machine (`RigworkType` 0): driven through the animator's booleans "attack", "idle",
//    "skill", "die", "win" and "dash"; its attack animation calls AniEvent_OnAttack_Func at the
//    frame the missile leaves.
// A skeletal figure asked to attack while it is not standing drops that shot; nothing retries it.
// Its timed routines wait in game time, so a faster battle shortens them in real time.
#include <string>

#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class Animator;
class SkeletonAnimation;
}  // namespace plat

class HeroScript : public plat::Component {
  PLAT_COMPONENT(HeroScript)
 public:
  static void describe(plat::Describe<HeroScript>& d);

  // ---- Set on the figure ----
  int32_t unit_No = 0;
  int32_t RigworkType = 0;  // 1 skeletal, 0 state machine
  // The skeletal figure; when unset, the one on this object.
  plat::Ref<plat::SkeletonAnimation> skeletonAnimation;
  plat::Ref<plat::GameObject> CrazyBar;  // the stim gauge, shown once the hero stands

  // ---- Kept by the figure ----
  plat::Ref<plat::Animator> anim;
  std::string missile_name;
  plat::Vec3 arrowPos, touchPos;
  float HeroShootAngle = 0;
  int32_t heroequipNum = 0;
  bool skill_Act = false;

  void awake() override;
  void start() override;

  // Battle start: walking in, gauge hidden.
  void Anim_Init();
  // Continue after a loss: standing, gauge hidden.
  void Anim_Init2();
  void Anim_dash(bool tfalg);
  void Anim_idle(bool tfalg);
  // The next shot: missile item, launch point, aimed point, angle in degrees, formation slot.
  void MissleName(std::string tmissile_name, plat::Vec3 tarrowPos, plat::Vec3 ttouchPos,
                  float tHeroShootAngle, int32_t theroequipNum);
  void MissleName(std::string tmissile_name, float tarrowPos_x, float tarrowPos_y,
                  float tarrowPos_z, float ttouchPos_x, float ttouchPos_y, float ttouchPos_z,
                  float tHeroShootAngle, int32_t theroequipNum) {
    MissleName(std::move(tmissile_name), {tarrowPos_x, tarrowPos_y, tarrowPos_z},
               {ttouchPos_x, ttouchPos_y, ttouchPos_z}, tHeroShootAngle, theroequipNum);
  }
  void Anim_attack(bool tfalg);
  // The attack moment: launches the stored shot.
  void AniEvent_OnAttack_Func();
  void Anim_skill(bool tfalg);
  void AniEvent_OnSkillEnd_Func() {}
  void Anim_win(bool tfalg);
  void Anim_die(bool tfalg);

  // The skin for a hero level: "p1" (up to 25) .. "p6" (150 and above).
  static const char* skinFor(int32_t heroLevel);

  plat::Routine Anim_attackWait();
  plat::Routine Anim_attackEnd();
  plat::Routine Anim_skillEnd();
  plat::Routine Anim_Die();

 private:
  bool skeletal() const { return RigworkType != 0; }
  plat::SkeletonAnimation* figure();
  void Skin_Init();
  // Battle start (walking in) or continue (standing).
  void reset(bool standing);
  void lookUpAnimator();
  void setBools(bool attack, bool idle, bool skill, bool die, bool win, bool dash);
  void setBool(const char* name, bool value);
  void showGauge(bool on);
  void loop(const char* animation, float speed = -1);
};
