/*
 * Emits, ages and moves particles on the CPU. Each simulate call first carries out a start left
 * pending by onEnable, then ages and moves the living, drops the expired and finally spawns new
 * ones while playing. play, emit and simulate share one random generator, and emit and simulate
 * both create particles through spawnOne, which holds the count to maxParticles. Positions are
 * kept in the chosen simulation space, so readers go through worldPosition.
 */
#include "platform/render/ParticleSystem.hpp"

#include "platform/context/Context.hpp"
#include "platform/core/Random.hpp"
#include "platform/scene/GameObject.hpp"

namespace plat {

void ParticleSystem::describe(Describe<ParticleSystem>& d) {
  d.base<Renderer>()
      .field("duration", &ParticleSystem::duration)
      .field("loop", &ParticleSystem::loop)
      .field("playOnAwake", &ParticleSystem::playOnAwake)
      .field("startLifetime", &ParticleSystem::startLifetime)
      .field("startSpeed", &ParticleSystem::startSpeed)
      .field("startSize", &ParticleSystem::startSize)
      .field("startColor", &ParticleSystem::startColor)
      .field("endColor", &ParticleSystem::endColor)
      .field("rateOverTime", &ParticleSystem::rateOverTime)
      .field("maxParticles", &ParticleSystem::maxParticles)
      .field("gravityModifier", &ParticleSystem::gravityModifier)
      .field("shapeAngle", &ParticleSystem::shapeAngle)
      .field("shapeRadius", &ParticleSystem::shapeRadius)
      .field("simulationSpace", &ParticleSystem::simulationSpace)
      .field("useUnscaledTime", &ParticleSystem::useUnscaledTime)
      .field("seed", &ParticleSystem::seed)
      .field("sprite", &ParticleSystem::sprite)
      .field("stretch", &ParticleSystem::stretch)
      .field("lengthScale", &ParticleSystem::lengthScale)
      .field("velocityScale", &ParticleSystem::velocityScale);
}

// Copies the settings only: the copy starts with no particles, a zero clock and an unseeded
// generator, and is not playing.
ParticleSystem::ParticleSystem(const ParticleSystem& o)
    : Renderer(o),
      duration(o.duration),
      loop(o.loop),
      playOnAwake(o.playOnAwake),
      startLifetime(o.startLifetime),
      startSpeed(o.startSpeed),
      startSize(o.startSize),
      startColor(o.startColor),
      endColor(o.endColor),
      rateOverTime(o.rateOverTime),
      maxParticles(o.maxParticles),
      gravityModifier(o.gravityModifier),
      shapeAngle(o.shapeAngle),
      shapeRadius(o.shapeRadius),
      simulationSpace(o.simulationSpace),
      useUnscaledTime(o.useUnscaledTime),
      seed(o.seed),
      sprite(o.sprite),
      stretch(o.stretch),
      lengthScale(o.lengthScale),
      velocityScale(o.velocityScale) {}

void ParticleSystem::onDisable() {
  // Drops a start still pending from onEnable, so a later simulate cannot set off a disabled
  // system.
  autoPlay_ = false;
  stop(true);
}

void ParticleSystem::play() {
  // Resuming a paused run keeps its clock, carry and generator; a system paused while stopped
  // falls through and starts from the beginning.
  if (paused_) {
    paused_ = false;
    if (playing_) return;
  }
  if (playing_) return;
  everPlayed_ = true;
  playing_ = true;
  time_ = 0;
  emitCarry_ = 0;
  uint32_t s = seed;
  if (s == 0) s = uint32_t(random().engine()());
  rng_.seed(s);
}

void ParticleSystem::stop(bool clearAll) {
  playing_ = false;
  paused_ = false;
  if (clearAll) particles_.clear();
}

float ParticleSystem::uniform() {
  // The top 24 bits fit a float exactly, so the result never rounds up to 1.
  return float(rng_() >> 8) * (1.0f / 16777216.0f);  // [0, 1)
}

void ParticleSystem::spawnOne() {
  if (int(particles_.size()) >= std::max(0, maxParticles)) return;
  const Transform& t = transform();
  // Each particle takes its random numbers in a fixed order: spread, radius, angle. Changing the
  // order or number of draws changes what a given seed produces.
  float spread = (uniform() * 2 - 1) * shapeAngle;
  // The square root spreads particles evenly over the disc: a draw of 0.25 gives half the radius,
  // which encloses a quarter of the area.
  float radius = shapeRadius * std::sqrt(uniform());
  float around = uniform() * 360.0f;
  Mat3 rot = Mat3::euler({0, 0, t.eulerAngles().z + spread});
  Vec3 dir = rot * Vec3(0, 1, 0);
  Vec3 offset{radius * std::cos(around * kDeg2Rad), radius * std::sin(around * kDeg2Rad), 0};
  Particle p;
  p.position = simulationSpace == SimulationSpace::World ? t.position() + offset : offset;
  // Local velocity leaves out the object's rotation, because worldPosition applies the transform
  // later.
  p.velocity = simulationSpace == SimulationSpace::World
                   ? dir * startSpeed
                   : Mat3::euler({0, 0, spread}) * Vec3(0, startSpeed, 0);
  // Kept above zero because simulate divides the age by it.
  p.lifetime = std::max(1e-3f, startLifetime);
  p.size = startSize;
  p.color = startColor;
  particles_.push_back(p);
}

void ParticleSystem::emit(int n) {
  // Seeds only before the first use; later bursts continue the same sequence until play seeds it
  // again.
  if (!everPlayed_) {
    uint32_t s = seed ? seed : uint32_t(random().engine()());
    rng_.seed(s);
    everPlayed_ = true;
  }
  for (int i = 0; i < n; ++i) spawnOne();
}

void ParticleSystem::simulate(float dt) {
  // Comes before the pause and dt checks, so the pending start happens even on a step of zero
  // length.
  if (autoPlay_) {
    autoPlay_ = false;
    play();
  }
  if (paused_ || dt <= 0) return;
  // Age and move the living first, so those born in this step start fresh.
  Vec3 g{0, -9.81f * gravityModifier, 0};
  for (Particle& p : particles_) {
    p.age += dt;
    p.velocity += g * dt;
    p.position += p.velocity * dt;
    float k = clamp01(p.age / p.lifetime);
    p.color = Color::lerp(startColor, endColor, k);
  }
  std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
  // Tested only after the ageing above, so live particles run out after emission has stopped.
  if (!playing_) return;
  float emitTime = dt;
  // The last step emits only for what is left of duration: at time 4.9 of 5, a step of 0.2 counts
  // as 0.1.
  if (!loop && time_ + dt > duration) emitTime = std::max(0.0f, duration - time_);
  time_ += dt;
  // Carries the fraction over between steps: at rate 10 and steps of 0.016, each adds 0.16, so the
  // seventh reaches 1.12, spawns one particle and keeps 0.12.
  emitCarry_ += rateOverTime * emitTime;
  int n = int(emitCarry_);
  emitCarry_ -= float(n);
  for (int i = 0; i < n; ++i) spawnOne();
  if (!loop && time_ >= duration) playing_ = false;
}

Vec3 ParticleSystem::worldPosition(const Particle& p) const {
  return simulationSpace == SimulationSpace::World ? p.position
                                                   : transform().transformPoint(p.position);
}

Rect ParticleSystem::bounds() const {
  if (particles_.empty()) {
    Vec3 o = transform().position();
    return {o.x, o.y, 0, 0};
  }
  // Starts inverted, so the first particle sets both corners; the empty case has already returned
  // a point at the object.
  Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (const Particle& p : particles_) {
    Vec2 w = worldPosition(p).xy();
    float r = p.size * 0.5f;
    lo = {std::min(lo.x, w.x - r), std::min(lo.y, w.y - r)};
    hi = {std::max(hi.x, w.x + r), std::max(hi.y, w.y + r)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

}  // namespace plat
