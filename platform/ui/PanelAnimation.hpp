#pragma once
// A panel's in-animation on real time (it runs while the game is paused at time scale 0):
// from `startScale` times its own scale, `startOffset` canvas units away and transparent (when
// the object has a CanvasGroup) to its place, over `duration` seconds. `reset()` puts it back
// to the start so the next showing plays from the beginning. Its end is reported to the
// `onFinished` bindings, the code callback and, when `finishedMessage` is set, as a message of
// that name to its object.
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"
#include "platform/ui/UiBinding.hpp"

namespace plat {

enum class PanelEase { Linear = 0, OutQuad = 1, OutBack = 2 };

class PanelAnimation : public Component {
  PLAT_COMPONENT(PanelAnimation)
 public:
  float duration = 0.25f;
  Vec3 startScale{0.8f, 0.8f, 1};
  Vec2 startOffset;
  bool fade = true;
  PanelEase ease = PanelEase::OutBack;
  bool playOnEnable = false;
  std::string finishedMessage;
  std::vector<UiBinding> onFinished;

  void play();
  void reset();
  // Jumps to the end (reports it when it was playing).
  void complete();
  bool isPlaying() const { return playing_; }
  bool finished() const { return finished_; }
  // 0..1 of the animation's time.
  float progress() const;
  void setOnFinished(std::function<void()> fn) { callback_ = std::move(fn); }

  void awake() override;
  void onEnable() override;
  void update() override;
  static void describe(Describe<PanelAnimation>& d);

 private:
  void apply(float k);
  void captureRest();
  float eased(float t) const;
  Vec3 restScale_{1, 1, 1};
  Vec3 restPos_;
  float t_ = 0;
  bool playing_ = false;
  bool finished_ = false;
  bool posed_ = false;
  std::function<void()> callback_;
};

}  // namespace plat
