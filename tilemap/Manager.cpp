/*
 * Turns pointer, pinch and wheel input into hero orders and camera moves, and runs the turn clock.
 * Input does not play a turn itself: it raises _turn, and the TurnTimer routine picks that up at
 * its next tick, steps the hero, lets the map take its turn and then sees to the camera and
 * minimap. Drags and pinches may push the camera past its resting limits; Spring brings size and
 * position back when the gesture ends. _drag, _down and _pinchFingers keep a gesture from also
 * counting as a tap.
 */
#include "tilemap/Manager.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/scene/Transform.hpp"
#include "platform/scene/World.hpp"
#include "tilemap/CameraExtensions.hpp"
#include "tilemap/Constants.hpp"
#include "tilemap/Ease.hpp"
#include "tilemap/Indicator.hpp"
#include "tilemap/MiniMap.hpp"
#include "tilemap/Mob.hpp"
#include "tilemap/PathFinder.hpp"
#include "tilemap/Prefs.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {

void Manager::describe(plat::Describe<Manager>& d) {
  d.field("GameCamera", &Manager::GameCamera)
      .field("ZoomMin", &Manager::ZoomMin)
      .field("ZoomMinMin", &Manager::ZoomMinMin)
      .field("ZoomMax", &Manager::ZoomMax)
      .field("ZoomMaxMax", &Manager::ZoomMaxMax)
      .field("Character", &Manager::Character)
      .field("TileMap", &Manager::TileMap)
      .field("Indicator", &Manager::Indicator)
      .field("PathFinder", &Manager::PathFinder);
}

namespace {

// Edges that merely touch count as an overlap.
bool Intersects(const Bounds& a, const Bounds& b) {
  const Vector3 amin = a.min(), amax = a.max(), bmin = b.min(), bmax = b.max();
  return amin.x <= bmax.x && amax.x >= bmin.x && amin.y <= bmax.y && amax.y >= bmin.y &&
         amin.z <= bmax.z && amax.z >= bmin.z;
}

}  // namespace

int32_t Manager::StoredZoom() const {
  const int32_t stored = Prefs::Zoom();
  // The resting size is a whole number within the resting range, whatever the store holds.
  const auto lo = int32_t(std::ceil(ZoomMin)), hi = std::max(lo, int32_t(std::floor(ZoomMax)));
  // hi is never below lo, which std::clamp requires. With a range of 2.5 to 6.7 the limits are 3
  // and 6, so a stored 9 is read as 6.
  return std::clamp(stored, lo, hi);
}

void Manager::start() {
  // The raw value is read as well, only to report a difference; the store is not rewritten here.
  const int32_t stored = Prefs::Zoom(), zoom = StoredZoom();
  if (zoom != stored)
    plat::log::warn("Map manager: the stored \"zoom\" " + std::to_string(stored) +
                    " is outside " + std::to_string(int32_t(std::ceil(ZoomMin))) + ".." +
                    std::to_string(int32_t(std::floor(ZoomMax))) + "; " + std::to_string(zoom) +
                    " is used");
  if (plat::Camera* camera = GameCamera.get()) camera->orthographicSize = float(zoom);
  startRoutine(TurnTimer());
  startRoutine(TurnAfter());
}

plat::Routine Manager::TurnAfter() {
  co_await plat::nextFrame();
  // Requests a first turn without any input, so the map's Turn runs once at the start.
  _turn = true;
  if (Mob* hero = Character.get())
    if (::Delve::Indicator* indicator = Indicator.get()) {
      const Vector2 p = hero->Position();
      // Parks the hidden indicator on the hero's tile. That makes the tile the current target, so
      // a tap on the hero already counts as a request for a turn.
      indicator->SetTargetPosition(Utility::Truncate(p.x), Utility::Truncate(p.y), false);
    }
}

// Ticks once at least TimeTurn has built up. Requests made between two ticks merge into one turn,
// and the time left over is dropped: if TimeTurn were 0.25 s with frames of 0.1 s, ticks would
// come every 0.3 s.
plat::Routine Manager::TurnTimer() {
  co_await plat::endOfFrame();
  float timer = 0;
  for (;;) {
    co_await plat::nextFrame();
    timer += plat::time().deltaTime;
    if (timer < Constants::TimeTurn) continue;
    if (_turn) {
      // Cleared before the turn is played, so a request raised during it is kept for the next
      // tick.
      _turn = false;
      Mob* hero = Character.get();
      // The hero steps first: the map's turn and the centring below both work from his new
      // position.
      if (hero && hero->Path) hero->StepPath();
      if (::Delve::TileMap* map = TileMap.get()) map->Turn();
      CheckCenter();
      if (hero) RedrawMiniMap(hero->Position());
    }
    timer = 0;
  }
}

void Manager::RedrawMiniMap(Vector2 center) {
  if (MiniMap* minimap = MiniMap::Instance()) minimap->UpdateMiniMap(center);
}

Vector2 Manager::CameraPosition() const {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return {};
  const Vector3 p = camera->transform().localPosition();
  return {p.x, p.y};
}

Vector2 Manager::TapTile(Vector2 screen) const {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return {};
  const Vector3 w = camera->screenToWorldPoint({screen.x, screen.y, 0});
  // Rounding puts a tile's centre on its whole coordinates: a world x of 2.6 or 3.4 gives column
  // 3.
  return {Utility::RoundEven(w.x), Utility::RoundEven(w.y)};
}

void Manager::onPointerDown(plat::PointerEventData& e) {
  // A new press starts a new gesture for that finger.
  std::erase(_pinchFingers, e.pointerId);
  if (std::find(_down.begin(), _down.end(), e.pointerId) == _down.end())
    _down.push_back(e.pointerId);
}

// The pinch mark stays when the finger lifts, because onPointerClick still has to find it.
void Manager::onPointerUp(plat::PointerEventData& e) { std::erase(_down, e.pointerId); }

void Manager::onPointerClick(plat::PointerEventData& e) {
  // A finger that took part in a pinch ends it without a tap, however little it moved and
  // whether or not the other finger is still dragging.
  if (std::find(_pinchFingers.begin(), _pinchFingers.end(), e.pointerId) != _pinchFingers.end()) {
    std::erase(_pinchFingers, e.pointerId);
    return;
  }
  if (_drag) return;
  Tap(TapTile(e.position));
}

// The first tap on a tile plans a path and moves the indicator there; a second tap on the same
// tile requests the turn that starts the walk. A tap on the hero's own tile drops the path and
// hides the indicator, and also passes a turn if the indicator was parked there.
void Manager::Tap(Vector2 p) {
  if (_drag) return;
  Mob* hero = Character.get();
  ::Delve::TileMap* map = TileMap.get();
  if (!hero || !map) return;
  // Done before the map check, so a tap outside the map still turns the hero.
  hero->Face(p);
  const int32_t x = Utility::Truncate(p.x), y = Utility::Truncate(p.y);
  if (!map->InsideMap(x, y, 0)) return;
  const Vector2 own = hero->Position();
  ::Delve::Indicator* indicator = Indicator.get();
  // Exact float comparison works for taps because TapTile returns rounded coordinates.
  const bool isOwn = p.x == own.x && p.y == own.y;
  const bool isTarget =
      indicator && p.x == indicator->TargetTarget.x && p.y == indicator->TargetTarget.y;
  if (isOwn) {
    if (isTarget) _turn = true;
    hero->FindPathTo(own);
    if (::PathFinder* finder = PathFinder.get()) finder->RemovePath();
    if (indicator) indicator->TargetOff();
  } else if (isTarget) {
    _turn = true;
  } else {
    hero->FindPathTo(p);
    if (indicator) {
      indicator->TargetOn();
      indicator->SetTargetPosition(x, y, true);
    }
  }
}

// Measures the world distance between two neighbouring screen pixels. With an orthographic size of
// 5 on a screen 1000 pixels high it is 10 / 1000 = 0.01. The hypotenuse keeps it right for a
// camera turned about its view axis.
float Manager::UnitsPerPixel() const {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return 0;
  const Vector3 a = camera->screenToWorldPoint({0, 0, 0});
  const Vector3 b = camera->screenToWorldPoint({1, 0, 0});
  return std::hypot(b.x - a.x, b.y - a.y);
}

// While set, taps are ignored and CenterOnCharacter does nothing, so a turn cannot pull the view
// from under the finger.
void Manager::onBeginDrag(plat::PointerEventData&) { _drag = true; }

void Manager::onDrag(plat::PointerEventData& e) {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return;
  const float upp = UnitsPerPixel();
  plat::Transform& t = camera->transform();
  // The camera moves against the finger, so the map appears to follow it: at 0.01 units per pixel,
  // 50 pixels to the right move the camera 0.5 to the left.
  t.setLocalPosition(t.localPosition() - Vector3(e.delta.x * upp, e.delta.y * upp, 0));
  RedrawMiniMap(CameraPosition());
}

void Manager::onEndDrag(plat::PointerEventData&) {
  _drag = false;
  Spring();
}

void Manager::OnPinch(PinchEventData& e) {
  // Marks each finger now down, once, so that its later click is swallowed. This comes before the
  // camera check and so holds without a camera too.
  for (const int finger : _down)
    if (std::find(_pinchFingers.begin(), _pinchFingers.end(), finger) == _pinchFingers.end())
      _pinchFingers.push_back(finger);
  plat::Camera* camera = GameCamera.get();
  if (!camera) return;
  // The finger travel in pixels becomes tiles, so the same share of the screen zooms alike on
  // every screen.
  float size = camera->orthographicSize + e.PinchDelta * UnitsPerPixel();
  // Past the resting range by as much as the full range allows, never further out.
  const float most = std::min(ZoomMaxMax, SizeShowingMap() + (ZoomMaxMax - ZoomMax));
  // With ZoomMax 10, ZoomMaxMax 12 and a map shown whole at 7, the limit is min(12, 7 + 2) = 9.
  // The lower limit is applied last and wins if the two cross.
  if (size > most) size = most;
  if (size < ZoomMinMin) size = ZoomMinMin;
  camera->orthographicSize = size;
}

void Manager::OnEndPinch(PinchEventData&) { Spring(); }

void Manager::update() {
  const plat::Input& input = plat::input();
  if (!input.mousePresent) return;
  const float wheel = input.mouseWheel();
  if (wheel == 0) return;
  const int32_t stored = StoredZoom();
  const int32_t size = wheel > 0 ? stored - 1 : stored + 1;
  // A step past the limit is ignored, not clamped: with ZoomMin 3, a stored 4 goes to 3 and the
  // next notch inwards does nothing.
  if (wheel > 0 ? float(size) < ZoomMin : float(size) > SizeShowingMap()) return;
  UpdateSize(size);
  RedrawMiniMap(CameraPosition());
}

void Manager::UpdateSize(int32_t size) {
  Prefs::Zoom(size);
  if (plat::Camera* camera = GameCamera.get()) camera->orthographicSize = float(size);
  Spring();
}

Bounds Manager::MapBounds() const {
  ::Delve::TileMap* map = TileMap.get();
  if (!map) return {};
  Bounds b = map->MeshBounds();
  // Moves the centre onto a whole coordinate and leaves the size alone: a centre of 8 becomes 7.5
  // and then 7, and 7.5 also becomes 7.
  b.center = {float(Utility::Truncate(b.center.x - 0.5f)),
              float(Utility::Truncate(b.center.y - 0.5f)), 0};
  return b;
}

// Gives the largest resting size. A map of 21 by 12 at an aspect of 1.5 needs a height of max(12,
// 21 / 1.5) = 14, so the size is 7 before clamping. An empty map gives ZoomMax.
float Manager::SizeShowingMap() const {
  const Bounds map = MapBounds();
  if (map.size.x <= 0 || map.size.y <= 0) return ZoomMax;
  const int w = plat::device().screenWidth, h = plat::device().screenHeight;
  const float aspect = w > 0 && h > 0 ? float(w) / float(h) : 1.0f;
  // Half the height that shows the map's whole width and height, in whole tiles as a resting
  // size is.
  const float whole = std::ceil(std::max(map.size.y, map.size.x / aspect) / 2);
  return std::clamp(whole, ZoomMin, std::max(ZoomMin, ZoomMax));
}

void Manager::Spring() {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return;
  const float s = camera->orthographicSize, most = SizeShowingMap();
  if (s < ZoomMin || s > most) {
    const float target = s < ZoomMin ? ZoomMin : most;
    plat::Ref<plat::Camera> cam(camera);
    Ease::Go(this, s, target, Constants::TimeTween,
             [cam](float v) {
               if (plat::Camera* c = cam.get()) c->orthographicSize = v;
             },
             {}, {EaseType::Spring});
  } else {
    // Within the range the size snaps to a whole number, before the view is measured below.
    camera->orthographicSize = Utility::RoundEven(s);
  }
  const Bounds view = CameraExtensions::OrthographicBounds(*camera);
  const Bounds map = MapBounds();
  Bounds inner = map;
  // Takes two tiles off each side. On a map spanning 0 to 20 the view must reach into 2 to 18: a
  // left edge at 17 is accepted, one at 19 is pulled back.
  inner.size = {map.size.x - 4, map.size.y - 4, map.size.z};
  if (Intersects(view, inner))
    Spring(Vector2(0, 0));
  else
    Spring(Utility::ConstrainRect(view, map));
}

void Manager::Spring(Vector2 delta) {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return;
  const Vector3 from = camera->transform().localPosition();
  Vector3 to = from;
  const bool stillX = VectorExtensions::Approximately(delta.x, 0);
  const bool stillY = VectorExtensions::Approximately(delta.y, 0);
  // An axis that needs no shift settles on a whole coordinate, 3.4 to 3; a shifted axis takes the
  // exact offset, so 3.4 with a shift of 2 ends at 5.4.
  to.x = stillX ? Utility::RoundEven(from.x) : from.x + delta.x;
  to.y = stillY ? Utility::RoundEven(from.y) : from.y + delta.y;
  const bool moving = !stillX || !stillY;
  // Only one position spring may run, or two would write the camera's position in turn.
  stopRoutine(_spring);
  plat::Ref<plat::Camera> cam(camera);
  _spring = Ease3::Go(
      this, from, to, Constants::TimeTween,
      [this, cam, moving](Vector3 v) {
        // The camera is looked up again at each step, since it may be gone before the tween ends.
        plat::Camera* c = cam.get();
        if (!c) return;
        c->transform().setLocalPosition(v);
        if (moving) RedrawMiniMap({v.x, v.y});
      },
      [this] { RedrawMiniMap(CameraPosition()); }, {EaseType::Spring});
}

void Manager::CheckCenter() {
  plat::Camera* camera = GameCamera.get();
  Mob* hero = Character.get();
  if (!camera || !hero) return;
  const Vector3 lower = camera->screenToWorldPoint({0, 0, 0});
  const plat::Vec2 screen = plat::Camera::screenSize();
  const Vector3 upper = camera->screenToWorldPoint({screen.x, screen.y, 0});
  const Vector2 c = hero->Position();
  // Recentres once the hero is nearer than _edgeOffset to an edge of the view: with an offset of 2
  // and a view ending at 10, standing at 9 is enough.
  if (c.y + _edgeOffset > upper.y || c.x + _edgeOffset > upper.x || c.x - _edgeOffset < lower.x ||
      c.y - _edgeOffset < lower.y)
    CenterOnCharacter(true);
}

void Manager::CenterOnCharacter(bool animate) {
  if (_drag) return;
  if (Mob* hero = Character.get()) CenterOn(hero->Position(), animate);
}

void Manager::CenterOn(Vector2 p, bool animate) {
  plat::Camera* camera = GameCamera.get();
  if (!camera) return;
  const Vector3 from = camera->transform().localPosition();
  // Keeps the camera's own depth; only x and y go to the target.
  const Vector3 target(p.x, p.y, from.z);
  if (animate) {
    plat::Ref<plat::Camera> cam(camera);
    Ease3::Go(this, from, target, Constants::TimeTween, [cam](Vector3 v) {
      if (plat::Camera* c = cam.get()) c->transform().setLocalPosition(v);
    });
  } else {
    camera->transform().setLocalPosition(target);
  }
}

}  // namespace Delve
