#pragma once
// The input module of tile-map scenes: the standard pointer handling plus a two-finger pinch.
// While exactly two touches move over the same object, that object gets a pinch event every
// frame with the shrinking of the finger distance in pixels; when either finger ends, one end of
// pinch goes to the object under the first finger. The standard processing (taps, drags) follows
// in the same frame, so the fingers still drag what they touch.
#include "platform/ui/ExecuteEvents.hpp"
#include "platform/ui/StandaloneInputModule.hpp"

namespace plat {
class EventSystem;
}

class PinchEventData {
 public:
  explicit PinchEventData(plat::EventSystem* eventSystem = nullptr) : EventSystem(eventSystem) {}
  plat::EventSystem* EventSystem;
  // Previous finger distance minus the current one, in screen pixels: positive as the fingers
  // close.
  float PinchDelta = 0;
};

struct IPinchHandler : virtual plat::IEventSystemHandler {
  virtual void OnPinch(PinchEventData& e) = 0;
};
struct IEndPinchHandler : virtual plat::IEventSystemHandler {
  virtual void OnEndPinch(PinchEventData& e) = 0;
};

struct PinchEvents {
  static void Execute(IPinchHandler& handler, PinchEventData& e) { handler.OnPinch(e); }
  static void Execute(IEndPinchHandler& handler, PinchEventData& e) { handler.OnEndPinch(e); }
};

class PinchInputModule : public plat::StandaloneInputModule {
  PLAT_COMPONENT_NAMED(PinchInputModule, "PinchInputModule")
 public:
  void start() override;
  void preProcess() override;
  bool Pinching() const { return _pinching; }

 private:
  bool _pinching = false;
  PinchEventData _e;
};
