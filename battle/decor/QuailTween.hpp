#pragma once
// A decoration's own tweens: a list of TweenItems that move its position, rotation, scale and
// sprite colour on the game clock while its renderer is seen by a camera.
//
// Each frame (while seen, with a list) the values start again from those recorded when the
// component started; the enabled items run in list order, each moving the values its kind names
// and writing all of them back (position in the world, local rotation, local scale, the sprite's
// colour), so later items see what earlier ones did. Without a sprite it skips colour.
//
// Warning, kept from how the game always behaved: the rotation kinds pass the running angle as
// their starting value (OVERRIDE has no effect on them), and the single-axis scale kinds add the
// tween's result to the running value (with ADD that is 2 × value + curve, not value + curve).
#include <vector>

#include "battle/decor/TweenItem.hpp"
#include "platform/core/Math.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/Component.hpp"
#include "platform/scene/Ref.hpp"

class QuailTween : public plat::Component {
  PLAT_COMPONENT(QuailTween)
 public:
  static void describe(plat::Describe<QuailTween>& d);

  std::vector<TweenItem> tweenItemList;
  plat::Vec3 orgPostion;
  plat::Vec3 orgLocalRotationEA;
  plat::Vec3 orgLocalScale;
  plat::Color orgColor;
  plat::Ref<plat::SpriteRenderer> sprite;
  bool cameraVisible = false;

  // One item's value for this frame: nowN (or orgN, for OVERRIDE) plus its limited curve value.
  // The smooth-damp curves carry their velocity in the item.
  static float TweenFloat(TweenItem& tw, float nowN, float orgN);

  void start() override;
  void update() override;
  void onBecameVisible() override { cameraVisible = true; }
  void onBecameInvisible() override { cameraVisible = false; }

 private:
  struct Values {
    plat::Vec3 pos, rot, scale;
    plat::Color color;
  };
  static void apply(TweenItem& tw, Values& v, const Values& org);
  void write(const Values& v);
};
