/*
 * Compares the distance between two touches before and after their latest movement and sends the
 * difference to the object under both. _pinching remembers that such an event was due, so an end
 * event follows only a pinch that took place. Both kinds of event pass the same _e object.
 */
#include "tilemap/PinchInputModule.hpp"

#include <cmath>

#include "platform/context/Context.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/EventSystem.hpp"

namespace {

float Distance(plat::Vec2 a, plat::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

bool Is(const plat::Touch& t, plat::TouchPhase phase) { return t.phase == phase; }

}  // namespace

void PinchInputModule::start() {
  plat::EventSystem* es = eventSystem();
  _e = PinchEventData(es ? es : plat::EventSystem::current());
}

void PinchInputModule::preProcess() {
  const plat::Input& input = plat::input();
  if (input.touchCount() != 2) return;
  plat::EventSystem* es = eventSystem();
  if (!es) es = plat::EventSystem::current();
  if (!es) return;
  const plat::Touch& t0 = input.touch(0);
  const plat::Touch& t1 = input.touch(1);
  const plat::RaycastResult hit0 = es->raycastFirst(t0.position);
  const plat::RaycastResult hit1 = es->raycastFirst(t1.position);
  using P = plat::TouchPhase;
  if (Is(t0, P::Began) || Is(t1, P::Began) || Is(t0, P::Moved) || Is(t1, P::Moved)) {
    // Subtracting deltaPosition gives where each finger was: fingers now at x 100 and 300 that
    // came from 90 and 310 give 220 - 200 = 20.
    const float previous = Distance(t0.position - t0.deltaPosition, t1.position - t1.deltaPosition);
    const float current = Distance(t0.position, t1.position);
    plat::GameObject* target = hit0.object.get();
    if (target && target == hit1.object.get()) {
      _pinching = true;
      _e.PinchDelta = previous - current;
      plat::ExecuteEvents::execute<IPinchHandler>(
          target, [&](IPinchHandler& h) { PinchEvents::Execute(h, _e); });
    }
  }
  if ((Is(t0, P::Ended) || Is(t1, P::Ended) || Is(t0, P::Canceled) || Is(t1, P::Canceled)) &&
      _pinching) {
    // Cleared even when nothing lies under the first finger; the pinch then ends without an event.
    // PinchDelta still holds its last value.
    _pinching = false;
    if (plat::GameObject* target = hit0.object.get())
      plat::ExecuteEvents::execute<IEndPinchHandler>(
          target, [&](IEndPinchHandler& h) { PinchEvents::Execute(h, _e); });
  }
}
