/*
 * Plays a list of tween items on one object by rebuilding its values from scratch each frame. The
 * recorded position, rotation, scale and colour are copied, and for each enabled item apply picks
 * the components, TweenFloat turns the item's curve into an amount, and write puts the result on
 * the object. Because no frame builds on the result of the one before, the tweens do not drift;
 * just the smooth-damp curves keep state between frames, as a velocity in the item.
 */
#include "battle/decor/QuailTween.hpp"

#include <algorithm>
#include <cmath>

#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void QuailTween::describe(plat::Describe<QuailTween>& d) {
  d.field("tweenItemList", &QuailTween::tweenItemList);
}

void QuailTween::start() {
  if (auto* s = gameObject().getComponent<plat::SpriteRenderer>()) sprite = s;
  // A world position: while items run the object is put back here each frame, so it does not
  // follow a moving parent.
  orgPostion = transform().position();
  orgLocalRotationEA = transform().localEulerAngles();
  orgLocalScale = transform().localScale();
  if (sprite) orgColor = sprite.get()->color;
}

namespace {

float curve(TweenItem& tw) {
  using O = QUAILTWEEN_OPM;
  // vt shifts the curve in units of T, not in seconds: at time 3 with speed 2 and vt 1, T is 7.
  const float T = float(plat::time().time) * tw.speed + tw.vt;
  const float d = tw.vb - tw.va;
  const float dt = plat::time().deltaTime;
  switch (tw.opmMode) {
    case O::REPEAT:
      return tw.va + plat::repeat(T, d);
    case O::PINGPONG:
      return tw.va + plat::pingPong(T, d);
    case O::SMOOTHSTEP:
      return tw.va + plat::smoothStep(tw.va, tw.vb, plat::repeat(T, 1));
    case O::SMOOTHSTEP_PINGPONG:
      return tw.va + plat::smoothStep(tw.va, tw.vb, plat::pingPong(T, 1));
    case O::SMOOTHDUMP:
      return tw.va + plat::smoothDamp(tw.va, tw.vb, tw._smoothDumpVelocity, tw._smoothDumpMaxSpeed,
                                      plat::repeat(T, 1), dt);
    case O::SMOOTHDUMP_PINGPONG:
      return tw.va + plat::smoothDamp(tw.va, tw.vb, tw._smoothDumpVelocity, tw._smoothDumpMaxSpeed,
                                      plat::pingPong(T, 1), dt);
    case O::SIN:
      // Swings about the midpoint by half the span: va 1 and vb 3 give 2 plus or minus 1.
      return tw.va + d / 2 + d / 2 * std::sin(T);
    case O::COS:
      return tw.va + d / 2 + d / 2 * std::cos(T);
    case O::TAN:
      return tw.va + d / 2 + d / 2 * std::tan(T);
    case O::RANDOM:
      return plat::random().range(tw.va, tw.vb);
    default:
      return tw.va;  // NON and any value outside the list
  }
}

}  // namespace

float QuailTween::TweenFloat(TweenItem& tw, float nowN, float orgN) {
  using Out = QUAILTWEEN_OUT;
  using F = QUAILTWEEN_FILTER;
  float c = curve(tw);
  switch (tw.outMode) {
    case Out::OVERRIDE:
      nowN = orgN;
      break;
    case Out::SUB:
      c = -c;
      break;
    case Out::ADDxWEITGH:
      c *= tw.outWeight;
      break;
    case Out::SUBxWEITGH:
      c *= -tw.outWeight;
      break;
    default:
      break;  // ADD and any value outside the list
  }
  // The limit comes after the sign and weight: a curve value of 0.5 under SUB is -0.5 here, and
  // MINMAX from 0 to 1 makes it 0. MIN and MAX name the function used, so filterMin is a ceiling
  // under MIN and filterMax a floor under MAX.
  switch (tw.filterMode) {
    case F::MIN:
      c = std::min(c, tw.filterMin);
      break;
    case F::MAX:
      c = std::max(c, tw.filterMax);
      break;
    case F::MINMAX:  // the lower limit tested first: no fault when the limits cross
      c = c < tw.filterMin ? tw.filterMin : (c > tw.filterMax ? tw.filterMax : c);
      break;
    default:
      break;
  }
  return nowN + c;
}

// A kind with several components calls TweenFloat once for each, so RANDOM draws a new number per
// axis and a smooth-damp curve advances its velocity several times a frame.
void QuailTween::apply(TweenItem& tw, Values& v, const Values& o) {
  using V = QUAILTWEEN_VALUE;
  auto move = [&](float& t, float org) { t = TweenFloat(tw, t, org); };
  auto own = [&](float& t) { t = TweenFloat(tw, t, t); };
  // With a running and a recorded scale of 1 and a curve value of 0.5 under ADD, this gives 1 +
  // 1.5 = 2.5.
  auto addOn = [&](float& t, float org) { t = t + TweenFloat(tw, t, org); };
  switch (tw.valueType) {
    case V::POSTION:
      move(v.pos.x, o.pos.x);
      move(v.pos.y, o.pos.y);
      move(v.pos.z, o.pos.z);
      break;
    case V::POSTION_X:
      move(v.pos.x, o.pos.x);
      break;
    case V::POSTION_Y:
      move(v.pos.y, o.pos.y);
      break;
    case V::POSTION_Z:
      move(v.pos.z, o.pos.z);
      break;
    case V::LOCALROTATION:
      own(v.rot.x);
      own(v.rot.y);
      own(v.rot.z);
      break;
    case V::LOCALROTATION_X:
      own(v.rot.x);
      break;
    case V::LOCALROTATION_Y:
      own(v.rot.y);
      break;
    case V::LOCALROTATION_Z:
      own(v.rot.z);
      break;
    case V::LOCALSCALE:
      move(v.scale.x, o.scale.x);
      move(v.scale.y, o.scale.y);
      move(v.scale.z, o.scale.z);
      break;
    case V::LOCALSCALE_X:
      addOn(v.scale.x, o.scale.x);
      break;
    case V::LOCALSCALE_Y:
      addOn(v.scale.y, o.scale.y);
      break;
    case V::LOCALSCALE_Z:
      addOn(v.scale.z, o.scale.z);
      break;
    case V::COLOR_R:
      move(v.color.r, o.color.r);
      break;
    case V::COLOR_G:
      move(v.color.g, o.color.g);
      break;
    case V::COLOR_B:
      move(v.color.b, o.color.b);
      break;
    case V::COLOR_A:
      move(v.color.a, o.color.a);
      break;
    case V::COLOR_RGB:
      move(v.color.r, o.color.r);
      move(v.color.g, o.color.g);
      move(v.color.b, o.color.b);
      break;
    case V::COLOR_RGBA:
      move(v.color.r, o.color.r);
      move(v.color.g, o.color.g);
      move(v.color.b, o.color.b);
      move(v.color.a, o.color.a);
      break;
    default:
      break;  // the local-position kinds, and any value outside the list
  }
}

// Sets position, rotation and scale even if the item moved just one of them, so a change made by
// other code is lost once an enabled item runs.
void QuailTween::write(const Values& v) {
  transform().setPosition(v.pos);
  transform().setLocalEulerAngles(v.rot);
  transform().setLocalScale(v.scale);
  if (plat::SpriteRenderer* s = sprite.get()) s->color = v.color;
}

void QuailTween::update() {
  if (!cameraVisible || tweenItemList.empty()) return;
  const Values org{orgPostion, orgLocalRotationEA, orgLocalScale, orgColor};
  Values v = org;
  for (TweenItem& tw : tweenItemList) {
    // With every item disabled nothing is written, and the object keeps the values it last had.
    if (!tw.enabled) continue;
    apply(tw, v, org);
    write(v);
  }
}
