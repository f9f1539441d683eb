/*
 * Looks the shaking component up again at each call, so no pointer outlives a camera change.
 */
#include "combat/shared/CameraShake.hpp"

#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"

void CameraShake::shakeMain(float shaking) {
  plat::Camera* cam = plat::Camera::main();
  if (CameraShake* shake = cam ? cam->gameObject().getComponent<CameraShake>() : nullptr)
    shake->ShakeCamera(shaking);
}
