/*
 * Advances the texture offset of the material its renderer had at start, a little each frame.
 */
#include "battle/decor/backgroundRepeat.hpp"

#include "platform/render/MeshRenderer.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"

void backgroundRepeat::describe(plat::Describe<backgroundRepeat>&) {}

void backgroundRepeat::start() {
  if (auto* r = gameObject().getComponent<plat::MeshRenderer>()) thisMaterial = r->material;
}

void backgroundRepeat::update() {
  // Null when the object had no mesh renderer or the renderer no material.
  if (!thisMaterial) return;
  thisMaterial->mainTextureOffset = {
      thisMaterial->mainTextureOffset.x + plat::time().deltaTime * scrollSpeed, 0};
}
