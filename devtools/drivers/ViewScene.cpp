/*
 * Places a copy of each template on the grid at start and passes each animation or skin request on
 * to all the copies. Every ViewUnit times its own animation against the end read from the skeleton
 * and asks for a looping idle once that is reached. The ViewScene created last is kept as the
 * instance of the process context.
 */
#include "devtools/drivers/ViewScene.hpp"

#include "lobby/templates/FFGrid.hpp"
#include "platform/animation/SkeletonAnimation.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace {

struct PreviewState {
  plat::Ref<ViewScene> instance;
};

PreviewState& state() { return plat::Context::current().single<PreviewState>(); }

}  // namespace

void ViewUnit::describe(plat::Describe<ViewUnit>& d) {
  d.field("m_animation", &ViewUnit::m_animation).field("m_currTime", &ViewUnit::m_currTime);
}

void ViewUnit::awake() { m_rigwork = gameObject().getComponent<plat::SkeletonAnimation>(); }

void ViewUnit::update() {
  // False until a first animation has been set, so a fresh copy is not timed.
  if (!m_animation) return;
  m_currTime += plat::world().time().deltaTime;
  if (m_currTime < m_entryEnd) return;
  // Cleared before the call, which sets it again if the skeleton has "idle". If it has none, the
  // unit stops timing instead of asking and logging on every frame.
  m_animation = false;
  SetAnimation("idle", true);
}

void ViewUnit::SetAnimation(std::string_view aniName, bool loop) {
  plat::SkeletonAnimation* rig = m_rigwork.get();
  const plat::SkeletonData* data = rig ? rig->data() : nullptr;
  // A missing skeleton or an unknown name ends here and leaves the running animation and its timer
  // as they were.
  if (!data || !data->findAnimation(aniName)) {
    plat::log::debug(gameObject().name());
    return;
  }
  m_currTime = 0;
  m_animation = true;
  rig->setAnimation(aniName, loop);
  m_entry = std::string(aniName);
  // Read after the switch, so that it is the end of the new animation and not of the one before.
  m_entryEnd = rig->animationEnd();
}

void ViewUnit::ChangeSkin(std::string_view skinName) {
  plat::SkeletonAnimation* rig = m_rigwork.get();
  if (!rig) return;
  rig->setSkin(skinName);
  rig->setToSetupPose();
}

void ViewScene::describe(plat::Describe<ViewScene>& d) {
  d.field("m_list", &ViewScene::m_list)
      .field("m_grid", &ViewScene::m_grid)
      .method("AttackAnimation", &ViewScene::AttackAnimation)
      .method("SkillAnimation", &ViewScene::SkillAnimation)
      .method("WalkAnimation", &ViewScene::WalkAnimation)
      .method("ChangePSkin1", &ViewScene::ChangePSkin1)
      .method("ChangePSkin2", &ViewScene::ChangePSkin2)
      .method("ChangePSkin3", &ViewScene::ChangePSkin3)
      .method("ChangePSkin4", &ViewScene::ChangePSkin4)
      .method("ChangePSkin5", &ViewScene::ChangePSkin5)
      .method("ChangePSkin6", &ViewScene::ChangePSkin6)
      .method("ChangeESkin1", &ViewScene::ChangeESkin1)
      .method("ChangeESkin2", &ViewScene::ChangeESkin2)
      .method("ChangeESkin3", &ViewScene::ChangeESkin3)
      .method("ChangeESkin4", &ViewScene::ChangeESkin4)
      .method("ChangeESkin5", &ViewScene::ChangeESkin5)
      .method("ChangeESkin6", &ViewScene::ChangeESkin6);
}

ViewScene* ViewScene::Instance() { return state().instance.get(); }

void ViewScene::awake() { state().instance = this; }

void ViewScene::start() {
  FFGrid* grid = m_grid.get();
  for (const plat::Ref<plat::GameObject>& entry : m_list) {
    plat::GameObject* tmpl = entry.get();
    if (!tmpl) continue;
    plat::GameObject& copy = plat::world().instantiate(*tmpl);
    // Added to the finished copy, because the unit takes the skeleton from its own object.
    m_unitList.emplace_back(&copy.addComponent<ViewUnit>());
    // Without a grid the copies are still made and still follow the buttons; they are just not
    // laid out.
    if (grid) grid->AddChild(copy.transform());
  }
}

void ViewScene::SetAnimation(std::string_view aniName) {
  for (const plat::Ref<ViewUnit>& unit : m_unitList)
    if (ViewUnit* u = unit.get()) u->SetAnimation(aniName, false);
}

void ViewScene::ChangeSkin(std::string_view skinName) {
  for (const plat::Ref<ViewUnit>& unit : m_unitList)
    if (ViewUnit* u = unit.get()) u->ChangeSkin(skinName);
  // The skin change leaves each unit in its setup pose, so idle is started again on all of them.
  SetAnimation("idle");
}
