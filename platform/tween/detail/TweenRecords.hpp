#pragma once
// The tween manager's own records; nothing outside platform/tween uses them.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace plat {
class Transform;
}

namespace plat::detail {

enum class TweenKind : uint8_t { Value, Punch, Shake, Sequence, Callback };
// Transform properties are read and written directly; everything else through functions.
enum class TweenProp : uint8_t {
  None,
  Position,
  LocalPosition,
  PositionX,
  PositionY,
  PositionZ,
  LocalPositionX,
  LocalPositionY,
  Scale,
  ScaleX,
  ScaleY,
  ScaleZ,
  Rotation,
  LocalRotation,
};
inline constexpr uint32_t kNoTween = 0xffffffffu;

struct TweenItem {
  uint32_t slot, gen;
  double at;
};
// What a tween needs only now and then: accessors, callbacks, steps. Kept apart so that the
// per-frame pass touches two or three cache lines per tween.
struct TweenCold {
  std::function<void(float*)> get;
  std::function<void(const float*)> set;
  std::function<float(float)> curve;
  std::vector<Vec3> points;  // shake offsets
  std::vector<TweenItem> items;   // sequence steps
  double seqTime = 0;        // sequences: where the timeline was last drawn
  double lastAt = 0;         // sequences: where the last step went (joins start there)
  float randomness = 90;
  std::function<void()> onStart, onUpdate, onStepComplete, onComplete, onKill;
};
struct TweenRec {
  uint32_t gen = 1;
  enum class State : uint8_t { Free, Live, Dead } state = State::Free;
  TweenKind kind = TweenKind::Value;
  TweenProp prop = TweenProp::None;
  Ease ease = Ease::OutQuad;
  LoopType loopType = LoopType::Restart;
  uint8_t dims = 1;
  bool playing = true, startedUp = false, delayDone = false, complete = false;
  bool autoKill = true, unscaled = false, relative = false, from = false, snapping = false;
  bool fadeOut = true, fastRotation = false;
  bool hasCurve = false, hasUpdate = false, hasStep = false;
  uint32_t parent = kNoTween;
  int loops = 1;
  int vibrato = 10;
  float easeParam = -1, easePeriod = 0;
  float duration = 0, delay = 0, delayElapsed = 0, timeScale = 1;
  float elasticity = 1;
  double position = 0;  // over all loops, after the delay
  Transform* transform = nullptr;
  TweenCold* cold = nullptr;
  TweenTarget target;
  float start[4] = {}, end[4] = {};
};

// Records in chunks of 256: addresses stay put while callbacks create tweens mid-step.
template <class T>
class Chunked {
 public:
  T& operator[](size_t i) { return chunks_[i >> 8][i & 255]; }
  const T& operator[](size_t i) const { return chunks_[i >> 8][i & 255]; }
  size_t size() const { return size_; }
  T& grow() {
    if ((size_ & 255) == 0) chunks_.push_back(std::make_unique<T[]>(256));
    return (*this)[size_++];
  }

 private:
  std::vector<std::unique_ptr<T[]>> chunks_;
  size_t size_ = 0;
};

}  // namespace plat::detail
