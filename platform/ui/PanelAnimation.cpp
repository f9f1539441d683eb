/*
 * Moves a panel from a shifted, scaled start pose to its rest pose and reports the end once per
 * run. play() or reset() records the rest pose and applies the start, update() advances the clock
 * and applies the eased pose, and complete() settles it. The posed_ flag ties these together:
 * while it is set, the transform holds an animated pose and must not be recorded as the rest.
 */
#include "platform/ui/PanelAnimation.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace plat {

void PanelAnimation::describe(Describe<PanelAnimation>& d) {
  d.field("duration", &PanelAnimation::duration)
      .field("startScale", &PanelAnimation::startScale)
      .field("startOffset", &PanelAnimation::startOffset)
      .field("fade", &PanelAnimation::fade)
      .field("ease", &PanelAnimation::ease)
      .field("playOnEnable", &PanelAnimation::playOnEnable)
      .field("finishedMessage", &PanelAnimation::finishedMessage)
      .field("onFinished", &PanelAnimation::onFinished)
      .method("play", &PanelAnimation::play)
      .method("reset", &PanelAnimation::reset);
}

void PanelAnimation::awake() { captureRest(); }

void PanelAnimation::captureRest() {
  // While the animation holds the panel away from its place, the place is already known.
  if (posed_) return;
  restScale_ = transform().localScale();
  restPos_ = transform().localPosition();
}

void PanelAnimation::onEnable() {
  if (playOnEnable) play();
}

float PanelAnimation::eased(float t) const {
  t = clamp01(t);
  switch (ease) {
    case PanelEase::Linear:
      return t;
    case PanelEase::OutQuad:
      return 1 - (1 - t) * (1 - t);
    // Starts at 0, overshoots and returns to 1: t = 0.5 already gives about 1.09.
    case PanelEase::OutBack: {
      const float c1 = 1.70158f, c3 = c1 + 1;
      float u = t - 1;
      return 1 + c3 * u * u * u + c1 * u * u;
    }
  }
  return t;
}

void PanelAnimation::apply(float k) {
  Transform& tr = transform();
  Vec3 s0 = Vec3::scale(startScale, restScale_);
  tr.setLocalScale(s0 + (restScale_ - s0) * k);
  Vec3 p0 = restPos_ + Vec3(startOffset);
  tr.setLocalPosition(p0 + (restPos_ - p0) * k);
  if (fade)
    if (auto* g = getComponent<CanvasGroup>()) g->alpha = clamp01(k);
  posed_ = true;
}

float PanelAnimation::progress() const {
  if (finished_) return 1;
  return duration > 0 ? clamp01(t_ / duration) : 0.0f;
}

void PanelAnimation::play() {
  // Must precede apply(0), which overwrites the transform. A panel moved since its last run is
  // thus animated to its new place.
  captureRest();
  t_ = 0;
  finished_ = false;
  playing_ = true;
  apply(0);
  // playing_ is already set here, so a zero duration still reports its end, within this call.
  if (duration <= 0) complete();
}

void PanelAnimation::reset() {
  captureRest();
  playing_ = false;
  finished_ = false;
  t_ = 0;
  apply(0);
}

void PanelAnimation::complete() {
  bool wasPlaying = playing_;
  playing_ = false;
  finished_ = true;
  t_ = duration;
  apply(1);
  // Has to follow apply(1), which sets the flag. The transform is at rest again, so the next
  // captureRest() may read it.
  posed_ = false;
  if (!wasPlaying) return;
  // Each kind of listener may destroy this component, so the reference is checked before members
  // are touched again. All state is settled by now, so a listener may also call play().
  Ref<Component> self(this);
  invokeAll(onFinished);
  if (!self.get()) return;
  if (callback_) {
    // Runs a copy, because the callback may replace callback_ or destroy its owner while running.
    auto cb = callback_;
    cb();
  }
  if (!self.get()) return;
  if (!finishedMessage.empty()) gameObject().sendMessage(finishedMessage, {}, Send::DontRequire);
}

void PanelAnimation::update() {
  if (!playing_) return;
  t_ += world().time().unscaledDeltaTime;
  // Also catches a duration set to 0 during play, before the division below.
  if (t_ >= duration) {
    complete();
    return;
  }
  apply(eased(t_ / duration));
}

}  // namespace plat
