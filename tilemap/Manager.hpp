#pragma once
// The controller of a tile-map scene (one per scene, found through Singleton<Manager>). It holds
// the camera, the hero, the map, the tap indicator and the path finder; turns taps into planned
// paths and walks; runs the turn clock (at most one turn per 0.1333 s tick: the hero's step,
// the map's turn, re-centring, the minimap); and drives the camera: a drag pans it, a pinch or
// the mouse wheel zooms it, and a spring brings it back over the map and onto whole units.
//
// Camera sizes are orthographic sizes in tiles. The camera, the hero, the indicator and the path
// markers share one frame in which tile (x, y) is centred on the point (x, y).
#include <vector>

#include "platform/render/Camera.hpp"
#include "platform/ui/ExecuteEvents.hpp"
#include "tilemap/Bounds.hpp"
#include "tilemap/PinchInputModule.hpp"
#include "tilemap/Singleton.hpp"

class PathFinder;

namespace Delve {

class Mob;
class TileMap;
class Indicator;

class Manager : public Singleton<Manager>,
                public plat::IPointerDownHandler,
                public plat::IPointerUpHandler,
                public plat::IPointerClickHandler,
                public plat::IBeginDragHandler,
                public plat::IDragHandler,
                public plat::IEndDragHandler,
                public IPinchHandler,
                public IEndPinchHandler {
  PLAT_COMPONENT_NAMED(Manager, "Delve.Manager")
 public:
  static void describe(plat::Describe<Manager>& d);

  plat::Ref<plat::Camera> GameCamera;
  float ZoomMin = 1;
  float ZoomMinMin = 0.8f;
  float ZoomMax = 32;
  float ZoomMaxMax = 40;
  plat::Ref<::Delve::Mob> Character;
  plat::Ref<::Delve::TileMap> TileMap;
  plat::Ref<::Delve::Indicator> Indicator;
  plat::Ref<::PathFinder> PathFinder;

  bool _drag = false;
  bool _turn = false;  // the next tick performs a turn

  void start() override;
  void update() override;

  void onPointerDown(plat::PointerEventData& e) override;
  void onPointerUp(plat::PointerEventData& e) override;
  void onPointerClick(plat::PointerEventData& e) override;
  void onBeginDrag(plat::PointerEventData& e) override;
  void onDrag(plat::PointerEventData& e) override;
  void onEndDrag(plat::PointerEventData& e) override;
  void OnPinch(PinchEventData& e) override;
  void OnEndPinch(PinchEventData& e) override;

  // The tile a tap at a screen point selects: the camera's world point, rounded halves to even.
  Vector2 TapTile(Vector2 screen) const;
  void Tap(Vector2 p);

  plat::Routine TurnTimer();
  plat::Routine TurnAfter();
  void ResetTurn() { _turn = true; }
  void CheckCenter();
  void CenterOnCharacter(bool animate = false);
  void CenterOn(Vector2 p, bool animate = false);
  void UpdateSize(int32_t size);
  // The stored "zoom", brought into the resting range [ZoomMin, ZoomMax] in whole numbers.
  int32_t StoredZoom() const;
  void Spring();
  void Spring(Vector2 delta);

  // World units per screen pixel of the map camera.
  float UnitsPerPixel() const;
  // The map's box in the shared frame (from the map's mesh).
  Bounds MapBounds() const;
  // The largest size the camera rests at: ZoomMax, or less where a smaller size already shows
  // the whole map (zoomed out further, a small map is a speck in a black screen).
  float SizeShowingMap() const;

 private:
  void RedrawMiniMap(Vector2 center);
  Vector2 CameraPosition() const;
  static constexpr float _edgeOffset = 1.5f;
  plat::RoutineId _spring;
  // Fingers pressed on the map, and those of them a pinch has moved (their release is no tap).
  std::vector<int> _down;
  std::vector<int> _pinchFingers;
};

}  // namespace Delve
