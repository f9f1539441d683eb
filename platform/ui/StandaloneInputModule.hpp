#pragma once
// The standard input module: each finger becomes a pointer. A press sends pointer down to the
// first handler from the hit object upwards; moving past the event system's drag threshold
// begins a drag on the drag handler (a press handler that is not the drag handler gets its
// pointer up then and no click); a release sends pointer up, then click (when released over the
// pressed handler), then end drag.
#include <map>

#include "platform/ui/BaseInputModule.hpp"
#include "platform/ui/PointerEventData.hpp"

namespace plat {

struct Touch;

class StandaloneInputModule : public BaseInputModule {
  PLAT_COMPONENT(StandaloneInputModule)
 public:
  // Runs `preProcess`, then the standard pointer processing.
  void process() override;
  // Game code's own pass before the standard processing.
  virtual void preProcess() {}

  // The pointer of a finger while it is down.
  const PointerEventData* pointer(int id) const;

 protected:
  void processTouches();
  void press(EventSystem& es, PointerEventData& p);
  void drag(EventSystem& es, PointerEventData& p);
  void release(EventSystem& es, PointerEventData& p, bool canceled);
  void onDisable() override;

 private:
  std::map<int, PointerEventData> pointers_;
};

}  // namespace plat
