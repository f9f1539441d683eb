// Buttons found and pressed by name, as the headless run and the window's `--press` do it.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace plat {
class Button;
class GameObject;
}  // namespace plat

// The switched-on buttons at or below `root` that `path` names, in the order of the tree (a
// parent before its children, children in order). A path is a button's name ("btnBattle"),
// optionally after names of objects it lies under, each below the one before at any depth and
// separated by "/": "BattleConfirmPop/btnBattle" is the pre-battle popup's button, not the
// lobby's of the same name. An empty step matches nothing.
std::vector<plat::Button*> buttonsAt(plat::GameObject* root, std::string_view path);

// Presses the first of them, when it is interactable; false if there is none or it is not.
bool pressButton(plat::GameObject* root, std::string_view path);

// The names from the root down to the object, separated by "/".
std::string pathOf(const plat::GameObject& object);
