#pragma once
// A pooled death effect of an ordinary enemy: back in the pool 2 s after it is started.
//
// What it shows lasts less than that: its own picture for `showSeconds`, and, where the enemy
// handed it its figure, that figure's death (its "Die" state on the child "Figure", a fall and
// fade where the art has no frames for it) for `figureSeconds`, at the body's place, facing and
// size. Past those times its renderers are off, so a spent effect costs the frame nothing while
// it waits for its return.
#include <cstdint>
#include <string>

#include "platform/scene/Component.hpp"

namespace plat {
class SpriteRenderer;
}

class EnemyDieScript : public plat::Component {
  PLAT_COMPONENT(EnemyDieScript)
 public:
  static void describe(plat::Describe<EnemyDieScript>& d);

  std::string poolItemname = "EnemyDie";
  float showSeconds = 2;    // game seconds its own picture shows
  float figureSeconds = 0;  // game seconds the enemy's figure shows its death
  // The draw order of the falling figures: all of them at one order, beneath the living (whose
  // orders run by height), so they draw together rather than each between other enemies.
  int32_t figureOrder = 0;

  // Back in the pool (under the name it then has) 2 s of game time later, unless it is
  // switched off first; its pictures show for their own times from now.
  void PushOpjectPool();
  // The enemy's figure `body` falls here as the body leaves: its sprite, facing, world place,
  // size and sorting layer. Nothing without a "Figure" child.
  void showFigure(const plat::SpriteRenderer& body);

 private:
  plat::SpriteRenderer* figure() const;
  // Its own picture on or off; the same for the figure's.
  void showOwn(bool on);
  void showFigureParts(bool on);

};
