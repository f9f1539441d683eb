/*
 * Keeps one audio host alive across scene loads and plays clips through sources added to it. The
 * shared BootState says who the host is: start() or hostWithoutBoot() claims it, and a later boot
 * instance finds it claimed and removes itself. PlayAudioClip queues one-shot sources in asgroups,
 * and the recycle routine trims that queue from the front.
 */
#include "core/musicScript.hpp"

#include "platform/audio/AudioSource.hpp"
#include "platform/context/Context.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/GameObject.hpp"
#include "platform/scene/World.hpp"
#include "platform/sceneio/SceneManager.hpp"

namespace {

// Once per process: the first musicScript to start.
struct BootState {
  bool loaded = false;
  plat::Ref<plat::GameObject> host;
};

BootState& bootState() { return plat::Context::current().single<BootState>(); }

}  // namespace

bool musicScript::loaded() { return bootState().loaded; }

musicScript& musicScript::hostWithoutBoot() {
  BootState& boot = bootState();
  if (plat::GameObject* kept = boot.host.get())
    if (musicScript* script = kept->getComponent<musicScript>()) return *script;
  plat::GameObject& host = plat::createObject("music");
  plat::world().dontDestroyOnLoad(host);
  auto& script = host.addComponent<musicScript>();
  // start() must see this flag: without it, it would find the boot done and this object as host,
  // and destroy this very script.
  script.withoutBoot_ = true;
  boot.loaded = true;
  boot.host = &host;
  return script;
}

void musicScript::start() {
  if (withoutBoot_) {
    startRoutine("recycle");
    return;
  }
  BootState& boot = bootState();
  if (boot.loaded) {
    // The boot scene again: the kept host goes on; this one goes.
    if (boot.host.get() == &gameObject())
      plat::world().destroy(*this);
    else
      plat::world().destroy(gameObject());
    return;
  }
  plat::world().dontDestroyOnLoad(gameObject());
  plat::SceneManager::get().loadSceneAsync(kFirstScene);
  boot.loaded = true;
  boot.host = &gameObject();
  startRoutine("recycle");
  plat::log::debug("LoadLevelAsync");
}

plat::Routine musicScript::recycle() {
  for (;;) {
    co_await plat::waitSeconds(0.1f);
    // 30 queued sources are left alone; 31 lose 15 and leave 16. Age decides, not whether a source
    // still plays.
    if (asgroups.size() <= kMaxOneShots) continue;
    for (size_t i = 0; i < kTrimCount; ++i) {
      // A source that is already gone still has its entry removed.
      if (plat::AudioSource* oldest = asgroups.front().get()) plat::world().destroy(*oldest);
      asgroups.pop_front();
    }
  }
}

plat::AudioSource* musicScript::PlayAudioClip(plat::AudioClip::Ptr clip, bool isloop) {
  if (!clip) return nullptr;
  if (isloop) {
    for (plat::AudioSource* source : gameObject().getComponentsInChildren<plat::AudioSource>())
      if (source->clip() && source->clip()->name() == clip->name()) {
        source->play();
        return source;
      }
  }
  auto& source = gameObject().addComponent<plat::AudioSource>();
  source.playOnAwake = false;
  source.setClip(std::move(clip));
  source.minDistance = 1;
  source.maxDistance = 50;
  source.loop = isloop;
  source.play();
  // Looping sources stay out of the queue, so recycle does not cut them off.
  if (!isloop) asgroups.emplace_back(&source);
  return &source;
}
