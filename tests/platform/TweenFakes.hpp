#pragma once
// Stand-ins with the colour, alpha and fill surfaces that sprites, texts, images and canvas
// groups offer, for the tween shortcuts written against those surfaces.
#include "platform/scene/GameObject.hpp"
#include "platform/testing/Harness.hpp"

namespace tweentest {

// Frames of 1/8 s: exact in binary, so ends of tweens, clips and loops land on frame boundaries.
inline plat::testing::HarnessOptions eighths() {
  plat::testing::HarnessOptions o;
  o.frameDelta = 0.125f;
  return o;
}

class FakeSprite : public plat::Component {
  PLAT_COMPONENT(FakeSprite)
 public:
  plat::Color color() const { return c_; }
  void setColor(plat::Color c) { c_ = c; }

 private:
  plat::Color c_{1, 1, 1, 1};
};

class FakeGroup : public plat::Component {
  PLAT_COMPONENT(FakeGroup)
 public:
  float alpha() const { return a_; }
  void setAlpha(float a) { a_ = a; }

 private:
  float a_ = 1;
};

class FakeImage : public plat::Component {
  PLAT_COMPONENT(FakeImage)
 public:
  plat::Color color() const { return c_; }
  void setColor(plat::Color c) { c_ = c; }
  float fillAmount() const { return fill_; }
  void setFillAmount(float f) { fill_ = f; }

 private:
  plat::Color c_{1, 1, 1, 1};
  float fill_ = 1;
};

}  // namespace tweentest
