/*
 * Reads the keyboard on each update and turns it into movement, facing and animator triggers.
 * walkStartTime carries the walk from frame to frame and decides when it becomes a run, while the
 * evade routine flips isEvade, which changes only the step and its smoothing. Without an animator
 * the character still moves; just the triggers are skipped.
 */
#include "devtools/drivers/UnitControl.hpp"

#include <cmath>

#include "platform/animation/Animator.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/SmoothDamp.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"

namespace {

using plat::Key;

constexpr float kRunAfter = 2.0f;  // seconds of walking
const struct {
  Key key;
  const char* trigger;
} kActions[] = {{Key::Space, "evade"},   {Key::H, "skill_1"}, {Key::J, "skill_2"},
                {Key::K, "skill_3"},     {Key::L, "skill_4"}, {Key::W, "jump"},
                {Key::Y, "idle_2"}};

}  // namespace

void UnitControl::describe(plat::Describe<UnitControl>& d) {
  d.field("animator", &UnitControl::animator)
      .field("walkStartTime", &UnitControl::walkStartTime)
      .field("isEvade", &UnitControl::isEvade);
}

void UnitControl::start() { animator = gameObject().getComponent<plat::Animator>(); }

void UnitControl::update() {
  const plat::Input& input = plat::ctx().input();
  const plat::Time& time = plat::world().time();
  plat::Animator* anim = animator.get();
  const int h = int(input.horizontalRaw());
  if (h != 0) {
    // Taken only on the first frame of a walk: one begun at 10 s becomes a run once the clock
    // passes 12 s.
    if (walkStartTime == 0) walkStartTime = float(time.time);
    const bool running = float(time.time) - walkStartTime > kRunAfter;
    if (anim) anim->setTrigger(running ? "run" : "walk");
    const float step = isEvade ? 0.2f : 0.1f;
    const float smoothing = isEvade ? 0.01f : running ? 0.03f : 0.05f;
    plat::Transform& t = transform();
    plat::Vec3 scale = t.localScale();
    // The sign of the x scale is the facing; taking the absolute value first keeps the size and
    // stops the figure from flipping on every frame.
    scale.x = h > 0 ? std::fabs(scale.x) : -std::fabs(scale.x);
    t.setLocalScale(scale);
    const plat::Vec3 from = t.position();
    // Local, so no speed carries over from one frame to the next.
    plat::Vec3 velocity;
    t.setPosition(plat::smoothDamp(from, from + plat::Vec3(step * float(h), 0, 0), velocity,
                                   smoothing, time.deltaTime));
  }
  // Releasing one of these keys ends the walk even if another is still held; the timer then starts
  // over.
  if (input.keyUp(Key::A) || input.keyUp(Key::D) || input.keyUp(Key::Left) ||
      input.keyUp(Key::Right)) {
    walkStartTime = 0;
    if (anim) {
      anim->resetTrigger("idle_1");
      anim->resetTrigger("walk");
      anim->resetTrigger("run");
      anim->setTrigger("idle_1");
    }
  }
  if (!input.anyKeyDown()) return;
  for (const auto& a : kActions) {
    if (!input.keyDown(a.key)) continue;
    if (anim) anim->setTrigger(a.trigger);
    if (a.key == Key::Space) startRoutine(evade());
  }
}

// The faster step begins 0.2 s after the key press and lasts 0.2 s.
plat::Routine UnitControl::evade() {
  co_await plat::waitSeconds(0.2f);
  isEvade = true;
  co_await plat::waitSeconds(0.2f);
  isEvade = false;
}
