#pragma once
// Test driver: a preview scene for skeletal figures. `ViewScene` lays out a copy of each template
// of `m_list` on its grid, each with a `ViewUnit`, and its buttons switch the animation or the
// skin of all of them at once; a one-shot animation returns to a looping "idle" when it ends.
#include <string>
#include <string_view>
#include <vector>

#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
class SkeletonAnimation;
}  // namespace plat
class FFGrid;

class ViewUnit : public plat::Component {
  PLAT_COMPONENT(ViewUnit)

 public:
  static void describe(plat::Describe<ViewUnit>& d);

  plat::Ref<plat::SkeletonAnimation> m_rigwork;  // the one on this object, taken at creation
  bool m_animation = false;                      // a one-shot animation is playing
  float m_currTime = 0;                          // seconds since it began
  std::string m_entry;                           // the animation set on track 0
  float m_entryEnd = 0;                          // its end, in seconds

  void awake() override;
  void update() override;
  // Plays `aniName` on track 0; a name the skeleton lacks writes the object's name to the log.
  void SetAnimation(std::string_view aniName, bool loop);
  // The skin by name, back at the setup pose.
  void ChangeSkin(std::string_view skinName);
};

class ViewScene : public plat::Component {
  PLAT_COMPONENT(ViewScene)

 public:
  static void describe(plat::Describe<ViewScene>& d);
  static constexpr size_t kListSize = 20;

  std::vector<plat::Ref<plat::GameObject>> m_list =
      std::vector<plat::Ref<plat::GameObject>>(kListSize);  // templates; empty entries skipped
  std::vector<plat::Ref<ViewUnit>> m_unitList;                // the copies, in creation order
  plat::Ref<FFGrid> m_grid;

  // The last preview scene created.
  static ViewScene* Instance();

  void awake() override;
  void start() override;

  void AttackAnimation() { SetAnimation("attack"); }
  void SkillAnimation() { SetAnimation("skill"); }
  void WalkAnimation() { SetAnimation("walking"); }
  void ChangePSkin1() { ChangeSkin("p1"); }
  void ChangePSkin2() { ChangeSkin("p2"); }
  void ChangePSkin3() { ChangeSkin("p3"); }
  void ChangePSkin4() { ChangeSkin("p4"); }
  void ChangePSkin5() { ChangeSkin("p5"); }
  void ChangePSkin6() { ChangeSkin("p6"); }
  void ChangeESkin1() { ChangeSkin("e1"); }
  void ChangeESkin2() { ChangeSkin("e2"); }
  void ChangeESkin3() { ChangeSkin("e3"); }
  void ChangeESkin4() { ChangeSkin("e4"); }
  void ChangeESkin5() { ChangeSkin("e5"); }
  void ChangeESkin6() { ChangeSkin("e6"); }
  void SetAnimation(std::string_view aniName);
  void ChangeSkin(std::string_view skinName);
};
