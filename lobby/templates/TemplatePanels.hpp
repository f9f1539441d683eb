#pragma once
// What the generic template panels (result, coin shop, notices, pause, reset, settings, store,
// video offer) share: captions looked up in the current language, their sounds, showing and
// hiding objects, and the time scale. None of these panels is opened by the lobby or the battle;
// each one acts only where a scene places it.
#include <string_view>

#include "platform/scene/Ref.hpp"

namespace plat {
class GameObject;
class Text;
class Transform;
}  // namespace plat

namespace templates {

// The text of `key` in the current language, into `text` (when set).
void caption(const plat::Ref<plat::Text>& text, std::string_view key);
// The same into the text at `path` below `root`, or the first text below that object (a button's
// label). A missing object is skipped with a warning naming the path.
void childCaption(plat::GameObject& root, std::string_view path, std::string_view key);
// Plays a sound effect through the game manager.
void sfx(std::string_view name);
void show(const plat::Ref<plat::GameObject>& o);
void hide(const plat::Ref<plat::GameObject>& o);
void setTimeScale(float s);
// Shows the full-screen fade object and sends it "fadeIn" with the scene name.
void fadeTo(const plat::Ref<plat::GameObject>& fade, std::string_view scene);

// A notice's button: "menuup", the notice hides, the shop shows and is sent "showPanel".
void openShopFrom(plat::GameObject& notice, const plat::Ref<plat::GameObject>& shop);

// The local height offset that puts a UI object's pivot at world height `worldY` as the main
// camera sees it: a panel dropped "to height 2" lands where the world's y = 2 appears on screen.
// Off a canvas, or without a main camera, world heights are the object's own positions.
float localYForWorldHeight(plat::Transform& t, float worldY);

}  // namespace templates
