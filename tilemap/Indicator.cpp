/*
 * Shows, hides, moves and tints a pair of sprites that mark a chosen tile. SetTargetPosition is
 * the entry for moves: it checks the tile against the map found through Manager, records it, then
 * either animates or jumps there. Colour and alpha are written separately, so a recolour during a
 * fade leaves the fade's alpha alone. The stored routine ids let a new animation stop the one it
 * replaces.
 */
#include "tilemap/Indicator.hpp"

#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"
#include "tilemap/Colors.hpp"
#include "tilemap/Constants.hpp"
#include "tilemap/Ease.hpp"
#include "tilemap/Manager.hpp"
#include "tilemap/TileMap.hpp"
#include "tilemap/Utility.hpp"
#include "tilemap/VectorExtensions.hpp"

namespace Delve {

void Indicator::TargetOn() { ActivateTarget(true); }
void Indicator::TargetOff() { ActivateTarget(false); }

void Indicator::ActivateTarget(bool show) {
  for (plat::SpriteRenderer* s : {Back.get(), Fore.get()})
    if (s) s->gameObject().setActive(show);
}

void Indicator::AnimateTarget(bool show) {
  if (show) {
    TargetOn();
    // The hide fade ends in TargetOff, so it is stopped here; left running, it would switch the
    // sprites off again after they were shown.
    stopRoutine(_easeTargetHide);
    _easeTargetShow = Ease::Go(this, 0, 1, Constants::TimeTween, [this](float a) { SetAlpha(a); });
  } else {
    stopRoutine(_easeTargetShow);
    _easeTargetHide = Ease::Go(
        this, 1, 0, Constants::TimeTween, [this](float a) { SetAlpha(a); },
        [this] { TargetOff(); });
  }
}

void Indicator::SetTargetPosition(int32_t x, int32_t y, bool animate) {
  Manager* manager = Manager::Instance();
  TileMap* map = manager ? manager->TileMap.get() : nullptr;
  if (!map || !map->InsideMap(x, y, 0)) return;
  // Recorded before the move ends, so Manager::Tap recognises a second tap on this tile while the
  // sprites are still travelling.
  TargetTarget = Vector2(float(x), float(y));
  const Vector3 to(float(x), float(y), 0);
  if (animate) {
    AnimateTarget(true);
    stopRoutine(_easeTargetPosition);
    // Starts from the present position, so a spring cut short carries on from where it stood.
    _easeTargetPosition =
        Ease3::Go(this, transform().localPosition(), to, Constants::TimeTween,
                  [this](Vector3 v) { transform().setLocalPosition(v); }, {}, {EaseType::Spring});
  } else {
    TargetOff();
    transform().setLocalPosition(to);
  }
}

void Indicator::SetTargetPosition(Vector2 p, bool animate) {
  SetTargetPosition(Utility::Truncate(p.x), Utility::Truncate(p.y), animate);
}

void Indicator::SetTargetColor(Color color) { SetColor(GetTargetColor(color)); }

Color Indicator::GetTargetColor(Color color) {
  if (color == Colors::Green) return Colors::GreenLight;
  if (color == Colors::Blue) return Colors::BlueLight;
  if (color == Colors::Yellow) return Colors::YellowLight;
  if (color == Colors::Red) return Colors::RedLight;
  return color;
}

void Indicator::SetColor(Color color) {
  for (plat::SpriteRenderer* s : {Back.get(), Fore.get()})
    if (s) s->color = {color.r, color.g, color.b, s->color.a};
}

void Indicator::SetAlpha(float alpha) {
  for (plat::SpriteRenderer* s : {Back.get(), Fore.get()})
    if (s) s->color.a = alpha;
}

void Indicator::UpdateTargetColor(Vector3 v) { SetColor(VectorExtensions::GetColor(v)); }

}  // namespace Delve
