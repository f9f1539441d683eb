/*
 * Turns the drag of one skill slot into a range display, an aimer position and a cast message.
 * SkillRange_Init() has to run first, since it builds the child names that showRange() looks up
 * and works out the aim limits. onBeginDrag() notes in skillFillFlag whether the slot was ready,
 * and onEndDrag() casts only if it was ready then and still is.
 */
#include "battle/DragHandler.hpp"

#include "battle/BattleUi.hpp"
#include "core/GameData.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/Image.hpp"

void DragHandler::describe(plat::Describe<DragHandler>& d) {
  d.field("aimer", &DragHandler::aimer)
      .field("wall", &DragHandler::wall)
      .field("slotNum", &DragHandler::slotNum)
      .field("CoolTimeMask", &DragHandler::CoolTimeMask)
      .field("slotDragEnabled", &DragHandler::slotDragEnabled)
      .field("limitposMinX", &DragHandler::limitposMinX)
      .field("limitposMaxX", &DragHandler::limitposMaxX)
      .field("limitposMinY", &DragHandler::limitposMinY)
      .field("limitposMaxY", &DragHandler::limitposMaxY);
}

plat::GameObject* DragHandler::rangeImage(const std::string& name) const {
  plat::GameObject* a = aimer.get();
  plat::Transform* t = a ? a->transform().find(name) : nullptr;
  return t ? &t->gameObject() : nullptr;
}

void DragHandler::hideWallRange() {
  plat::GameObject* w = wall.get();
  if (plat::Transform* t = w ? w->transform().find("skillRangeImage") : nullptr)
    t->gameObject().setActive(false);
}

void DragHandler::showRange(bool on) {
  if (plat::GameObject* r = rangeImage(skillRangeString)) r->setActive(on);
  if (HeroCode == "Hero01")
    if (plat::GameObject* r = rangeImage(skillRangeAddString)) r->setActive(on);
}

bool DragHandler::maskEmpty() const {
  // A slot without a mask counts as not ready, so it never casts. The comparison is exact: any
  // remaining fill blocks the skill.
  const plat::Image* m = CoolTimeMask.get();
  return m && m->fillAmount() == 0;
}

void DragHandler::SkillRange_Init(float scalex, float scaley, float limitscalex, float limitscaley,
                                  std::string heroCode) {
  HeroCode = std::move(heroCode);
  skillRangeString = "skillRangeImage" + std::to_string(slotNum);
  skillRangeAddString = "skillRangeAddImage" + std::to_string(slotNum);
  if (plat::GameObject* r = rangeImage(skillRangeString)) {
    r->transform().setLocalScale({scalex, scaley, 0});
    rendRange = r->getComponent<plat::SpriteRenderer>();
  }
  if (HeroCode == "Hero01")
    if (plat::GameObject* r = rangeImage(skillRangeAddString)) {
      // The two scales are swapped: with 2 and 6 the first image is 2 wide and 6 high, this one 6
      // wide and 2 high.
      r->transform().setLocalScale({scaley, scalex, 0});
      rendRange2 = r->getComponent<plat::SpriteRenderer>();
    }
  hideWallRange();
  BattleUi::hideSkillRanges(aimer.get());
  BeingDragged = false;
  plat::GameObject* p1 = plat::find("SkillLimitpos1");
  plat::GameObject* p2 = plat::find("SkillLimitpos2");
  if (!p1 || !p2) return;  // no aim area in this scene: the limits stay as they were
  const plat::Vec3 a = p1->transform().position(), b = p2->transform().position();
  // With markers at x -3 and 3 and a limit size of 2, the range is -2 to 2. "SkillLimitpos1" must
  // be the lower left marker and the size no larger than the gap, or the minimum ends above the
  // maximum.
  limitposMinX = a.x + limitscalex / 2;
  limitposMaxX = b.x - limitscalex / 2;
  limitposMinY = a.y + limitscaley / 2;
  limitposMaxY = b.y - limitscaley / 2;
}

void DragHandler::onBeginDrag(plat::PointerEventData& e) {
  // A settled battle takes no skill: no range shown, the aimer left where the end put it.
  const GameData& gd = GameData::getInstance();
  if (gd.isWin || gd.isFail || gd.isPause) return;
  // Remembered for the release: a slot that becomes ready in mid-drag showed no range and casts
  // nothing.
  skillFillFlag = maskEmpty();
  showRange(skillFillFlag);
  hideWallRange();
  if (!slotDragEnabled) return;
  BeingDragged = true;
  plat::GameObject* a = aimer.get();
  plat::Camera* cam = plat::Camera::main();
  if (a && cam) {
    plat::Vec3 p = cam->screenToWorldPoint({e.position.x, e.position.y, 0});
    // Only x and y are taken from the camera; z is fixed at 0 to keep the aimer in the field's
    // plane.
    a->transform().setPosition({p.x, p.y, 0});
  }
}

void DragHandler::onDrag(plat::PointerEventData&) {}

void DragHandler::onEndDrag(plat::PointerEventData&) {
  if (!slotDragEnabled) return;
  // A drag that ends while the battle is paused is called off: nothing is cast.
  if (GameData::getInstance().isPause) {
    showRange(false);
    hideWallRange();
    BeingDragged = false;
    return;
  }
  if (maskEmpty() && skillFillFlag) {
    if (plat::GameObject* bar = plat::find("Skillsection"))
      bar->sendMessage("Drag_End", slotNum, plat::Send::DontRequire);
    showRange(false);
    hideWallRange();
  }
  // Cleared after a release, cast or not, so the slot must be enabled from outside before its next
  // drag. The paused exit above leaves it set.
  slotDragEnabled = false;
  BeingDragged = false;
}
