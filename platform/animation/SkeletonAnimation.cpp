/*
 * Plays one named animation at a time, with a queue behind it, and turns the passing of time into
 * events. awake() registers with the animation system, whose calls to step() move the current
 * entry's time on, send what advance() finds in that stretch and hand over to the queue. Entries
 * point into data_, so a new skeleton drops them. Listeners run in the middle of this and may
 * change the track, so changes_ counts track changes and the code that calls listeners compares it
 * with an earlier mark before going on.
 */
#include "platform/animation/SkeletonAnimation.hpp"

#include <cmath>

#include "platform/animation/AnimationSystem.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

namespace {
// Bounds the work when a long step meets a tiny looping animation: 10 s over a duration of 0.001 s
// would be about 10000 passes. Passes beyond first + 64 send no events, though the entry's time
// still moves the whole way.
constexpr int kMaxPassesPerStep = 64;
}

void SkeletonAnimation::describe(Describe<SkeletonAnimation>& d) {
  d.field("skeleton", &SkeletonAnimation::skeletonName_)
      .field("skin", &SkeletonAnimation::skin_)
      .field("animation", &SkeletonAnimation::startAnimation_)
      .field("loop", &SkeletonAnimation::startLoop_)
      .field("timeScale", &SkeletonAnimation::timeScale);
}

// Copies start from the scene settings; listeners are not copied (they belong to their owner).
SkeletonAnimation::SkeletonAnimation(const SkeletonAnimation& o)
    : Component(o),
      timeScale(o.timeScale),
      skeletonName_(o.skeletonName_),
      skin_(o.skin_),
      startAnimation_(o.startAnimation_),
      startLoop_(o.startLoop_),
      triedStamp_(o.triedStamp_),
      data_(o.data_) {
  // Track state is not in the list above, so the copy restarts its start animation from time 0
  // rather than joining the original's position.
  if (data_ && !startAnimation_.empty()) setAnimation(startAnimation_, startLoop_);
}

void SkeletonAnimation::activeAndEnabledChanged(bool live) {
  // The link stays empty until awake() has registered the component, and this can be called
  // without one.
  if (link_.system) link_.system->setLive(*this, link_, live);
}

void SkeletonAnimation::awake() {
  AnimationSystem::get().add(*this, link_, false);
  ensure();
}

void SkeletonAnimation::ensure() {
  // Asked every step: the name's stamp tells a change without comparing the text.
  if (skeletonName_.stamp() == triedStamp_) return;
  // Recorded before loading, for two reasons: a skeleton that fails is not tried again each step,
  // and setSkeleton() comes back here through setAnimation(), which would otherwise recurse.
  triedStamp_ = skeletonName_.stamp();
  setSkeleton(skeletonName_.empty() ? nullptr : SkeletonData::load(skeletonName_.str()));
}

bool SkeletonAnimation::setSkeleton(std::string_view name) {
  skeletonName_ = name;
  // Marks the name as looked up, so that ensure() does not load it a second time.
  triedStamp_ = skeletonName_.stamp();
  setSkeleton(SkeletonData::load(name));
  return data_ != nullptr;
}

void SkeletonAnimation::setSkeleton(SkeletonData::Ptr data) {
  data_ = std::move(data);
  // No End event goes out here: the old entry's animation may have been freed with the data just
  // replaced.
  hasCurrent_ = false;
  queue_.clear();
  ++changes_;
  if (!data_) return;
  // A skin the new data lacks gives way to its first one; SkeletonData::read() refuses data
  // without skins, so loaded data has a front().
  if (skin_.empty() || !data_->findSkin(skin_)) skin_ = data_->skins().front().name;
  if (!startAnimation_.empty()) setAnimation(startAnimation_, startLoop_);
}

const SkeletonData* SkeletonAnimation::data() const { return data_.get(); }

bool SkeletonAnimation::setSkin(std::string_view name) {
  ensure();
  if (!data_ || !data_->findSkin(name)) {
    log::warn("skeleton: no skin \"" + std::string(name) + "\" in " +
              (data_ ? data_->name() : std::string("(no data)")));
    return false;
  }
  skin_ = std::string(name);
  return true;
}

void SkeletonAnimation::setToSetupPose() { setupPose_ = true; }

const SkeletonData::Animation* SkeletonAnimation::animation(std::string_view name) {
  ensure();
  const SkeletonData::Animation* a = data_ ? data_->findAnimation(name) : nullptr;
  if (!a)
    log::warn("skeleton: no animation \"" + std::string(name) + "\" in " +
              (data_ ? data_->name() : std::string("(no data)")));
  return a;
}

// Cleared before the event goes out, so a listener that calls back in finds nothing playing and
// cannot set off a second End. An entry still waiting out its delay never started and ends
// silently.
void SkeletonAnimation::endCurrent() {
  if (hasCurrent_ && current_.started) {
    const Entry old = current_;
    hasCurrent_ = false;
    emit(SkeletonEvent::Type::End, old);
  }
  hasCurrent_ = false;
  queue_.clear();
  ++changes_;
}

bool SkeletonAnimation::setAnimation(std::string_view name, bool loop) {
  const SkeletonData::Animation* a = animation(name);
  if (!a) return false;
  endCurrent();
  current_ = Entry{a, loop};
  hasCurrent_ = true;
  ++changes_;
  return true;
}

bool SkeletonAnimation::addAnimation(std::string_view name, bool loop, float delay) {
  const SkeletonData::Animation* a = animation(name);
  if (!a) return false;
  if (!hasCurrent_) {
    setAnimation(name, loop);
    // step() counts a negative time up to 0 before sending Start: a delay of 0.5 with steps of 0.2
    // gives -0.3, -0.1, then 0.1 with Start.
    current_.time = -std::max(0.0f, delay);  // waits out its delay in the empty pose
    return true;
  }
  const Entry& last = queue_.empty() ? current_ : queue_.back();
  Entry e{a, loop};
  if (delay <= 0) {
    // The delay is measured from the start of the entry before. With a duration of 1 s, looping
    // and at 2.3 s, pass becomes 3; a delay of -0.2 then hands over at 2.8 s.
    float pass = last.anim->duration;
    // A looping animation already under way hands over at the end of its current pass.
    if (last.loop && queue_.empty() && last.time > 0) pass *= 1 + std::floor(last.time / pass);
    delay = std::max(0.0f, pass + delay);
  }
  e.delay = delay;
  queue_.push_back(e);
  return true;
}

void SkeletonAnimation::clearTrack() { endCurrent(); }

const std::string& SkeletonAnimation::currentAnimation() const {
  static const std::string none;
  return hasCurrent_ ? current_.anim->name : none;
}
bool SkeletonAnimation::currentLoop() const { return hasCurrent_ && current_.loop; }
float SkeletonAnimation::trackTime() const {
  return hasCurrent_ ? std::max(0.0f, current_.time) : 0;
}
float SkeletonAnimation::animationEnd() const { return hasCurrent_ ? current_.anim->duration : 0; }
bool SkeletonAnimation::isComplete() const {
  return hasCurrent_ && !current_.loop && current_.time >= current_.anim->duration;
}

std::string SkeletonAnimation::label() const { return skin_ + "/" + currentAnimation(); }

Color SkeletonAnimation::tint() const {
  const SkeletonData::Skin* s = data_ ? data_->findSkin(skin_) : nullptr;
  return s ? s->tint : Color();
}

// ---- events ----------------------------------------------------------------------------------

int SkeletonAnimation::listen(SkeletonEvent::Type type, std::string name, Listener fn) {
  hooks_.push_back({nextHook_, type, std::move(name), std::move(fn)});
  return nextHook_++;
}

void SkeletonAnimation::removeListener(int id) {
  // The hook is blanked, not erased, because emit() may be walking hooks_ by index while a
  // listener calls this.
  for (Hook& h : hooks_)
    if (h.id == id) h.fn = nullptr;
}

void SkeletonAnimation::emit(SkeletonEvent::Type type, const Entry& e,
                             const SkeletonData::Event* ev) {
  SkeletonEvent out;
  out.type = type;
  out.animation = e.anim->name;
  if (ev) {
    out.name = ev->name;
    out.time = ev->time;
    out.intValue = ev->intValue;
    out.floatValue = ev->floatValue;
    out.stringValue = ev->stringValue;
  }
  // Listeners may add listeners: walk by index over the ones there were.
  for (size_t i = 0, n = hooks_.size(); i < n; ++i) {
    if (hooks_[i].type != type || !hooks_[i].fn) continue;
    if (type == SkeletonEvent::Type::Custom && !hooks_[i].name.empty() &&
        hooks_[i].name != out.name)
      continue;
    // The copy also outlives a listener that adds another one, which can move the storage of
    // hooks_.
    Listener fn = hooks_[i].fn;  // a listener may remove itself
    fn(out);
  }
}

// Events, then completions, that fall in (from, to] of the entry's own time.
void SkeletonAnimation::advance(Entry& e, float from, float to) {
  // The entry passed in is current_ itself, so after a track change it may hold another animation
  // and the walk has to stop.
  const uint32_t mark = changes_;
  const float dur = e.anim->duration;
  const int first = int(std::floor(std::max(0.0f, from) / dur));
  // With a duration of 1 s, looping, from 0.9 to 2.1, passes 0 to 2 are walked: Complete at 1, an
  // event set at 0.5 fires at 1.5, then Complete at 2.
  const int last = e.loop ? std::min(int(std::floor(to / dur)), first + kMaxPassesPerStep) : 0;
  for (int pass = e.loop ? first : 0; pass <= last; ++pass) {
    for (const auto& ev : e.anim->events) {
      const float at = float(pass) * dur + ev.time;
      // Open at the start and closed at the end, so an event on the border of two steps fires
      // once.
      if (at <= from || at > to) continue;
      emit(SkeletonEvent::Type::Custom, e, &ev);
      if (changes_ != mark) return;
    }
    const float end = float(pass + 1) * dur;
    if (end > from && end <= to && (e.loop || !e.completed)) {
      e.completed = true;
      emit(SkeletonEvent::Type::Complete, e);
      if (changes_ != mark) return;
    }
  }
}

void SkeletonAnimation::step(float dt) {
  ensure();
  if (!hasCurrent_) return;
  float d = dt * timeScale;
  // Written this way round so that NaN is refused along with zero and negative time; a paused
  // figure also keeps its setup pose.
  if (!(d > 0)) return;
  setupPose_ = false;
  const Handle self = handle();
  World& w = *World::current();
  // One long step may run through several short entries, at most 16 of them.
  for (int guard = 0; guard < 16 && hasCurrent_; ++guard) {
    const uint32_t mark = changes_;
    Entry& e = current_;
    float from = e.time;
    if (!e.started && e.time + d >= 0) {
      e.started = true;
      emit(SkeletonEvent::Type::Start, e);
      // The handle is resolved before changes_ is read, since a listener may have removed this
      // component.
      if (!w.resolveComponent(self) || changes_ != mark) return;
      from = std::nextafter(std::max(0.0f, e.time), -1.0f);  // events at 0 fire now
    }
    e.time += d;
    if (e.started) advance(e, from, e.time);
    if (!w.resolveComponent(self) || changes_ != mark) return;
    if (queue_.empty() || e.time < queue_.front().delay) return;
    // Hand over to the next one; the time past the hand-over carries into it.
    const float over = e.time - queue_.front().delay;
    // Copied because e refers to current_, which the next line overwrites, and End must still name
    // the old animation.
    const Entry old = e;
    current_ = queue_.front();
    queue_.erase(queue_.begin());
    ++changes_;
    emit(SkeletonEvent::Type::End, old);
    if (!w.resolveComponent(self)) return;
    // The hand-over itself added one to changes_, so anything else means a listener stepped in.
    if (changes_ != mark + 1) return;  // a listener changed the track
    current_.time = 0;
    d = over;
    if (!(d > 0)) return;  // its start runs on the next step
  }
}

}  // namespace plat
