#pragma once
// The spell spawners of the skill bar (RightSection::createFire, createThunder, createStorm,
// createiceGroundMagic, createIceRain): they lay their spells around the aim marker, reading its
// place at the moment they need it. No battle code calls them. Fires, thunder bolts, storm bolts
// and icebergs are copies of the scene objects "magic_fire1", "magic_thunder", "magic_storm" and
// "iceburg_ori"; ice fields come from the pool item "iceGroundMagic". A missing aim marker or
// template skips the whole cast with one warning.
#include <cstdint>

#include "platform/core/Math.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
}
class SkillBarView;

namespace SpellCasts {

// max(n, 1) fires: the first at the aimer, each further one a copy of the one before at
// (min(aimer x + random(−1, 1), 3), random(−2, −1)); each drawn by height and played with
// `playArg`.
void fires(plat::GameObject* aimer, int32_t n, int32_t playArg);
// max(n, 1) thunder bolts: the first at (aimer x, min(aimer y, −1)), the others as the fires.
void thunders(plat::GameObject* aimer, int32_t n);
// n ice fields within 2 of the aimer in x and 1 in y, each harmful while it grows and back in
// the pool 3 s after it was laid.
void iceFields(plat::GameObject* aimer, int32_t n);

// The storm: while `*left` > 0, every 0.3 s a storm bolt near the aimer, destroyed 1 s later.
// The ice rain: while `*left` > 0, every 0.1 s an iceberg that falls 2 left and 3 down in 0.3 s
// and lands through the skill bar's iceOnGround. `left` is the skill bar's own counter, never
// restored; the routines run on the skill bar, so it outlives them.
plat::Routine storm(plat::Ref<plat::GameObject> aimer, int32_t* left);
plat::Routine iceRain(SkillBarView* bar, int32_t* left);

}  // namespace SpellCasts
