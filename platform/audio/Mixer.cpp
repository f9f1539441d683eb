/*
 * Keeps the list of voices and makes sound from them. startVoice adds a voice; frameStep, run in
 * the Audio phase, drops voices that are done or whose source is gone, takes up the sources'
 * settings and reports new plays to the backend. Voices move on by real time in frameStep unless
 * the backend pulls samples, and frame by frame in mix, which ends with the master gain and the
 * limiter. mutex_ guards this state, so work that may come back into the mixer is left until the
 * lock is released.
 */
#include "platform/audio/Mixer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioListener.hpp"
#include "platform/audio/AudioRecorder.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/audio/AudioStream.hpp"
#include "platform/core/Log.hpp"
#include "platform/scene/World.hpp"

namespace plat {

Mixer::Mixer(World& world) : world_(world) {
  system_ = world_.addSystem(Phase::Audio, [this] { frameStep(); });
}

// The system's function holds `this`, so it must be gone before the mixer is.
Mixer::~Mixer() { world_.removeSystem(system_); }

Mixer& Mixer::get() { return World::current()->service<Mixer>(); }

void Mixer::setBackend(AudioBackend* backend) {
  std::lock_guard lock(mutex_);
  backend_ = backend;
}

// The recorder is made on first use and kept; each call makes it the backend again in place of any
// other.
AudioRecorder& Mixer::recorder() {
  if (!recorder_) recorder_ = std::make_unique<AudioRecorder>(*this);
  setBackend(recorder_.get());
  return *recorder_;
}

void Mixer::setMasterVolume(float v) {
  std::lock_guard lock(mutex_);
  master_ = std::clamp(v, 0.0f, 1.0f);
}
float Mixer::masterVolume() const {
  std::lock_guard lock(mutex_);
  return master_;
}

// Gains are worked out here once, so the mixing loops only multiply. The sign of the headroom does
// not matter: 6 and -6 both give gainOf(-6). Voices already sounding keep the level they started
// with, since levels_ is read in startVoice.
void Mixer::useMix(const SoundMix& mix) {
  std::lock_guard lock(mutex_);
  const SoundMix::Master& m = mix.master();
  headroom_ = SoundMix::gainOf(-std::fabs(m.headroom));
  // This also empties the limiter's delay line, so frames still waiting in it are not heard.
  limiter_.setUp(int(std::lround(m.lookahead * kSampleRate)), SoundMix::gainOf(m.ceiling),
                 m.release);
  copies_ = mix.copies();
  levels_.clear();
  for (const auto& [name, dB] : mix.levels()) levels_[name] = SoundMix::gainOf(dB);
}

float Mixer::takeLimiterLow() {
  std::lock_guard lock(mutex_);
  const float low = limiter_.low;
  // Reading starts a new measurement, so each answer covers the time since the last call.
  limiter_.low = 1;
  return low;
}
void Mixer::setPaused(bool paused) {
  std::lock_guard lock(mutex_);
  paused_ = paused;
}
bool Mixer::paused() const {
  std::lock_guard lock(mutex_);
  return paused_;
}

// Between the bounds the gain falls in a straight line: with 1 and 500, a distance of 250.5 gives
// 249.5 / 499 = 0.5. Bounds that are equal or reversed give a hard edge at minDistance instead of
// a division by zero.
float Mixer::rolloff(float distance, float minDistance, float maxDistance) {
  minDistance = std::max(0.0f, minDistance);
  if (distance <= minDistance) return 1;
  if (maxDistance <= minDistance || distance >= maxDistance) return 0;
  return (maxDistance - distance) / (maxDistance - minDistance);
}

// ---- listener --------------------------------------------------------------------------------

void Mixer::addListener(AudioListener& l) {
  std::lock_guard lock(mutex_);
  listeners_.push_back(l.handle());
}

void Mixer::removeListener(AudioListener& l) {
  std::lock_guard lock(mutex_);
  std::erase(listeners_, l.handle());
}

// The caller must hold the lock. Listeners are tried in the order they were enabled, passing over
// handles that no longer resolve.
Vec3 Mixer::listenerLocked() const {
  for (Handle h : listeners_)
    if (Component* c = world_.resolveComponent(h))
      if (c->isActiveAndEnabled()) return c->transform().position();
  return {};
}

Vec3 Mixer::listenerPosition() const {
  std::lock_guard lock(mutex_);
  return listenerLocked();
}

// ---- voices ----------------------------------------------------------------------------------

Mixer::Voice* Mixer::voice(uint32_t id) {
  // The pointer returned is for use under the same lock only, because other calls erase voices.
  if (id == 0) return nullptr;
  for (Voice& v : voices_)
    if (v.id == id) return &v;
  return nullptr;
}

const Mixer::Voice* Mixer::voice(uint32_t id) const { return const_cast<Mixer*>(this)->voice(id); }

// Works out gains, step and loop points from the source's fields, once at the start and again at
// each frame step. One-shots keep the loop settings they began with.
void Mixer::refresh(Voice& v, const AudioSource& s, Vec3 listener) const {
  float gain =
      std::clamp(s.volume, 0.0f, 1.0f) * v.volumeScale * v.level * (s.mute ? 0.0f : 1.0f);
  float pan = 0;
  const float blend = std::clamp(s.spatialBlend, 0.0f, 1.0f);
  if (blend > 0) {
    const Vec3 offset = s.transform().position() - listener;
    const float d = offset.length();
    // With a blend of 0.5 and a roll-off of 0.4 the factor is 0.5 + 0.5 * 0.4 = 0.7.
    gain *= 1 - blend + blend * rolloff(d, s.minDistance, s.maxDistance);
    // Left and right come from the x offset alone; the listener's rotation plays no part. A source
    // right at the listener has no direction, and dividing by its distance would fail.
    if (d > 1e-4f) pan = std::clamp(blend * offset.x / d, -1.0f, 1.0f);
  }
  // Panning lowers the far side and leaves the near one full: a pan of 0.25 gives 0.75 left and 1
  // right.
  v.gainL = gain * std::min(1.0f, 1 - pan);
  v.gainR = gain * std::min(1.0f, 1 + pan);
  // Clip frames per output frame: a clip at half the mixer's rate with pitch 3 moves 0.5 * 3 =
  // 1.5. A negative pitch holds the voice still.
  v.step = double(v.clip->sampleRate()) / kSampleRate * std::max(0.0f, s.pitch);
  if (!v.oneShot) {
    v.loop = s.loop;
    // A loop that turns back before the recording ends, to a point past its start.
    const double frames = v.clip->frames(), rate = v.clip->sampleRate();
    v.loopEnd = s.loopEnd > 0 ? std::min(frames, double(s.loopEnd) * rate) : 0;
    v.loopStart = std::clamp(double(s.loopStart) * rate, 0.0, loopEndOf(v) - 1);
  }
}

// Runs before the new voice joins voices_, so it counts only the others. Copies are matched by
// clip name, and a loop neither counts as a copy nor is limited.
void Mixer::placeCopy(Voice& v) {
  if (v.loop) return;
  int sameFrame = 0;
  Voice* oldest = nullptr;
  int sounding = 0;
  for (Voice& o : voices_) {
    if (o.loop || o.done || o.paused || o.stolen || o.clip->name() != v.clip->name()) continue;
    // Voices are appended as they start, so the first match is the oldest.
    if (!oldest) oldest = &o;
    ++sounding;
    sameFrame += o.startFrame == v.startFrame;
  }
  if (sameFrame > 0) {
    // Copies of one frame would add up in phase: each comes a little later and quieter.
    v.delay = int64_t(std::lround(double(copies_.stagger) * kSampleRate)) * sameFrame;
    // The second copy of a frame waits one stagger and gets one fall; the third waits two, and a
    // fall of -3 gives it gainOf(-6).
    v.level *= SoundMix::gainOf(copies_.fall * float(sameFrame));
  }
  if (copies_.most > 0 && sounding >= copies_.most && oldest) {
    // The oldest copy makes way: it fades out quickly and plays on unheard to its end.
    oldest->stolen = true;
    oldest->fadeTo = 0;
    // Silence comes after 0.02 s from whatever level the voice has. The lower bound keeps the step
    // from being 0, which stepFade takes for no fade at all.
    oldest->fadeStep = -std::max(oldest->fade, 1e-6f) / (0.02f * kSampleRate);
    oldest->pauseAtFadeEnd = false;
  }
}

uint32_t Mixer::startVoice(AudioSource& source, AudioClip::Ptr clip, bool oneShot,
                           float volumeScale) {
  if (!clip || clip->frames() == 0) return 0;
  std::lock_guard lock(mutex_);
  Voice v;
  if (clip->streamed()) {
    std::string why;
    // Each voice opens a stream of its own, so two plays of one track keep separate positions.
    v.stream = AudioStream::open(clip->streamPath(), why);
    if (!v.stream) {
      log::warn("audio: " + clip->streamPath() + ": " + why);
      return 0;
    }
  }
  v.id = nextId_++;
  // When the counter wraps round, 0 is skipped, because it stands for no voice.
  if (nextId_ == 0) nextId_ = 1;
  v.source = source.handle();
  v.clip = std::move(clip);
  v.oneShot = oneShot;
  v.volumeScale = std::max(0.0f, volumeScale);
  v.startFrame = world_.time().frameCount;
  if (auto it = levels_.find(v.clip->name()); it != levels_.end()) v.level = it->second;
  v.loop = source.loop && !oneShot;
  placeCopy(v);
  // Must come after placeCopy, which may lower the level that goes into the gains here.
  refresh(v, source, listenerLocked());
  voices_.push_back(std::move(v));
  return voices_.back().id;
}

void Mixer::stopVoice(uint32_t id) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [id](const Voice& v) { return v.id == id; });
}

void Mixer::destroyWhenDone(uint32_t id) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id)) v->ownsObject = true;
}

void Mixer::stopSource(Handle source) {
  std::lock_guard lock(mutex_);
  std::erase_if(voices_, [source](const Voice& v) { return v.source == source; });
}

void Mixer::pauseVoice(uint32_t id, bool paused) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id)) {
    v->paused = paused;
    v->held = false;
    // The fade goes straight back to full, whether the voice is being paused or let go on.
    v->fade = v->fadeTo = 1;
    v->fadeStep = 0;
    v->pauseAtFadeEnd = false;
  }
}

void Mixer::fadeVoice(uint32_t id, float from, float to, float seconds, bool pauseAtEnd) {
  std::lock_guard lock(mutex_);
  Voice* v = voice(id);
  if (!v) return;
  if (from >= 0) v->fade = std::clamp(from, 0.0f, 1.0f);
  v->fadeTo = std::clamp(to, 0.0f, 1.0f);
  // At least one frame, so a time of 0 gives a single full step and not a division by zero.
  const double frames = std::max(1.0, double(seconds) * kSampleRate);
  v->fadeStep = float((v->fadeTo - v->fade) / frames);
  v->pauseAtFadeEnd = pauseAtEnd;
  // Already at its target, the voice has no steps to make, so a pause due at the end is settled
  // now.
  if (v->fadeStep == 0) stepFade(*v, 1);
}

void Mixer::holdVoice(uint32_t id, float level, float seconds) {
  {
    std::lock_guard lock(mutex_);
    Voice* v = voice(id);
    if (!v || v->paused || v->done) return;
    v->held = true;
  }
  // Called after the block above has given up the lock, since fadeVoice takes it itself.
  fadeVoice(id, -1, level, seconds, false);
}

void Mixer::resumeVoice(uint32_t id, float seconds) {
  {
    std::lock_guard lock(mutex_);
    Voice* v = voice(id);
    if (!v || v->done) return;
    // A paused voice was silent while its fade stood at full, so it has to rise from 0; a held one
    // rises from the level it has.
    if (v->paused) v->fade = 0;
    v->paused = v->held = false;
  }
  fadeVoice(id, -1, 1, seconds, false);
}

bool Mixer::voiceSounding(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v && !v->paused && !v->done;
}

float Mixer::voiceFade(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v ? v->fade : 0.0f;
}

size_t Mixer::voiceStreamBytes(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v && v->stream ? v->stream->windowBytes() : 0;
}

// Takes one output frame from mix or a whole game frame's worth from frameStep. A step that would
// overshoot lands exactly on fadeTo, which the equality test for the pause relies on.
void Mixer::stepFade(Voice& v, double frames) {
  if (v.paused || v.done) return;
  if (v.fadeStep != 0) {
    const float next = v.fade + float(double(v.fadeStep) * frames);
    const bool reached = v.fadeStep > 0 ? next >= v.fadeTo : next <= v.fadeTo;
    v.fade = reached ? v.fadeTo : next;
    if (!reached) return;
    v.fadeStep = 0;
  }
  if (v.pauseAtFadeEnd && v.fade == v.fadeTo) {
    v.pauseAtFadeEnd = false;
    v.paused = true;
    v.fade = v.fadeTo = 1;
  }
}

bool Mixer::voicePlaying(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  // A voice fading out to its pause is on its way out: no longer one the game plays.
  return v && !v->paused && !v->done && !v->pauseAtFadeEnd && !v->held;
}

bool Mixer::voiceExists(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v && !v->done;
}

float Mixer::voiceTime(uint32_t id) const {
  std::lock_guard lock(mutex_);
  const Voice* v = voice(id);
  return v && !v->done ? float(v->pos / v->clip->sampleRate()) : 0.0f;
}

void Mixer::setVoiceTime(uint32_t id, float seconds) {
  std::lock_guard lock(mutex_);
  if (Voice* v = voice(id))
    v->pos = std::clamp(double(seconds) * v->clip->sampleRate(), 0.0,
                        double(std::max(0, v->clip->frames() - 1)));
}

int Mixer::activeVoices() const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const Voice& v : voices_) n += !v.paused && !v.done;
  return n;
}

void Mixer::advance(Voice& v, double frames) {
  if (v.paused || v.done) return;
  // A staggered copy uses up its delay first: with 300 frames to wait and 800 passing, it moves on
  // by 500.
  if (v.delay > 0) {
    const double waited = std::min(double(v.delay), frames);
    v.delay -= int64_t(waited);
    frames -= waited;
  }
  const double len = loopEndOf(v);
  v.pos += v.step * frames;
  if (v.pos >= len) {
    // The overshoot is kept so that the loop stays in time: looping from 100 to 1000, a position
    // of 1050 becomes 100 + fmod(950, 900) = 150.
    if (v.loop && len > v.loopStart)
      v.pos = v.loopStart + std::fmod(v.pos - v.loopStart, len - v.loopStart);
    else
      v.done = true;
  }
}

// ---- the frame step and the mix --------------------------------------------------------------

void Mixer::frameStep() {
  // Plays and finished objects are gathered under the lock and dealt with after it, because a
  // backend may call the mixer and a destroyed source calls stopSource, which locks.
  std::vector<PlayRecord> plays;
  std::vector<GameObject*> finished;
  AudioBackend* backend;
  {
    std::lock_guard lock(mutex_);
    backend = backend_;
    const Vec3 listener = listenerLocked();
    std::erase_if(voices_, [&](Voice& v) {
      auto* s = static_cast<AudioSource*>(world_.resolveComponent(v.source));
      if (s && v.done && v.ownsObject) finished.push_back(&s->gameObject());
      if (!s || v.done) return true;
      refresh(v, *s, listener);
      if (v.fresh) {
        v.fresh = false;
        if (backend)
          plays.push_back({v.clip->name(), s->pitch, s->volume * v.volumeScale,
                           s->transform().position(), s->spatialBlend, v.loop,
                           v.oneShot || v.ownsObject, world_.time().frameCount, v.source});
      }
      return false;
    });
    // A backend that pulls samples moves the voices through mix; moving them here too would count
    // the time twice.
    if (!paused_ && !(backend && backend->pullsSamples())) {
      // Voices move by whole frames and the rest is carried over: at 800.4 frames a step they move
      // 800, 800, then 801.
      const double frames = world_.time().unscaledDeltaTime * double(kSampleRate) + carry_;
      const double whole = std::floor(frames);
      carry_ = frames - whole;
      for (Voice& v : voices_) {
        stepFade(v, whole);
        advance(v, whole);
      }
    }
  }
  if (backend)
    for (const PlayRecord& p : plays) backend->played(p);
  for (GameObject* o : finished)
    if (!o->destroyPending()) world_.destroy(*o);
}

void Mixer::mix(float* out, int frames) {
  // Cleared before any early return, so a paused mixer gives silence and not old data.
  std::fill(out, out + size_t(std::max(0, frames)) * 2, 0.0f);
  std::lock_guard lock(mutex_);
  if (paused_ || frames <= 0) return;
  for (Voice& v : voices_) {
    if (v.paused || v.done) continue;
    const AudioClip& c = *v.clip;
    AudioStream* stream = v.stream.get();
    const int len = int(std::ceil(loopEndOf(v)));
    int i = 0;
    if (v.delay > 0) {
      i = int(std::min<int64_t>(v.delay, frames));
      v.delay -= i;
    }
    for (; i < frames; ++i) {
      const int i0 = int(v.pos);
      const float frac = float(v.pos - i0);
      // The neighbour used for blending: past the last frame it is the loop's start, or silence
      // for a clip that ends there.
      const int i1 = i0 + 1 < len ? i0 + 1 : (v.loop ? int(v.loopStart) : -1);
      for (int ch = 0; ch < 2; ++ch) {
        const float a = stream ? stream->at(i0, ch) : c.at(i0, ch);
        const float b = i1 < 0 ? 0.0f : stream ? stream->at(i1, ch) : c.at(i1, ch);
        // Blends linearly between two frames: position 10.25 takes 0.75 of frame 10 and 0.25 of
        // frame 11.
        out[2 * i + ch] += (a + (b - a) * frac) * (ch ? v.gainR : v.gainL) * v.fade;
      }
      // Stepping frame by frame keeps fades smooth and lets a voice end or pause in the middle of
      // a buffer.
      stepFade(v, 1);
      advance(v, 1);
      if (v.done || v.paused) break;
    }
  }
  // process takes remainders by `look`, so a look of 0 must not reach it; the sound is then simply
  // clamped to the ceiling.
  if (limiter_.look > 0) {
    limiter_.process(out, frames, master_ * headroom_);
    return;
  }
  const size_t n = size_t(frames) * 2;
  const float gain = master_ * headroom_, ceiling = limiter_.ceiling;
  for (size_t i = 0; i < n; ++i) out[i] = std::clamp(out[i] * gain, -ceiling, ceiling);
}

// ---- the master bus's limiter ------------------------------------------------------------------

void Mixer::Limiter::setUp(int lookFrames, float ceilingGain, float releaseSeconds) {
  look = std::max(0, lookFrames);
  ceiling = std::clamp(ceilingGain, 0.01f, 1.0f);
  // The share of the way back to the needed gain made each frame.
  release = releaseSeconds > 0 ? 1.0f - std::exp(-1.0f / (releaseSeconds * kSampleRate)) : 1.0f;
  gain = low = 1;
  n = 0;
  head = count = 0;
  delayed.assign(size_t(look) * 2, 0.0f);
  averaged.assign(size_t(look), 1.0f);
  // Matches `averaged`, which starts as `look` entries of 1; process keeps the two in step.
  sum = look;
  lows.assign(size_t(look) + 1, {0, 1.0f});
}

// Delays the sound by `look` frames so the gain can come down before a peak is heard. The lowest
// gain needed in the window is averaged over `look` frames, which turns a sudden drop into a ramp
// that is complete when the peak leaves the delay line.
void Mixer::Limiter::process(float* out, int frames, float headroom) {
  const size_t ring = lows.size();
  for (int i = 0; i < frames; ++i, ++n) {
    const float l = out[2 * i] * headroom, r = out[2 * i + 1] * headroom;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    // With a ceiling of 0.9, a peak of 1.8 needs a gain of 0.5.
    const float need = peak > ceiling ? ceiling / peak : 1.0f;
    // The lowest needed gain of the last look + 1 frames (a rising queue: oldest first).
    while (count > 0 && lows[head].first <= n - int64_t(ring)) {
      head = (head + 1) % ring;
      --count;
    }
    while (count > 0 && lows[(head + count - 1) % ring].second >= need) --count;
    // Earlier entries that were no lower have been dropped, as this one outlasts them, so the
    // front is the window's lowest.
    lows[(head + count) % ring] = {n, need};
    ++count;
    const float lowest = lows[head].second;
    const size_t slot = size_t(n % look);
    // A running sum: the value from `look` frames ago leaves as the new one enters, which saves
    // adding up the ring each time.
    sum += double(lowest) - double(averaged[slot]);
    averaged[slot] = lowest;
    const float mean = float(sum / look);
    // Going down follows the average at once; going up takes a share of the gap: from 0.5 towards
    // 1 with a release of 0.1 it reaches 0.55.
    gain = mean < gain ? mean : gain + (mean - gain) * release;
    low = std::min(low, gain);
    // This slot still holds the frame from `look` frames ago, so it is read before the new one
    // replaces it.
    const float dl = delayed[2 * slot], dr = delayed[2 * slot + 1];
    delayed[2 * slot] = l;
    delayed[2 * slot + 1] = r;
    out[2 * i] = std::clamp(dl * gain, -ceiling, ceiling);
    out[2 * i + 1] = std::clamp(dr * gain, -ceiling, ceiling);
  }
}

}  // namespace plat
