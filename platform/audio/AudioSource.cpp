/*
 * Turns calls on a source into calls on the mixer, which owns the voices; the source keeps only
 * the id of its last play. The clip is looked up from its path when it is first needed. Stopping
 * and asking for state go through findService and cope with there being no mixer, while calls that
 * start or change a voice use Mixer::get().
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>

#include "platform/audio/Mixer.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

void AudioSource::describe(Describe<AudioSource>& d) {
  d.field("clip", &AudioSource::clipPath_)
      .field("loop", &AudioSource::loop)
      .field("volume", &AudioSource::volume)
      .field("pitch", &AudioSource::pitch)
      .field("playOnAwake", &AudioSource::playOnAwake)
      .field("mute", &AudioSource::mute)
      .field("minDistance", &AudioSource::minDistance)
      .field("maxDistance", &AudioSource::maxDistance)
      .field("spatialBlend", &AudioSource::spatialBlend)
      .method("play", &AudioSource::play)
      .method("pause", &AudioSource::pause)
      .method("unPause", &AudioSource::unPause)
      .method("stop", &AudioSource::stop);
}

// Loads only when the path differs from the one last tried. loadedPath_ is set before loading, so
// a path that names no sound is tried once, not at every call.
void AudioSource::resolveClip() const {
  if (clipPath_ == loadedPath_) return;
  loadedPath_ = clipPath_;
  clip_ = clipPath_.empty() ? nullptr : AudioClip::load(clipPath_);
}

const AudioClip::Ptr& AudioSource::clip() const {
  resolveClip();
  return clip_;
}

// Both paths are set alike, so resolveClip finds nothing to load and keeps the clip given, even
// one made from samples. A clip named "hit1" gives "sound/hit1".
void AudioSource::setClip(AudioClip::Ptr clip) {
  clip_ = std::move(clip);
  clipPath_ = loadedPath_ = clip_ ? "sound/" + clip_->name() : "";
}

bool AudioSource::setClipPath(std::string_view path) {
  clipPath_ = std::string(path);
  return clip() != nullptr;
}

std::string AudioSource::clipName() const {
  const AudioClip::Ptr& c = clip();
  return c ? c->name() : "";
}

void AudioSource::awake() { Mixer::get(); }

void AudioSource::onEnable() {
  if (playOnAwake && clip()) play();
}

void AudioSource::onDisable() { stop(); }

void AudioSource::onDestroy() {
  if (Mixer* m = World::current()->findService<Mixer>()) m->stopSource(handle());
}

void AudioSource::play() {
  if (!isActiveAndEnabled()) {
    log::warn("audio: cannot play a source that is switched off (" + gameObject().name() + ")");
    return;
  }
  Mixer& m = Mixer::get();
  // Ends only the voice of the last play, so one-shots go on sounding. A missing or empty clip
  // gives id 0, for which later calls find no voice.
  m.stopVoice(voice_.id);
  voice_.id = m.startVoice(*this, clip(), false, 1);
}

void AudioSource::pause() { Mixer::get().pauseVoice(voice_.id, true); }
void AudioSource::unPause() { Mixer::get().pauseVoice(voice_.id, false); }

void AudioSource::playFadingIn(float seconds) {
  play();
  Mixer::get().fadeVoice(voice_.id, 0, 1, seconds, false);
}

void AudioSource::fadeOutAndPause(float seconds) {
  // A start level of -1 means from the present level, so a fade that is still under way does not
  // jump.
  Mixer::get().fadeVoice(voice_.id, -1, 0, seconds, true);
}

void AudioSource::holdAt(float level, float seconds) {
  Mixer::get().holdVoice(voice_.id, level, seconds);
}

void AudioSource::resumeFadingIn(float seconds) {
  Mixer& m = Mixer::get();
  if (!m.voiceExists(voice_.id)) {
    playFadingIn(seconds);
    return;
  }
  m.resumeVoice(voice_.id, seconds);
}

bool AudioSource::isSounding() const {
  Mixer* m = World::current()->findService<Mixer>();
  return m && m->voiceSounding(voice_.id);
}

void AudioSource::stop() {
  // Goes by handle, not by voice id, which is how the one-shots end as well.
  if (Mixer* m = World::current()->findService<Mixer>()) m->stopSource(handle());
  voice_.id = 0;
}

bool AudioSource::isPlaying() const {
  Mixer* m = World::current()->findService<Mixer>();
  return m && m->voicePlaying(voice_.id);
}

float AudioSource::time() const {
  Mixer* m = World::current()->findService<Mixer>();
  return m ? m->voiceTime(voice_.id) : 0;
}

void AudioSource::setTime(float seconds) { Mixer::get().setVoiceTime(voice_.id, seconds); }

void AudioSource::playOneShot(AudioClip::Ptr clip, float volumeScale) {
  if (!isActiveAndEnabled()) {
    log::warn("audio: cannot play a source that is switched off (" + gameObject().name() + ")");
    return;
  }
  // The id is not kept, so pause, setTime and isPlaying do not reach a one-shot.
  Mixer::get().startVoice(*this, std::move(clip), true, volumeScale);
}

AudioSource* AudioSource::playClipAtPoint(AudioClip::Ptr clip, Vec3 position, float volume) {
  if (!clip) return nullptr;
  World& w = *World::current();
  GameObject& o = w.createObject("One shot audio");
  o.transform().setPosition(position);
  auto& s = o.addComponent<AudioSource>();
  s.setClip(clip);
  s.spatialBlend = 1;
  s.volume = volume;
  s.play();
  // The object goes once the clip has played out (in real time, whatever the time scale).
  Mixer::get().destroyWhenDone(s.voice_.id);
  return &s;
}

}  // namespace plat
