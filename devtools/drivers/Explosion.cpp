/*
 * Turns a touch that has just begun into a force on this object's 2D body. The screen point
 * becomes a world point, and the static helper works out direction and falloff from it; without a
 * main camera or a body nothing happens.
 */
#include "devtools/drivers/Explosion.hpp"

#include "platform/context/Context.hpp"
#include "platform/input/Input.hpp"
#include "platform/physics2d/Rigidbody2D.hpp"
#include "platform/render/Camera.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/Transform.hpp"

void Explosion::describe(plat::Describe<Explosion>& d) {
  d.field("Power", &Explosion::Power).field("Radius", &Explosion::Radius);
}

void Explosion::fixedUpdate() {
  const plat::Input& input = plat::ctx().input();
  if (input.touchCount() == 0 || input.touch(0).phase != plat::TouchPhase::Began) return;
  plat::Camera* camera = plat::Camera::main();
  plat::Rigidbody2D* body = gameObject().getComponent<plat::Rigidbody2D>();
  if (!camera || !body) return;
  const plat::Vec2 screen = input.touch(0).position;
  const plat::Vec3 p = camera->screenToWorldPoint(plat::Vec3(screen.x, screen.y, 10));
  AddExplosionForce(*body, Power * 100, p, Radius);
}

void Explosion::AddExplosionForce(plat::Rigidbody2D& body, float expForce, plat::Vec3 expPosition,
                                  float expRadius) {
  const plat::Vec3 d = body.gameObject().transform().position() - expPosition;
  // Linear falloff: with radius 4, distance 1 leaves 0.75 of the force.
  float k = expRadius > 0 ? 1 - d.length() / expRadius : 0;
  // Beyond the radius k is negative and would pull the body towards the point.
  if (k <= 0) k = 0;
  const plat::Vec3 force = d.normalized() * (expForce * k);
  body.addForce(force.xy());
}
