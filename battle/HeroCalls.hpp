#pragma once
// The calls the battle makes on a hero figure, in one place: each goes to the hero component
// (`HeroScript`) on the figure's child "image". A figure without one (a bare placeholder) gets
// them as messages by the same names instead, so it shows no pose and fires nothing.
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/scene/GameObject.hpp"

namespace HeroCalls {

// The figure's child "image", or null (no figure, or no such child).
plat::GameObject* image(plat::GameObject* figure);

void Anim_Init(plat::GameObject* figure);
void Anim_Init2(plat::GameObject* figure);
void Anim_dash(plat::GameObject* figure, bool tfalg);
void Anim_attack(plat::GameObject* figure, bool tfalg);
void Anim_skill(plat::GameObject* figure, bool tfalg);
void Anim_win(plat::GameObject* figure, bool tfalg);
void Anim_die(plat::GameObject* figure, bool tfalg);
// Stores the figure's next shot: the missile's pool item, launch point, target, angle in
// degrees and formation slot. (As a message: "MissleItem" with the item name, then
// "MissleName" with the seven numbers and the slot as a float array.)
void MissleName(plat::GameObject* figure, std::string_view missile, plat::Vec3 from, plat::Vec3 to,
                float angle, int slot);

}  // namespace HeroCalls
