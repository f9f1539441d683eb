#pragma once
// One skill slot's drag: while the slot is dragged the aimer follows the finger inside the
// slot's aim area (the battle input reads `BeingDragged` and the four limits), and a release
// of a slot that was ready when the drag began casts its skill through the skill bar.
#include <string>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/ui/ExecuteEvents.hpp"

namespace plat {
class Image;
class SpriteRenderer;
}  // namespace plat

class DragHandler : public plat::Component,
                    public plat::IBeginDragHandler,
                    public plat::IDragHandler,
                    public plat::IEndDragHandler {
  PLAT_COMPONENT(DragHandler)
 public:
  static void describe(plat::Describe<DragHandler>& d);

  bool BeingDragged = false;
  plat::Vec3 touchPos;
  plat::Ref<plat::GameObject> aimer;
  plat::Ref<plat::GameObject> wall;
  bool slotDragEnabled = false;
  int32_t slotNum = 0;
  plat::Ref<plat::Image> CoolTimeMask;
  bool skillFillFlag = false;
  std::string HeroCode;
  std::string skillRangeString;
  std::string skillRangeAddString;
  float limitposMinX = 0, limitposMaxX = 0, limitposMinY = 0, limitposMaxY = 0;
  plat::Ref<plat::SpriteRenderer> rendRange, rendRange2;

  // The slot's range images around the aimer and its aim area between "SkillLimitpos1" and
  // "SkillLimitpos2", shrunk by half the limit size.
  void SkillRange_Init(float scalex, float scaley, float limitscalex, float limitscaley,
                       std::string heroCode);

  void onBeginDrag(plat::PointerEventData& e) override;
  void onDrag(plat::PointerEventData& e) override;
  void onEndDrag(plat::PointerEventData& e) override;

 private:
  // The aimer's child of that name, or null.
  plat::GameObject* rangeImage(const std::string& name) const;
  void showRange(bool on);
  void hideWallRange();
  bool maskEmpty() const;
};
