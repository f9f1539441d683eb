/*
 * Turns a touch into a level choice. `update` converts the first touch to a world point and passes
 * the object of the collider found there to `On_TouchStart`, which goes on only in the mark that
 * was touched: it bounces, calls `loadGame` and clicks. `loadGame` gets the level from the
 * object's name through `levelOf` and starts the fade if that level is open.
 */
#include "lobby/templates/TouchLevel.hpp"

#include <charconv>
#include <string>

#include "battle/InputHelper.hpp"
#include "core/GameData.hpp"
#include "lobby/templates/TemplatePanels.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/physics2d/Collider2D.hpp"
#include "platform/physics2d/Physics2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

namespace {

constexpr float kBounceScale = 2, kBounceSeconds = 0.3f;

}  // namespace

void TouchLevel::describe(plat::Describe<TouchLevel>& d) {
  d.field("touchPhase", &TouchLevel::touchPhase)
      .method("On_TouchStart", &TouchLevel::On_TouchStart)
      .method("loadGame", &TouchLevel::loadGame);
}

void TouchLevel::update() {
  const std::vector<plat::Touch> touches = InputHelper::GetTouches();
  // Only the first touch counts; a second finger is ignored even when it is in the right phase.
  if (touches.empty() || touches.front().phase != touchPhase) return;
  plat::Camera* cam = plat::Camera::main();
  if (!cam) return;
  const plat::Vec2 px = touches.front().position;
  touchPosWorld = cam->screenToWorldPoint({px.x, px.y, 0});
  // The camera looks straight along z, so the ray along its forward direction, laid onto the
  // plane, has no length: it finds what lies under the point.
  plat::Collider2D* hit = plat::Physics2D::get().overlapPoint({touchPosWorld.x, touchPosWorld.y});
  if (hit) On_TouchStart(&hit->gameObject());
}

void TouchLevel::On_TouchStart(plat::GameObject* touchedObject) {
  if (GameData::getInstance().isLock || touchedObject != &gameObject()) return;
  bounce();
  loadGame(touchedObject);
  templates::sfx("click");
}

void TouchLevel::bounce() {
  if (bounce_.isActive()) {
    // A bounce cut short leaves the scale somewhere between rest and 2. Restoring the rest scale
    // first keeps that in-between value from being recorded as the new rest scale below.
    bounce_.kill();
    transform().setLocalScale(restScale_);
  }
  restScale_ = transform().localScale();
  plat::Sequence s = plat::tween::sequence();
  s.append(
      plat::tween::scale(transform(), {kBounceScale, kBounceScale, kBounceScale}, kBounceSeconds));
  s.append(plat::tween::scale(transform(), restScale_, kBounceSeconds));
  s.setUpdate(true);
  bounce_ = s;
}

std::optional<int32_t> TouchLevel::levelOf(std::string_view name, bool* malformed) {
  if (malformed) *malformed = false;
  const size_t cut = name.find('_');
  // Without an underscore `cut` is npos and the whole name is compared, so a bare "roadmark"
  // passes here and is reported as malformed below.
  if (name.substr(0, cut) != "roadmark") return std::nullopt;
  std::string_view number = cut == std::string_view::npos ? "" : name.substr(cut + 1);
  // A further part is dropped: "roadmark_12_b" gives 12.
  if (const size_t next = number.find('_'); next != std::string_view::npos)
    number = number.substr(0, next);
  int32_t n = 0;
  const auto [end, err] = std::from_chars(number.data(), number.data() + number.size(), n);
  // The number must be read to its very end: "12x" stops early, and a value too big for int32_t
  // sets `err`, so both are malformed.
  if (number.empty() || err != std::errc() || end != number.data() + number.size() || n < 1) {
    if (malformed) *malformed = true;
    return std::nullopt;
  }
  return n;
}

void TouchLevel::loadGame(plat::GameObject* touchedObject) {
  if (!touchedObject) return;
  bool malformed = false;
  const std::optional<int32_t> n = levelOf(touchedObject->name(), &malformed);
  if (malformed)
    plat::log::warn("level mark \"" + touchedObject->name() + "\" names no level: ignored");
  if (!n) return;
  plat::log::info(std::to_string(*n));
  GameData& gd = GameData::getInstance();
  gd.currentLevel = *n;
  // Only a level the player has reached fades over to the game.
  if (gd.passedLevel < *n) return;
  if (plat::GameObject* cam = plat::world().find("UICAM"))
    cam->sendMessage("fadeIn", std::string("Game"));
}
