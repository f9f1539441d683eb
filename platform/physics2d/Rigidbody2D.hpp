#pragma once
// A 2D rigid body. Each fixed step, semi-implicit Euler: the velocity takes the step's
// acceleration (forces / mass, plus Physics2D::gravity (0, −9.81) × gravityScale for dynamic
// bodies), then the position takes the new velocity; the same for the spin. There is no
// contact solving.
//
// - Dynamic: forces, torques, gravity and velocity move it.
// - Kinematic: only its velocity (or movePosition / moveRotation) moves it; forces are ignored.
// - Static: never moves.
// The centre of mass is the object's position. The body writes its object's world position and
// z rotation; moving the transform by hand between steps simply teleports it.
#include "platform/core/Math.hpp"
#include "platform/scene/Component.hpp"

namespace plat {

class Physics2D;

enum class BodyType { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

class Rigidbody2D : public Component {
  PLAT_COMPONENT(Rigidbody2D)
 public:
  static constexpr float kGravity = -9.81f;

  Rigidbody2D() = default;
  Rigidbody2D(const Rigidbody2D& o);
  ~Rigidbody2D() override;

  BodyType bodyType = BodyType::Dynamic;
  float mass = 1;
  float gravityScale = 1;
  float drag = 0;  // linear: v *= 1 / (1 + dt × drag) each step
  float angularDrag = 0.05f;
  float inertia = 0;  // about the centre of mass; 0: from the object's colliders
  Vec2 velocity;
  float angularVelocity = 0;  // degrees per second, counter-clockwise

  static void describe(Describe<Rigidbody2D>& d);

  bool isKinematic() const { return bodyType == BodyType::Kinematic; }
  void setKinematic(bool on) { bodyType = on ? BodyType::Kinematic : BodyType::Dynamic; }
  Vec2 position() const;
  float rotation() const;  // degrees about z

  // Forces act during the next fixed step only (Force: × step time / mass; Impulse: / mass, at
  // once). Only dynamic bodies take them.
  void addForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  // As addForce, plus the torque (position − centre of mass) × force.
  void addForceAtPosition(Vec2 force, Vec2 position, ForceMode2D mode = ForceMode2D::Force);
  void addTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Kinematic motion: the body goes there during the next step.
  void movePosition(Vec2 p);
  void moveRotation(float degrees);
  // Moment of inertia in use (the field, or the one made from the colliders).
  float currentInertia() const;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  friend class Physics2D;
  void step(float dt);

  Physics2D* physics_ = nullptr;
  int32_t slot_ = -1;    // place in Physics2D's list of bodies
  int32_t onSlot_ = -1;  // place in its list of switched-on bodies
  Vec2 force_;
  float torque_ = 0;
  bool hasMoveTo_ = false, hasRotateTo_ = false;
  Vec2 moveTo_;
  float rotateTo_ = 0;
};

}  // namespace plat
