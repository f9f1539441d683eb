/*
 * Builds and tears down the object that owns a run's world, store, devices, services and
 * singletons, and keeps the pointer to the one in use. Construction makes the new context current
 * and remembers the one before it; destruction empties the world first, then the singletons, then
 * the parts they may call. The free functions at the end look the current context up on each call.
 */
#include "platform/context/Context.hpp"

#include "platform/core/Random.hpp"
#include "platform/device/Device.hpp"
#include "platform/input/Input.hpp"
#include "platform/prefs/MemoryPrefs.hpp"
#include "platform/prefs/Prefs.hpp"
#include "platform/routine/Routine.hpp"
#include "platform/scene/World.hpp"
#include "platform/services/GameServices.hpp"

namespace plat {

namespace {
Context* g_current = nullptr;

}  // namespace

Context::Context()
    : frames_(std::make_unique<RoutineFrames>()),
      prefs_(std::make_unique<MemoryPrefs>()),
      device_(std::make_unique<Device>()),
      random_(std::make_unique<Random>()),
      input_(std::make_unique<Input>()),
      services_(std::make_unique<LocalGameServices>()),
      ads_(std::make_unique<LocalAds>()) {
  previous_ = g_current;
  g_current = this;
  // No older world counts as current while the new one is being built.
  World::current_ = nullptr;
  world_ = std::make_unique<World>();
  World::current_ = world_.get();
  // The steps go through `this`, so a store swapped in by setPrefs gets the calls from then on.
  world_->addSystem(Phase::Input, [this] {
    input_->beginFrame();
    prefs_->frameBegan();
  });
  // The frame's game code has run by the audio step: the store commits the frame's flushes.
  world_->addSystem(Phase::Audio, [this] { prefs_->frameEnded(); });
}

Context::~Context() {
  Context* saved = g_current;
  g_current = this;
  World::current_ = world_.get();
  // Objects go before the singletons, so their teardown can still reach them.
  world_->clear();
  while (!singles_.empty()) singles_.pop_back();
  world_.reset();
  World::current_ = nullptr;
  // The rest goes while this context is still the current one (the frame list last).
  ads_.reset();
  services_.reset();
  input_.reset();
  random_.reset();
  device_.reset();
  prefs_.reset();
  // With A made before B, destroying B makes A current again; destroying A first leaves B current.
  g_current = saved == this ? previous_ : saved;
}

Context& Context::current() {
  if (!g_current) {
    static Context* fallback = new Context();  // the game's own, lives to process end
    (void)fallback;
  }
  return *g_current;
}

bool Context::exists() { return g_current != nullptr; }

std::unique_ptr<Prefs> Context::setPrefs(std::unique_ptr<Prefs> p) {
  std::swap(prefs_, p);
  return p;
}
void Context::setGameServices(std::unique_ptr<GameServices> s) { services_ = std::move(s); }
void Context::setAds(std::unique_ptr<Ads> a) { ads_ = std::move(a); }

Prefs& prefs() { return Context::current().prefs(); }
Device& device() { return Context::current().device(); }
Random& random() { return Context::current().random(); }
Input& input() { return Context::current().input(); }
RoutineFrames& routineFrames() { return Context::current().routineFrames(); }

}  // namespace plat
