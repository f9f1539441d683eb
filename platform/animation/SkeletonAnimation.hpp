#pragma once
// A skeletal figure (stand-in): the control surface the game drives (skin by name, setup pose,
// track 0 with the animation playing once or looping and the ones queued after it, a time scale
// on top of the game's, start / complete / end / named events), with data from
// assets/skeletons/<name>.json. Its object's sprite shows it: with the art set, in the frames the
// art mapping (assets/art/art.json) gives the animation playing; otherwise a tinted box.
//
//   fig.setAnimation("attack", false);
//   fig.addAnimation("idle", true);        // starts when "attack" has played out
//   fig.timeScale = 2.5f;
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/animation/SkeletonData.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/TrackedName.hpp"

namespace plat {

struct SkeletonEvent {
  enum class Type { Start, Complete, End, Custom };
  Type type = Type::Custom;
  std::string animation;
  // Custom events: the data's name and values; `time` is seconds into the animation.
  std::string name;
  float time = 0;
  int intValue = 0;
  float floatValue = 0;
  std::string stringValue;
};

class SkeletonAnimation : public Component {
  PLAT_COMPONENT(SkeletonAnimation)
 public:
  using Listener = std::function<void(const SkeletonEvent&)>;
  static void describe(Describe<SkeletonAnimation>& d);
  SkeletonAnimation() = default;
  SkeletonAnimation(const SkeletonAnimation& o);

  float timeScale = 1;

  // By name from assets/skeletons/; false (and no data) when it cannot be loaded.
  bool setSkeleton(std::string_view name);
  void setSkeleton(SkeletonData::Ptr data);
  const SkeletonData* data() const;

  bool setSkin(std::string_view name);  // false (skin kept) when the data has no such skin
  const std::string& skin() const { return skin_; }
  void setToSetupPose();
  void setSlotsToSetupPose() { setToSetupPose(); }
  void setBonesToSetupPose() { setToSetupPose(); }
  // True from a setup-pose call until the next step applies the animation again.
  bool atSetupPose() const { return setupPose_; }

  // Track 0: replaces what plays (its end event runs) and drops what was queued.
  bool setAnimation(std::string_view name, bool loop);
  // Queues after the last animation: `delay` <= 0 starts it when that one has played out (one
  // pass of a looping one) plus `delay`; above 0, that many seconds after the last one started.
  bool addAnimation(std::string_view name, bool loop, float delay = 0);
  void clearTrack();

  // "" when nothing plays.
  const std::string& currentAnimation() const;
  bool currentLoop() const;
  // Seconds played of the current animation (over all loops) and its duration.
  float trackTime() const;
  float animationEnd() const;
  // A once-animation that has reached its end (it holds its last pose).
  bool isComplete() const;
  int queued() const { return int(queue_.size()); }
  // "skin/animation", what the box shows.
  std::string label() const;
  Color tint() const;

  // Listeners stay until removed; the id removes one.
  int onStart(Listener fn) { return listen(SkeletonEvent::Type::Start, {}, std::move(fn)); }
  int onComplete(Listener fn) { return listen(SkeletonEvent::Type::Complete, {}, std::move(fn)); }
  int onEnd(Listener fn) { return listen(SkeletonEvent::Type::End, {}, std::move(fn)); }
  // Every custom event, or the ones of one name.
  int onEvent(Listener fn) { return listen(SkeletonEvent::Type::Custom, {}, std::move(fn)); }
  int onEvent(std::string name, Listener fn) {
    return listen(SkeletonEvent::Type::Custom, std::move(name), std::move(fn));
  }
  void removeListener(int id);

  // One step of `dt` game seconds (times `timeScale`); the animation system calls it.
  void step(float dt);
  void awake() override;

 private:
  struct Entry {
    const SkeletonData::Animation* anim = nullptr;
    bool loop = false;
    float time = 0;   // seconds into this entry
    float delay = 0;  // queued: starts when the entry before has played this long
    bool started = false;
    bool completed = false;  // once-animations: complete sent
  };
  struct Hook {
    int id;
    SkeletonEvent::Type type;
    std::string name;
    Listener fn;
  };
  int listen(SkeletonEvent::Type type, std::string name, Listener fn);
  void ensure();
  const SkeletonData::Animation* animation(std::string_view name);  // warns when missing
  void endCurrent();
  void emit(SkeletonEvent::Type type, const Entry& e, const SkeletonData::Event* ev = nullptr);
  void advance(Entry& e, float from, float to);

  TrackedName skeletonName_;  // scene fields
  std::string skin_;
  std::string startAnimation_;
  bool startLoop_ = true;
  uint32_t triedStamp_ = 0;  // the name's stamp when its skeleton was last looked up
  SkeletonData::Ptr data_;
  bool hasCurrent_ = false;
  Entry current_;
  std::vector<Entry> queue_;
  std::vector<Hook> hooks_;
  int nextHook_ = 1;
  bool setupPose_ = true;
  uint32_t changes_ = 0;
  friend class AnimationSystem;
  void activeAndEnabledChanged(bool live) override;
  AnimationLink link_;
};

}  // namespace plat
