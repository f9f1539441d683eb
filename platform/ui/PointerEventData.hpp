#pragma once
// One pointer (a finger) as the event system sees it: positions and movement in screen pixels
// (origin lower left), the objects it pressed and drags.
#include "platform/core/Math.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {

class GameObject;

struct RaycastResult {
  Ref<GameObject> object;
  bool ui = false;       // a graphic (else a world object)
  int sortingOrder = 0;  // of its canvas
  int depth = 0;         // draw order within its canvas (higher: on top)
  float distance = 0;    // world hits: distance from the camera
  Vec2 worldPoint;       // world hits: where
};

struct PointerEventData {
  int pointerId = 0;
  Vec2 position;
  Vec2 delta;
  Vec2 pressPosition;
  RaycastResult pointerCurrentRaycast;
  RaycastResult pointerPressRaycast;
  Ref<GameObject> pointerPress;     // receives up and click
  Ref<GameObject> rawPointerPress;  // what was hit at the press
  Ref<GameObject> pointerDrag;      // receives the drag events
  bool eligibleForClick = false;
  bool dragging = false;
  bool useDragThreshold = true;
  double clickTime = 0;
  int clickCount = 0;
};

}  // namespace plat
