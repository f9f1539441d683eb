#pragma once
// The calls the battle makes on a hero figure: each goes to the hero component on the figure's
// child "image". They are messages by name, so a figure without its hero component (a bare
// placeholder) simply shows no pose and fires nothing.
#include <string_view>

#include "platform/core/Math.hpp"
#include "platform/scene/GameObject.hpp"

namespace HeroCalls {

// The figure's child "image", or null (no figure, or no such child).
plat::GameObject* image(plat::GameObject* figure);

void Anim_Init(plat::GameObject* figure);
void Anim_Init2(plat::GameObject* figure);
void Anim_dash(plat::GameObject* figure, int tfalg);
void Anim_attack(plat::GameObject* figure, int tfalg);
void Anim_skill(plat::GameObject* figure, int tfalg);
void Anim_win(plat::GameObject* figure, int tfalg);
void Anim_die(plat::GameObject* figure, int tfalg);
// Stores the figure's next shot: the missile's pool item, launch point, target, angle in
// degrees and formation slot. The message carries the seven numbers and the slot as a float
// array; the item name goes as "MissleItem" just before it.
void MissleName(plat::GameObject* figure, std::string_view missile, plat::Vec3 from,
                plat::Vec3 to, float angle, int slot);

}  // namespace HeroCalls
