#pragma once
// A small particle emitter and its renderer (sorting layer and order as every renderer).
// Particles leave the object's position (within `shapeRadius`) along its up direction, spread
// by up to ±`shapeAngle` degrees, at `startSpeed`, live `startLifetime` seconds, keep
// `startSize`, and blend from `startColor` to `endColor` over their life. Emission: `rateOverTime`
// per second while playing, for `duration` seconds or forever with `loop`. It runs on game time
// (held at time scale 0) unless `useUnscaledTime`. With a `seed` other than 0 every play draws
// the same particles; with 0 each play takes a seed from the game's random generator.
// Drawing: a square of its size, or with `stretch` a streak along its motion, `lengthScale`
// times its size plus `velocityScale` times its speed long.
#include <cstdint>
#include <random>
#include <vector>

#include "platform/render/Renderer.hpp"

namespace plat {

enum class SimulationSpace { Local, World };

struct Particle {
  Vec3 position;  // in the simulation space
  Vec3 velocity;
  float age = 0;
  float lifetime = 1;
  float size = 0.1f;
  Color color;
};

class ParticleSystem : public Renderer {
  PLAT_COMPONENT(ParticleSystem)
 public:
  ParticleSystem() = default;
  ParticleSystem(const ParticleSystem& o);

  float duration = 5;
  bool loop = true;
  bool playOnAwake = true;
  float startLifetime = 1;
  float startSpeed = 2;
  float startSize = 0.2f;
  Color startColor;
  Color endColor{1, 1, 1, 0};
  float rateOverTime = 10;
  int maxParticles = 1000;
  float gravityModifier = 0;
  float shapeAngle = 25;
  float shapeRadius = 0;
  SimulationSpace simulationSpace = SimulationSpace::World;
  bool useUnscaledTime = false;
  uint32_t seed = 0;
  std::string sprite;  // catalog sprite of each particle ("" : a plain soft dot)
  bool stretch = false;
  float lengthScale = 2;
  float velocityScale = 0;

  static void describe(Describe<ParticleSystem>& d);

  // Starts (or restarts after stop) emitting from the beginning of `duration`.
  void play();
  // Ends emission; live particles run out unless `clear`.
  void stop(bool clear = false);
  void pause() { paused_ = true; }
  void clear() { particles_.clear(); }
  // Emits `n` particles at once.
  void emit(int n);
  void setEmissionRate(float perSecond) { rateOverTime = std::max(0.0f, perSecond); }
  float emissionRate() const { return rateOverTime; }
  bool isPlaying() const { return playing_ && !paused_; }
  bool isPaused() const { return paused_; }
  // Playing, or particles still alive.
  bool isAlive() const { return playing_ || !particles_.empty(); }
  int particleCount() const { return int(particles_.size()); }
  const std::vector<Particle>& particles() const { return particles_; }
  float time() const { return time_; }
  // A particle's position in the world.
  Vec3 worldPosition(const Particle& p) const;

  // One step of `dt` seconds (RenderList runs it every frame).
  void simulate(float dt);

  // With playOnAwake, every activation plays from the start (at its first step, so code that
  // sets the fields right after adding the component is in time); switching off stops it and
  // clears its particles.
  void onEnable() override { autoPlay_ = playOnAwake; }
  void onDisable() override;
  Rect bounds() const override;
  RenderKind kind() const override { return RenderKind::Particles; }
  bool hasContent() const override { return !particles_.empty(); }

 private:
  float uniform();
  void spawnOne();

  std::vector<Particle> particles_;
  std::mt19937 rng_;
  float time_ = 0;
  float emitCarry_ = 0;
  bool playing_ = false;
  bool paused_ = false;
  bool everPlayed_ = false;
  bool autoPlay_ = false;
};

}  // namespace plat
